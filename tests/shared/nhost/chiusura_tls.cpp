// Not a test by itself: a program that quits the way ORVEK does after talking HTTPS to a server,
// for tst_nhost to run and listen to. It makes its own certificate with the openssl command,
// serves one keep-alive connection on 127.0.0.1 and exits; anything it prints on stderr is a
// fault of the quit.
#include "shared/lib/esito.h"
#include "shared/nhost/rete.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <qcoro/qcorotask.h>

using namespace orvek;
using namespace Qt::StringLiterals;

namespace {

// Writes to stdout because the caller takes text on stderr as a fault of the quit. The 3 becomes
// the exit code only where main returns it.
int fallisci(const QString& messaggio)
{
    QTextStream(stdout) << "chiusura_tls: " << messaggio << Qt::endl;
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    // With this argument the same program ends without calling chiudi, so the two ways of quitting
    // can be compared.
    const bool chiudi = !applicazione.arguments().contains(u"--senza-chiusura"_s);

    QTemporaryDir cartella;
    const QString certificato = cartella.filePath(u"c.pem"_s);
    const QString chiave = cartella.filePath(u"k.pem"_s);
    QProcess openssl;
    // The key is left without a passphrase so that QSslKey can read it directly, and the
    // certificate names the IP address because the client checks it against the host in the URL.
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                   u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"1"_s, u"-subj"_s,
                   u"/CN=127.0.0.1"_s, u"-addext"_s, u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s,
                   chiave, u"-out"_s, certificato});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return fallisci(u"openssl non ha creato il certificato"_s);
    QFile fileCertificato(certificato);
    QFile fileChiave(chiave);
    if (!fileCertificato.open(QIODevice::ReadOnly) || !fileChiave.open(QIODevice::ReadOnly))
        return fallisci(u"certificato illeggibile"_s);
    const QSslCertificate cert(&fileCertificato, QSsl::Pem);
    const QSslKey key(&fileChiave, QSsl::Ec, QSsl::Pem);

    // This copy, with the private key, is given to the server alone; the default configuration is
    // not touched here.
    QSslConfiguration lato = QSslConfiguration::defaultConfiguration();
    lato.setLocalCertificate(cert);
    lato.setPrivateKey(key);
    QSslServer server;
    server.setSslConfiguration(lato);
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        auto* connessione = server.nextPendingConnection();
        QObject::connect(connessione, &QIODevice::readyRead, connessione, [connessione] {
            if (!connessione->readAll().contains("\r\n\r\n"))
                return;
            // Kept alive: the client keeps the encrypted connection open until it quits.
            connessione->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               "Content-Length: 2\r\n\r\n{}");
        });
    });
    if (!server.listen(QHostAddress::LocalHost))
        return fallisci(u"nessuna porta"_s);

    // The certificate is signed by itself, so the client accepts it only as an added authority.
    // This has to be in place before the first exchange.
    auto fiducia = QSslConfiguration::defaultConfiguration();
    fiducia.addCaCertificate(cert);
    QSslConfiguration::setDefaultConfiguration(fiducia);
    const QUrl origine(u"https://127.0.0.1:%1"_s.arg(server.serverPort()));
    if (!Rete::processo().consentiOrigineDiProva(origine))
        return fallisci(u"origine non consentita"_s);

    // Stays 1 unless an answer with status 200 arrives, so a failed exchange exits with 1 and a
    // failed setup with 3.
    int esito = 1;
    // The address is copied into the coroutine, while esito refers to the variable in main, which
    // outlives the event loop.
    auto scambio = [](QUrl indirizzo, int& esito) -> QCoro::Task<void> {
        auto risposta = esitoDi(Rete::processo().scambia(QNetworkRequest(indirizzo), "GET", {}));
        const auto ricevuta = co_await risposta;
        if (ricevuta && ricevuta.valore->stato == 200)
            esito = 0;
        else
            fallisci(u"scambio non riuscito: "_s + ricevuta.messaggio());
        // Reached after success and failure alike; otherwise exec would not return.
        QCoreApplication::quit();
    };
    auto compito = scambio(origine.resolved(QUrl(u"/v1/prova"_s)), esito);
    applicazione.exec();
    // Done after the event loop has ended but while the application object still exists.
    if (chiudi)
        Rete::processo().chiudi();
    return esito;
}
