#include "shared/ui/icone.h"

#include <QPainter>
#include <QPainterPath>

namespace orvek::ui {

namespace {

QPainterPath tracciato(Icona icona)
{
    QPainterPath p;
    switch (icona) {
    case Icona::Lucchetto:
        p.addRoundedRect(QRectF(4, 11, 16, 10), 2, 2);
        p.moveTo(8, 11);
        p.lineTo(8, 7);
        p.arcTo(QRectF(8, 3, 8, 8), 180, -180);
        p.lineTo(16, 11);
        break;
    case Icona::Avviso:
        p.moveTo(12, 3);
        p.lineTo(22, 20);
        p.lineTo(2, 20);
        p.closeSubpath();
        p.moveTo(12, 9);
        p.lineTo(12, 14);
        p.moveTo(12, 17);
        p.lineTo(12, 17.01);
        break;
    case Icona::Vassoio:
        p.moveTo(22, 12);
        p.lineTo(16, 12);
        p.lineTo(14, 15);
        p.lineTo(10, 15);
        p.lineTo(8, 12);
        p.lineTo(2, 12);
        p.moveTo(5.5, 5);
        p.lineTo(2, 12);
        p.lineTo(2, 18);
        p.lineTo(22, 18);
        p.lineTo(22, 12);
        p.lineTo(18.5, 5);
        p.closeSubpath();
        break;
    case Icona::Croce:
        p.moveTo(6, 6);
        p.lineTo(18, 18);
        p.moveTo(18, 6);
        p.lineTo(6, 18);
        break;
    }
    return p;
}

} // namespace

void disegnaIcona(QPainter& pittore, Icona icona, const QRectF& area, const QColor& colore)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.translate(area.topLeft());
    pittore.scale(area.width() / 24.0, area.height() / 24.0);
    QPen penna(colore, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pittore.setPen(penna);
    pittore.setBrush(Qt::NoBrush);
    pittore.drawPath(tracciato(icona));
    pittore.restore();
}

QPixmap pixmapIcona(Icona icona, const QColor& colore, int lato, qreal scala)
{
    QPixmap pm(QSize(lato, lato) * scala);
    pm.setDevicePixelRatio(scala);
    pm.fill(Qt::transparent);
    QPainter pittore(&pm);
    disegnaIcona(pittore, icona, QRectF(0, 0, lato, lato), colore);
    return pm;
}

void disegnaAnello(QPainter& pittore, const QRectF& area, const QColor& colore, qreal angolo)
{
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    const qreal spessore = qMax(2.0, area.width() / 8.0);
    const QRectF cerchio = area.adjusted(spessore / 2, spessore / 2, -spessore / 2, -spessore / 2);
    pittore.setPen(QPen(colore, spessore, Qt::SolidLine, Qt::FlatCap));
    pittore.setBrush(Qt::NoBrush);
    // Three quarters drawn, the top quarter (45°..135° at rest) left open, turning clockwise.
    const int inizio = static_cast<int>((135.0 - angolo) * 16);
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
    pittore.setCompositionMode(QPainter::CompositionMode_SourceIn);
    pittore.fillRect(QRect(0, 0, lato, lato), colore);
    return pm;
}

VistaIcona::VistaIcona(Icona icona, const QColor& colore, int lato, QWidget* genitore)
    : QWidget(genitore), m_icona(icona), m_colore(colore)
{
    setFixedSize(lato, lato);
    setAttribute(Qt::WA_TranslucentBackground);
}

void VistaIcona::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    disegnaIcona(pittore, m_icona, QRectF(rect()), m_colore);
}

} // namespace orvek::ui
