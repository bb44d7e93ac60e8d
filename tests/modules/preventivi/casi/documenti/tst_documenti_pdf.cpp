#include "fixture_pdf.h"
#include "modules/preventivi/casi/documenti/documenti_pdf.h"
#include "shared/lib/errore.h"
#include "shared/pdf/strumenti_pdf.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using orvek::test::PdfLetto;

// The documents made from an id, as the command line asks for them: no window, no shell.
class TestDocumentiPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_dati = std::make_unique<test::DatiDemo>(); }
    void cleanupTestCase() { m_dati.reset(); }

    // For the command line: the records read through the data layer, the bytes rendered.
    void pdfDaIdentificativo_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("preventivo") << QStringLiteral("preventivo") << QStringLiteral("pre-3")
                                    << QStringLiteral("Preventivo PREV/2026/0008");
        QTest::newRow("contratto") << QStringLiteral("contratto") << QStringLiteral("con-1")
                                   << QStringLiteral("Contratto CONTR/2026/0002");
    }
    void pdfDaIdentificativo()
    {
        QFETCH(QString, documento);
        QFETCH(QString, id);
        QFETCH(QString, titolo);
        const auto compito = [&documento](QString chiave) {
            return documento == u"contratto" ? pdfContratto(std::move(chiave))
                                             : pdfPreventivo(std::move(chiave));
        };
        const PdfLetto pdf(test::attendi(compito(id)));
        QCOMPARE(pdf.info(QStringLiteral("Title")), titolo);
        // The dataset's firm signs its documents.
        QCOMPARE(pdf.info(QStringLiteral("Author")), QStringLiteral("Bertoli Costruzioni S.r.l."));
        QVERIFY_THROWS_EXCEPTION(Errore, test::attendi(compito(QStringLiteral("inesistente"))));
    }

private:
    std::unique_ptr<test::DatiDemo> m_dati;
};

ORVEK_TEST(TestDocumentiPdf)
#include "tst_documenti_pdf.moc"
