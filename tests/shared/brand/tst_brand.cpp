#include "shared/brand/brand.h"
#include "support/registro_test.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace orvek;

class TestBrand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The logo must be linked into the program, square at its design size, with see-through
    // corners around an opaque tile.
    void logoNelleRisorse()
    {
        const QImage logo = logoProdotto();

        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(491, 491));
        QVERIFY(logo.hasAlphaChannel());
        for (const QPoint angolo : {QPoint(0, 0), QPoint(490, 0), QPoint(0, 490), QPoint(490, 490)})
            QCOMPARE(qAlpha(logo.pixel(angolo)), 0);
        QCOMPARE(qAlpha(logo.pixel(245, 245)), 255);
    }

    // The system's icon theme gets the logo from the SVG drawing, the program from the PNG: the
    // two must show the same picture. Edges may differ by the renderers' smoothing, no more.
    void svgUgualeAlLogo()
    {
        const QImage logo = logoProdotto().convertToFormat(QImage::Format_ARGB32);
        QSvgRenderer disegno(QStringLiteral(ORVEK_LOGO_SVG));
        QVERIFY(disegno.isValid());
        QCOMPARE(disegno.defaultSize(), logo.size());
        QImage svg(logo.size(), QImage::Format_ARGB32);
        svg.fill(Qt::transparent);
        QPainter pittore(&svg);
        disegno.render(&pittore);
        pittore.end();

        qsizetype diversi = 0;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                // Premultiplied: the colour of an almost transparent edge pixel is noise.
                const QRgb a = qPremultiply(logo.pixel(x, y));
                const QRgb b = qPremultiply(svg.pixel(x, y));
                const int scarto =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (scarto > 8)
                    ++diversi;
            }
        }
        // Edge pixels only (the tile's rounded corners are traced a little differently): a
        // shape moved by two pixels or a colour changed touches thousands.
        QVERIFY2(diversi < logo.width() * logo.height() / 200,
                 qPrintable(QStringLiteral("%1 pixel diversi").arg(diversi)));
    }
};

ORVEK_TEST(TestBrand)

#include "tst_brand.moc"
