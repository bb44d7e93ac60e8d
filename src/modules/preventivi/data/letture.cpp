/*
 * Defines the cache keys and the loaders that go with them. Each loader sends one operation, waits
 * for the answer and reads it under the alias the query gives its root field, so renaming an alias
 * in the query means changing it here as well. A missing list reads as an empty array rather than
 * an error.
 */
#include "modules/preventivi/data/letture.h"

#include "modules/preventivi/data/operazioni.h"
#include "shared/nhost/richiesta.h"
#include "shared/records/proiezioni.h"

#include <QJsonArray>

namespace orvek::preventivi {

QStringList chiavePreventivi()
{
    return {QStringLiteral("preventivi")};
}

// The first part differs from the list's "preventivi", so a write that changes both the quote and
// its row in the list has to name both keys, as the contract conversion does.
QStringList chiavePreventivo(const QString& id)
{
    return {QStringLiteral("preventivo"), id};
}

QStringList chiaveListino()
{
    return {QStringLiteral("listino")};
}

QStringList chiaveContratti()
{
    return {QStringLiteral("contratti")};
}

QStringList chiaveCronologia(const QString& id)
{
    return {QStringLiteral("cronologia"), id};
}

// The id is taken by value because the coroutine may still need it after the caller's string is
// gone. This query has no alias, so the answer is read under the table's own name.
QCoro::Task<QList<ModificaRegistrata>> cronologiaPreventivo(QString id)
{
    auto richiesta = gqlRequest(CRONOLOGIA_PREVENTIVO, QJsonObject{{QStringLiteral("id"), id}});
    const QJsonValue dati = co_await richiesta;
    co_return elenco<ModificaRegistrata>(dati[u"vomar_cronologia"], modificaRegistrataDaJson);
}

QCoro::Task<QList<PreventivoElenco>> elencoPreventivi()
{
    auto richiesta = gqlRequest(ELENCO_PREVENTIVI);
    const QJsonValue dati = co_await richiesta;
    const QJsonArray righe = dati[u"preventivi"].toArray();
    // Ten thousand quotes: room made once, each row read where it lies in the list.
    QList<PreventivoElenco> preventivi;
    // With the room reserved, emplaceBack adds an empty element in place and leggi fills it
    // through the reference, without building a row elsewhere and moving it in.
    preventivi.reserve(righe.size());
    for (const auto& preventivo : righe)
        PreventivoElenco::leggi(preventivo.toObject(), preventivi.emplaceBack());
    co_return preventivi;
}

QCoro::Task<std::optional<PreventivoDettaglio>> dettaglioPreventivo(QString id)
{
    auto richiesta = gqlRequest(DETTAGLIO_PREVENTIVO, QJsonObject{{QStringLiteral("id"), id}});
    const QJsonValue dati = co_await richiesta;
    const QJsonValue preventivo = dati[u"preventivo"];
    // A lookup by primary key answers null when it finds no row, which becomes nullopt here, so a
    // missing quote is not an error.
    if (!preventivo.isObject())
        co_return std::nullopt;
    co_return PreventivoDettaglio::daJson(preventivo.toObject());
}

QCoro::Task<QList<ListinoRiga>> elencoListino()
{
    auto richiesta = gqlRequest(ELENCO_LISTINO);
    const QJsonValue dati = co_await richiesta;
    QList<ListinoRiga> listino;
    for (const auto& voce : dati[u"listino"].toArray())
        listino.append(ListinoRiga::daJson(voce.toObject()));
    co_return listino;
}

QCoro::Task<QList<ContrattoElenco>> elencoContratti()
{
    auto richiesta = gqlRequest(ELENCO_CONTRATTI);
    const QJsonValue dati = co_await richiesta;
    QList<ContrattoElenco> contratti;
    for (const auto& contratto : dati[u"contratti"].toArray())
        contratti.append(ContrattoElenco::daJson(contratto.toObject()));
    co_return contratti;
}

// Returns the quote and contract numbers from a single request. Two clients can still read the
// same numbers before either inserts, so the read should stay as close to the insert as possible.
QCoro::Task<NumeriEsistenti> numeriEsistenti()
{
    auto richiesta = gqlRequest(NUMERI_ESISTENTI);
    const QJsonValue dati = co_await richiesta;
    co_return NumeriEsistenti::daJson(dati.toObject());
}

} // namespace orvek::preventivi
