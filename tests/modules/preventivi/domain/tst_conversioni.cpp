/*
 * Checks the conversions between the text of a form field and a double, in both directions, and
 * the one that turns blank text into no value. A slot whose name ends in _data fills a table, and
 * QtTest runs the slot of the same name once per row, with QFETCH picking the columns by name.
 * Numbers read from text are compared with QCOMPARE_ESATTO, because QCOMPARE lets two doubles
 * differ slightly. The round trip ties the two directions together: what testo writes, numerico
 * must read back.
 */
#include "confronto_esatto.h"
#include "modules/preventivi/domain/conversioni.h"
#include "support/registro_test.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace orvek::preventivi;

// QtTest keeps table cells by metatype, so the optional is declared as one before vuoto uses it as
// a column.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestConversioni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numerico_data();
    void numerico();
    void decimale_data();
    void decimale();
    void testo_data();
    void testo();
    void andataERitorno_data();
    void andataERitorno();
    void vuoto_data();
    void vuoto();
};

void TestConversioni::numerico_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("atteso");

    const auto s = [](const char* testo) { return QString::fromUtf8(testo); };
    // Blank, unreadable and out-of-range texts all give 0, so a 0 from numerico does not tell
    // whether a number was read; decimale does.
    QTest::newRow("vuoto") << QString() << 0.0;
    QTest::newRow("solo spazi") << s("   ") << 0.0;
    QTest::newRow("lettere") << s("abc") << 0.0;
    QTest::newRow("virgola decimale") << s("12,5") << 12.5;
    QTest::newRow("spazi attorno") << s("  7,25  ") << 7.25;
    QTest::newRow("tabulazioni e a capo attorno") << s("\t8\n") << 8.0;
    QTest::newRow("punto decimale") << s("12.5") << 12.5;
    QTest::newRow("intero") << s("35") << 35.0;
    QTest::newRow("negativo") << s("-3,5") << -3.5;
    QTest::newRow("segno più") << s("+2") << 2.0;
    QTest::newRow("esponente") << s("1e3") << 1000.0;
    QTest::newRow("esponente con virgola") << s("1,5e2") << 150.0;
    QTest::newRow("esponente negativo maiuscolo") << s("2E-2") << 0.02;
    QTest::newRow("solo frazione") << s(",5") << 0.5;
    QTest::newRow("virgola finale") << s("5,") << 5.0;
    // Only the first comma becomes a point: thousands separators make the text unreadable.
    QTest::newRow("migliaia all'italiana") << s("1.234,56") << 0.0;
    // With the comma turned into a point this reads 1.234.56: two points, so 0 and not 1234.56.
    QTest::newRow("migliaia all'inglese") << s("1,234.56") << 0.0;
    QTest::newRow("due virgole") << s("1,2,3") << 0.0;
    QTest::newRow("spazio interno") << s("1 000") << 0.0;
    QTest::newRow("lettere dopo le cifre") << s("12abc") << 0.0;
    QTest::newRow("esponente senza cifre") << s("1e") << 0.0;
    QTest::newRow("solo virgola") << s(",") << 0.0;
    QTest::newRow("solo segno") << s("-") << 0.0;
    QTest::newRow("doppio segno") << s("--1") << 0.0;
    // C's strtod would accept hexadecimal, infinity and NaN; here they have to count as
    // unreadable.
    QTest::newRow("esadecimale") << s("0x10") << 0.0;
    QTest::newRow("infinito") << s("Infinity") << 0.0;
    QTest::newRow("inf") << s("inf") << 0.0;
    QTest::newRow("nan") << s("NaN") << 0.0;
    QTest::newRow("cifre non ASCII") << s("\u0663") << 0.0;
    // A double ends near 1.8e308 and its smallest positive value is 5e-324: both an overflow and
    // an underflow give 0.
    QTest::newRow("fuori scala") << s("1e400") << 0.0;
    QTest::newRow("minuscolo") << s("1e-400") << 0.0;
}

void TestConversioni::numerico()
{
    QFETCH(QString, testo);
    QFETCH(double, atteso);

    // Inside the class the bare name numerico means this slot, so the tested function needs its
    // namespace.
    QCOMPARE_ESATTO(orvek::preventivi::numerico(testo), atteso);
    // Where a number was read, decimale reads the same one.
    if (const auto letto = orvek::preventivi::decimale(testo))
        QCOMPARE_ESATTO(*letto, atteso);
}

void TestConversioni::decimale_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numero");
    QTest::newRow("vuoto") << QString() << false;
    QTest::newRow("spazi") << QStringLiteral("   ") << false;
    QTest::newRow("lettere") << QStringLiteral("abc") << false;
    QTest::newRow("migliaia") << QStringLiteral("1.234,50") << false;
    QTest::newRow("fuori scala") << QStringLiteral("1e400") << false;
    // The row that separates the two functions: "0" is a number here, while numerico returns the
    // same 0 for "0" and for "abc".
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("virgola") << QStringLiteral(" 22,5 ") << true;
}

