#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/casi/modulo_cantiere.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/data/scritture.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/modal.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace orvek::ui {
class Button;
class Input;
class InputData;
class Select;
class Textarea;
} // namespace orvek::ui

namespace orvek::cantieri {

// Creates a site (no id) or edits the main data of one (its id) in a dialog over `finestra`.
// The dialog reads what it needs through the cache and goes away when it closes.
void apriModaleCantiere(QWidget* finestra, std::optional<QString> idCantiere);

// The site dialog. A new site gets the next code of the current year; an existing one is filled
// from its detail, read under the site page's key. A foreman whose mandatory documents are not in
// order cannot be saved.
class ModaleCantiere : public ui::Modal {
    Q_OBJECT

public:
    explicit ModaleCantiere(std::optional<QString> idCantiere, QWidget* genitore = nullptr);

    const std::optional<QString>& idCantiere() const { return m_id; }
    // Clears the messages, fills the form and opens.
    void apri();
    // Discards the form and closes; any way of closing lands here, sometimes twice.
    void chiudi();

    ModuloCantiere modulo() const;
    // The chosen foreman blocks site access: "Salva" stays disabled.
    bool capocantiereBloccato() const { return m_bloccato.has_value(); }

Q_SIGNALS:
    void chiusa();

private:
    struct Conservato {
        QString id;
        QString nome;
    };

    void costruisci();
    void azzera();
    void compilaDaCantiere();
    void aggiornaClienti();
    void aggiornaPersonale();
    void aggiornaCodice();
    void valutaCapocantiere();
    void aggiornaSalva();
    void mostraValidazione(const std::optional<QString>& messaggio);
    // The failure of the last save, or of the reading of the site being edited.
    void
    mostraFallimento(std::exception_ptr errore,
                     ui::OperazioneRichiesta operazione = ui::OperazioneRichiesta::Salvataggio);
    void impostaOccupato(bool occupato);
    void salva();

    static QCoro::Task<void> invia(QPointer<ModaleCantiere> io, quint64 giro,
                                   std::optional<QString> id, DatiCantiere dati);

    std::optional<QString> m_id;
    bool m_vedeImporto;

    Query<QList<anagrafica::ClienteElenco>>* m_clienti;
    Query<anagrafica::Personale>* m_personale;
    Query<QList<CantiereElenco>>* m_cantieri = nullptr;
    Query<std::optional<CantiereDettaglio>>* m_dettaglio = nullptr;

    QWidget* m_sedeErrori;
    QPointer<ui::ErroreRichiesta> m_errore;
    QPointer<ui::ErroreRichiesta> m_validazione;
    ui::Input* m_codice;
    ui::Input* m_denominazione;
    ui::Select* m_cliente;
    ui::Select* m_stato;
    ui::Input* m_indirizzo;
    ui::Input* m_comune;
    ui::Input* m_provincia;
    ui::InputData* m_inizio;
    ui::InputData* m_fine;
    ui::Select* m_responsabile;
    ui::Input* m_direttore;
    ui::Input* m_importo = nullptr;
    ui::Textarea* m_note;
    ui::Button* m_salva;

    // The code the dialog proposed last: a code field that still shows it has not been typed in.
    QString m_codiceProposto;
    // The stored amount, sent back as it is when the user cannot see the field.
    std::optional<double> m_importoCaricato;
    // The stored customer and foreman, kept among the options even when no longer active.
    std::optional<Conservato> m_clienteConservato;
    std::optional<Conservato> m_responsabileConservato;
    // The existing site has been written into the form.
    bool m_compilato = false;
    // The name of the chosen foreman while he is blocked.
    std::optional<QString> m_bloccato;
    bool m_occupato = false;
    // Grows at every reset: a save that ends after one leaves the form alone.
    quint64 m_giro = 0;
};

} // namespace orvek::cantieri
