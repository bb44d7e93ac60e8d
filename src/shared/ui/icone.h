#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// Drawing helpers of the kit. The icons themselves are the SVG symbols of simboli.h.
namespace orvek::ui {

// A spinning ring with its top quarter open: Button while busy, SchermataCaricamento.
void disegnaAnello(QPainter& pittore, const QRectF& area, const QColor& colore, qreal angolo);

// Any icon redrawn in one colour, for icons that come from elsewhere (Intestazione).
QPixmap tinta(const QIcon& icona, const QColor& colore, int lato, qreal scala = 1.0);

} // namespace orvek::ui
