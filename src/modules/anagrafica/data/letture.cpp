/*
 * Reads staff and customers through GraphQL and turns the JSON answers into typed values. Staff
 * reads depend on the form of the session, which selects both the document and the cache key.
 */
#include "modules/anagrafica/data/letture.h"

#include "modules/anagrafica/data/operazioni.h"
#include "shared/nhost/richiesta.h"

#include <QJsonArray>

namespace orvek::anagrafica {

QStringList chiavePersonale()
{
    return {QStringLiteral("personale")};
}

QStringList chiavePersonale(Forma forma)
{
    return chiavePer(forma, chiavePersonale());
}

QStringList chiaveClienti()
{
    return {QStringLiteral("clienti")};
}

QCoro::Task<Personale> elencoPersonale(Forma forma)
{
    auto richiesta = gqlRequest(perForma(forma, ELENCO_PERSONALE, ELENCO_PERSONALE_CAPOCANTIERE));
    const QJsonValue dati = co_await richiesta;
    co_return Personale::daJson(dati.toObject());
}

Query<Personale>* leggiPersonale(QObject* proprietario, bool abilitata)
{
    // Read once and captured, so that the key and the request use the same form; otherwise one
    // form's answer could be cached under the other's key.
    const Forma forma = formaDellaSessione();
    return queryClient().usa(
        proprietario, chiavePersonale(forma), [forma] { return elencoPersonale(forma); },
        abilitata);
}

QCoro::Task<QList<ClienteElenco>> elencoClienti()
{
    auto richiesta = gqlRequest(ELENCO_CLIENTI);
    const QJsonValue dati = co_await richiesta;
    QList<ClienteElenco> clienti;
    // A missing "clienti" reads as an empty array and gives an empty list.
    for (const auto& cliente : dati[u"clienti"].toArray())
        clienti.append(ClienteElenco::daJson(cliente.toObject()));
    co_return clienti;
}

} // namespace orvek::anagrafica
