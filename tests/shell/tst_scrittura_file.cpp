/*
 * Checks where salvaPdf and scriviFile may write, inside a home folder made for the test. Before
 * each case init rebuilds the same small tree, with links that lead out of Documents. A case
 * prepares the dialog's answer through Dialoghi where it needs one, calls the code under test,
 * then reads the file back or compares snapshots of the whole home.
 */
#include "casa_di_prova.h"
#include "shared/lib/errore.h"
#include "shell/dialoghi.h"
#include "shell/scrittura_file.h"
#include "support/registro_test.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <memory>

using namespace orvek;
using namespace orvek::shell;
using namespace orvek::test;

namespace {

// Only 21 bytes, shorter than the old contents the replacement cases start with, so a write that
// did not truncate would leave a visible tail.
const QByteArray PDF = QByteArrayLiteral("%PDF-1.4\nprova\n%%EOF\n");

// Every file and link under `radice` with its content (a link by its target), to see that a
// refused write changed nothing anywhere.
QMap<QString, QByteArray> istantanea(const QString& radice)
{
    QMap<QString, QByteArray> contenuti;
    // Links are listed but not entered, as FollowSymlinks is not set: what lies in fuori appears
    // once, under its own path.
    QDirIterator it(radice, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Links come first because isFile follows them: a link to a PDF would otherwise be
        // recorded by its target's bytes, and replacing the link with an equal file would go
        // unnoticed.
        if (info.isSymLink()) {
            contenuti.insert(info.filePath(), "-> " + info.symLinkTarget().toUtf8());
        } else if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                contenuti.insert(info.filePath(), file.readAll());
        } else {
            // The marker gives empty folders an entry, so one created by a refused write shows up
            // too.
            contenuti.insert(info.filePath(), "<cartella>");
        }
    }
    return contenuti;
}

QByteArray letto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<assente>");
}

bool scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size();
}

} // namespace

class TestScritturaFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_casa = std::make_unique<CasaDiProva>();
        // A failure in initTestCase makes Qt Test skip the cases, so none of their writes starts
        // unless these checks hold.
        QVERIFY(m_casa->valida());
        // Guard: if the home folder did not move, the cases below would write into the real one.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 m_casa->percorso(QStringLiteral("Documents")));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                 m_casa->percorso(QStringLiteral("Downloads")));
    }

    void cleanupTestCase() { m_casa.reset(); }

    // Qt Test calls this before every case and every data row, so no row sees files left by
    // another.
    void init()
    {
        Dialoghi::azzera();
        // Emptying comes first: QFile::link fails when the link's name is already taken.
        QVERIFY(m_casa->svuota());
        for (const char* cartella : {"Documents", "Downloads", "fuori"})
            QVERIFY(QDir().mkpath(m_casa->percorso(QString::fromLatin1(cartella))));
        QVERIFY(scrivi(m_casa->percorso(QStringLiteral("fuori/bersaglio.pdf")), "originale"));
        // Both links sit in Documents and point into fuori, one to the folder and one to a file,
        // so their paths look allowed while the bytes would land outside.
        QVERIFY(QFile::link(m_casa->percorso(QStringLiteral("fuori")),
                            m_casa->percorso(QStringLiteral("Documents/collegamento"))));
        QVERIFY(QFile::link(m_casa->percorso(QStringLiteral("fuori/bersaglio.pdf")),
                            m_casa->percorso(QStringLiteral("Documents/bersaglio.pdf"))));
        // A sibling whose path begins with the text of the Documents path; a bare prefix
        // comparison would accept Documents2/a.pdf.
        QVERIFY(QDir().mkpath(m_casa->percorso(QStringLiteral("Documents2"))));
    }

    void annullaNonScriveNulla()
    {
        const auto prima = istantanea(m_casa->percorso());
        Dialoghi::prossimoNomeFile(std::nullopt);

        const std::optional<QString> scritto =
            salvaPdf(nullptr, QStringLiteral("PREV-2026-0001.pdf"), PDF);

        QCOMPARE(scritto, std::nullopt);
        QCOMPARE(istantanea(m_casa->percorso()), prima);
    }

    void nomePropostoNellaCartellaDocumenti()
    {
        Dialoghi::prossimoNomeFile(std::nullopt);

        salvaPdf(nullptr, QStringLiteral("CONTR-2026-0003.pdf"), PDF);

        const std::optional<RichiestaSalvataggio> richiesta = Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        QCOMPARE(richiesta->percorsoProposto,
                 m_casa->percorso(QStringLiteral("Documents/CONTR-2026-0003.pdf")));
        QCOMPARE(richiesta->filtro, QStringLiteral("PDF (*.pdf)"));
    }

    // An empty contenutoPrecedente means that the file does not exist before the save. scriviFile
    // alone refuses paths in fuori; here the dialog's choice opens them.
    void percorsoSceltoScrittoIntero_data()
    {
        QTest::addColumn<QString>("relativo");
        QTest::addColumn<QByteArray>("contenutoPrecedente");

        QTest::newRow("fuori da Documenti e Download")
            << QStringLiteral("fuori/preventivo.pdf") << QByteArray();
        QTest::newRow("in Documenti") << QStringLiteral("Documents/preventivo.pdf") << QByteArray();
        QTest::newRow("sostituisce un file più lungo")
            << QStringLiteral("fuori/vecchio.pdf")
            << QByteArray("un contenuto precedente ben più lungo del nuovo documento PDF");
    }
    void percorsoSceltoScrittoIntero()
    {
        QFETCH(QString, relativo);
        QFETCH(QByteArray, contenutoPrecedente);
        const QString percorso = m_casa->percorso(relativo);
        if (!contenutoPrecedente.isEmpty())
            QVERIFY(scrivi(percorso, contenutoPrecedente));
        Dialoghi::prossimoNomeFile(percorso);

        const std::optional<QString> scritto =
            salvaPdf(nullptr, QStringLiteral("PREV-2026-0001.pdf"), PDF);

        QCOMPARE(scritto, percorso);
        // In the replacement row 21 bytes take the place of 62; comparing the whole contents
        // catches any leftover.
        QCOMPARE(letto(percorso), PDF);
    }

    // The path chosen in the dialog opens one write, not a standing permission.
    void sceltaValePerUnaSolaScrittura()
    {
        const QString percorso = m_casa->percorso(QStringLiteral("fuori/preventivo.pdf"));
        Dialoghi::prossimoNomeFile(percorso);
        salvaPdf(nullptr, QStringLiteral("PREV-2026-0001.pdf"), PDF);

        // The second text differs from PDF, so the comparison below would reveal a write that went
        // through despite the exception.
        QVERIFY_THROWS_EXCEPTION(Errore, scriviFile(percorso, "di nuovo"));
        QCOMPARE(letto(percorso), PDF);
    }

    void annullareRevocaLaSceltaPrecedente()
    {
        const QString percorso = m_casa->percorso(QStringLiteral("fuori/preventivo.pdf"));
        // Two answers for two dialogs: the first picks the path, the second cancels, and the case
        // relies on them being used in this order.
        Dialoghi::prossimoNomeFile(percorso);
        Dialoghi::prossimoNomeFile(std::nullopt);
        // Calling salvaFile directly leaves the choice unspent, whereas salvaPdf would use it up
        // with its own write.
        Dialoghi::salvaFile(nullptr, QStringLiteral("Salva"), QStringLiteral("a.pdf"),
                            QString(FILTRO_PDF));
        Dialoghi::salvaFile(nullptr, QStringLiteral("Salva"), QStringLiteral("a.pdf"),
                            QString(FILTRO_PDF));

        QVERIFY_THROWS_EXCEPTION(Errore, scriviFile(percorso, PDF));
        QVERIFY(!QFileInfo::exists(percorso));
    }

    // scrittoIn is where the bytes must end up; it differs from relativo only in the row with
    // '..', where Documents/x/../a.pdf comes down to Documents/a.pdf.
    void scritturaConsentita_data()
    {
        QTest::addColumn<QString>("relativo");
        QTest::addColumn<QString>("scrittoIn");

        const auto riga = [](const char* nome, const QString& relativo, const QString& scrittoIn) {
            QTest::newRow(nome) << relativo << scrittoIn;
        };
        riga("Documenti", QStringLiteral("Documents/a.pdf"), QStringLiteral("Documents/a.pdf"));
        riga("Download", QStringLiteral("Downloads/a.pdf"), QStringLiteral("Downloads/a.pdf"));
        riga("sottocartella profonda di Documenti", QStringLiteral("Documents/x/y/z/a.pdf"),
             QStringLiteral("Documents/x/y/z/a.pdf"));
        riga("'..' che resta in Documenti", QStringLiteral("Documents/x/../a.pdf"),
             QStringLiteral("Documents/a.pdf"));
        riga("sostituisce un file esistente", QStringLiteral("Documents/esistente.pdf"),
             QStringLiteral("Documents/esistente.pdf"));
    }
    void scritturaConsentita()
    {
        QFETCH(QString, relativo);
        QFETCH(QString, scrittoIn);
        QVERIFY(QDir().mkpath(m_casa->percorso(QStringLiteral("Documents/x/y/z"))));
        QVERIFY(scrivi(m_casa->percorso(QStringLiteral("Documents/esistente.pdf")),
                       "contenuto precedente più lungo del nuovo"));

        scriviFile(m_casa->percorso(relativo), PDF);

        QCOMPARE(letto(m_casa->percorso(scrittoIn)), PDF);
    }

    // Rows hold complete paths, so the last two can pass a relative and an empty one unchanged.
    // m_casa is already set, since Qt Test runs initTestCase before the data functions.
    void scritturaRifiutata_data()
    {
        QTest::addColumn<QString>("percorso");

        const auto riga = [this](const char* nome, const char* relativo) {
            QTest::newRow(nome) << m_casa->percorso(QString::fromUtf8(relativo));
        };
        riga("fuori da Documenti e Download", "fuori/a.pdf");
        riga("file esistente fuori", "fuori/bersaglio.pdf");
        riga("'..' che esce da Documenti", "Documents/../fuori/a.pdf");
        // Each '..' removes one folder: x, then Documents, which leaves fuori/a.pdf in the home.
        riga("'..' che esce da Documenti in profondità", "Documents/x/../../fuori/a.pdf");
        riga("cartella collegata che porta fuori", "Documents/collegamento/a.pdf");
        riga("file collegato che porta fuori", "Documents/bersaglio.pdf");
        riga("nome che comincia come Documents", "Documents2/a.pdf");
        riga("la cartella Documenti stessa", "Documents");
        riga("cartella di casa", "a.pdf");
        QTest::newRow("percorso relativo") << QStringLiteral("a.pdf");
        QTest::newRow("percorso vuoto") << QString();
    }
    void scritturaRifiutata()
    {
        QFETCH(QString, percorso);
        // Created before the snapshot, so that x does not count as a change.
        QVERIFY(QDir().mkpath(m_casa->percorso(QStringLiteral("Documents/x"))));
        const auto prima = istantanea(m_casa->percorso());

        try {
            scriviFile(percorso, PDF);
            QFAIL("la scrittura è stata accettata");
        } catch (const Errore& errore) {
            QVERIFY2(errore.messaggio().startsWith(QStringLiteral("Scrittura non consentita: ")),
                     qPrintable(errore.messaggio()));
        }
        QCOMPARE(istantanea(m_casa->percorso()), prima);
        // The snapshot covers only the home, while a relative a.pdf would land in the working
        // directory.
        QVERIFY(!QFileInfo::exists(QStringLiteral("a.pdf")));
    }

    // A missing answer must fail the test, not wait for a window that nobody will close.
    void dialogoSenzaRispostaPreparata()
    {
        QVERIFY_THROWS_EXCEPTION(Errore, salvaPdf(nullptr, QStringLiteral("a.pdf"), PDF));
    }

private:
    // Set from initTestCase to cleanupTestCase; init and the cases use it without a null check.
    std::unique_ptr<CasaDiProva> m_casa;
};

ORVEK_TEST(TestScritturaFile)

#include "tst_scrittura_file.moc"
