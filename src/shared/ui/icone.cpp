/*
 * Both painting routines work in logical coordinates and leave the target's density to Qt.
 */
#include "shared/ui/icone.h"

#include <QPainter>

namespace orvek::ui {

void disegnaAnello(QPainter& pittore, const QRectF& area, const QColor& colore, qreal angolo)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    // The stroke is an eighth of the width, so 32 gives 4. The pen straddles the arc, hence the
    // inset by half a stroke.
    const qreal spessore = qMax(2.0, area.width() / 8.0);
    const QRectF cerchio = area.adjusted(spessore / 2, spessore / 2, -spessore / 2, -spessore / 2);
    pittore.setPen(QPen(colore, spessore, Qt::SolidLine, Qt::FlatCap));
    pittore.setBrush(Qt::NoBrush);
    // Three quarters drawn, the top quarter (45°..135° at rest) left open, turning clockwise.
    const int inizio = static_cast<int>((135.0 - angolo) * 16);
    // Arcs count counter-clockwise in sixteenths of a degree: at angolo 90 the arc starts at 45°
    // and the gap sits on the right.
    pittore.drawArc(cerchio, inizio, 270 * 16);
    pittore.restore();
}

QPixmap tinta(const QIcon& icona, const QColor& colore, int lato, qreal scala)
{
    QPixmap pm(QSize(lato, lato) * scala);
    pm.setDevicePixelRatio(scala);
    pm.fill(Qt::transparent);
    QPainter pittore(&pm);
    icona.paint(&pittore, QRect(0, 0, lato, lato));
    // SourceIn keeps the icon's alpha and replaces its colour.
    pittore.setCompositionMode(QPainter::CompositionMode_SourceIn);
    pittore.fillRect(QRect(0, 0, lato, lato), colore);
    return pm;
}

} // namespace orvek::ui
