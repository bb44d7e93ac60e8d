/*
 * Checks how the next site code is derived from the codes already in use and a year, and which
 * label belongs to which site state. The table of codes feeds one comparison per row, so a new
 * numbering case needs only a new row. Nothing is shared between the two tests.
 */
#include "modules/cantieri/domain/cantiere.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;

class TestCantiere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prossimoCodice_data()
    {
        QTest::addColumn<QStringList>("codici");
        QTest::addColumn<int>("anno");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("nessun codice") << QStringList() << 2027 << QStringLiteral("C-2027-01");
        // The highest number is 9, so the next is 10; codes written without the leading zero count
        // too.
        QTest::newRow("nove senza zero")
            << QStringList{QStringLiteral("C-2026-9"), QStringLiteral("C-2026-03")} << 2026
            << QStringLiteral("C-2026-10");
        QTest::newRow("nove con zero")
            << QStringList{QStringLiteral("C-2026-09")} << 2026 << QStringLiteral("C-2026-10");
        // Two digits are a minimum width, not a limit: 99 is followed by 100.
        QTest::newRow("oltre 99") << QStringList{QStringLiteral("C-2026-99")} << 2026
                                  << QStringLiteral("C-2026-100");
        // Only C-2026-02 has the exact form for 2026, so the result is 03. Lower case, suffixes,
        // prefixes, another year, a missing number and a trailing newline all disqualify a code.
        QTest::newRow("forme estranee ignorate")
            << QStringList{QStringLiteral("c-2026-05"),   QStringLiteral("C-2026-05-bis"),
                           QStringLiteral("C-2025-40"),   QStringLiteral("C-2026-"),
                           QStringLiteral("C-2026-07\n"), QStringLiteral("X C-2026-08"),
                           QStringLiteral("C-2026-02")}
            << 2026 << QStringLiteral("C-2026-03");
        QTest::newRow("anno nuovo riparte")
            << QStringList{QStringLiteral("C-2026-14")} << 2027 << QStringLiteral("C-2027-01");
        // Numbers are compared by value: 0004 counts as 4, beats 3 and gives 05.
        QTest::newRow("zeri iniziali")
            << QStringList{QStringLiteral("C-2026-0004"), QStringLiteral("C-2026-3")} << 2026
            << QStringLiteral("C-2026-05");
    }
    void prossimoCodice()
    {
        QFETCH(QStringList, codici);
        QFETCH(int, anno);
        QFETCH(QString, atteso);
        QCOMPARE(prossimoCodiceCantiere(codici, anno), atteso);
    }

    void statiEtichette()
    {
        QStringList etichette;
        for (const auto stato : STATI_CANTIERE)
            etichette << etichettaStatoCantiere(stato);
        QCOMPARE(etichette, (QStringList{QStringLiteral("Pianificato"), QStringLiteral("In corso"),
                                         QStringLiteral("Sospeso"), QStringLiteral("Completato")}));
    }
};

ORVEK_TEST(TestCantiere)

#include "tst_cantiere.moc"
