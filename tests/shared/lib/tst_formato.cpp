/*
 * Fixes the Italian wording of amounts, numbers, percentages, dates and deadlines as the user
 * reads them. Most tests pair a table with a method that formats one value per row; missing and
 * unreadable input has its own rows, since each formatter answers it in its own way. Whatever
 * depends on today goes through orologio::imposta(), which must be called before the function
 * under test and is undone in cleanup(). The expected local times hold only in the Europe/Rome
 * time zone.
 */
#include "shared/lib/formato.h"
#include "shared/lib/orologio.h"
#include "support/registro_test.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace orvek;

namespace {

// The space is a non-breaking one, so a line break cannot part the amount from its symbol; an
// ordinary space in the result would fail the comparison.
const QString NBSP_EURO = QStringLiteral("\u00a0€");
const QString TRATTINO = QStringLiteral("\u2014");

// A table cell must have exactly the type of its column, so the empty value is returned as
// std::optional<double>; a bare std::nullopt would be refused by Qt Test.
std::optional<double> mancante()
{
    return std::nullopt;
}

} // namespace

class TestFormato : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test method and after each table row, also when a check has
    // failed, so a fixed time never leaks into the next one.
    void cleanup() { orologio::imposta({}); }

    void euroFormatta_data()
    {
        QTest::addColumn<std::optional<double>>("valore");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("migliaia") << std::optional(1234.5) << QStringLiteral("1.234,50");
        QTest::newRow("mancante") << mancante() << QStringLiteral("0,00");
        QTest::newRow("negativo") << std::optional(-1234.5) << QStringLiteral("-1.234,50");
        QTest::newRow("milione") << std::optional(1000000.0) << QStringLiteral("1.000.000,00");
        // As a double, 1.005 is slightly less than 1.005, and rounding the stored value would give
        // 1,00. The formatter must round the decimal number that was meant, here and for -1.005.
        QTest::newRow("mezzo centesimo in su") << std::optional(1.005) << QStringLiteral("1,01");
        // The carry runs through all the digits and adds one, so the thousands separator has to be
        // placed after rounding.
        QTest::newRow("riporto fino alle migliaia")
            << std::optional(999.995) << QStringLiteral("1.000,00");
        QTest::newRow("negativo metà lontano da zero")
            << std::optional(-1.005) << QStringLiteral("-1,01");
        // The counterweight to 1.005: a correction generous enough to lift this value to 2,01
        // would be too large.
        QTest::newRow("sotto la metà") << std::optional(2.004999) << QStringLiteral("2,00");
        QTest::newRow("piccolo") << std::optional(0.1) << QStringLiteral("0,10");
        QTest::newRow("zero") << std::optional(0.0) << QStringLiteral("0,00");
        QTest::newRow("negativo che arrotonda a zero")
            << std::optional(-0.001) << QStringLiteral("0,00");
        QTest::newRow("cento mila") << std::optional(128500.0) << QStringLiteral("128.500,00");
        // NaN is shown as a missing amount, not as text such as "nan".
        QTest::newRow("non numero") << std::optional(std::nan("")) << QStringLiteral("0,00");
    }
    void euroFormatta()
    {
        QFETCH(std::optional<double>, valore);
        QFETCH(QString, atteso);
        QCOMPARE(euro(valore), atteso + NBSP_EURO);
    }

    // The moments the backend writes, in Rome's local time; the line names the author.
    void ultimaModificaFormatta_data()
    {
        QTest::addColumn<std::optional<QString>>("autore");
        QTest::addColumn<std::optional<QString>>("quando");
        QTest::addColumn<QString>("atteso");
        const std::optional<QString> marco = QStringLiteral("Marco Bianchi");
        // Rome is one hour ahead of UTC in March before the clocks change, so 13:05 becomes 14:05.
        // The six decimals of the seconds must not make the moment unreadable.
        QTest::newRow("microsecondi di PostgreSQL")
            << marco << std::optional<QString>(QStringLiteral("2026-03-12T13:05:00.123456+00:00"))
            << QStringLiteral("Ultima modifica: Marco Bianchi, 12/03/2026 alle 14:05");
        // In July the shift is two hours: 23:59:59.999. The minutes are cut, not rounded, or the
        // line would show midnight of the next day.
        QTest::newRow("millesimi in UTC, ora legale")
            << marco << std::optional<QString>(QStringLiteral("2026-07-01T21:59:59.999Z"))
            << QStringLiteral("Ultima modifica: Marco Bianchi, 01/07/2026 alle 23:59");
        // 23:30 at -02:00 is 01:30 UTC on 1 January, and 02:30 in Rome: day, month and year all
        // change.
        QTest::newRow("altro fuso, cambio di giorno")
            << marco << std::optional<QString>(QStringLiteral("2026-12-31T23:30:00-02:00"))
            << QStringLiteral("Ultima modifica: Marco Bianchi, 01/01/2027 alle 02:30");
        QTest::newRow("senza autore")
            << std::optional<QString>()
            << std::optional<QString>(QStringLiteral("2026-03-12T13:05:00Z")) << QString();
        // An author made only of spaces counts as none, and without an author or a readable moment
        // the whole line is dropped, not just that part.
        QTest::newRow("autore vuoto")
            << std::optional<QString>(QStringLiteral(" "))
            << std::optional<QString>(QStringLiteral("2026-03-12T13:05:00Z")) << QString();
        QTest::newRow("senza momento") << marco << std::optional<QString>() << QString();
        QTest::newRow("momento illeggibile")
            << marco << std::optional<QString>(QStringLiteral("ieri")) << QString();
    }
    void ultimaModificaFormatta()
    {
        QFETCH(std::optional<QString>, autore);
        QFETCH(std::optional<QString>, quando);
        QFETCH(QString, atteso);
        QCOMPARE(ultimaModifica(autore, quando), atteso);
    }

    void numeroFormatta_data()
    {
        QTest::addColumn<std::optional<double>>("valore");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("tre decimali") << std::optional(1234.5678) << QStringLiteral("1.234,568");
        QTest::newRow("due decimali") << std::optional(0.15) << QStringLiteral("0,15");
        QTest::newRow("intero") << std::optional(1000.0) << QStringLiteral("1.000");
        QTest::newRow("quattro cifre") << std::optional(1234.0) << QStringLiteral("1.234");
        QTest::newRow("tre cifre") << std::optional(999.0) << QStringLiteral("999");
        QTest::newRow("arrotondato") << std::optional(12.3456) << QStringLiteral("12,346");
        // Rounded to three decimals this is 2,500; zeros at the end are then removed, unlike in
        // euro(), which keeps two decimals.
        QTest::newRow("zeri finali tolti") << std::optional(2.5000001) << QStringLiteral("2,5");
        QTest::newRow("mancante") << mancante() << QStringLiteral("0");
        QTest::newRow("negativo") << std::optional(-12.5) << QStringLiteral("-12,5");
        QTest::newRow("metà al terzo decimale") << std::optional(1.0005) << QStringLiteral("1,001");
    }
    void numeroFormatta()
    {
        QFETCH(std::optional<double>, valore);
        QFETCH(QString, atteso);
        QCOMPARE(numero(valore), atteso);
    }

    void percentualeFormatta_data()
    {
        QTest::addColumn<std::optional<double>>("valore");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("intero") << std::optional(18.0) << QStringLiteral("18%");
        QTest::newRow("decimale") << std::optional(12.5) << QStringLiteral("12,5%");
        QTest::newRow("zero") << std::optional(0.0) << QStringLiteral("0%");
        // A missing percentage shows a dash, since 0% is a real value; euro() and numero() show a
        // zero instead.
        QTest::newRow("mancante") << mancante() << TRATTINO;
        QTest::newRow("due decimali") << std::optional(10.3541) << QStringLiteral("10,35%");
        // 0.285 too is stored a little below the half, and must still go up.
        QTest::newRow("metà") << std::optional(0.285) << QStringLiteral("0,29%");
        QTest::newRow("migliaia") << std::optional(1250.0) << QStringLiteral("1.250%");
    }
    void percentualeFormatta()
    {
        QFETCH(std::optional<double>, valore);
        QFETCH(QString, atteso);
        QCOMPARE(percentuale(valore), atteso);
    }

    void date_data()
    {
        QTest::addColumn<std::optional<QString>>("testo");
        QTest::addColumn<QString>("breve");
        QTest::addColumn<QString>("estesa");
        QTest::newRow("semplice") << std::optional(QStringLiteral("2026-03-02"))
                                  << QStringLiteral("02/03/2026") << QStringLiteral("2 marzo 2026");
        // Only the day as written counts. In Rome this moment already falls on 1 January, but
        // data() does not convert time zones, unlike ultimaModifica().
        QTest::newRow("con orario")
            << std::optional(QStringLiteral("2026-12-31T23:30:00Z")) << QStringLiteral("31/12/2026")
            << QStringLiteral("31 dicembre 2026");
        // Months and days out of range roll over instead of being refused: month 13 of 2026 is
        // January 2027, 30 February is two days after the 28th, day 0 is the last day of the month
        // before, and month 0 is the December before.
        QTest::newRow("mese 13") << std::optional(QStringLiteral("2026-13-05"))
                                 << QStringLiteral("05/01/2027")
                                 << QStringLiteral("5 gennaio 2027");
        QTest::newRow("30 febbraio")
            << std::optional(QStringLiteral("2026-02-30")) << QStringLiteral("02/03/2026")
            << QStringLiteral("2 marzo 2026");
        QTest::newRow("giorno zero")
            << std::optional(QStringLiteral("2026-01-00")) << QStringLiteral("31/12/2025")
            << QStringLiteral("31 dicembre 2025");
        QTest::newRow("mese zero")
            << std::optional(QStringLiteral("2026-00-15")) << QStringLiteral("15/12/2025")
            << QStringLiteral("15 dicembre 2025");
        // The short form keeps four digits for the year, the long form writes it as a plain
        // number.
        QTest::newRow("anno a tre cifre")
            << std::optional(QStringLiteral("0999-05-06")) << QStringLiteral("06/05/0999")
            << QStringLiteral("6 maggio 999");
        QTest::newRow("cifre non latine")
            << std::optional(QStringLiteral("\u0662\u0660\u0662\u0666-03-02")) << TRATTINO
            << TRATTINO;
        // Rolling over applies to values, not to the shape: four, two and two Latin digits are
        // required, otherwise both forms give the dash.
        QTest::newRow("troppo corta")
            << std::optional(QStringLiteral("2026-03-2")) << TRATTINO << TRATTINO;
        QTest::newRow("vuota") << std::optional(QString()) << TRATTINO << TRATTINO;
        QTest::newRow("mancante") << std::optional<QString>() << TRATTINO << TRATTINO;
        QTest::newRow("già italiana")
            << std::optional(QStringLiteral("02/03/2026")) << TRATTINO << TRATTINO;
        QTest::newRow("mese a una cifra")
            << std::optional(QStringLiteral("2026-3-02")) << TRATTINO << TRATTINO;
        QTest::newRow("testo") << std::optional(QStringLiteral("domani")) << TRATTINO << TRATTINO;
    }
    void date()
    {
        QFETCH(std::optional<QString>, testo);
        QFETCH(QString, breve);
        QFETCH(QString, estesa);
        QCOMPARE(data(testo), breve);
        QCOMPARE(dataEstesa(testo), estesa);
    }

    void tuttiIMesi()
    {
        const QStringList mesi{
            QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
            QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
            QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
            QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
        for (int m = 1; m <= 12; ++m) {
            // The month is padded to two digits, as the accepted shape requires. The day 09 must
            // come out as 9 in the long form.
            const QString testo = QStringLiteral("2026-%1-09").arg(m, 2, 10, QLatin1Char('0'));
            QCOMPARE(dataEstesa(testo), QStringLiteral("9 %1 2026").arg(mesi[m - 1]));
        }
    }

    void oggiDalOrologio()
    {
        // Half past midnight in Rome is still 4 January in UTC, so this fails if oggiIso() takes
        // the UTC date. The second moment tries the other end of a day.
        orologio::imposta([] { return QDateTime(QDate(2026, 1, 5), QTime(0, 30)); });
        QCOMPARE(oggiIso(), QStringLiteral("2026-01-05"));
        orologio::imposta([] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)); });
        QCOMPARE(oggiIso(), QStringLiteral("2026-12-31"));
    }

    // The test runs with TZ=Europe/Rome: the clocks move on 29 March and 25 October 2026.
    void giorni_data()
    {
        QTest::addColumn<QDateTime>("adesso");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("giorni");
        QTest::addColumn<QString>("relativa");
        // Late in the evening tomorrow is under two hours away, yet it must count as 1: days are
        // counted by calendar date, not by elapsed time.
        const QDateTime sera(QDate(2026, 3, 10), QTime(22, 15));
        QTest::newRow("oggi") << sera << QStringLiteral("2026-03-10") << 0
                              << QStringLiteral("oggi");
        QTest::newRow("domani") << sera << QStringLiteral("2026-03-11") << 1
                                << QStringLiteral("domani");
        QTest::newRow("ieri") << sera << QStringLiteral("2026-03-09") << -1
                              << QStringLiteral("ieri");
        QTest::newRow("fra trenta")
            << sera << QStringLiteral("2026-04-09") << 30 << QStringLiteral("fra 30 giorni");
        QTest::newRow("scaduto da due")
            << sera << QStringLiteral("2026-03-08") << -2 << QStringLiteral("scaduto da 2 giorni");
        QTest::newRow("con orario")
            << sera << QStringLiteral("2026-03-12T01:00:00") << 2 << QStringLiteral("fra 2 giorni");
        // An unreadable date counts as 0 days and therefore reads "oggi", the same as a deadline
        // due today.
        QTest::newRow("illeggibile")
            << sera << QStringLiteral("12/03/2026") << 0 << QStringLiteral("oggi");
        // The days on either side of each clock change are chosen so that the span contains a day
        // of 23 or 25 hours; the count must remain 2.
        const QDateTime primaDelCambio(QDate(2026, 3, 28), QTime(12, 0));
        QTest::newRow("ora legale") << primaDelCambio << QStringLiteral("2026-03-30") << 2
                                    << QStringLiteral("fra 2 giorni");
        const QDateTime dopoIlCambio(QDate(2026, 10, 26), QTime(8, 0));
        QTest::newRow("ora solare") << dopoIlCambio << QStringLiteral("2026-10-24") << -2
                                    << QStringLiteral("scaduto da 2 giorni");
        QTest::newRow("anno intero")
            << QDateTime(QDate(2026, 1, 1), QTime(9, 0)) << QStringLiteral("2027-01-01") << 365
            << QStringLiteral("fra 365 giorni");
    }
    void giorni()
    {
        QFETCH(QDateTime, adesso);
        QFETCH(QString, testo);
        QFETCH(int, giorni);
        QFETCH(QString, relativa);
        // The clock keeps this function until cleanup(), after the method has returned, so adesso
        // is captured by value; a reference would be left dangling.
        orologio::imposta([adesso] { return adesso; });
        QCOMPARE(giorniDaOggi(testo), giorni);
        QCOMPARE(scadenzaRelativa(testo), relativa);
    }

    void giorniFraIgnoraIlCambioDOra()
    {
        // The 23-hour and 25-hour days still count as one day each.
        QCOMPARE(giorniFra(QDate(2026, 3, 29), QDate(2026, 3, 30)), 1);
        QCOMPARE(giorniFra(QDate(2026, 3, 28), QDate(2026, 3, 29)), 1);
        QCOMPARE(giorniFra(QDate(2026, 10, 25), QDate(2026, 10, 26)), 1);
        QCOMPARE(giorniFra(QDate(2026, 10, 24), QDate(2026, 10, 25)), 1);
        // Shows that the change of hour is really in force: from midnight to midnight there are 23
        // hours, or 82,800,000 ms. In a time zone without that change this fails, and the four
        // counts above would prove nothing.
        QCOMPARE(QDateTime(QDate(2026, 3, 29), QTime(0, 0))
                     .msecsTo(QDateTime(QDate(2026, 3, 30), QTime(0, 0))),
                 qint64(23) * 3600 * 1000);
    }
};

ORVEK_TEST(TestFormato)

#include "tst_formato.moc"
