/*
 * Exercises the demo file archive through upload, address, reading and deletion. An upload returns
 * an id, the id gives an address with the demo scheme, and the address leads back to the bytes
 * only while the archive holding them is the active one. The active archive sits in a slot shared
 * by the program, so it is emptied after each test. Asking for the address of an unknown id fails
 * with a message, while deleting one succeeds.
 */
#include "demo/archivio_demo.h"
#include "shared/lib/errore.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Waits for the task and returns the message of the Errore it ends with, or an empty string when
// it succeeds. Other exceptions pass through.
QString erroreDi(QCoro::Task<QUrl> compito)
{
    try {
        // A QCoro task cannot be copied, so it is moved into the wait.
        attendi(std::move(compito));
    } catch (const Errore& e) {
        return e.messaggio();
    }
    return {};
}

} // namespace

class TestArchivioDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // indirizziNonDemo starts from the assumption that no archive is active, so none may be left
    // behind.
    void cleanup() { impostaArchivio(nullptr); }

    void caricaLeggiElimina()
    {
        auto archivio = std::make_shared<demo::ArchivioDemo>();
        impostaArchivio(archivio);
        const FileArchiviato primo = attendi(archivio->carica(
            {u"durc.pdf"_s, u"application/pdf"_s, QByteArray("%PDF-1.4 scansione")},
            u"documenti"_s));
        const FileArchiviato secondo = attendi(archivio->carica(
            {u"getto.jpg"_s, u"image/jpeg"_s, QByteArray(2048, 'x')}, u"cantieri"_s));
        QCOMPARE(primo.id, u"file-demo-1"_s);
        QCOMPARE(primo.nome, u"durc.pdf"_s);
        // The size is counted in bytes: "%PDF-1.4" is 8, the space 1 and "scansione" 9, so 18.
        QCOMPARE(primo.dimensione, 18);
        QCOMPARE(secondo.id, u"file-demo-2"_s);
        QCOMPARE(secondo.dimensione, 2048);

        // Kept in a variable because it is tried again after the file has been deleted.
        const QUrl indirizzo = attendi(archivio->url(u"file-demo-1"_s));
        QCOMPARE(indirizzo.scheme(), u"demo"_s);
        QVERIFY(demo::indirizzoDemo(indirizzo));
        const auto letto = demo::leggiFileDemo(indirizzo);
        QVERIFY(letto);
        QCOMPARE(letto->nome, u"durc.pdf"_s);
        QCOMPARE(letto->tipo, u"application/pdf"_s);
        QCOMPARE(letto->contenuto, QByteArray("%PDF-1.4 scansione"));
        QCOMPARE(demo::leggiFileDemo(attendi(archivio->url(u"file-demo-2"_s)))->contenuto.size(),
                 2048);
        // Image loading reaches the same bytes through the archive slot alone.
        const auto inMemoria = archivioAttivo()->leggiInMemoria(indirizzo);
        QVERIFY(inMemoria);
        QCOMPARE(inMemoria->nome, u"durc.pdf"_s);
        QCOMPARE(inMemoria->contenuto, QByteArray("%PDF-1.4 scansione"));

        attendi(archivio->elimina(u"file-demo-1"_s));
        QCOMPARE(erroreDi(archivio->url(u"file-demo-1"_s)),
                 u"File \"file-demo-1\" non presente nell'archivio demo."_s);
        // The address handed out before no longer resolves; the other file is untouched.
        QVERIFY(!demo::leggiFileDemo(indirizzo));
        QVERIFY(!archivioAttivo()->leggiInMemoria(indirizzo));
        QVERIFY(demo::leggiFileDemo(attendi(archivio->url(u"file-demo-2"_s))));
        // Ids are never given again within the archive's life.
        QCOMPARE(attendi(archivio->carica({u"c.png"_s, u"image/png"_s, QByteArray("p")})).id,
                 u"file-demo-3"_s);
    }

    void idAssente_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("mai caricato") << u"file-demo-7"_s;
        QTest::newRow("id del servizio reale") << u"3f1c2e9a-0b7d-4c55-9e61-7a2d4b8c1e00"_s;
        // An empty id is treated like any other unknown one: the message simply shows empty
        // quotes.
        QTest::newRow("vuoto") << QString();
    }
    void idAssente()
    {
        QFETCH(QString, id);
        // Never made active: addresses and deletion work on the archive object itself, without the
        // slot.
        demo::ArchivioDemo archivio;
        QCOMPARE(erroreDi(archivio.url(id)),
                 u"File \"%1\" non presente nell'archivio demo."_s.arg(id));
        // Deleting what is not there completes without a word.
        attendi(archivio.elimina(id));
    }

    // Only the active demo archive resolves demo addresses, and only its own scheme.
    void indirizziNonDemo()
    {
        auto archivio = std::make_shared<demo::ArchivioDemo>();
        attendi(archivio->carica({u"a.jpg"_s, u"image/jpeg"_s, QByteArray("a")}));
        const QUrl indirizzo = attendi(archivio->url(u"file-demo-1"_s));
        // The file exists and the address is right, but the archive is not active yet; the same
        // address resolves two lines below, once it is.
        QVERIFY(!demo::leggiFileDemo(indirizzo));
        impostaArchivio(archivio);
        QVERIFY(demo::leggiFileDemo(indirizzo));
        // Ends with the id of a file the archive does hold, so only the scheme can make it fail.
        const QUrl altro(u"https://esempio.storage.eu-central-1.nhost.run/v1/files/file-demo-1"_s);
        QVERIFY(!demo::indirizzoDemo(altro));
        QVERIFY(!demo::leggiFileDemo(altro));
    }
};

ORVEK_TEST(TestArchivioDemo)

#include "tst_archivio_demo.moc"
