/*
 * Writes the firm's row. The form's values become one JSON object through the field list below,
 * the mutation sends it, and the query client runs that mutation together with the key of the read
 * that it makes stale.
 */
#include "modules/impresa/data/scritture.h"

#include "modules/impresa/data/letture.h"
#include "modules/impresa/data/operazioni.h"
#include "shared/lib/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/scrittura.h"
#include "shared/records/campi.h"

namespace orvek {

// clang-format off
template <> struct Campi<impresa::DatiImpresa> {
    using D = impresa::DatiImpresa;
    // The names are the columns sent in $modifiche. A member added to DatiImpresa is written only
    // once it is listed here too.
    static constexpr auto voci = std::tuple{
        campo("ragione_sociale", &D::ragione_sociale), campo("indirizzo", &D::indirizzo),
        campo("citta", &D::citta), campo("provincia", &D::provincia), campo("cap", &D::cap),
        campo("partita_iva", &D::partita_iva), campo("codice_fiscale", &D::codice_fiscale),
        campo("telefono", &D::telefono), campo("email", &D::email), campo("pec", &D::pec),
        campo("iban", &D::iban), campo("logo_file_id", &D::logo_file_id)};
};
// clang-format on

} // namespace orvek

namespace orvek::impresa {

namespace {

QCoro::Task<void> inviaAggiornamento(QString id, QJsonObject modifiche)
{
    auto richiesta = gqlRequest(AGGIORNA_IMPRESA, variabiliModifiche(id, modifiche));
    const QJsonValue dati = co_await richiesta;
    // Null: the row is gone, and nothing was saved.
    if (!dati[u"impresa"].isObject())
        throw Errore(QStringLiteral("I dati dell’impresa non sono stati trovati: chiudi e riapri "
                                    "la finestra."));
}

} // namespace

QJsonObject DatiImpresa::aJson() const
{
    // Every field, the cleared ones as null.
    return orvek::aJson(*this);
}

QCoro::Task<void> aggiornaImpresa(QueryClient& client, QString id, DatiImpresa dati)
{
    // The JSON is built before the write starts and is captured by value. The lambda is not itself
    // a coroutine: it hands copies to inviaAggiornamento, whose frame keeps them while the request
    // is pending.
    auto scrittura =
        client.esegui([id, modifiche = dati.aJson()] { return inviaAggiornamento(id, modifiche); },
                      {chiaveImpresa()});
    co_await scrittura;
}

} // namespace orvek::impresa
