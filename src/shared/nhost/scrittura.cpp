/*
 * Wraps the modules' mutations: scriviEInvalida gives the query client an action that sends the
 * mutation, with the keys to refresh, and the small helpers build the variables.
 */
#include "shared/nhost/scrittura.h"

#include "shared/lib/identificativi.h"

namespace orvek {

QCoro::Task<void> inviaScrittura(TypedQuery operazione, QJsonObject variabili)
{
    auto richiesta = gqlRequest(std::move(operazione), std::move(variabili));
    co_await richiesta;
}

QCoro::Task<void> scriviEInvalida(QueryClient& client, TypedQuery operazione, QJsonObject variabili,
                                  QList<QStringList> poiInvalida)
{
    return client.esegui(
        [operazione = std::move(operazione), variabili = std::move(variabili)] {
            // The arguments are copied into the new task, which therefore does not depend on this
            // lambda staying alive.
            return inviaScrittura(operazione, variabili);
        },
        std::move(poiInvalida));
}

QJsonObject conIdNuovo(QJsonObject oggetto)
{
    // Replaces an `id` already in the object.
    oggetto.insert(QStringLiteral("id"), identificativi::nuovo());
    return oggetto;
}

QJsonObject variabiliId(const QString& id)
{
    return {{QStringLiteral("id"), id}};
}

QJsonObject variabiliModifiche(const QString& id, const QJsonObject& modifiche)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("modifiche"), modifiche}};
}

} // namespace orvek
