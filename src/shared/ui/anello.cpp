/*
 * Turns elapsed time into a rotation angle and repaints a ring from a timer that runs only between
 * the show and hide events.
 */
#include "shared/ui/anello.h"

#include "shared/ui/icone.h"

#include <QPainter>

namespace orvek::ui {

qreal angoloAnello(const QElapsedTimer& tempo)
{
    if (!tempo.isValid())
        return 0;
    // The remainder restarts the angle at each turn: 1250 ms leaves 250, which is 90 degrees.
    return static_cast<qreal>(tempo.elapsed() % GIRO_MS) * 360.0 / GIRO_MS;
}

Anello::Anello(int lato, const QColor& colore, QWidget* genitore)
    : QWidget(genitore), m_colore(colore)
{
    setFixedSize(lato, lato);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void Anello::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    disegnaAnello(pittore, QRectF(rect()), m_colore, angoloAnello(m_tempo));
}

void Anello::showEvent(QShowEvent*)
{
    m_tempo.start();
    m_timer.start();
}

void Anello::hideEvent(QHideEvent*)
{
    m_timer.stop();
}

} // namespace orvek::ui
