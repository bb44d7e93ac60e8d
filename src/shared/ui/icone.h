#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace orvek::ui {

// The few icons the kit draws itself, as painter paths on a 24-unit grid.
enum class Icona { Lucchetto, Avviso, Vassoio, Croce };

void disegnaIcona(QPainter& pittore, Icona icona, const QRectF& area, const QColor& colore);
QPixmap pixmapIcona(Icona icona, const QColor& colore, int lato, qreal scala = 1.0);

// A spinning ring with its top quarter open: Button while busy, SchermataCaricamento.
void disegnaAnello(QPainter& pittore, const QRectF& area, const QColor& colore, qreal angolo);

// Any icon redrawn in one colour, for icons that come from elsewhere (Intestazione).
QPixmap tinta(const QIcon& icona, const QColor& colore, int lato, qreal scala = 1.0);

// A fixed-size widget showing one of the kit's icons.
class VistaIcona : public QWidget {
    Q_OBJECT

public:
    VistaIcona(Icona icona, const QColor& colore, int lato, QWidget* genitore = nullptr);
    Icona icona() const { return m_icona; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Icona m_icona;
    QColor m_colore;
};

} // namespace orvek::ui
