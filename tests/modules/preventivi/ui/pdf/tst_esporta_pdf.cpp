/*
 * Exports a quote and a contract to PDF and checks the path handed back, the request made to the
 * dialog and the files left on disk. Each test queues the dialog's answer before exporting. The
 * outcome comes back in three ways: no value when the user cancels, the chosen path on success,
 * and an Errore when the write fails. Listing the whole temporary home afterwards also catches
 * files written in the wrong place.
 */
#include "modules/preventivi/casi/documenti/fixture_pdf.h"
#include "modules/preventivi/ui/pdf/esporta_pdf.h"
#include "shared/lib/errore.h"
#include "shared/pdf/strumenti_pdf.h"
#include "shell/casa_di_prova.h"
#include "shell/dialoghi.h"
#include "shell/scrittura_file.h"
#include "support/attesa.h"
#include "support/esportazione_prova.h"
#include "support/registro_test.h"

#include <QDirIterator>
#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using orvek::shell::Dialoghi;
using orvek::test::PdfLetto;

namespace {

// The contract number set here comes back in the expected results, as "CONTR-2026-0003.pdf" in the
// proposed name and unchanged in the text of the PDF.
ContrattoPdfDati contratto()
{
    ContrattoPdfDati c;
    c.numero = QStringLiteral("CONTR/2026/0003");
    c.oggetto = QStringLiteral("Ampliamento deposito");
    c.preventivoNumero = QStringLiteral("PREV/2026/0008");
    c.cliente.ragione_sociale = QStringLiteral("Sig. Giovanni Rinaldi");
    c.importo = 15490.52;
    return c;
}

// Exports one of the two documents; `documento` is "preventivo" or "contratto".
std::optional<QString> esporta(const QString& documento)
{
    if (documento == u"contratto")
        return esportaContrattoPdf(nullptr, contratto());
    // The totals are computed from this same quote, so the document and its sums agree.
    const PreventivoDettaglio p = test::preventivoDiProva();
    return esportaPreventivoPdf(nullptr, p, test::totaliDi(p));
}

using test::fileSotto;

} // namespace

// From the document to the file the user chose, through the shell's save dialog and its scoped
// writing. The home folder is a throw-away one.
class TestEsportaPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_casa = std::make_unique<test::CasaDiProva>();
        QVERIFY(m_casa->valida());
        // Makes sure Qt's Documents folder lies inside the temporary home before any test exports,
        // or files could end up among the real user's documents.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 m_casa->percorso(QStringLiteral("Documents")));
        m_dati = std::make_unique<test::DatiDemo>();
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of creation, so the demo data goes while the home still
        // exists.
        m_dati.reset();
        m_casa.reset();
    }
    void init()
    {
        Dialoghi::azzera();
        QVERIFY(m_casa->svuota());
        // Made again after the emptying. "fuori" stands for a place outside the allowed folders,
        // writable only because the user chose it.
        for (const char* cartella : {"Documents", "Downloads", "fuori"})
            QVERIFY(QDir().mkpath(m_casa->percorso(QString::fromLatin1(cartella))));
    }

    // The proposed name comes from the document's number with the slashes turned into hyphens,
    // PREV/2026/0008 giving PREV-2026-0008.pdf, since a slash would split it into folders.
    void nomePropostoEAnnulla_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("nome");
        QTest::newRow("preventivo")
            << QStringLiteral("preventivo") << QStringLiteral("PREV-2026-0008.pdf");
        QTest::newRow("contratto")
            << QStringLiteral("contratto") << QStringLiteral("CONTR-2026-0003.pdf");
    }
    void nomePropostoEAnnulla()
    {
        QFETCH(QString, documento);
        QFETCH(QString, nome);
        Dialoghi::prossimoNomeFile(std::nullopt);

        QCOMPARE(esporta(documento), std::nullopt);

        const auto richiesta = Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        QCOMPARE(richiesta->percorsoProposto,
                 m_casa->percorso(QStringLiteral("Documents/") + nome));
        QCOMPARE(richiesta->filtro, QStringLiteral("PDF (*.pdf)"));
        // The folders made in init() do not count here, only files: a cancelled export must leave
        // none.
        QCOMPARE(fileSotto(m_casa->percorso()), QStringList{});
    }

    void scrittoNelPercorsoScelto_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("relativo");
        QTest::addColumn<QString>("numero");
        QTest::newRow("preventivo in Documenti")
            << QStringLiteral("preventivo") << QStringLiteral("Documents/offerta.pdf")
            << QStringLiteral("PREV/2026/0008");
        QTest::newRow("contratto fuori, scelto dall'utente")
            << QStringLiteral("contratto") << QStringLiteral("fuori/contratto.pdf")
            << QStringLiteral("CONTR/2026/0003");
    }
    void scrittoNelPercorsoScelto()
    {
        QFETCH(QString, documento);
        QFETCH(QString, relativo);
        QFETCH(QString, numero);
        const QString percorso = m_casa->percorso(relativo);
        Dialoghi::prossimoNomeFile(percorso);

        QCOMPARE(esporta(documento), percorso);

        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contenuto = file.readAll();
        QVERIFY(contenuto.startsWith("%PDF-1.4"));
        // The number is searched in the text read back from the PDF, with its slashes, so a valid
        // file with the wrong content fails.
        QVERIFY(PdfLetto(contenuto).testoContinuo().contains(numero));
        // The chosen file must be the only one, so a temporary file left by the write would fail
        // the test too.
        QCOMPARE(fileSotto(m_casa->percorso()), QStringList{percorso});
    }

    // The export writes through the scoped writing: the user's choice opened one write, which
    // it used, so the same place outside the allowed folders is refused afterwards.
    void sceltaUsataDallEsportazione()
    {
        const QString percorso = m_casa->percorso(QStringLiteral("fuori/preventivo.pdf"));
        Dialoghi::prossimoNomeFile(percorso);
        QVERIFY(esporta(QStringLiteral("preventivo")));

        // The path is the one just written, so the refusal cannot come from a missing folder: the
        // permission has been used up.
        QVERIFY_THROWS_EXCEPTION(Errore, shell::scriviFile(percorso, "altro"));
        // A neighbouring name in the same folder is refused as well, because the choice covered
        // one file and not its folder.
        QVERIFY_THROWS_EXCEPTION(
            Errore,
            shell::scriviFile(m_casa->percorso(QStringLiteral("fuori/altro.pdf")), "altro"));
        QCOMPARE(fileSotto(m_casa->percorso()), QStringList{percorso});
    }

    // The folder "manca" is not among those made by init(), so the write fails. The error must
    // reach the caller as an exception, since an empty result would look like a cancelled dialog.
    void erroreDiScritturaAlChiamante()
    {
        Dialoghi::prossimoNomeFile(m_casa->percorso(QStringLiteral("manca/preventivo.pdf")));
        QVERIFY_THROWS_EXCEPTION(Errore, esporta(QStringLiteral("preventivo")));
        QCOMPARE(fileSotto(m_casa->percorso()), QStringList{});
    }

private:
    std::unique_ptr<test::CasaDiProva> m_casa;
    std::unique_ptr<test::DatiDemo> m_dati;
};

ORVEK_TEST(TestEsportaPdf)
#include "tst_esporta_pdf.moc"
