// Draws the product logo: a rounded night-blue tile with an orange roof over a white "O".
// Shapes only, no font, so the result does not depend on the fonts of the machine.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextStream>

namespace {

constexpr int LATO = 491;

const QColor NOTTE_900{0x14, 0x21, 0x3d};
const QColor NOTTE_800{0x1a, 0x28, 0x47};
const QColor CANTIERE_500{0xfc, 0xa3, 0x11};
const QColor CANTIERE_600{0xe0, 0x84, 0x04};

QImage disegna()
{
    QImage immagine(LATO, LATO, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);

    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);

    // The tile leaves a thin transparent margin, as system icons do.
    const QRectF piastra(14, 14, LATO - 28, LATO - 28);
    QLinearGradient fondo(piastra.topLeft(), piastra.bottomLeft());
    fondo.setColorAt(0, NOTTE_800);
    fondo.setColorAt(1, NOTTE_900);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(piastra, 104, 104);

    // The roof: one thick chevron, wide enough to read at 32 px.
    QPainterPath tetto;
    tetto.moveTo(96, 217);
    tetto.lineTo(245.5, 95);
    tetto.lineTo(395, 217);
    QLinearGradient arancio(QPointF(0, 95), QPointF(0, 217));
    arancio.setColorAt(0, CANTIERE_500);
    arancio.setColorAt(1, CANTIERE_600);
    QPen pennaTetto(QBrush(arancio), 50, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pennaTetto);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tetto);

    // The "O" of ORVEK, the house under the roof, kept clear of it so that the two shapes
    // stay apart at 32 px.
    p.setPen(QPen(Qt::white, 46));
    p.drawEllipse(QPointF(245.5, 313), 92, 92);

    p.end();
    return immagine;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream errori(stderr);
    if (argc != 2) {
        errori << "uso: genera_logo <file.png>\n";
        return 2;
    }
    const QString destinazione = QString::fromLocal8Bit(argv[1]);
    if (!disegna().convertToFormat(QImage::Format_ARGB32).save(destinazione, "PNG")) {
        errori << "impossibile scrivere " << destinazione << '\n';
        return 1;
    }
    return 0;
}
