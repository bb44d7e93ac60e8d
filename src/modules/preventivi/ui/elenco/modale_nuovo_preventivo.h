#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/anagrafica/data/scritture.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/preventivi/casi/modulo_preventivo.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/modal.h"

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace orvek::ui {
class Button;
class Input;
class InputData;
class Select;
class Textarea;
class ErroreRichiesta;
} // namespace orvek::ui

namespace orvek::preventivi {

class GruppoNuovoCliente;

// Creates a quote, and its customer when it is a new one, then opens it in the editor so that
// its items can be entered. Customers and sites are read only while the dialog is open.
class NuovoPreventivo : public ui::Modal {
    Q_OBJECT

public:
    explicit NuovoPreventivo(QWidget* genitore = nullptr);

    // Opens on today's defaults.
    void apri();
    // Discards the form, the new customer, the messages and the last error, and closes.
    void chiudi();

    // True while the new-customer group takes the place of the customer select.
    bool inserisceNuovoCliente() const { return m_nuovoCliente; }
    // The form as it stands.
    ModuloPreventivo modulo() const;

private:
    void azzera();
    void mostraNuovoCliente(bool mostra);
    void aggiornaClienti();
    void aggiornaCantieri();
    std::optional<anagrafica::DatiCliente> datiNuovoCliente() const;
    void mostraErrori(const ErroriModulo& errori);
    void impostaOccupato(bool occupato);
    void creaECompila();
    // After a failure that came once the customer had been stored: the next attempt uses it.
    void passaAlCliente(const QString& id);
    void mostraFallimento(std::exception_ptr errore);

    static QCoro::Task<void> crea(QPointer<NuovoPreventivo> io, quint64 giro,
                                  ModuloPreventivo modulo,
                                  std::optional<anagrafica::DatiCliente> nuovoCliente);

    Query<QList<anagrafica::ClienteElenco>>* m_clienti;
    Query<QList<cantieri::CantiereElenco>>* m_cantieri;

    QWidget* m_sedeErrore;
    QPointer<ui::ErroreRichiesta> m_errore;
    QWidget* m_sceltaCliente;
    ui::Select* m_cliente;
    GruppoNuovoCliente* m_gruppoCliente;
    ui::Textarea* m_oggetto;
    ui::Select* m_cantiere;
    ui::InputData* m_emissione;
    ui::InputData* m_validita;
    ui::Input* m_costoOrario;
    ui::Input* m_ricarico;
    ui::Input* m_sconto;
    ui::Select* m_iva;
    ui::Textarea* m_condizioni;
    ui::Button* m_crea;

    bool m_nuovoCliente = false;
    // Options are being filled in by the program, not chosen by the user.
    bool m_riempimento = false;
    // The customer to select as soon as the list holds it.
    std::optional<QString> m_clienteDaScegliere;
    // Grows at every reset: a creation that ends after one leaves the form alone.
    quint64 m_giro = 0;
};

} // namespace orvek::preventivi
