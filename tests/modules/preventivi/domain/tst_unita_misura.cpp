/*
 * Checks the units of measure: the label shown for each, whether it is a dimensional one, and the
 * order in which the units are listed. The boolean function and the list UNITA_DIMENSIONALI state
 * the same fact in two ways, and the label test holds them to agreement.
 */
#include "modules/preventivi/domain/unita_misura.h"
#include "support/registro_test.h"

#include <QTest>

#include <algorithm>

using namespace orvek;
using namespace orvek::preventivi;

Q_DECLARE_METATYPE(UnitaMisura)

class TestUnitaMisura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void etichette_data();
    void etichette();
    void ordineDellaScelta();
};

void TestUnitaMisura::etichette_data()
{
    QTest::addColumn<UnitaMisura>("unita");
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<bool>("dimensionale");

    // Code and label are not the same text: the code ml is shown as m, and cad as n. with its
    // point.
    QTest::newRow("mq") << UnitaMisura::Mq << QStringLiteral("m²") << true;
    QTest::newRow("ml") << UnitaMisura::Ml << QStringLiteral("m") << true;
    QTest::newRow("mc") << UnitaMisura::Mc << QStringLiteral("m³") << true;
    QTest::newRow("kg") << UnitaMisura::Kg << QStringLiteral("kg") << false;
    QTest::newRow("cad") << UnitaMisura::Cad << QStringLiteral("n.") << false;
    QTest::newRow("ora") << UnitaMisura::Ora << QStringLiteral("h") << false;
    QTest::newRow("corpo") << UnitaMisura::Corpo << QStringLiteral("a corpo") << false;
}

void TestUnitaMisura::etichette()
{
    QFETCH(UnitaMisura, unita);
    QFETCH(QString, etichetta);
    QFETCH(bool, dimensionale);

    QCOMPARE(etichettaUnita(unita), etichetta);
    QCOMPARE(eDimensionale(unita), dimensionale);
    // Looks the unit up in the list as well, so a unit added to only one of the two places fails
    // here.
    const bool elencata = std::find(UNITA_DIMENSIONALI.begin(), UNITA_DIMENSIONALI.end(), unita) !=
                          UNITA_DIMENSIONALI.end();
    QCOMPARE(elencata, dimensionale);
}

// The item dialog offers the units in the order of the label table.
void TestUnitaMisura::ordineDellaScelta()
{
    QStringList codici;
    for (const auto& [unita, etichetta] : ETICHETTE_UNITA)
        codici << aTesto(unita);
    // Codes are compared in table order, so moving a row of ETICHETTE_UNITA fails this test even
    // when no label changes.
    QCOMPARE(codici, (QStringList{QStringLiteral("mq"), QStringLiteral("ml"), QStringLiteral("mc"),
                                  QStringLiteral("kg"), QStringLiteral("cad"),
                                  QStringLiteral("ora"), QStringLiteral("corpo")}));

    QStringList dimensionali;
    for (const auto unita : UNITA_DIMENSIONALI)
        dimensionali << aTesto(unita);
    QCOMPARE(dimensionali,
             (QStringList{QStringLiteral("mq"), QStringLiteral("ml"), QStringLiteral("mc")}));
}

ORVEK_TEST(TestUnitaMisura)
#include "tst_unita_misura.moc"
