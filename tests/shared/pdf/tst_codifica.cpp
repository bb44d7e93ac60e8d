/*
 * Checks, byte by byte and number by number, how text becomes WinAnsi bytes, how wide and tall
 * those bytes are, and where lines break. No PDF is written: the slots call the functions
 * directly. Qt Test runs a slot once for each row that its _data twin adds, and the names given to
 * QFETCH must match the columns declared there. Widths are worked out by hand from the font
 * metrics, so a change in a metric also moves the line break limits.
 */
#include "shared/pdf/metriche.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek::pdf;

namespace {

// Fields not set here keep the defaults of StileRisolto; altezzaRiga relies on this for the cases
// without an explicit interlinea.
StileRisolto stile(bool grassetto, double corpo, double spaziatura = 0)
{
    StileRisolto s;
    s.carattere = grassetto ? Carattere::HelveticaGrassetto : Carattere::Helvetica;
    s.corpo = corpo;
    s.spaziatura = spaziatura;
    return s;
}

} // namespace

// Text as the standard fonts take it: the WinAnsi table, the fonts' widths, the line breaks.
class TestCodifica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codificaWinAnsi_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("byte");

        QTest::newRow("ascii") << QStringLiteral("PREV/2026-0008 (BS)")
                               << QByteArray("PREV/2026-0008 (BS)");
        // The no-break space stays byte A0 and is not turned into a plain blank.
        QTest::newRow("euro") << QStringLiteral("1.234,50\u00A0€")
                              << QByteArray("1.234,50\xA0\x80");
        QTest::newRow("lineetta") << QStringLiteral("a — b") << QByteArray("a \x97 b");
        QTest::newRow("apostrofo tipografico")
            << QStringLiteral("L’Impresa") << QByteArray("L\x92Impresa");
        QTest::newRow("apostrofo diritto")
            << QStringLiteral("L'Appaltatore") << QByteArray("L'Appaltatore");
        QTest::newRow("quadrato e cubo") << QStringLiteral("m² m³") << QByteArray("m\xB2 m\xB3");
        // The literal is split because a hex escape takes every hex digit that follows: "\xD7120"
        // would be read as one escape.
        QTest::newRow("per") << QStringLiteral("60×120")
                             << QByteArray("60\xD7"
                                           "120");
        QTest::newRow("accentate")
            << QStringLiteral("àèéìòù") << QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9");
        QTest::newRow("maiuscole accentate")
            << QStringLiteral("ÀÈÉÌÒÙ") << QByteArray("\xC0\xC8\xC9\xCC\xD2\xD9");
        QTest::newRow("virgolette e puntini")
            << QStringLiteral("“sì”…") << QByteArray("\x93s\xEC\x94\x85");
        // An e followed by a combining acute must come out as the single byte E9, not as two
        // characters.
        QTest::newRow("accento composto")
            << QStringLiteral("perche\u0301") << QByteArray("perch\xE9");
        QTest::newRow("ideogrammi") << QStringLiteral("漢字") << QByteArray("??");
        // The emoji takes two UTF-16 units in the QString, yet one question mark is expected:
        // replacement goes by character, not by unit.
        QTest::newRow("emoji, un solo carattere") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("segno meno") << QStringLiteral("\u22122") << QByteArray("?2");
        // The CR LF pair gives one line feed, which spezzaRighe later takes as a forced break.
        QTest::newRow("a capo e tabulazione")
            << QStringLiteral("a\tb\r\nc") << QByteArray("a b\nc");
        // These characters vanish without leaving a question mark, unlike those that the table
        // lacks.
        QTest::newRow("controlli tolti")
            << QStringLiteral("a\u0001b\u0085c\u00ADd") << QByteArray("abcd");
        QTest::newRow("zero tolto") << QString(QChar(0)) + QStringLiteral("x") << QByteArray("x");
    }
    void codificaWinAnsi()
    {
        QFETCH(QString, testo);
        QFETCH(QByteArray, byte);
        QCOMPARE(orvek::pdf::codificaWinAnsi(testo), byte);
    }

    // Widths of the Adobe metrics of the two fonts (thousandths of the size): W 944 in both,
    // i 222 / 278, a 556, space 278, € 556.
    void larghezzaTesto_data()
    {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<bool>("grassetto");
        QTest::addColumn<double>("corpo");
        QTest::addColumn<double>("spaziatura");
        QTest::addColumn<double>("attesa");

        QTest::newRow("Wi") << QByteArray("Wi") << false << 10.0 << 0.0 << 11.66;
        QTest::newRow("Wi grassetto") << QByteArray("Wi") << true << 10.0 << 0.0 << 12.22;
        QTest::newRow("spazio") << QByteArray("a a") << false << 10.0 << 0.0 << 13.9;
        // Spacing goes only between letters: (944 + 222 + 556) × 10 / 1000 = 17.22, plus 2 × 0.6 =
        // 18.42.
        QTest::newRow("spaziatura tra le lettere")
            << QByteArray("Wia") << false << 10.0 << 0.6 << 18.42;
        QTest::newRow("euro") << QByteArray("\x80") << false << 9.0 << 0.0 << 5.004;
        QTest::newRow("euro grassetto") << QByteArray("\x80") << true << 9.0 << 0.0 << 5.004;
        // With no letters there are no gaps, so the spacing must not yield a negative width.
        QTest::newRow("vuoto") << QByteArray() << false << 10.0 << 0.6 << 0.0;
    }
    void larghezzaTesto()
    {
        QFETCH(QByteArray, byte);
        QFETCH(bool, grassetto);
        QFETCH(double, corpo);
        QFETCH(double, spaziatura);
        QFETCH(double, attesa);
        QCOMPARE_LE(std::abs(orvek::pdf::larghezzaTesto(byte, stile(grassetto, corpo, spaziatura)) -
                             attesa),
                    1e-9);
    }

    void altezzaRiga()
    {
        // Helvetica's bounding box spans -225 to 931, Helvetica-Bold's -228 to 962.
        QCOMPARE(orvek::pdf::altezzaRiga(stile(false, 10)), 11.56);
        QCOMPARE(orvek::pdf::altezzaRiga(stile(true, 10)), 11.9);
        StileRisolto dato = stile(false, 8.5);
        // The factor multiplies the size, not the height of the bounding box: 8.5 × 1.5 = 12.75.
        dato.interlinea = 1.5;
        QCOMPARE(orvek::pdf::altezzaRiga(dato), 12.75);
    }

    // At 10 pt: "iiii" 8.88, space 2.78, "WWWW" 37.76, so "iiii WWWW" is 49.42 wide.
    void spezzaRighe_data()
    {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<double>("spaziatura");
        QTest::addColumn<double>("larghezza");
        QTest::addColumn<QList<QByteArray>>("righe");

        // A width equal to the limit must fit, even if summing the letters leaves a rounding
        // error.
        QTest::newRow("entra di misura")
            << QByteArray("iiii WWWW") << 0.0 << 49.42 << QList<QByteArray>{"iiii WWWW"};
        QTest::newRow("un centesimo in meno")
            << QByteArray("iiii WWWW") << 0.0 << 49.41 << QList<QByteArray>{"iiii", "WWWW"};
        QTest::newRow("spazi in fondo non contano")
            << QByteArray("iiii WWWW   ") << 0.0 << 49.42 << QList<QByteArray>{"iiii WWWW"};
        // The whole run of blanks at the break disappears, from the end of one line and the start
        // of the next.
        QTest::newRow("spazi dopo l'a capo tolti")
            << QByteArray("iiii    WWWW") << 0.0 << 40.0 << QList<QByteArray>{"iiii", "WWWW"};
        // With 0.5 between letters: 49.42 + 8 × 0.5 = 53.42.
        QTest::newRow("spaziatura tra le lettere")
            << QByteArray("iiii WWWW") << 0.5 << 53.4 << QList<QByteArray>{"iiii", "WWWW"};
        QTest::newRow("spaziatura, entra")
            << QByteArray("iiii WWWW") << 0.5 << 53.42 << QList<QByteArray>{"iiii WWWW"};
        // A W is 9.44 wide: four take 37.76 and five 47.2, so the word is cut every four letters.
        QTest::newRow("parola più lunga della riga")
            << QByteArray("WWWWWWWWWW") << 0.0 << 40.0 << QList<QByteArray>{"WWWW", "WWWW", "WW"};
        // Two line feeds in a row keep an empty line, whereas empty text gives no lines at all.
        QTest::newRow("a capo nel testo")
            << QByteArray("ab\n\ncd") << 0.0 << 100.0 << QList<QByteArray>{"ab", "", "cd"};
        // Two words take 8.88 + 2.78 + 8.88 = 20.54, exactly the limit, so only the third moves
        // down.
        QTest::newRow("tre parole") << QByteArray("iiii iiii iiii") << 0.0 << 20.54
                                    << QList<QByteArray>{"iiii iiii", "iiii"};
        QTest::newRow("vuoto") << QByteArray() << 0.0 << 100.0 << QList<QByteArray>{};
    }
    void spezzaRighe()
    {
        QFETCH(QByteArray, byte);
        QFETCH(double, spaziatura);
        QFETCH(double, larghezza);
        QFETCH(QList<QByteArray>, righe);

        QList<QByteArray> ottenute;
        for (const RigaTesto& r :
             orvek::pdf::spezzaRighe(byte, stile(false, 10, spaziatura), larghezza)) {
            ottenute.append(r.byte);
            // The reported width must respect the limit too; the margin absorbs rounding in the
            // exact-fit rows.
            QVERIFY2(r.larghezza <= larghezza + 1e-6, r.byte.constData());
        }
        QCOMPARE(ottenute, righe);
    }

    void larghezzaDelleRighe()
    {
        const auto righe = orvek::pdf::spezzaRighe("iiii WWWW", stile(false, 10), 40);
        // QCOMPARE leaves the slot on failure, so the indexing below never goes past the end.
        QCOMPARE(righe.size(), std::size_t(2));
        // The blank at the break is not counted: with it the first line would measure 11.66.
        QCOMPARE_LE(std::abs(righe[0].larghezza - 8.88), 1e-9);
        QCOMPARE_LE(std::abs(righe[1].larghezza - 37.76), 1e-9);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp.
ORVEK_TEST(TestCodifica)
#include "tst_codifica.moc"
