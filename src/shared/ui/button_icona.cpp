/*
 * Draws a symbol centred in a fixed square, choosing background and symbol colour at paint time
 * from the enabled, hover and pressed states. Enter and leave events ask for a repaint so that the
 * look follows the pointer.
 */
#include "shared/ui/button_icona.h"

#include "shared/ui/palette.h"

#include <QPainter>

namespace orvek::ui {

ButtonIcona::ButtonIcona(Simbolo simbolo, const QString& nome, QWidget* genitore, int lato,
                         int latoSimbolo)
    : QToolButton(genitore), m_simbolo(simbolo), m_lato(lato), m_latoSimbolo(latoSimbolo)
{
    setAccessibleName(nome);
    setToolTip(nome);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    // Tab reaches the button, but a click on it does not take the focus from another widget.
    setFocusPolicy(Qt::TabFocus);
    setProperty("raggioFuoco", 6);
    setFixedSize(sizeHint());
}

void ButtonIcona::impostaPericolo(bool pericolo)
{
    m_pericolo = pericolo;
    update();
}

void ButtonIcona::enterEvent(QEnterEvent* evento)
{
    QToolButton::enterEvent(evento);
    update();
}

void ButtonIcona::leaveEvent(QEvent* evento)
{
    QToolButton::leaveEvent(evento);
    update();
}

void ButtonIcona::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const bool attivo = isEnabled();
    const bool sotto = attivo && underMouse();
    // isDown counts without the pointer, so a press from the keyboard shows the square too.
    if (sotto || (attivo && isDown())) {
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(isDown() ? CEMENTO_300 : CEMENTO_200);
        pittore.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    QColor colore = CEMENTO_600;
    if (!attivo)
        colore = CEMENTO_300;
    else if (sotto)
        colore = m_pericolo ? SCADUTO : NOTTE_900;
    // A 16 px symbol in the default 24 px square starts at 4.
    const int x = (width() - m_latoSimbolo) / 2;
    const int y = (height() - m_latoSimbolo) / 2;
    pittore.drawPixmap(QRect(x, y, m_latoSimbolo, m_latoSimbolo),
                       pixmapSimbolo(m_simbolo, colore, m_latoSimbolo, devicePixelRatioF()));
}

} // namespace orvek::ui
