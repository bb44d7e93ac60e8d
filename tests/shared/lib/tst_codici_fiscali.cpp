/*
 * Checks the validators for Italian tax codes, VAT numbers and province codes, mostly through
 * tables that Qt Test feeds to a test method one row at a time. A method ending in _data fills the
 * table, and its twin fetches the columns by name and compares. For tax codes the expected result
 * is the exact message, empty for a valid code, so the rows also fix which fault is reported when
 * several apply.
 */
#include "shared/lib/codici_fiscali.h"
#include "support/registro_test.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvek;

class TestCodiciFiscali : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codiceFiscale_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("motivo");
        const QString controllo =
            u"Il codice fiscale non è valido: il carattere di controllo non corrisponde."_s;
        const QString forma = u"Il codice fiscale non ha la forma di un codice fiscale "
                              u"(es. RSSMRA85T10A562S)."_s;
        QTest::newRow("valido") << u"RSSMRA85T10A562S"_s << QString();
        // Women have 40 added to the day of birth: 41 stands for the 1st and 71 for the 31st, the
        // last day accepted.
        QTest::newRow("donna, giorno più 40") << u"VRDLGU80A41F205X"_s << QString();
        QTest::newRow("donna, ultimo giorno") << u"VRDLGU80A71F205A"_s << QString();
        // The register replaces digits by letters when two people would share a code.
        QTest::newRow("omocodia nell'ultima cifra") << u"RSSMRA85T10A56NH"_s << QString();
        // Digits 0 to 9 become L M N P Q R S T U V, so 85, 10 and 562 turn into UR, ML and RSN.
        // The control character is computed on the letters as written, so it moves from S to L.
        QTest::newRow("omocodia in ogni cifra") << u"RSSMRAURTMLARSNL"_s << QString();
        QTest::newRow("carattere di controllo sbagliato") << u"RSSMRA85T10A562A"_s << controllo;
        // S is right for the code ending in 562; once N replaces the 2, the right character is H.
        QTest::newRow("controllo di un altro omocodice") << u"RSSMRA85T10A56NS"_s << controllo;
        // Here and in the three wrong-day rows the control character matches the altered code, so
        // only the month or the day can cause the refusal.
        QTest::newRow("mese Z") << u"RSSMRA85Z10A562B"_s
                                << u"Il codice fiscale non è valido: Z non indica un mese."_s;
        QTest::newRow("giorno 32") << u"RSSMRA85T32A562Y"_s
                                   << u"Il codice fiscale non è valido: il giorno di nascita "
                                      u"non esiste."_s;
        QTest::newRow("giorno 0") << u"RSSMRA85T00A562R"_s
                                  << u"Il codice fiscale non è valido: il giorno di nascita "
                                     u"non esiste."_s;
        QTest::newRow("giorno 72") << u"VRDLGU80A72F205F"_s
                                   << u"Il codice fiscale non è valido: il giorno di nascita "
                                      u"non esiste."_s;
        QTest::newRow("lettera che non è un omocodice al posto di una cifra")
            << u"RSSMRA8XT10A562S"_s << forma;
        QTest::newRow("cifra al posto di una lettera") << u"RSSMR085T10A562S"_s << forma;
        QTest::newRow("minuscole") << u"rssmra85t10a562s"_s << forma;
        QTest::newRow("lettere accentate") << u"RSSMRÀ85T10A562S"_s << forma;
        // Fifteen characters also break the form, yet the message is about the length: that test
        // has to come first.
        QTest::newRow("quindici caratteri")
            << u"RSSMRA85T10A562"_s << u"Il codice fiscale di una persona ha 16 caratteri."_s;
        QTest::newRow("vuoto") << QString()
                               << u"Il codice fiscale di una persona ha 16 caratteri."_s;
    }
    void codiceFiscale()
    {
        QFETCH(QString, codice);
        QFETCH(QString, motivo);
        // No reason at all means a valid code; value_or maps it to the empty text used in the
        // table.
        QCOMPARE(motivoCodiceFiscalePersona(codice).value_or(QString()), motivo);
        QCOMPARE(codiceFiscalePersonaValido(codice), motivo.isEmpty());
    }

    void carattereDiControllo()
    {
        // The values of the 15 characters, which differ between odd and even positions, add up to
        // 122; 122 mod 26 is 18, and counting from A = 0 that is S.
        QCOMPARE(carattereControlloCodiceFiscale(u"RSSMRA85T10A562"), QChar(u'S'));
        QCOMPARE(carattereControlloCodiceFiscale(u"BRTMRC70A01B157"), QChar(u'Q'));
        // Lowercase letters or a length other than 15 give a null QChar, not a guess.
        QVERIFY(carattereControlloCodiceFiscale(u"rssmra85t10a562").isNull());
        QVERIFY(carattereControlloCodiceFiscale(u"RSSMRA85T10A56").isNull());
    }

    void partitaIva_data()
    {
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<bool>("valida");
        // Digits in even positions are doubled, less 9 when above 9: 2+6+1+5+9 = 23. The others
        // give 0+2+4+6+8 = 20. The total 43 needs 7 to reach a multiple of ten, hence the final 7.
        QTest::newRow("valida") << u"01234567897"_s << true;
        QTest::newRow("valida, cifre raddoppiate sopra nove") << u"03729180178"_s << true;
        QTest::newRow("tutti zeri") << u"00000000000"_s << true;
        QTest::newRow("cifra di controllo sbagliata") << u"01234567890"_s << false;
        QTest::newRow("due cifre scambiate") << u"01234567987"_s << false;
        QTest::newRow("dieci cifre") << u"0123456789"_s << false;
        QTest::newRow("dodici cifre") << u"012345678970"_s << false;
        QTest::newRow("una lettera") << u"0123456789A"_s << false;
        QTest::newRow("spazi") << u"01234 67897"_s << false;
        // These are Arabic-Indic digits, which QChar::isDigit() accepts; only 0 to 9 may pass.
        QTest::newRow("cifre non latine") << u"٠١٢٣٤٥٦٧٨٩٧"_s << false;
    }
    void partitaIva()
    {
        QFETCH(QString, partitaIva);
        QFETCH(bool, valida);
        QCOMPARE(partitaIvaValida(partitaIva), valida);
    }

    void provincia_data()
    {
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<bool>("valida");
        QTest::newRow("Brescia") << u"BS"_s << true;
        // Unlike the tax code, a province code is accepted in lowercase.
        QTest::newRow("in minuscolo") << u"bs"_s << true;
        QTest::newRow("Monza e Brianza") << u"MB"_s << true;
        QTest::newRow("Sud Sardegna") << u"SU"_s << true;
        QTest::newRow("Olbia-Tempio") << u"OT"_s << true;
        QTest::newRow("Roma") << u"RM"_s << true;
        QTest::newRow("inesistente") << u"XY"_s << false;
        QTest::newRow("Forlì prima del 1992") << u"FO"_s << false;
        QTest::newRow("nome intero") << u"Brescia"_s << false;
        QTest::newRow("una lettera") << u"B"_s << false;
        QTest::newRow("vuota") << QString() << false;
    }
    void provincia()
    {
        QFETCH(QString, sigla);
        QFETCH(bool, valida);
        QCOMPARE(siglaProvinciaValida(sigla), valida);
    }

    void elencoDelleProvince()
    {
        // 107 provinces and metropolitan cities, and the four Sardinian ones in use again.
        QCOMPARE(sigleProvince().size(), 111);
        // A set drops repeats, so an equal size proves that no code is listed twice.
        QCOMPARE(QSet<QString>(sigleProvince().cbegin(), sigleProvince().cend()).size(), 111);
    }
};

ORVEK_TEST(TestCodiciFiscali)
#include "tst_codici_fiscali.moc"
