#include "shared/ui/badge.h"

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
    return {};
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
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace orvek::ui
