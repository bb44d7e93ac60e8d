/*
 * Checks which addresses the network layer agrees to contact, first by asking the process-wide
 * Rete directly, then by running a ClientNhost against forbidden, allowed and redirecting
 * addresses. The allowed services, the test origin and the application proxy are state shared by
 * the whole process, so a test sets what it needs before asking and cleanup takes it back. Where a
 * test must show that nothing was sent, local servers stand at the possible destinations and their
 * received requests are counted.
 */
#include "banco_nhost.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "support/registro_test.h"

#include <QNetworkProxyFactory>
#include <QProcess>
#include <QTest>

using namespace orvek;
using namespace orvek::test;

namespace {

// The expected text is spelled out here instead of being taken from the client, so a change of
// wording shows up as a failure. The placeholder takes an origin, that is scheme, host and any
// explicit port, without path or credentials.
QString messaggioNonConsentito(const QString& origine)
{
    return QStringLiteral("Indirizzo non consentito: %1. ORVEK comunica solo in HTTPS con i "
                          "server di Nhost.")
        .arg(origine);
}

IndirizziNhost tuttiSotto(const QUrl& base)
{
    QUrl graphql = base;
    graphql.setPath(QStringLiteral("/v1/graphql"));
    QUrl v1 = base;
    v1.setPath(QStringLiteral("/v1"));
    return {v1, v1, graphql};
}

// Every call of the client, each run to its end; the messages of their failures, in order.
QStringList messaggiDiOgniChiamata(ClientNhost& client)
{
    QStringList messaggi;
    messaggi << esegui(client.accedi(QStringLiteral("a@b.it"), QStringLiteral("x")))->messaggio();
    messaggi << esegui(client.graphql(QStringLiteral("query { x }"), std::nullopt))->messaggio();
    messaggi << esegui(client.caricaFile(QStringLiteral("default"),
                                         FileDaCaricare{QStringLiteral("a.txt"),
                                                        QStringLiteral("text/plain"), "a"}))
                    ->messaggio();
    messaggi << esegui(client.indirizzoFirmato(QStringLiteral("f-1")))->messaggio();
    messaggi << esegui(client.eliminaFile(QStringLiteral("f-1")))->messaggio();
    // Sign-out stays last because callers compare by position: they expect five refusals and then,
    // in the sixth place, the text of an outcome without error.
    messaggi << esegui(client.esci())->messaggio();
    return messaggi;
}

// The services of the project the tests configure, as start-up installs them.
const QList<QUrl> SERVIZI_DEL_PROGETTO{
    QUrl(u"https://abcdefgh.auth.eu-central-1.nhost.run/v1"_qs),
    QUrl(u"https://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql"_qs),
    QUrl(u"https://abcdefgh.storage.eu-central-1.nhost.run/v1"_qs)};

// Connections to the hosts under nhost.run go through a local proxy; nothing else does.
class ProxyPerNhost : public QNetworkProxyFactory {
public:
    // QUrl::port() gives an int, and -1 when the address names no port, while the proxy wants 16
    // bits. The port must therefore come from a server that is already listening.
    explicit ProxyPerNhost(int porta) : m_porta(quint16(porta)) {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& richiesta) override
    {
        if (richiesta.peerHostName().endsWith(u".nhost.run"))
            return {QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_qs, m_porta)};
        // Qt expects at least one entry from a proxy factory, so a direct connection is stated as
        // NoProxy instead of an empty list.
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }

private:
    quint16 m_porta;
};

} // namespace

