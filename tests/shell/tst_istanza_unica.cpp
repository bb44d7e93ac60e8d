#include "shell/istanza_unica.h"
#include "support/registro_test.h"

#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace orvek::shell;
using namespace Qt::StringLiterals;

namespace {

// A later start runs its blocking hand-over on a thread of its own, as it would in its own
// process, while this thread's event loop lets the first one answer.
std::future<IstanzaUnica::Esito> avviaAltrove(const QString& base)
{
    return std::async(std::launch::async, [base] {
        IstanzaUnica seconda(base);
        return seconda.avvia();
    });
}

bool pronto(const std::future<IstanzaUnica::Esito>& futuro)
{
    return futuro.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The pid of a process that has ended.
qint64 pidFinito()
{
    QProcess processo;
    processo.start(u"true"_s, {});
    if (!processo.waitForStarted(10'000))
        return 0;
    const qint64 pid = processo.processId();
    return processo.waitForFinished(10'000) ? pid : 0;
}

} // namespace

class TestIstanzaUnica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void laSecondaPortaAvantiLaPrima()
    {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString base = cartella.filePath(u"orvek"_s);
        IstanzaUnica prima(base);
        QCOMPARE(prima.avvia(), IstanzaUnica::Esito::Prima);
        QLabel finestra(u"principale"_s);
        connect(&prima, &IstanzaUnica::mostraRichiesta, &finestra,
                [&finestra] { portaInPrimoPiano(&finestra); });
        finestra.showMinimized();
        QTRY_VERIFY(finestra.windowState() & Qt::WindowMinimized);
        QSignalSpy richieste(&prima, &IstanzaUnica::mostraRichiesta);

        auto seconda = avviaAltrove(base);
        QTRY_VERIFY_WITH_TIMEOUT(pronto(seconda), 20'000);
        QCOMPARE(seconda.get(), IstanzaUnica::Esito::Inoltrata);
        QCOMPARE(richieste.size(), 1);
        QVERIFY(finestra.isVisible());
        QVERIFY(!(finestra.windowState() & Qt::WindowMinimized));

        // And again: the first one keeps listening.
        auto terza = avviaAltrove(base);
        QTRY_VERIFY_WITH_TIMEOUT(pronto(terza), 20'000);
        QCOMPARE(terza.get(), IstanzaUnica::Esito::Inoltrata);
        QCOMPARE(richieste.size(), 2);
    }

    void nomiDiversiNonSiVedono()
    {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        IstanzaUnica una(cartella.filePath(u"una"_s));
        IstanzaUnica altra(cartella.filePath(u"altra"_s));
        QCOMPARE(una.avvia(), IstanzaUnica::Esito::Prima);
        QCOMPARE(altra.avvia(), IstanzaUnica::Esito::Prima);
    }

    // What a crash leaves behind: the lock file of a process that is gone and a socket file
    // that nobody listens on. The next start takes both over and answers later starts.
    void restiDiUnArresto()
    {
#if !defined(Q_OS_UNIX)
        QSKIP("prese locali come file solo su Unix");
#else
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString base = cartella.filePath(u"orvek"_s);
        const qint64 pid = pidFinito();
        QVERIFY(pid > 0);
        QFile blocco(base + u".lock"_s);
        QVERIFY(blocco.open(QIODevice::WriteOnly));
        blocco.write(QByteArray::number(pid) + "\norvek\n" + QSysInfo::machineHostName().toUtf8() +
                     "\n");
        blocco.close();
        const QByteArray presa = QFile::encodeName(base + u".sock"_s);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        qstrncpy(indirizzo.sun_path, presa.constData(), sizeof(indirizzo.sun_path));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&indirizzo), sizeof(indirizzo)), 0);
        ::close(fd);
        QVERIFY(QFile::exists(base + u".sock"_s));
        QLocalSocket prova;
        prova.connectToServer(base + u".sock"_s);
        QVERIFY(!prova.waitForConnected(1000));

        IstanzaUnica dopo(base);
        QCOMPARE(dopo.avvia(), IstanzaUnica::Esito::Prima);
        QSignalSpy richieste(&dopo, &IstanzaUnica::mostraRichiesta);
        auto seconda = avviaAltrove(base);
        QTRY_VERIFY_WITH_TIMEOUT(pronto(seconda), 20'000);
        QCOMPARE(seconda.get(), IstanzaUnica::Esito::Inoltrata);
        QCOMPARE(richieste.size(), 1);
#endif
    }

    // The lock is held by a live program that does not listen: the start gives up, it does not
    // run a second program beside it.
    void unaPrimaCheNonRisponde()
    {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString base = cartella.filePath(u"orvek"_s);
        QLockFile viva(base + u".lock"_s);
        QVERIFY(viva.tryLock(0));
        IstanzaUnica seconda(base);
        QCOMPARE(seconda.avvia(), IstanzaUnica::Esito::NonRisponde);
    }

    void unaFinestraRidottaTornaDavanti()
    {
        QLabel finestra(u"principale"_s);
        finestra.showMinimized();
        QTRY_VERIFY(finestra.windowState() & Qt::WindowMinimized);
        portaInPrimoPiano(&finestra);
        QVERIFY(finestra.isVisible());
        QVERIFY(!(finestra.windowState() & Qt::WindowMinimized));
        QTRY_VERIFY(finestra.isActiveWindow());
    }
};

ORVEK_TEST(TestIstanzaUnica)
#include "tst_istanza_unica.moc"
