#pragma once

#include "shared/nhost/query_client.h"

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// The one write of the firm's data: the whole form, then the firm is read again.
namespace orvek::impresa {

// Every field of the form: an empty optional one is written as null, so clearing a field in the
// form clears it in the backend.
struct DatiImpresa {
    QString ragione_sociale;
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    std::optional<QString> provincia;
    std::optional<QString> cap;
    std::optional<QString> partita_iva;
    std::optional<QString> codice_fiscale;
    std::optional<QString> telefono;
    std::optional<QString> email;
    std::optional<QString> pec;
    std::optional<QString> iban;
    std::optional<QString> logo_file_id;

    QJsonObject aJson() const;
};

// Sends the update of the row `id`, then invalidates {"impresa"} and waits for its read. Throws
// the request's error, or orvek::Errore when the backend has no such row.
QCoro::Task<void> aggiornaImpresa(QueryClient& client, QString id, DatiImpresa dati);

} // namespace orvek::impresa