// Qt Test runs init and cleanup around each row of a data-driven test, not just around the whole
// test, so no row inherits the permissions granted in the row before.
class TestRete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { azzeraImpostazioni(); }
    void cleanup()
    {
        // Runs after a failed test too, so an early return from QVERIFY leaves nothing installed.
        // Qt owns the application proxy factory and deletes the previous one when it is replaced,
        // which is why ProxyPerNhost has no delete of its own.
        QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
        Rete::processo().revocaOrigineDiProva();
        // The test origin and the project's services are separate permissions, so each has to be
        // withdrawn. An empty list leaves no service allowed.
        Rete::processo().consentiServizi({});
    }

    // The rows are judged against the three hosts in SERVIZI_DEL_PROGETTO. Path, query, letter
    // case and an explicit default port make no difference; another scheme, host or port is enough
    // for a refusal.
    void soloIServiziDelProgetto_data()
    {
        QTest::addColumn<QString>("indirizzo");
        QTest::addColumn<bool>("consentito");

        QTest::newRow("graphql del progetto")
            << "https://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql" << true;
        QTest::newRow("autenticazione del progetto")
            << "https://abcdefgh.auth.eu-central-1.nhost.run/v1/token" << true;
        QTest::newRow("indirizzo firmato con query")
            << "https://abcdefgh.storage.eu-central-1.nhost.run/v1/files/f/presignedurl/"
               "contents?X-Amz-Signature=abc"
            << true;
        // QUrl lowers the case of the host while parsing, so this address ends up with the same
        // host as the configured service.
        QTest::newRow("host in maiuscolo")
            << "https://ABCDEFGH.HASURA.EU-CENTRAL-1.NHOST.RUN/v1/graphql" << true;
        // QUrl keeps a port that is written out, so port() is 443 here and -1 for the configured
        // service. Both mean the same endpoint over HTTPS and must compare equal.
        QTest::newRow("porta 443 esplicita")
            << "https://abcdefgh.auth.eu-central-1.nhost.run:443/v1" << true;
        QTest::newRow("altro progetto")
            << "https://altro.hasura.eu-central-1.nhost.run/v1" << false;
        QTest::newRow("indirizzo firmato di un altro progetto")
            << "https://altro.storage.eu-central-1.nhost.run/v1/files/f/presignedurl/contents"
            << false;
        QTest::newRow("altra regione")
            << "https://abcdefgh.hasura.eu-west-2.nhost.run/v1/graphql" << false;
        QTest::newRow("altro servizio")
            << "https://abcdefgh.functions.eu-central-1.nhost.run/v1" << false;
        QTest::newRow("sottodominio dell'host")
            << "https://x.abcdefgh.hasura.eu-central-1.nhost.run/v1" << false;
        // DNS treats the trailing dot as the same name, but the host is a different string, and
        // the answer expected here is a refusal.
        QTest::newRow("host con il punto finale")
            << "https://abcdefgh.hasura.eu-central-1.nhost.run./v1/graphql" << false;
        QTest::newRow("il dominio stesso") << "https://nhost.run/v1" << false;
        QTest::newRow("http in chiaro")
            << "http://abcdefgh.hasura.eu-central-1.nhost.run/v1" << false;
        // Catches a check that merely looks at how the host begins: the whole allowed name is
        // there, but the domain that decides where the request goes is the one at the end.
        QTest::newRow("host come prefisso")
            << "https://abcdefgh.hasura.eu-central-1.nhost.run.evil.com/v1" << false;
        QTest::newRow("altro dominio") << "https://example.com" << false;
        QTest::newRow("altra porta")
            << "https://abcdefgh.hasura.eu-central-1.nhost.run:8443/v1" << false;
        QTest::newRow("websocket") << "wss://abcdefgh.hasura.eu-central-1.nhost.run/v1" << false;
        QTest::newRow("file locale") << "file:///etc/passwd" << false;
        QTest::newRow("loopback senza permesso") << "http://127.0.0.1:8080/v1" << false;
        // An empty text gives a QUrl without scheme or host, which must be answered with a plain
        // no.
        QTest::newRow("vuoto") << "" << false;
    }
    void soloIServiziDelProgetto()
    {
        QFETCH(QString, indirizzo);
        QFETCH(bool, consentito);
        Rete::processo().consentiServizi(SERVIZI_DEL_PROGETTO);
        QCOMPARE(Rete::processo().consentito(QUrl(indirizzo)), consentito);
    }

    // Before start-up names the project nothing goes out, and only HTTPS services count.
    void serviziDaConsentire_data()
    {
        QTest::addColumn<QList<QUrl>>("servizi");
        QTest::addColumn<bool>("consentito");

        const QUrl graphql(u"https://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql"_qs);
        QTest::newRow("nessuno") << QList<QUrl>() << false;
        QTest::newRow("il servizio") << QList<QUrl>{graphql} << true;
        QTest::newRow("in chiaro")
            << QList<QUrl>{QUrl(u"http://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql"_qs)}
            << false;
        QTest::newRow("su un'altra porta")
            << QList<QUrl>{QUrl(u"https://abcdefgh.hasura.eu-central-1.nhost.run:8443/v1"_qs)}
            << false;
    }
    void serviziDaConsentire()
    {
        QFETCH(QList<QUrl>, servizi);
        QFETCH(bool, consentito);
        // The project is installed first so that the second call has something to replace. If the
        // lists added up, the row with no services would still find the GraphQL address allowed
        // and fail.
        Rete::processo().consentiServizi(SERVIZI_DEL_PROGETTO);
        Rete::processo().consentiServizi(servizi);
        QCOMPARE(Rete::processo().consentito(
                     QUrl(u"https://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql"_qs)),
                 consentito);
    }

    // Each row offers a test origin, states whether it is taken, then asks about one address. An
    // origin is scheme, host and port together, so changing one of the three is enough to be
    // outside it.
    void origineDiProva_data()
    {
        QTest::addColumn<QString>("origine");
        QTest::addColumn<bool>("accettata");
        QTest::addColumn<QString>("indirizzo");
        QTest::addColumn<bool>("consentito");

        QTest::newRow("stessa origine")
            << "http://127.0.0.1:4000" << true << "http://127.0.0.1:4000/auth/v1/token" << true;
        QTest::newRow("altra porta")
            << "http://127.0.0.1:4000" << true << "http://127.0.0.1:4001/v1" << false;
        QTest::newRow("https sulla stessa porta")
            << "http://127.0.0.1:4000" << true << "https://127.0.0.1:4000/v1" << false;
        QTest::newRow("localhost per nome")
            << "http://127.0.0.1:4000" << true << "http://localhost:4000/v1" << false;
        // The test origin is added to the project's services and does not take their place.
        QTest::newRow("il progetto resta consentito")
            << "http://127.0.0.1:4000" << true
            << "https://abcdefgh.hasura.eu-central-1.nhost.run/v1/graphql" << true;
        QTest::newRow("origine non locale")
            << "http://example.com:4000" << false << "http://example.com:4000/v1" << false;
        QTest::newRow("origine https")
            << "https://127.0.0.1:4000" << true << "https://127.0.0.1:4000/v1" << true;
        QTest::newRow("http sull'origine https")
            << "https://127.0.0.1:4000" << true << "http://127.0.0.1:4000/v1" << false;
        // The port has to be explicit. Without it the origin is turned down, and the address under
        // it stays forbidden as well.
        QTest::newRow("origine senza porta")
            << "http://127.0.0.1" << false << "http://127.0.0.1/v1" << false;
    }
    void origineDiProva()
    {
        QFETCH(QString, origine);
        QFETCH(bool, accettata);
        QFETCH(QString, indirizzo);
        QFETCH(bool, consentito);
        Rete::processo().consentiServizi(SERVIZI_DEL_PROGETTO);
        QCOMPARE(Rete::processo().consentiOrigineDiProva(QUrl(origine)), accettata);
        QCOMPARE(Rete::processo().consentito(QUrl(indirizzo)), consentito);
    }

    // After an exchange over HTTPS the program quits without a word on stderr: the encrypted
    // connection the manager keeps alive is closed while the application is still whole.
    void chiusuraDopoHttpsSenzaAvvisi()
    {
        // A separate program is needed because the behaviour in question happens while a process
        // shuts down, which a test cannot observe from inside itself. The macro holds the path of
        // that program.
        QProcess programma;
        programma.start(QStringLiteral(ORVEK_CHIUSURA_TLS), QStringList());
        // False both when the program cannot start and when it is still running after 120000 ms,
        // that is two minutes.
        QVERIFY(programma.waitForFinished(120000));
        const QString uscita = QString::fromLocal8Bit(programma.readAllStandardOutput());
        const QString errori = QString::fromLocal8Bit(programma.readAllStandardError());
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
        QVERIFY2(programma.exitCode() == 0, qPrintable(uscita + errori));
        // A warning printed by a program that still exits with 0 is a failure here, so the whole
        // of stderr must be empty.
        QCOMPARE(errori, QString());
    }

    void indirizzoNonConsentitoRifiutatoSenzaInviare_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("origine");

        QTest::newRow("altro dominio") << "https://example.com"
                                       << "https://example.com";
        QTest::newRow("http in chiaro") << "http://x.nhost.run"
                                        << "http://x.nhost.run";
        QTest::newRow("dominio come prefisso") << "https://nhost.run.evil.com"
                                               << "https://nhost.run.evil.com";
        QTest::newRow("altro progetto") << "https://altro.hasura.eu-central-1.nhost.run"
                                        << "https://altro.hasura.eu-central-1.nhost.run";
        QTest::newRow("credenziali nell'indirizzo non mostrate") << "https://utente:pw@example.com"
                                                                 << "https://example.com";
    }
    void indirizzoNonConsentitoRifiutatoSenzaInviare()
    {
        QFETCH(QString, base);
        QFETCH(QString, origine);
        Rete::processo().consentiServizi(SERVIZI_DEL_PROGETTO);
        const auto segreti = std::make_shared<DepositoSegretiMemoria>();
        ClientNhost client(tuttiSotto(QUrl(base)), Rete::processo(), segreti);

        const auto messaggi = messaggiDiOgniChiamata(client);

        // Sign-out swallows its failure by design; every other call reports the refusal.
        const auto atteso = messaggioNonConsentito(origine);
        QCOMPARE(messaggi, (QStringList{atteso, atteso, atteso, atteso, atteso,
                                        QStringLiteral("(nessun errore)")}));
    }

    // The same refusal on a server we can watch: nothing reaches it.
    void serverNonConsentitoNonRiceveNulla()
    {
        ServerHttp server;
        QVERIFY(server.avvia());
        ServerHttp altro;
        QVERIFY(altro.avvia());
        // The other local server is the one allowed, so the refusal below also shows that a test
        // origin opens one port and not the whole loopback.
        QVERIFY(Rete::processo().consentiOrigineDiProva(altro.base()));
        ClientNhost client(tuttiSotto(server.base()), Rete::processo(),
                           std::make_shared<DepositoSegretiMemoria>());

        const auto messaggi = messaggiDiOgniChiamata(client);

        QCOMPARE(messaggi.first(), messaggioNonConsentito(server.base().toString()));
        // Counted after all six calls, sign-out included, since that one reports no error even
        // when its request was refused.
        QCOMPARE(server.ricevute().size(), 0);
    }

    // A redirect goes on only towards the project's own hosts, and a request that carries the
    // access token only within the origin it was sent to. The hosts under nhost.run are routed
    // to a local server, which shows whether anything was about to leave for them.
    void rinviiSoloVersoIndirizziConsentiti_data()
    {
        // Two destinations are keywords, not addresses, because the ports of the local servers are
        // known only once they are listening; the test replaces them with real addresses.
        QTest::addColumn<QString>("destinazione");
        QTest::addColumn<bool>("conToken");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("seguito");

        const auto lettura = u"query { ok }"_qs;
        const auto altroProgetto = u"https://altro.hasura.eu-central-1.nhost.run/v1/graphql"_qs;
        const auto archivio = u"https://abcdefgh.storage.eu-central-1.nhost.run/v1/files"_qs;
        QTest::newRow("stessa origine, con il token")
            << u"stessa origine"_qs << true << lettura << true;
        // The server answered, so the write goes on to the new address, once.
        QTest::newRow("stessa origine, una scrittura")
            << u"stessa origine"_qs << true << u"mutation Segna { ok }"_qs << true;
        QTest::newRow("altro server locale")
            << u"altro server locale"_qs << true << lettura << false;
        QTest::newRow("altro progetto sotto nhost.run")
            << altroProgetto << true << lettura << false;
        QTest::newRow("altro progetto, senza token") << altroProgetto << false << lettura << false;
        // This row and the next differ only in the token. The address belongs to the project, so
        // it is allowed in itself, but it is another origin than the one the token was sent to.
        QTest::newRow("altro servizio del progetto, con il token")
            << archivio << true << lettura << false;
        QTest::newRow("altro servizio del progetto, senza token")
            << archivio << false << lettura << true;
    }
    void rinviiSoloVersoIndirizziConsentiti()
    {
        QFETCH(QString, destinazione);
        QFETCH(bool, conToken);
        QFETCH(QString, documento);
        QFETCH(bool, seguito);
        Banco banco;
        QVERIFY(banco.avviato);
        Rete::processo().consentiServizi(SERVIZI_DEL_PROGETTO);
        ServerHttp altro;
        QVERIFY(altro.avvia());
        ServerHttp nhost;
        QVERIFY(nhost.avvia());
        // Set after nhost is listening, since the factory needs its port. Qt takes ownership of
        // the factory.
        QNetworkProxyFactory::setApplicationProxyFactory(new ProxyPerNhost(nhost.base().port()));
        const auto accesso = tokenDiProva(u"a1"_qs);
        if (conToken) {
            banco.preparaAccesso(accesso, u"r1"_qs);
            QVERIFY(banco.accedi());
        }
        const QJsonObject dati{{u"data"_qs, QJsonObject{{u"ok"_qs, true}}}};
        // The other server has an answer ready as well, so if a redirect were followed there it
        // would succeed and be counted, instead of passing for a refusal.
        altro.preparaJson("POST", "/nuovo", 200, dati);
        banco.server.preparaJson("POST", "/nuovo", 200, dati);
        QUrl verso(destinazione);
        if (destinazione == u"stessa origine")
            verso = banco.server.base().resolved(QUrl(u"/nuovo"_qs));
        if (destinazione == u"altro server locale")
            verso = altro.base().resolved(QUrl(u"/nuovo"_qs));
        RispostaPreparata rinvio;
        // Status 307 keeps method and body, so a followed redirect must arrive as a POST with the
        // same document, which is compared below.
        rinvio.stato = 307;
        rinvio.intestazioni.append(qMakePair(QByteArray("Location"), verso.toEncoded()));
        banco.server.prepara("POST", "/hasura/v1/graphql", rinvio);

        const auto esito = esegui(banco.client->graphql(documento, std::nullopt));

        QVERIFY(esito->concluso);
        const auto daBanco = banco.ricevute("POST", "/hasura/v1/graphql");
        QCOMPARE(daBanco.size(), 1);
        QCOMPARE(daBanco.first().intestazione("authorization"),
                 conToken ? bearer(accesso) : QByteArray());
        if (destinazione == u"stessa origine") {
            QCOMPARE(esito->messaggio(), QStringLiteral("(nessun errore)"));
            QCOMPARE(testo(*esito->valore), testo(dati));
            const auto seguite = banco.ricevute("POST", "/nuovo");
            QCOMPARE(seguite.size(), 1);
            // Both rows with this destination sign in first, so the token is expected without
            // looking at conToken.
            QCOMPARE(seguite.first().intestazione("authorization"), bearer(accesso));
            QCOMPARE(seguite.first().corpo, daBanco.first().corpo);
        } else if (seguito) {
            // On its way to the host: the connection through the local stand-in was asked for.
            QVERIFY(!nhost.ricevute().isEmpty());
            // HTTPS through an HTTP proxy starts with a CONNECT in clear text that names host and
            // port. The local server can read it without taking part in the encryption, and that
            // is enough to show where the request was going; the outcome of the call is not
            // checked here.
            QCOMPARE(nhost.ricevute().first().metodo, QByteArray("CONNECT"));
            QCOMPARE(nhost.ricevute().first().destinazione, verso.host().toUtf8() + ":443");
        } else {
            QCOMPARE(esito->messaggio(),
                     QStringLiteral("Il server ha rinviato a un indirizzo non consentito: %1.")
                         .arg(verso.adjusted(QUrl::RemovePath).toString()));
        }
        // The one case left out is a redirect followed to a project host, where a CONNECT is
        // expected.
        if (!seguito || destinazione == u"stessa origine")
            QCOMPARE(nhost.ricevute().size(), 0);
        QCOMPARE(altro.ricevute().size(), 0);
    }
};

ORVEK_TEST(TestRete)

#include "tst_rete.moc"
