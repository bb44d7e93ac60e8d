/*
 * Paints the product image at a fixed size from a cache shared by the Logo widgets. The
 * constructor turns the chosen size into a side in logical pixels, and each paint asks for the
 * pixmap matching that side and the current screen density.
 */
#include "shared/ui/logo.h"

#include "shared/brand/brand.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace orvek::ui {

int latoLogo(DimensioneLogo dimensione)
{
    switch (dimensione) {
    case DimensioneLogo::Sm:
        return 32;
    case DimensioneLogo::Md:
        return 40;
    case DimensioneLogo::Lg:
        return 56;
    case DimensioneLogo::Xl:
        return 72;
    }
    return 40;
}

namespace {

// The 491 px image scaled down once per size and screen density, smoothly.
QPixmap logoScalato(int lato, qreal scala)
{
    static QHash<qint64, QPixmap> scalati;
    // Side 40 at density 1.5 gives 4015: the last two digits are the density in tenths, which
    // keeps the sides apart for densities below 9.95.
    const qint64 chiave = lato * 100 + qRound(scala * 10);
    auto it = scalati.constFind(chiave);
    if (it != scalati.constEnd())
        return *it;
    const int pixel = qRound(lato * scala);
    QPixmap pm = QPixmap::fromImage(
        logoProdotto().scaled(pixel, pixel, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // With the ratio set, the 60 pixels made for that example are drawn as 40 logical ones.
    pm.setDevicePixelRatio(scala);
    scalati.insert(chiave, pm);
    return pm;
}

} // namespace

Logo::Logo(DimensioneLogo dimensione, bool decorativo, QWidget* genitore)
    : QWidget(genitore), m_lato(latoLogo(dimensione)), m_decorativo(decorativo)
{
    setObjectName(QStringLiteral("logo"));
    setFixedSize(m_lato, m_lato);
    if (decorativo) {
        setAccessibleName({});
        setAccessibleDescription({});
    } else {
        setAccessibleName(NOME_PRODOTTO);
    }
}

void Logo::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    pittore.drawPixmap(0, 0, logoScalato(m_lato, devicePixelRatioF()));
}

} // namespace orvek::ui
