#pragma once

#include "shared/records/campi.h"
#include "shared/records/records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

// Helpers for the data layers' projections: the rows of a list and a nullable relation.
namespace orvek {

// Each row read with `leggi`; anything but an array reads as no rows.
template <typename P, typename F> QList<P> elenco(const QJsonValue& valore, F leggi)
{
    QList<P> righe;
    const QJsonArray array = valore.toArray();
    righe.reserve(array.size());
    for (const auto& riga : array)
        righe.append(leggi(riga.toObject()));
    return righe;
}

// Each row read with P::daJson.
template <typename P> QList<P> elenco(const QJsonValue& valore)
{
    return elenco<P>(valore, [](const QJsonObject& riga) { return P::daJson(riga); });
}

// A relation that may be null: nothing unless the answer holds an object.
template <typename R> std::optional<R> relazione(const QJsonValue& valore)
{
    if (!valore.isObject())
        return std::nullopt;
    return daJson<R>(valore.toObject());
}

// `modificato_il` and `autore_modifica { displayName }` of a row.
inline UltimaModifica ultimaModificaDi(const QJsonObject& riga)
{
    UltimaModifica ultima;
    const QJsonValue quando = riga.value(QLatin1String("modificato_il"));
    if (quando.isString())
        ultima.quando = quando.toString();
    const QJsonValue autore =
        riga.value(QLatin1String("autore_modifica")).toObject().value(QLatin1String("displayName"));
    if (autore.isString())
        ultima.autore = autore.toString();
    return ultima;
}

// The id of a related record that the answer carried, for the reference column.
template <typename R> std::optional<QString> idDi(const std::optional<R>& record)
{
    return record ? std::optional<QString>(record->id) : std::nullopt;
}

} // namespace orvek
