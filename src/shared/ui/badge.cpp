/*
 * Maps a badge's tone to the property value the stylesheet selects on and to a pair of colours,
 * and restyles the label when its tone is set. A tone added to the enum needs a case in both
 * switches.
 */
#include "shared/ui/badge.h"

#include "shared/ui/palette.h"

#include <QStyle>

namespace orvek::ui {

QString nomeTono(TonoBadge tono)
{
    switch (tono) {
    case TonoBadge::Neutro:
        return QStringLiteral("neutro");
    case TonoBadge::Valido:
        return QStringLiteral("valido");
    case TonoBadge::Scadenza:
        return QStringLiteral("scadenza");
    case TonoBadge::Scaduto:
        return QStringLiteral("scaduto");
    case TonoBadge::Info:
        return QStringLiteral("info");
    case TonoBadge::Accento:
        return QStringLiteral("accento");
    }
    // A value outside the enumerators gives a null string here, while coloriBadge falls back to
    // the neutral pair.
    return {};
}

ColoriBadge coloriBadge(TonoBadge tono)
{
    switch (tono) {
    case TonoBadge::Neutro:
        return {CEMENTO_200, NOTTE_700};
    case TonoBadge::Valido:
        return {conOpacita(VALIDO, 0.12), VALIDO};
    case TonoBadge::Scadenza:
        return {CANTIERE_100, CANTIERE_800};
    case TonoBadge::Scaduto:
        return {conOpacita(SCADUTO, 0.12), SCADUTO};
    case TonoBadge::Info:
        return {conOpacita(INFO, 0.12), INFO};
    case TonoBadge::Accento:
        return {NOTTE_900, CANTIERE_500};
    }
    return {CEMENTO_200, NOTTE_700};
}

Badge::Badge(const QString& testo, TonoBadge tono, QWidget* genitore)
    : QLabel(testo, genitore), m_tono(tono)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    impostaTono(tono);
}

void Badge::impostaTono(TonoBadge tono)
{
    m_tono = tono;
    setProperty("tono", nomeTono(tono));
    // Qt does not match property selectors again when a dynamic property changes, so without this
    // the label would keep the old tone's look.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace orvek::ui
