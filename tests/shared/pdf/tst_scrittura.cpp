/*
 * Builds small documents, passes them to generaPdf and checks the finished bytes through PdfLetto,
 * so a test sees what a PDF reader would see and not the drawing operations. Most documents come
 * from documentoA4, which gives them shared margins and info fields; a test then changes only what
 * it is about. The checks cover fonts, info fields, text encoding, page flow with a fixed footer,
 * and stored images. Each test makes its own document, so they share no state and can run in any
 * order.
 */
#include "shared/pdf/documento.h"
#include "shared/pdf/strumenti_pdf.h"
#include "support/registro_test.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QTest>

using namespace orvek::pdf;
using orvek::test::PdfLetto;

namespace {

// Sets no page size, so the tests rely on the defaults of Documento being A4;
// informazioniDelDocumento would notice a change.
Documento documentoA4(std::vector<Nodo> flusso)
{
    Documento d;
    d.margini = {40, 42, 60, 42};
    // The order is title, author, subject. Title and subject carry accents, a dash, the euro sign
    // and a curly apostrophe, so the info fields are tested beyond ASCII.
    d.info = {QStringLiteral("Prova — àèé €"), QStringLiteral("ORVEK"),
              QStringLiteral("L’oggetto: m² × 2")};
    d.flusso = std::move(flusso);
    return d;
}

} // namespace

