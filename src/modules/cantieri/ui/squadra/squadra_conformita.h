/*
 * Declares a banner that reports whether access to a site is allowed, and the tab that hosts it
 * next to the document fields, the team and the people on site. The tab holds two queries, one for
 * the site's detail and one for the personnel. The private refresh methods take the site's detail,
 * except the one for the people, which takes no argument. The three coroutines carry the user's
 * changes. The public accessors hand out the inner widgets themselves, not copies, and those
 * pointers start out null.
 */
#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/domain/conformita.h"
#include "shared/nhost/query_client.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace orvek::ui {
class Badge;
class Button;
class Card;
class Input;
class InputData;
class Select;
} // namespace orvek::ui

namespace orvek::cantieri {

// The box over the panel: access allowed, or the reasons why not.
class BannerAccesso : public QFrame {
    Q_OBJECT

public:
    explicit BannerAccesso(QWidget* genitore = nullptr);
    void aggiorna(const ConformitaCantiere& conformita);
    // False until aggiorna says otherwise, so a banner that has been given no compliance data yet
    // reports access as denied.
    bool consentito() const { return m_consentito; }
    QString titolo() const;
    QStringList motivi() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_consentito = false;
    QWidget* m_simbolo = nullptr;
    // Unlike m_simbolo, this pointer and m_motivi have no default value: the constructor must set
    // both before anything reads them.
    QLabel* m_titolo;
    QVBoxLayout* m_motivi;
    QList<QLabel*> m_righe;
};

// The team and compliance tab of a site: site safety documents, the team, and everybody on the
// site with the checklist of their mandatory documents. Every role may use it.
class SquadraConformita : public QWidget {
    Q_OBJECT

public:
    explicit SquadraConformita(QString cantiereId, QWidget* genitore = nullptr);

    BannerAccesso* banner() const { return m_banner; }
    ui::InputData* notifica() const { return m_notifica; }
    ui::InputData* pos() const { return m_pos; }
    QCheckBox* psc() const { return m_psc; }
    ui::Badge* badgeNotifica() const { return m_badgeNotifica; }
    ui::Badge* badgePos() const { return m_badgePos; }
    ui::Badge* badgePsc() const { return m_badgePsc; }
    ui::Button* salvaDocumenti() const { return m_salvaDocumenti; }
    ui::Select* dipendente() const { return m_dipendente; }
    ui::Input* ruolo() const { return m_ruolo; }
    ui::Button* aggiungi() const { return m_aggiungi; }
    // Converted from a QPointer: null once that widget has been destroyed, so ask again rather
    // than keep the result.
    QWidget* squadra() const { return m_corpoSquadra; }
    QWidget* persone() const { return m_corpoPersone; }
    const std::optional<ConformitaCantiere>& conformita() const { return m_conformita; }

private:
    void costruisci();
    void aggiorna();
    void aggiornaDocumenti(const CantiereDettaglio& cantiere);
    void aggiornaDipendenti(const CantiereDettaglio& cantiere);
    void aggiornaSquadra(const CantiereDettaglio& cantiere);
    void aggiornaPersone();
    QCoro::Task<void> salvaDocumentiCantiere();
    QCoro::Task<void> aggiungiMembro();
    // The id is taken by value because a coroutine keeps its own copy of it across a suspension; a
    // reference could outlive the caller's string.
    QCoro::Task<void> rimuoviMembro(QString id);

    QString m_cantiereId;
    // No default here, nor for m_personale and m_colonna: the constructor has to assign all three
    // before any refresh uses them.
    Query<std::optional<CantiereDettaglio>>* m_query;
    Query<anagrafica::Personale>* m_personale;
    QVBoxLayout* m_colonna;
    // The QPointer members clear themselves when their widget is deleted, so a part that has been
    // torn down reads as null instead of dangling.
    QPointer<QWidget> m_stato;
    QWidget* m_corpo = nullptr;
    bool m_campiPresi = false;
    std::optional<ConformitaCantiere> m_conformita;

    BannerAccesso* m_banner = nullptr;
    ui::InputData* m_notifica = nullptr;
    ui::InputData* m_pos = nullptr;
    QCheckBox* m_psc = nullptr;
    ui::Badge* m_badgeNotifica = nullptr;
    ui::Badge* m_badgePos = nullptr;
    ui::Badge* m_badgePsc = nullptr;
    ui::Button* m_salvaDocumenti = nullptr;
    QVBoxLayout* m_sedeErroreDocumenti = nullptr;
    QPointer<QWidget> m_erroreDocumenti;

    ui::Select* m_dipendente = nullptr;
    ui::Input* m_ruolo = nullptr;
    ui::Button* m_aggiungi = nullptr;
    QVBoxLayout* m_sedeErroreSquadra = nullptr;
    QPointer<QWidget> m_erroreSquadra;
    QVBoxLayout* m_sedeSquadra = nullptr;
    QPointer<QWidget> m_corpoSquadra;
    QVBoxLayout* m_sedePersone = nullptr;
    QPointer<QWidget> m_corpoPersone;
};

} // namespace orvek::cantieri