void TestConversioni::decimale()
{
    QFETCH(QString, testo);
    QFETCH(bool, numero);
    // Only "no number" is told apart: numerico reads those texts as 0.
    QCOMPARE(orvek::preventivi::decimale(testo).has_value(), numero);
    if (!numero)
        QCOMPARE_ESATTO(orvek::preventivi::numerico(testo), 0.0);
}

// Whole numbers are written without decimals, the point becomes a comma and the digits are the
// fewest that still identify the double. Plain notation holds from 0.000001 up to below 1e21 and
// an exponent is used outside that range, as in JavaScript.
void TestConversioni::testo_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("atteso");

    const auto s = [](const char* testo) { return QString::fromUtf8(testo); };
    QTest::newRow("12.5") << 12.5 << s("12,5");
    QTest::newRow("0.75") << 0.75 << s("0,75");
    QTest::newRow("intero senza decimali") << 35.0 << s("35");
    QTest::newRow("0.1 nella forma più corta") << 0.1 << s("0,1");
    // The sum is not the double nearest to 0.3, so the text has to show all seventeen digits
    // instead of rounding to 0,3.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << s("0,30000000000000004");
    QTest::newRow("229.99999999999997") << 229.99999999999997 << s("229,99999999999997");
    QTest::newRow("negativo") << -3.5 << s("-3,5");
    QTest::newRow("zero") << 0.0 << s("0");
    QTest::newRow("meno zero") << -0.0 << s("0");
    QTest::newRow("piccolo senza esponente") << 0.000001 << s("0,000001");
    QTest::newRow("piccolissimo con esponente") << 1e-7 << s("1e-7");
    QTest::newRow("piccolissimo con decimali") << -1.5e-7 << s("-1,5e-7");
    QTest::newRow("grande senza esponente") << 1e20 << s("100000000000000000000");
    QTest::newRow("grande con cifre") << 1.2345678901234568e20 << s("123456789012345680000");
    QTest::newRow("grandissimo con esponente") << 1e21 << s("1e+21");
    QTest::newRow("grandissimo con decimali") << 1.5e300 << s("1,5e+300");
    // numerico gives 0 for "NaN", so non-finite values stay out of the round trip below.
    QTest::newRow("non un numero") << std::numeric_limits<double>::quiet_NaN() << s("NaN");
    QTest::newRow("infinito") << -std::numeric_limits<double>::infinity() << s("-Infinity");
}

void TestConversioni::testo()
{
    QFETCH(double, valore);
    QFETCH(QString, atteso);

    QCOMPARE(orvek::preventivi::testo(valore), atteso);
}

// What a dialog shows is read back to the very same double when the user leaves it untouched.
void TestConversioni::andataERitorno_data()
{
    QTest::addColumn<double>("valore");

    QTest::newRow("prezzo") << 18.40;
    QTest::newRow("ore") << 0.6;
    QTest::newRow("somma inesatta") << 0.1 + 0.2;
    QTest::newRow("un terzo") << 1.0 / 3;
    QTest::newRow("negativo") << -1234.5678;
    QTest::newRow("piccolissimo") << 1.5e-7;
    // The two ends of the range: the largest finite double and the smallest positive one. Rounding
    // the first up to 1.8e308 would already overflow.
    QTest::newRow("grandissimo") << 1.7976931348623157e308;
    QTest::newRow("minimo positivo") << 5e-324;
}

void TestConversioni::andataERitorno()
{
    QFETCH(double, valore);

    QCOMPARE_ESATTO(orvek::preventivi::numerico(orvek::preventivi::testo(valore)), valore);
}

void TestConversioni::vuoto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<std::optional<QString>>("atteso");

    const auto s = [](const char* testo) { return QString::fromUtf8(testo); };
    QTest::newRow("vuoto") << QString() << std::optional<QString>();
    QTest::newRow("solo spazi") << s("   ") << std::optional<QString>();
    QTest::newRow("tabulazioni e a capo") << s("\t\n ") << std::optional<QString>();
    QTest::newRow("testo con spazi attorno")
        << s("  Via Roma 1 ") << std::optional(s("Via Roma 1"));
    // Only the two ends are trimmed; collapsing runs of spaces would turn this into "a b".
    QTest::newRow("spazi interni restano") << s("a  b") << std::optional(s("a  b"));
    QTest::newRow("un carattere") << s("x") << std::optional(s("x"));
}

void TestConversioni::vuoto()
{
    QFETCH(QString, testo);
    QFETCH(std::optional<QString>, atteso);

    const auto risultato = orvek::preventivi::vuoto(testo);
    // Has to come first: QCOMPARE leaves the slot on failure, so the dereference below only
    // happens when both sides hold a text.
    QCOMPARE(risultato.has_value(), atteso.has_value());
    if (atteso)
        QCOMPARE(*risultato, *atteso);
}

ORVEK_TEST(TestConversioni)
#include "tst_conversioni.moc"
