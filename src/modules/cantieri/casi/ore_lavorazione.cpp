/*
 * Converts work-item hours between dialog text and an optional number, using a decimal point
 * whatever the user's locale.
 */
#include "modules/cantieri/casi/ore_lavorazione.h"

#include <QLocale>

#include <cmath>

namespace orvek::cantieri {

std::optional<double> oreDaTesto(const QString& testo)
{
    QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    // "1,2,3" becomes "1.2,3"; the second comma is then refused and the result is 0.
    if (const qsizetype virgola = pulito.indexOf(u','); virgola >= 0)
        pulito[virgola] = u'.';
    QLocale c = QLocale::c();
    // A comma left over would otherwise be taken for a thousands separator.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valore = c.toDouble(pulito, &ok);
    if (!ok || !std::isfinite(valore))
        return 0.0;
    return valore;
}

QString testoOre(std::optional<double> ore)
{
    if (!ore)
        return {};
    // The fixed decimals guarantee a point, so 1100 loses only its fractional zeros.
    QString testo = QString::number(*ore, 'f', 6);
    while (testo.endsWith(u'0'))
        testo.chop(1);
    if (testo.endsWith(u'.'))
        testo.chop(1);
    return testo == QStringLiteral("-0") ? QStringLiteral("0") : testo;
}

} // namespace orvek::cantieri
