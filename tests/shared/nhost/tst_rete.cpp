#include "banco_nhost.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;

namespace {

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
    messaggi << esegui(client.esci())->messaggio();
    return messaggi;
}

} // namespace

class TestRete : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { azzeraImpostazioni(); }
    void cleanup() { Rete::processo().revocaOrigineDiProva(); }

    void soloHttpsVersoNhost_data()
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
        QTest::newRow("host in maiuscolo") << "https://ABC.NHOST.RUN/v1" << true;
        QTest::newRow("porta 443 esplicita") << "https://abc.nhost.run:443/v1" << true;
        QTest::newRow("il dominio stesso") << "https://nhost.run/v1" << false;
        QTest::newRow("http in chiaro") << "http://x.nhost.run/v1" << false;
        QTest::newRow("dominio come prefisso") << "https://nhost.run.evil.com/v1" << false;
        QTest::newRow("nome che finisce allo stesso modo") << "https://evilnhost.run/v1" << false;
        QTest::newRow("altro dominio") << "https://example.com" << false;
        QTest::newRow("altra porta") << "https://abc.nhost.run:8443/v1" << false;
        QTest::newRow("websocket") << "wss://abc.nhost.run/v1" << false;
        QTest::newRow("file locale") << "file:///etc/passwd" << false;
        QTest::newRow("loopback senza permesso") << "http://127.0.0.1:8080/v1" << false;
        QTest::newRow("vuoto") << "" << false;
    }
    void soloHttpsVersoNhost()
    {
        QFETCH(QString, indirizzo);
        QFETCH(bool, consentito);
        QCOMPARE(Rete::processo().consentito(QUrl(indirizzo)), consentito);
    }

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
        QTest::newRow("nhost resta consentito")
            << "http://127.0.0.1:4000" << true << "https://abc.nhost.run/v1" << true;
        QTest::newRow("origine non locale")
            << "http://example.com:4000" << false << "http://example.com:4000/v1" << false;
        QTest::newRow("origine https")
            << "https://127.0.0.1:4000" << false << "https://127.0.0.1:4000/v1" << false;
        QTest::newRow("origine senza porta")
            << "http://127.0.0.1" << false << "http://127.0.0.1/v1" << false;
    }
    void origineDiProva()
    {
        QFETCH(QString, origine);
        QFETCH(bool, accettata);
        QFETCH(QString, indirizzo);
        QFETCH(bool, consentito);
        QCOMPARE(Rete::processo().consentiOrigineDiProva(QUrl(origine)), accettata);
        QCOMPARE(Rete::processo().consentito(QUrl(indirizzo)), consentito);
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
        QTest::newRow("credenziali nell'indirizzo non mostrate") << "https://utente:pw@example.com"
                                                                 << "https://example.com";
    }
    void indirizzoNonConsentitoRifiutatoSenzaInviare()
    {
        QFETCH(QString, base);
        QFETCH(QString, origine);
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
        QVERIFY(Rete::processo().consentiOrigineDiProva(altro.base()));
        ClientNhost client(tuttiSotto(server.base()), Rete::processo(),
                           std::make_shared<DepositoSegretiMemoria>());

        const auto messaggi = messaggiDiOgniChiamata(client);

        QCOMPARE(messaggi.first(), messaggioNonConsentito(server.base().toString()));
        QCOMPARE(server.ricevute().size(), 0);
    }

    void rinviiSoloVersoIndirizziConsentiti_data()
    {
        QTest::addColumn<bool>("versoAltroServer");
        QTest::addColumn<bool>("riuscito");

        QTest::newRow("stessa origine") << false << true;
        QTest::newRow("origine non consentita") << true << false;
    }
    void rinviiSoloVersoIndirizziConsentiti()
    {
        QFETCH(bool, versoAltroServer);
        QFETCH(bool, riuscito);
        Banco banco;
        QVERIFY(banco.avviato);
        ServerHttp altro;
        QVERIFY(altro.avvia());
        const QJsonObject dati{{QStringLiteral("data"), QJsonObject{{QStringLiteral("ok"), true}}}};
        altro.preparaJson("POST", "/nuovo", 200, dati);
        banco.server.preparaJson("POST", "/nuovo", 200, dati);
        const auto destinazione =
            (versoAltroServer ? altro.base() : banco.server.base()).resolved(QUrl(u"/nuovo"_qs));
        RispostaPreparata rinvio;
        rinvio.stato = 307;
        rinvio.intestazioni.append(qMakePair(QByteArray("Location"), destinazione.toEncoded()));
        banco.server.prepara("POST", "/hasura/v1/graphql", rinvio);

        const auto esito =
            esegui(banco.client->graphql(QStringLiteral("query { ok }"), std::nullopt));

        QVERIFY(esito->concluso);
        if (riuscito) {
            QCOMPARE(esito->messaggio(), QStringLiteral("(nessun errore)"));
            QCOMPARE(testo(*esito->valore), testo(dati));
            QCOMPARE(banco.ricevute("POST", "/nuovo").size(), 1);
        } else {
            QCOMPARE(esito->messaggio(),
                     QStringLiteral("Il server ha rinviato a un indirizzo non consentito: %1.")
                         .arg(altro.base().toString()));
        }
        QCOMPARE(altro.ricevute().size(), 0);
    }
};

ORVEK_TEST(TestRete)

#include "tst_rete.moc"
