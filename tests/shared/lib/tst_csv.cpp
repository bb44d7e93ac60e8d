/*
 * Pins down the CSV text byte by byte: a UTF-8 byte order mark, semicolons between fields, CRLF
 * after each row, and quotes only where a field needs them. Amounts and dates are turned into text
 * by their own functions, importoCsv() and dataCsv(), whose results are tested apart from the
 * table that testoCsv() writes.
 */
#include "shared/lib/csv.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace Qt::StringLiterals;

class TestCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testo()
    {
        const QByteArray csv =
            testoCsv({{u"Numero"_s, u"Oggetto"_s, u"Importo"_s},
                      {u"PREV/2026/0001"_s, u"Tetto; gronde"_s, u"1234,56"_s},
                      {u"PREV/2026/0002"_s, u"Posa \"a regola\"\nd'arte"_s, u"-12,50"_s}});
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // The byte order mark takes three bytes, skipped here. The line feed inside the quoted
        // field stays a bare LF; only row ends are CRLF.
        QCOMPARE(QString::fromUtf8(csv.mid(3)),
                 u"Numero;Oggetto;Importo\r\n"
                 u"PREV/2026/0001;\"Tetto; gronde\";1234,56\r\n"
                 u"PREV/2026/0002;\"Posa \"\"a regola\"\"\nd'arte\";-12,50\r\n"_s);
    }

    void campi_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("scritto");
        QTest::newRow("semplice") << u"Rossi S.r.l."_s << u"Rossi S.r.l."_s;
        QTest::newRow("accenti ed euro") << u"Città — 5 €"_s << u"Città — 5 €"_s;
        // The comma is the decimal sign, not the separator, so it calls for no quotes.
        QTest::newRow("virgola senza virgolette") << u"1,5 m"_s << u"1,5 m"_s;
        QTest::newRow("punto e virgola") << u"a;b"_s << u"\"a;b\""_s;
        QTest::newRow("virgolette") << u"detto \"x\""_s << u"\"detto \"\"x\"\"\""_s;
        QTest::newRow("a capo") << u"riga\r\naltra"_s << u"\"riga\r\naltra\""_s;
        QTest::newRow("vuoto") << QString() << QString();
        // Typed texts that a spreadsheet would run as formulas stay text; amounts stay numbers.
        QTest::newRow("formula") << u"=HYPERLINK(\"http://x\")"_s
                                 << u"\"'=HYPERLINK(\"\"http://x\"\")\""_s;
        QTest::newRow("più") << u"+39 030 1234"_s << u"'+39 030 1234"_s;
        // A leading minus alone does not decide: this text is not a number and gets the
        // apostrophe, while -12,50 below stays bare so that a spreadsheet can add it up.
        QTest::newRow("meno e comando")
            << u"-2+3+cmd|' /C calc'!A0"_s << u"'-2+3+cmd|' /C calc'!A0"_s;
        QTest::newRow("chiocciola") << u"@SUM(A1)"_s << u"'@SUM(A1)"_s;
        QTest::newRow("importo negativo") << u"-12,50"_s << u"-12,50"_s;
        QTest::newRow("trattino nel mezzo") << u"Tetto - gronde"_s << u"Tetto - gronde"_s;
    }

    void campi()
    {
        QFETCH(QString, campo);
        QFETCH(QString, scritto);
        const QByteArray csv = testoCsv({{campo, u"fine"_s}});
        QCOMPARE(QString::fromUtf8(csv.mid(3)), scritto + u";fine\r\n"_s);
    }

    void importi_data()
    {
        QTest::addColumn<double>("importo");
        QTest::addColumn<QString>("scritto");
        QTest::newRow("migliaia senza separatore") << 1234567.891 << u"1234567,89"_s;
        QTest::newRow("zero") << 0.0 << u"0,00"_s;
        // Rounding to zero must also drop the sign, or the cell would read -0,00.
        QTest::newRow("meno zero") << -0.001 << u"0,00"_s;
        QTest::newRow("negativo") << -12.5 << u"-12,50"_s;
        // 0.125 is exact in binary, a true tie: it goes up to 0,13, where rounding to the even
        // digit would give 0,12.
        QTest::newRow("mezzo centesimo") << 0.125 << u"0,13"_s;
    }

    void importi()
    {
        QFETCH(double, importo);
        QFETCH(QString, scritto);
        QCOMPARE(importoCsv(importo), scritto);
    }

    void date_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("scritta");
        QTest::newRow("data") << u"2026-12-15"_s << u"15/12/2026"_s;
        QTest::newRow("con ora") << u"2026-01-02T10:00:00"_s << u"02/01/2026"_s;
        QTest::newRow("vuota") << QString() << QString();
        // An unreadable date leaves the cell empty instead of passing the raw text on.
        QTest::newRow("illeggibile") << u"domani"_s << QString();
    }

    void date()
    {
        QFETCH(QString, iso);
        QFETCH(QString, scritta);
        QCOMPARE(dataCsv(iso), scritta);
    }
};

ORVEK_TEST(TestCsv)
#include "tst_csv.moc"
