#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLatin1String>
#include <QtGlobal>

namespace orvek::test {

// Whether every character takes the same room in `font`, as the numbers of a list need to line
// up. Asked of the glyphs, not of QFontInfo::fixedPitch: fontconfig does not mark every
// monospaced face as such (Noto Sans Mono, the "monospace" of a Debian with the Noto fonts, is
// not), and the flag then says no for a face that is.
inline bool aPassoFisso(const QFont& font)
{
    const QFontMetricsF metriche(font);
    const qreal stretti = metriche.horizontalAdvance(QLatin1String("iiiiiiiiii"));
    for (const char* testo : {"MMMMMMMMMM", "0000000000", "//////////"}) {
        if (!qFuzzyCompare(metriche.horizontalAdvance(QLatin1String(testo)), stretti))
            return false;
    }
    return true;
}

} // namespace orvek::test
