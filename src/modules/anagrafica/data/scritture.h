#pragma once

#include "shared/nhost/forme.h"
#include "shared/nhost/query_client.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// The writes of personnel and customers. Each helper sends its mutation and then invalidates the
// keys the write touched, one after the other, each awaited: when the task ends the lists that
// screens show have been read again, so a dialog can close. A failed write throws and
// invalidates nothing.
namespace orvek::anagrafica {

// The customer fields that are written; `attivo` is left to the backend (true).
struct DatiCliente {
    QString ragione_sociale;
    std::optional<QString> partita_iva;
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    std::optional<QString> provincia;
    std::optional<QString> email;
    std::optional<QString> telefono;
    std::optional<QString> referente;

    QJsonObject aJson() const;
};

struct DatiDipendente {
    QString nome;
    QString cognome;
    std::optional<QString> codice_fiscale;
    std::optional<QString> mansione;
    std::optional<QString> data_assunzione;
    std::optional<double> costo_orario;
    std::optional<QString> telefono;
    std::optional<QString> email;

    QJsonObject aJson() const;
};

struct DatiSubappaltatore {
    QString ragione_sociale;
    std::optional<QString> partita_iva;
    std::optional<QString> specializzazione;
    std::optional<QString> referente;
    std::optional<QString> telefono;
    std::optional<QString> pec;

    QJsonObject aJson() const;
};

// Exactly one of the two holders is set.
struct DatiDocumento {
    TipoDocumento tipo = TipoDocumento::Altro;
    std::optional<QString> dipendente_id;
    std::optional<QString> subappaltatore_id;
    std::optional<QString> numero;
    std::optional<QString> ente_rilascio;
    std::optional<QString> data_emissione;
    QString data_scadenza;
    std::optional<QString> file_id;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// Only sends: the new-quote write that creates a customer refreshes after the quote. Yields the
// new customer's id and name, or nothing when the backend answered null.
QCoro::Task<std::optional<Cliente>> creaCliente(DatiCliente cliente);

// Personnel, then the dashboard (its expiry rows name employees). The foreman's form
// (shared/nhost/forme.h) leaves the hourly cost out, whatever the data hold.
QCoro::Task<void> creaDipendente(QueryClient& client, DatiDipendente dipendente, Forma forma);
// An update without a tax code leaves the stored one in place (the list does not carry it).
QCoro::Task<void> aggiornaDipendente(QueryClient& client, QString id, DatiDipendente modifiche,
                                     Forma forma);

// Personnel only: the dashboard picks up a new company name at its next read.
QCoro::Task<void> creaSubappaltatore(QueryClient& client, DatiSubappaltatore subappaltatore);
// An update without a PEC leaves the stored one in place (the list does not carry it).
QCoro::Task<void> aggiornaSubappaltatore(QueryClient& client, QString id,
                                         DatiSubappaltatore modifiche);

// Personnel, then the dashboard. Deleting leaves the scanned file in the archive.
QCoro::Task<void> creaDocumento(QueryClient& client, DatiDocumento documento);
QCoro::Task<void> aggiornaDocumento(QueryClient& client, QString id, DatiDocumento modifiche);
QCoro::Task<void> eliminaDocumento(QueryClient& client, QString id);

} // namespace orvek::anagrafica
