/*
 * Exercises the conversions and checks behind two dialogs by calling the functions directly, with
 * no backend. Each slot ending in `_data` fills a table, and Qt Test runs the slot of the same
 * name once per row, reading the columns by name with QFETCH. Amounts are tested in both
 * directions, text to number and back, while the site form is filled field by field and judged by
 * the message it gets. Throughout, the tests keep an empty entry apart from an entry worth zero.
 */
#include "modules/cantieri/casi/modulo_cantiere.h"
#include "modules/cantieri/casi/ore_lavorazione.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

// Lets the optional travel as a test column, since addColumn and QFETCH handle values through
// their meta-type. The macro belongs at global scope, ahead of the first use below.
Q_DECLARE_METATYPE(std::optional<double>)

// The site dialog's form: amounts as typed and shown, and its own checks in their order.
class TstModuloCantiere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The point groups thousands and the comma marks decimals, so "1.234,50" is read as 1234.5.
    // Where `nullo` is true the last column is filler.
    void importoDaTesto_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("nullo");
        QTest::addColumn<double>("valore");
        QTest::newRow("migliaia e decimali") << u"1.234,50"_s << false << 1234.5;
        QTest::newRow("intero") << u"412000"_s << false << 412000.0;
        QTest::newRow("virgola") << u"12,5"_s << false << 12.5;
        // Unreadable text gives an amount of zero, whereas blanks alone give no amount at all.
        QTest::newRow("lettere") << u"abc"_s << false << 0.0;
        QTest::newRow("zero") << u"0"_s << false << 0.0;
        QTest::newRow("negativo") << u"-3,25"_s << false << -3.25;
        QTest::newRow("spazi intorno") << u"  7,5 "_s << false << 7.5;
        QTest::newRow("vuoto") << u""_s << true << 0.0;
        QTest::newRow("solo spazi") << u"   "_s << true << 0.0;
    }
    void importoDaTesto()
    {
        QFETCH(QString, testo);
        QFETCH(bool, nullo);
        QFETCH(double, valore);
        // The slot of the same name hides the free function inside the class, hence the qualified
        // call.
        const auto letto = cantieri::importoDaTesto(testo);
        QCOMPARE(!letto.has_value(), nullo);
        if (letto)
            QCOMPARE(*letto, valore);
    }

    void testoImporto_data()
    {
        QTest::addColumn<double>("importo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("decimali") << 1234.5 << u"1234,5"_s;
        QTest::newRow("intero") << 412000.0 << u"412000"_s;
        QTest::newRow("centesimi") << 0.1 << u"0,1"_s;
    }
    void testoImporto()
    {
        QFETCH(double, importo);
        QFETCH(QString, testo);
        QCOMPARE(cantieri::testoImporto(importo), testo);
        // What is shown must read back as the same number: 1234.5 becomes "1234,5", with no
        // thousands separator, and that returns 1234.5.
        QCOMPARE(cantieri::importoDaTesto(testo), std::optional<double>(importo));
        QCOMPARE(cantieri::testoImporto(std::nullopt), QString());
    }

    // The amount typed reaches the backend converted.
    void controlli_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("denominazione");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QString>("messaggio");
        // The two shared messages come from the module, so rewording them there leaves these rows
        // valid; the province messages are spelled out below and must be changed by hand.
        const QString obbligatori = MESSAGGIO_OBBLIGATORI;
        const QString date = MESSAGGIO_DATE;
        // Starting and ending on the same day is allowed, and so is a province in lower case. An
        // empty message means that the form passed.
        QTest::newRow("in ordine") << u"C-2026-09"_s << u"Recinzione"_s << u"2026-07-01"_s
                                   << u"2026-07-01"_s << u"bs"_s << QString();
        QTest::newRow("senza date") << u"C-2026-09"_s << u"Recinzione"_s << QString() << QString()
                                    << QString() << QString();
        // An end date with no start has nothing to be compared with, so it passes.
        QTest::newRow("solo fine") << u"C-2026-09"_s << u"Recinzione"_s << QString()
                                   << u"2026-06-30"_s << QString() << QString();
        QTest::newRow("codice di spazi")
            << u"  "_s << u"Recinzione"_s << QString() << QString() << QString() << obbligatori;
        QTest::newRow("denominazione vuota")
            << u"C-2026-09"_s << QString() << QString() << QString() << QString() << obbligatori;
        // The first check that fails speaks: the required texts, then the dates, then the
        // province.
        QTest::newRow("obbligatori prima delle date")
            << QString() << u"Recinzione"_s << u"2026-07-01"_s << u"2026-06-30"_s << u"X"_s
            << obbligatori;
        // The one-letter province is wrong too, but the dates are checked first and their message
        // wins.
        QTest::newRow("fine prima dell'inizio")
            << u"C-2026-09"_s << u"Recinzione"_s << u"2026-07-01"_s << u"2026-06-30"_s << u"X"_s
            << date;
        QTest::newRow("provincia di una lettera")
            << u"C-2026-09"_s << u"Recinzione"_s << QString() << QString() << u"X"_s
            << u"Indica la sigla di due lettere della provincia (es. BS)."_s;
        // Two letters satisfy the length check and then fail the lookup; the message quotes them
        // in upper case although "zz" was typed.
        QTest::newRow("provincia inesistente")
            << u"C-2026-09"_s << u"Recinzione"_s << QString() << QString() << u"zz"_s
            << u"ZZ non è la sigla di una provincia italiana (es. BS)."_s;
    }
    void controlli()
    {
        QFETCH(QString, codice);
        QFETCH(QString, denominazione);
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(QString, provincia);
        QFETCH(QString, messaggio);
        ModuloCantiere modulo;
        modulo.codice = codice;
        modulo.denominazione = denominazione;
        modulo.dataInizio = inizio;
        modulo.dataFinePrevista = fine;
        modulo.provincia = provincia;
        QCOMPARE(controllaModulo(modulo).value_or(QString()), messaggio);
    }
};

