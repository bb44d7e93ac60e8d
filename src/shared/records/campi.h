#pragma once

#include "shared/records/enumerazioni.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <tuple>
#include <type_traits>

// One table of fields per record (name on the wire, member) drives both directions of the JSON
// conversion, so a record's fields are listed once.
namespace orvek {

template <typename R, typename T> struct Campo {
    const char* nome;
    T R::*membro;
};

template <typename R, typename T> constexpr Campo<R, T> campo(const char* nome, T R::*membro)
{
    return {nome, membro};
}

// Specialised after each record with `static constexpr auto voci = std::tuple{campo(...), ...}`.
template <typename R> struct Campi;

namespace dettaglio {

std::optional<double> comeNumero(const QJsonValue& v);

inline void leggi(const QJsonValue& v, QString& dest)
{
    if (v.isString())
        dest = v.toString();
}
inline void leggi(const QJsonValue& v, std::optional<QString>& dest)
{
    dest = v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}
inline void leggi(const QJsonValue& v, double& dest)
{
    if (const auto n = comeNumero(v))
        dest = *n;
}
inline void leggi(const QJsonValue& v, std::optional<double>& dest)
{
    dest = comeNumero(v);
}
inline void leggi(const QJsonValue& v, int& dest)
{
    if (const auto n = comeNumero(v))
        dest = static_cast<int>(*n);
}
inline void leggi(const QJsonValue& v, std::optional<int>& dest)
{
    const auto n = comeNumero(v);
    dest = n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}
inline void leggi(const QJsonValue& v, bool& dest)
{
    if (v.isBool())
        dest = v.toBool();
}
template <typename E>
requires std::is_enum_v<E>
void leggi(const QJsonValue& v, E& dest)
{
    if (v.isString())
        dest = daTestoOPredefinito<E>(v.toString());
}

inline QJsonValue scrivi(const QString& v)
{
    return v;
}
inline QJsonValue scrivi(double v)
{
    return v;
}
inline QJsonValue scrivi(int v)
{
    return v;
}
inline QJsonValue scrivi(bool v)
{
    return v;
}
template <typename E>
requires std::is_enum_v<E> QJsonValue scrivi(E v)
{
    return aTesto(v);
}
template <typename T> QJsonValue scrivi(const std::optional<T>& v)
{
    return v ? scrivi(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace dettaglio

// Reads the fields of R from a GraphQL object into `r`, which may be the R part of a larger
// projection: filled where it lies, not built apart and moved in. Members missing from the object
// keep their value (a projection selects only some fields); a JSON null empties an optional
// member.
template <typename R> void leggiJson(const QJsonObject& o, R& r)
{
    std::apply(
        [&](const auto&... c) {
            (dettaglio::leggi(o.value(QLatin1String(c.nome)), r.*(c.membro)), ...);
        },
        Campi<R>::voci);
}

// Reads a record from a GraphQL object; members missing from the object keep the default.
template <typename R> R daJson(const QJsonObject& o)
{
    R r{};
    leggiJson(o, r);
    return r;
}

// Writes every field of a record, empty optionals as JSON null.
template <typename R> QJsonObject aJson(const R& r)
{
    QJsonObject o;
    std::apply(
        [&](const auto&... c) {
            ((o[QLatin1String(c.nome)] = dettaglio::scrivi(r.*(c.membro))), ...);
        },
        Campi<R>::voci);
    return o;
}

} // namespace orvek
