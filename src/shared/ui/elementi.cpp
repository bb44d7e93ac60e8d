/*
 * Draws three small widgets by hand: a label that shortens its text to the width it has, a row
 * that works as a button, and a progress bar. The label computes its shortened text afresh for
 * both painting and tooltip, so the two agree. The row paints only its pressed or hover ground and
 * leaves the rest to its children.
 */
#include "shared/ui/elementi.h"

#include "shared/ui/accessibilita.h"
#include "shared/ui/palette.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace orvek::ui {

EtichettaTroncata::EtichettaTroncata(const QString& testo, QWidget* genitore)
    : QLabel(testo, genitore)
{
    // Markup in the text is shown as typed, and what is measured is what is drawn.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize EtichettaTroncata::minimumSizeHint() const
{
    const QMargins margini = contentsMargins();
    // Only the ellipsis is required, so a layout may squeeze the label far below its text's width.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + margini.left() + margini.right(),
            QLabel::minimumSizeHint().height()};
}

QString EtichettaTroncata::testoMostrato() const
{
    // Returns the text unchanged when it fits, which is how aggiornaSuggerimento tells that
    // nothing was cut.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void EtichettaTroncata::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    style()->drawItemText(&pittore, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), testoMostrato(), foregroundRole());
}

void EtichettaTroncata::resizeEvent(QResizeEvent* evento)
{
    QLabel::resizeEvent(evento);
    aggiornaSuggerimento();
}

void EtichettaTroncata::changeEvent(QEvent* evento)
{
    QLabel::changeEvent(evento);
    // The stylesheet's font arrives after construction and changes what fits.
    if (evento->type() == QEvent::FontChange)
        aggiornaSuggerimento();
}

void EtichettaTroncata::aggiornaSuggerimento()
{
    // An empty tooltip shows nothing, so a label that fits has none.
    setToolTip(testoMostrato() == text() ? QString() : text());
}

ButtonRiga::ButtonRiga(QWidget* genitore) : QAbstractButton(genitore)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Repaints the row when the pointer enters or leaves, which paintEvent needs for underMouse.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ButtonRiga::keyPressEvent(QKeyEvent* evento)
{
    const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Enter with Ctrl or
    // another modifier goes to the base class.
    if (invio && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}

void ButtonRiga::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath sagoma;
    sagoma.addRoundedRect(QRectF(rect()), 8, 8);
    if (isDown())
        pittore.fillPath(sagoma, CEMENTO_100);
    else if (underMouse())
        pittore.fillPath(sagoma, CEMENTO_50);
}

BarraAvanzamento::BarraAvanzamento(int percentuale, const QColor& colore, QWidget* genitore)
    : QWidget(genitore), m_percentuale(std::clamp(percentuale, 0, 100)), m_colore(colore)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::number(m_percentuale) + u'%');
    installaAccessibilita();
}

void BarraAvanzamento::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(Qt::NoPen);
    const QRectF binario(rect());
    const qreal raggio = binario.height() / 2;
    pittore.setBrush(CEMENTO_200);
    pittore.drawRoundedRect(binario, raggio, raggio);
    if (m_percentuale <= 0)
        return;
    QRectF pieno = binario;
    // The fill is a share of the track: 25 on a 200 px bar gives 50 px. At 0 the return above
    // leaves the bare track.
    pieno.setWidth(binario.width() * m_percentuale / 100.0);
    pittore.setBrush(m_colore);
    pittore.drawRoundedRect(pieno, raggio, raggio);
}

} // namespace orvek::ui
