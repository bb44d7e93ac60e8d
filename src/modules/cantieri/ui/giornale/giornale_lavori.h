#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "shared/nhost/query_client.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace orvek::ui {
class Button;
class Card;
class Input;
class InputData;
class Select;
class Textarea;
} // namespace orvek::ui

namespace orvek::cantieri {

class FotoGiornale;

// The weather words, in the order of the form's select; the stored value is the word itself.
inline const QStringList METEO = {QStringLiteral("Sereno"),  QStringLiteral("Nuvoloso"),
                                  QStringLiteral("Pioggia"), QStringLiteral("Vento"),
                                  QStringLiteral("Neve"),    QStringLiteral("Nebbia")};

// Hours as typed: the first comma is the decimal point; empty or unreadable gives nothing.
std::optional<double> oreLavorateDaTesto(const QString& testo);
// People as typed: an integer, else nothing.
std::optional<int> personePresentiDaTesto(const QString& testo);
inline const QString MESSAGGIO_PERSONE_NON_VALIDE =
    QStringLiteral("Scrivi le persone in cantiere come numero intero, per esempio 4.");
inline const QString MESSAGGIO_DATA_OBBLIGATORIA = QStringLiteral("La data è obbligatoria.");

// A paragraph with a coloured bar on its left (delays, unforeseen events).
class ParagrafoBordato : public QFrame {
    Q_OBJECT

public:
    ParagrafoBordato(const QString& apertura, const QString& testo, const QColor& colore,
                     const QColor& coloreApertura, QWidget* genitore = nullptr);
    QLabel* etichetta() const { return m_etichetta; }
    const QColor& colore() const { return m_colore; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_colore;
    QLabel* m_etichetta;
};

// One journal entry: date, figures, texts and its photos.
class CardVoceGiornale : public QFrame {
    Q_OBJECT

public:
    CardVoceGiornale(const QString& cantiereId, const VoceGiornaleElenco& voce,
                     QWidget* genitore = nullptr);
    const QString& idVoce() const { return m_id; }
    // The entry as read again: its texts are drawn anew, its photo panel is kept.
    void aggiorna(const VoceGiornaleElenco& voce);
    FotoGiornale* foto() const { return m_foto; }
    // The figures beside the date, as shown: weather, people, hours (only those present).
    QStringList figure() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void aggiornaFoto(const QList<AllegatoGiornale>& allegati);

    QString m_cantiereId;
    QString m_id;
    std::optional<VoceGiornaleElenco> m_voce;
    QList<QLabel*> m_figure;
    QVBoxLayout* m_colonna;
    QPointer<QWidget> m_testi;
    FotoGiornale* m_foto = nullptr;
    QList<AllegatoGiornale> m_allegati;
};

// The site journal tab: a form for a new day and the entries, newest first, a page of 30 at
// first; "Mostra registrazioni precedenti" reads one more page each time, and the entries shown
// stay until the longer journal has arrived.
class GiornaleLavori : public QWidget {
    Q_OBJECT

public:
    explicit GiornaleLavori(QString cantiereId, QWidget* genitore = nullptr);

    ui::Button* registra() const { return m_registra; }
    ui::Card* modulo() const { return m_modulo; }
    ui::InputData* data() const { return m_data; }
    ui::Select* meteo() const { return m_meteo; }
    ui::Input* ore() const { return m_ore; }
    ui::Input* persone() const { return m_persone; }
    ui::Textarea* lavorazioni() const { return m_lavorazioni; }
    ui::Textarea* ritardi() const { return m_ritardi; }
    ui::Textarea* imprevisti() const { return m_imprevisti; }
    ui::Button* salva() const { return m_salva; }
    ui::Button* annulla() const { return m_annulla; }
    QList<CardVoceGiornale*> voci() const;
    // Shown while the last page read was full: older entries may follow.
    ui::Button* precedenti() const { return m_precedenti; }
    int pagine() const { return m_pagine; }

private:
    enum class Vista { Nessuna, Caricamento, Errore, Vuoto, Voci };

    void costruisciModulo();
    void apriModulo();
    void chiudiModulo();
    void aggiornaSalva();
    void mostraErroreSalvataggio(std::exception_ptr errore);
    QCoro::Task<void> salvaVoce();
    void disegna();
    void mostraPrecedenti();
    void aggiornaPrecedenti();
    Query<QList<VoceGiornaleElenco>>* leggi(int pagine);

    QString m_cantiereId;
    int m_pagine = 1;
    Query<QList<VoceGiornaleElenco>>* m_query;
    // The longer journal while it is read; the shorter one stays shown meanwhile.
    QPointer<Query<QList<VoceGiornaleElenco>>> m_prossima;
    QVBoxLayout* m_colonna;
    ui::Button* m_registra;
    ui::Card* m_modulo = nullptr;
    ui::InputData* m_data = nullptr;
    ui::Select* m_meteo = nullptr;
    ui::Input* m_ore = nullptr;
    ui::Input* m_persone = nullptr;
    ui::Textarea* m_lavorazioni = nullptr;
    ui::Textarea* m_ritardi = nullptr;
    ui::Textarea* m_imprevisti = nullptr;
    QVBoxLayout* m_sedeErrore = nullptr;
    QPointer<QWidget> m_erroreSalvataggio;
    ui::Button* m_salva = nullptr;
    ui::Button* m_annulla = nullptr;
    QVBoxLayout* m_elenco;
    Vista m_vista = Vista::Nessuna;
    QPointer<QWidget> m_contenuto;
    // The entries' cards stay across answers, so that a photo panel keeps its uploads and their
    // last error while the journal is read again.
    QPointer<QWidget> m_fogliVoci;
    QHash<QString, QPointer<CardVoceGiornale>> m_carte;
    ui::Button* m_precedenti;
    QVBoxLayout* m_sedeErrorePrecedenti;
    QPointer<QWidget> m_errorePrecedenti;
};

} // namespace orvek::cantieri
