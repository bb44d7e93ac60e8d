#include "modules/preventivi/domain/numerazione.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvek::preventivi {

namespace {

// Digits as an unsigned value, or nothing when the value (or its successor) does not fit.
std::optional<std::uint64_t> leggiCifre(QStringView cifre)
{
    constexpr auto massimo = std::numeric_limits<std::uint64_t>::max() - 1;
    std::uint64_t valore = 0;
    for (const QChar c : cifre) {
        const auto cifra = static_cast<std::uint64_t>(c.unicode() - u'0');
        if (valore > (massimo - cifra) / 10)
            return std::nullopt;
        valore = valore * 10 + cifra;
    }
    return valore;
}

} // namespace

QString prossimoNumero(const QString& prefisso, int anno, const QStringList& numeriEsistenti)
{
    // [0-9]: ASCII digits whatever the pattern options; anchoredPattern, as $ would also accept
    // a trailing newline.
    const QRegularExpression modello(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefisso) + QLatin1Char('/') + QString::number(anno) +
        QStringLiteral("/([0-9]+)")));

    std::uint64_t massimo = 0;
    for (const auto& numero : numeriEsistenti) {
        const auto corrispondenza = modello.match(numero);
        if (!corrispondenza.hasMatch())
            continue;
        if (const auto valore = leggiCifre(corrispondenza.capturedView(1)))
            massimo = std::max(massimo, *valore);
    }
    return prefisso + QLatin1Char('/') + QString::number(anno) + QLatin1Char('/') +
           QString::number(massimo + 1).rightJustified(4, QLatin1Char('0'));
}

} // namespace orvek::preventivi
