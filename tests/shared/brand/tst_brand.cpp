#include "shared/brand/brand.h"
#include "support/registro_test.h"

#include <QTest>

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
};

ORVEK_TEST(TestBrand)

#include "tst_brand.moc"