// The bytes libharu writes, read back with poppler's tools.
class TestScrittura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void caratteriStandardNonIncorporati()
    {
        const PdfLetto pdf(generaPdf(documentoA4(
            {testo(QStringLiteral("normale")), testo(QStringLiteral("grassetto")).grassetto()})));
        QVERIFY(pdf.valido());
        const QList<orvek::test::CarattereLetto> caratteri = pdf.caratteri();
        QStringList nomi;
        for (const auto& c : caratteri) {
            nomi.append(c.nome);
            QCOMPARE(c.tipo, QStringLiteral("Type 1"));
            QCOMPARE(c.codifica, QStringLiteral("WinAnsi"));
            QVERIFY2(!c.incorporato, qPrintable(c.nome));
        }
        // Sorted because the order in which the reader lists the fonts is not under test, only
        // that there are exactly these two.
        nomi.sort();
        QCOMPARE(nomi,
                 (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")}));
    }

    void informazioniDelDocumento()
    {
        const PdfLetto pdf(generaPdf(documentoA4({testo(QStringLiteral("x"))})));
        QCOMPARE(pdf.info(QStringLiteral("Title")), QStringLiteral("Prova — àèé €"));
        QCOMPARE(pdf.info(QStringLiteral("Author")), QStringLiteral("ORVEK"));
        QCOMPARE(pdf.info(QStringLiteral("Subject")), QStringLiteral("L’oggetto: m² × 2"));
        QCOMPARE(pdf.info(QStringLiteral("Page size")), QStringLiteral("595.28 x 841.89 pts (A4)"));
    }

    // What WinAnsi holds comes back as typed; the rest reads "?" and the file stays sound.
    void testoLettoComeScritto_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("letto");
        QTest::newRow("simboli") << QStringLiteral("€ — ’ ² ³ ×") << QStringLiteral("€ — ’ ² ³ ×");
        QTest::newRow("accentate") << QStringLiteral("àèéìòù ÀÈÉ") << QStringLiteral("àèéìòù ÀÈÉ");
        QTest::newRow("fuori codifica")
            << QStringLiteral("漢字 ok 😀 fine") << QStringLiteral("?? ok ? fine");
        // Parentheses delimit a PDF literal string and the backslash escapes inside it, so
        // unescaped text would end early or turn "\b" into a backspace.
        QTest::newRow("parentesi e barre")
            << QStringLiteral("(a) \\b\\ [c]") << QStringLiteral("(a) \\b\\ [c]");
    }
    void testoLettoComeScritto()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, letto);
        // The same text goes through the regular font, the bold font and, below, the subject,
        // because page text and info fields are written separately.
        Documento d = documentoA4({testo(scritto), testo(scritto).grassetto()});
        d.info.soggetto = scritto;
        const PdfLetto pdf(generaPdf(std::move(d)));
        QVERIFY(pdf.leggibile());
        // In drawing order: both lines, as typed.
        QCOMPARE(pdf.testoContinuo(), letto + QLatin1Char(' ') + letto);
        QCOMPARE(pdf.info(QStringLiteral("Subject")), letto);
    }

    // Past libharu's limit for a string the subject is cut, and the document is still written.
    void soggettoLunghissimo()
    {
        Documento d = documentoA4({testo(QStringLiteral("x"))});
        d.info.soggetto = QString(70000, QLatin1Char('s'));
        const PdfLetto pdf(generaPdf(std::move(d)));
        QVERIFY(pdf.leggibile());
        // Only the beginning is compared, which leaves the exact length of the cut open.
        QVERIFY(pdf.info(QStringLiteral("Subject")).startsWith(QStringLiteral("sss")));
    }

    void pagineDelFlusso()
    {
        std::vector<Nodo> flusso;
        // The content is 841.89 - 40 - 60 = 741.89 pt high. One 500 pt block leaves 241.89 pt, so
        // the next one needs a new page and three blocks make three pages.
        for (int n = 1; n <= 3; ++n)
            flusso.push_back(
                colonna({testo(QStringLiteral("blocco %1").arg(n))}).altezza(500).unito());
        Documento d = documentoA4(std::move(flusso));
        ElementoFisso piede;
        piede.crea = [](int pagina, int pagine) {
            return testo(QStringLiteral("Pagina %1 di %2").arg(pagina).arg(pagine))
                .testoA(AllineamentoTesto::Destra);
        };
        piede.sinistra = 42;
        piede.destra = 42;
        piede.dalBasso = 28;
        d.fissi.push_back(piede);
        const PdfLetto pdf(generaPdf(std::move(d)));

        QCOMPARE(pdf.pagine(), 3);
        for (int p = 1; p <= 3; ++p) {
            const QString pagina = pdf.testo(p);
            QVERIFY2(pagina.contains(QStringLiteral("blocco %1").arg(p)), qPrintable(pagina));
            QVERIFY2(pagina.contains(QStringLiteral("Pagina %1 di 3").arg(p)), qPrintable(pagina));
        }
        // Right-aligned 42 pt from the right edge.
        const auto numero = pdf.parola(2, QStringLiteral("3"));
        // Page 2 reads "blocco 2" and "Pagina 2 di 3", so "3" occurs there once and is the last
        // word of the footer. On page 3 the lookup would be ambiguous.
        QVERIFY(numero);
        QCOMPARE_LE(std::abs(numero->xMax - (595.28 - 42)), 0.5);
    }

    // Transparency goes in as a soft mask beside the colour image.
    void immagineConTrasparenza_data()
    {
        QTest::addColumn<bool>("trasparente");
        QTest::addColumn<QStringList>("immagini");
        QTest::newRow("con alfa") << true
                                  << QStringList{QStringLiteral("image"), QStringLiteral("smask"),
                                                 QStringLiteral("image"), QStringLiteral("smask")};
        QTest::newRow("opaca") << false
                               << QStringList{QStringLiteral("image"), QStringLiteral("image")};
    }
    void immagineConTrasparenza()
    {
        QFETCH(bool, trasparente);
        QFETCH(QStringList, immagini);
        QImage sorgente(400, 200, trasparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        sorgente.fill(trasparente ? QColor(20, 33, 61, 128) : QColor(20, 33, 61));
        // The 400 × 200 source must shrink to 100 × 50, keeping its 2:1 shape.
        const auto img = Immagine::daQImage(sorgente, 100);
        QCOMPARE(img->larghezza, 100);
        QCOMPARE(img->altezza, 50);
        // One image drawn twice is stored once.
        const PdfLetto pdf(generaPdf(documentoA4({immagine(img, 28, 28), immagine(img, 56, 56)})));
        QVERIFY(pdf.leggibile());
        QStringList tipi;
        QSet<QString> oggetti;
        for (const QString& disegnata : pdf.immagini()) {
            // Each entry starts with the type and the object, separated by a space; the set keeps
            // distinct objects, so two drawings of one stored image leave one element.
            tipi.append(disegnata.section(QLatin1Char(' '), 0, 0));
            oggetti.insert(disegnata.section(QLatin1Char(' '), 1, 1));
        }
        QCOMPARE(tipi, immagini);
        // pdfimages names a soft mask by the object of its image.
        QCOMPARE(oggetti.size(), 1);
    }
};

ORVEK_TEST(TestScrittura)
#include "tst_scrittura.moc"