// The work-item dialog's hours, as typed and as shown.
class TstOreLavorazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Hours take either comma or point as the decimal mark and know no thousands: "1.234,5" yields
    // 0 here, while the amount field would make 1234.5 of it.
    void oreDalTesto_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<std::optional<double>>("ore");
        QTest::newRow("virgola") << u"12,5"_s << std::optional<double>(12.5);
        QTest::newRow("punto") << u"12.5"_s << std::optional<double>(12.5);
        QTest::newRow("migliaia non lette") << u"1.234,5"_s << std::optional<double>(0);
        QTest::newRow("vuoto") << QString() << std::optional<double>();
        QTest::newRow("spazi") << u"   "_s << std::optional<double>();
        QTest::newRow("non numero") << u"tanto"_s << std::optional<double>(0);
        QTest::newRow("due virgole") << u"1,2,3"_s << std::optional<double>(0);
        QTest::newRow("intero con spazi") << u" 40 "_s << std::optional<double>(40);
    }

    void oreDalTesto()
    {
        QFETCH(QString, testo);
        QFETCH(std::optional<double>, ore);
        // Comparing whole optionals tells "no hours" from 0 hours, which a plain number could not.
        QCOMPARE(oreDaTesto(testo), ore);
    }

    void oreMostrate_data()
    {
        QTest::addColumn<std::optional<double>>("ore");
        QTest::addColumn<QString>("testo");
        // Hours are shown with a point, unlike amounts, and oreDaTesto() accepts that form back.
        QTest::newRow("decimale") << std::optional<double>(12.5) << u"12.5"_s;
        QTest::newRow("intero") << std::optional<double>(1107) << u"1107"_s;
        QTest::newRow("nessuna") << std::optional<double>() << QString();
    }

    void oreMostrate()
    {
        QFETCH(std::optional<double>, ore);
        QFETCH(QString, testo);
        QCOMPARE(testoOre(ore), testo);
    }
};

ORVEK_TEST(TstModuloCantiere)
ORVEK_TEST(TstOreLavorazione)
#include "tst_casi_cantieri.moc"
