/*
 * Drives the Nhost client against a local server with prepared answers, a secret store held by the
 * bench and a clock the tests can move. A test queues its answers first, usually signs in, then
 * makes a call and checks three things: what the caller gets, which requests the server received,
 * and what is left in the session, the secret store and the settings. Sign-in, renewal, sign-out,
 * GraphQL exchanges, writes over a dropped connection and restoring after a restart are covered.
 * Answers must be queued before the call that uses them, and observers registered before the
 * change they are to hear.
 */
#include "banco_nhost.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/fonte_sessione_nhost.h"
#include "shared/nhost/trasporto_nhost.h"
#include "support/registro_test.h"

#include <QFile>
#include <QTest>

using namespace orvek;
using namespace orvek::test;

namespace {

// Has to match exactly what messaggio() gives for a call that ended without an error, because the
// success checks compare with this text.
const auto NESSUN_ERRORE = QStringLiteral("(nessun errore)");
const auto SESSIONE_SCADUTA = QStringLiteral("La sessione è scaduta. Accedi di nuovo.");
// The paths are used twice: to queue an answer and to pick out the requests received. A wrong path
// would therefore also make a count of zero pass.
const QByteArray GRAPHQL = "/hasura/v1/graphql";
const QByteArray TOKEN = "/auth/v1/token";

// Every session the observers were told, none included, and whether the call that caused it had
// already completed at that moment.
struct Registro {
    QList<std::optional<Sessione>> sessioni;
    // Parallel to sessioni: registra() appends to both at each notification, so equal indexes
    // belong together. Tests that observe with their own lambda leave this list empty.
    QList<bool> chiamataConclusa;
};

// The smallest successful GraphQL answer. Tests compare the returned value with the whole object,
// "data" included, since the client hands back the body and does not unwrap it.
QJsonObject datiOk()
{
    return QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("ok"), true}}}};
}

// A GraphQL refusal travels in the body, with its code under errors[0].extensions.code. The HTTP
// status is chosen separately by the test, so the same error can be sent with 200 or 400.
QJsonObject erroreGraphql(const QString& codice)
{
    return QJsonObject{
        {QStringLiteral("errors"),
         QJsonArray{QJsonObject{{QStringLiteral("message"), QStringLiteral("messaggio del server")},
                                {QStringLiteral("extensions"),
                                 QJsonObject{{QStringLiteral("path"), QStringLiteral("$")},
                                             {QStringLiteral("code"), codice}}}}}}};
}

// The settings as anyone could read them: the file itself, and every value however it is
// encoded there.
QByteArray contenutoImpostazioni()
{
    // Organisation and application name must be the ones the client stores under, and the same as
    // in chiaviImpostazioni(); with another pair the checks would look at unrelated settings.
    QSettings impostazioni(QStringLiteral("orvek"), QStringLiteral("it.orvek.desktop"));
    // Brings the file and this object up to date with each other before the raw bytes are read.
    impostazioni.sync();
    QByteArray contenuto;
    QFile file(impostazioni.fileName());
    // Where the settings are not kept in a plain file the open fails, and the dump then rests on
    // the values gathered below.
    if (file.open(QIODevice::ReadOnly))
        contenuto = file.readAll();
    // The file may hold a value escaped or wrapped, so a search of its bytes alone could miss a
    // token. Each value is added as plain bytes and as JSON; the JSON form also shows what is
    // nested in a map or list, for which toByteArray() gives nothing.
    for (const auto& chiave : impostazioni.allKeys()) {
        const auto valore = impostazioni.value(chiave);
        contenuto += '\n' + chiave.toUtf8() + '=' + valore.toByteArray() + ' ' +
                     QJsonDocument(QJsonArray{QJsonValue::fromVariant(valore)})
                         .toJson(QJsonDocument::Compact);
    }
    return contenuto;
}

// Tests compare the result with an empty list, so a single key left in this scope, whoever wrote
// it, makes them fail.
QStringList chiaviImpostazioni()
{
    return QSettings(QStringLiteral("orvek"), QStringLiteral("it.orvek.desktop")).allKeys();
}

// Gives the values without their keys, sorted so that the comparison does not depend on the order
// in which the store lists them.
QStringList segretiConservati(const DepositoSegretiMemoria& segreti)
{
    auto valori = segreti.contenuto().values();
    valori.sort();
    return valori;
}

// The placeholder keeps a missing session apart from a session without a refresh token, which
// gives an empty string, and avoids reading an empty optional.
QString refreshDi(const std::optional<Sessione>& sessione)
{
    return sessione ? sessione->value(u"refreshToken").toString() : QStringLiteral("(nessuna)");
}

// Runs one call of the client to its end: the message of its failure.
QString messaggioDellaChiamata(ClientNhost& client, const QString& chiamata)
{
    // Goes through the same graphql() call as the read at the end of this function, yet the test
    // expects a different number of sends. The client has to tell the two apart from the document
    // and variables it is handed.
    if (chiamata == u"mutazione")
        return esegui(
                   client.graphql(
                       QStringLiteral("mutation CreaPreventivo($preventivo: "
                                      "vomar_preventivi_insert_input!) {\n"
                                      "  preventivo: insert_vomar_preventivi_one(object: "
                                      "$preventivo) { id }\n}"),
                       QJsonObject{{u"preventivo"_qs, QJsonObject{{u"oggetto"_qs, u"Tetto"_qs}}}}))
            ->messaggio();
    if (chiamata == u"caricamento")
        return esegui(client.caricaFile(u"documenti"_qs,
                                        FileDaCaricare{u"durc.pdf"_qs, u"application/pdf"_qs,
                                                       QByteArray("%PDF-1.4 durc")}))
            ->messaggio();
    if (chiamata == u"eliminazione")
        return esegui(client.eliminaFile(u"f-1"_qs))->messaggio();
    // The fallback for a name not matched above. "lettura" arrives here, and so would a misspelt
    // name, which would then be tested as a read.
    return esegui(client.graphql(QStringLiteral("query ElencoPreventivi { preventivi { id } }"),
                                 std::nullopt))
        ->messaggio();
}

} // namespace

// Qt Test pairs each test with the function of the same name ending in _data, which supplies its
// rows, and runs the test once per row with init() and cleanup() around it. A row thus starts on a
// new bench. The _data functions run outside that pair, so they must not touch m_banco.
class TestClientNhost : public QObject {
    Q_OBJECT

    std::unique_ptr<Banco> m_banco;

    // Usable between init() and cleanup() only; m_banco is dereferenced without a check.
    ClientNhost& client() { return *m_banco->client; }

    // Records what the observers hear about `esito`, which the caller fills in when it starts.
    template <typename T>
    std::function<void()> registra(Registro& registro,
                                   const std::shared_ptr<std::shared_ptr<EsitoAvviato<T>>>& esito)
    {
        // The observer must exist before the call starts, but the call's result exists only
        // afterwards. The outer pointer, captured by value, bridges this: the lambda looks through
        // it at the moment of the notification. While the inner pointer is still null the call
        // counts as not completed. The register is captured by reference and must outlive the
        // observation.
        return client().osserva([&registro, esito](const std::optional<Sessione>& sessione) {
            registro.sessioni.append(sessione);
            registro.chiamataConclusa.append(*esito && (*esito)->concluso);
        });
    }

private Q_SLOTS:
    void init()
    {
        m_banco = std::make_unique<Banco>();
        // A failure here makes Qt Test skip the test body, so the tests can use the bench without
        // checking it again.
        QVERIFY(m_banco->avviato);
    }
    // Runs also after a check has ended the test early, so a failed row does not leave its bench
    // to the next one.
    void cleanup() { m_banco.reset(); }

    void accessoRiuscito()
    {
        // The label makes the token recognisable: different labels have to give different tokens,
        // or the comparisons of authorization headers would prove nothing.
        const auto accesso = tokenDiProva(QStringLiteral("accesso-1"));
        m_banco->preparaAccesso(accesso, QStringLiteral("rt-segreto-7f3a9c"));
        Registro registro;
        auto esito = std::make_shared<std::shared_ptr<EsitoAvviato<void>>>();
        // Registered before the sign-in starts; later, the notification could already have passed.
        const auto smetti = registra(registro, esito);

        *esito = avvia(
            client().accedi(QStringLiteral("mario@impresa.it"), QStringLiteral("Password!1")));
        // avvia() returns while the call is under way. The macro keeps the event loop running
        // until the call completes or the time allowed runs out.
        QTRY_VERIFY((*esito)->concluso);

        QCOMPARE((*esito)->messaggio(), NESSUN_ERRORE);
        const auto inviate = m_banco->ricevute("POST", "/auth/v1/signin/email-password");
        QCOMPARE(inviate.size(), 1);
        // QJsonObject keeps its keys sorted, so the expected text must list them alphabetically
        // whatever order the client wrote them in: "email" before "password".
        QCOMPARE(testo(inviate.first().corpoJson()),
                 QByteArray(R"({"email":"mario@impresa.it","password":"Password!1"})"));
        QCOMPARE(inviate.first().intestazione("content-type"), QByteArray("application/json"));

        // Told once, before the call completed.
        QCOMPARE(registro.sessioni.size(), 1);
        QCOMPARE(registro.chiamataConclusa, QList<bool>{false});
        const auto sessione = client().sessione();
        QVERIFY(sessione);
        QCOMPARE(registro.sessioni.first(), sessione);
        QCOMPARE(sessione->value(u"refreshToken").toString(), QStringLiteral("rt-segreto-7f3a9c"));
        QCOMPARE(sessione->value(u"accessToken").toString(), accesso);
        QCOMPARE(sessione->value(u"user").toObject().value(u"id").toString(), u"u-1"_qs);
        // The claims must be readable without decoding the token again, and with their JSON types:
        // the allowed roles as an array, the default role and the user id as strings.
        const auto claimsLetti =
            sessione->value(u"decodedToken").toObject().value(CHIAVE_CLAIMS).toObject();
        QCOMPARE(claimsLetti.value(u"x-hasura-default-role").toString(), u"titolare"_qs);
        QCOMPARE(claimsLetti.value(u"x-hasura-allowed-roles").toArray(),
                 (QJsonArray{u"user"_qs, u"titolare"_qs}));
        QCOMPARE(claimsLetti.value(u"x-hasura-user-id").toString(), u"u-1"_qs);

        // The refresh token sits in the keychain; the settings hold the user, never a token.
        QCOMPARE(segretiConservati(*m_banco->segreti), QStringList{u"rt-segreto-7f3a9c"_qs});
        const auto impostazioni = contenutoImpostazioni();
        // Finding the user's name also shows that the dump reads the right settings. Without it
        // the two checks below would pass on an empty dump.
        QVERIFY(impostazioni.contains("Mario Rossi"));
        QVERIFY(!impostazioni.contains("rt-segreto-7f3a9c"));
        QVERIFY(!impostazioni.contains(accesso.toLatin1()));
        smetti();
    }

    void accessoRifiutato_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QByteArray>("corpo");
        // The values of a row must follow the columns in order and type. Qt Test turns a plain
        // string literal into the QString this column needs.
        QTest::addColumn<QString>("messaggio");

        // This row and the next two share status 401 and differ in the "error" code, so the code
        // must choose the message. The English text from the server must not reach the user.
        QTest::newRow("credenziali errate")
            << 401
            << QByteArray(R"({"status":401,"message":"Incorrect email or password",)"
                          R"("error":"invalid-email-password"})")
            << "E-mail o password non corretti.";
        QTest::newRow("utente non verificato")
            << 401
            << QByteArray(R"({"status":401,"message":"Email is not verified",)"
                          R"("error":"unverified-user"})")
            << "L'indirizzo e-mail non è ancora stato verificato. Apri il messaggio di conferma "
               "ricevuto e riprova.";
        QTest::newRow("utente disattivato")
            << 401
            << QByteArray(R"({"status":401,"message":"User is disabled","error":"disabled-user"})")
            << "Questo utente è disattivato. Rivolgiti al titolare.";
        // With an empty body there is no code to read, so the status alone must lead to the
        // message. The 502 row below does the same with a body that is not JSON.
        QTest::newRow("troppi tentativi")
            << 429 << QByteArray()
            << "Troppi tentativi di accesso. Attendi qualche minuto e riprova.";
        QTest::newRow("richiesta malformata") << 400 << QByteArray(R"({"error":"invalid-request"})")
                                              << "Controlla l'indirizzo e-mail e la password.";
        QTest::newRow("servizio guasto") << 502 << QByteArray("<html>Bad gateway</html>")
                                         << "Il servizio di accesso non è disponibile. Riprova più "
                                            "tardi.";
        // A code the client has no text for must end in the generic message, not in the code
        // itself.
        QTest::newRow("rifiuto sconosciuto")
            << 403 << QByteArray(R"({"error":"forbidden-anonymous"})") << "Accesso non riuscito.";
        // Status 200 does not mean signed in: the session is null and a ticket asks for a second
        // step. The next row has neither session nor ticket and must count as unreadable instead.
        QTest::newRow("verifica in due passaggi")
            << 200 << QByteArray(R"({"session":null,"mfa":{"ticket":"mfaTotp:abc"}})")
            << "Questo utente richiede la verifica in due passaggi, che ORVEK non gestisce. "
               "Rivolgiti al titolare.";
        QTest::newRow("nessuna sessione") << 200 << QByteArray(R"({"session":null,"mfa":null})")
                                          << "Risposta del server non leggibile.";
        // A session object with a user but no tokens cannot be used and must not be stored half
        // filled.
        QTest::newRow("sessione senza token")
            << 200 << QByteArray(R"({"session":{"user":{"id":"u-1"}}})")
            << "Risposta del server non leggibile.";
        QTest::newRow("corpo non JSON") << 200 << QByteArray("ok")
                                        << "Risposta del server non "
                                           "leggibile.";
    }
    void accessoRifiutato()
    {
        QFETCH(int, stato);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, messaggio);
        RispostaPreparata risposta;
        risposta.stato = stato;
        risposta.corpo = corpo;
        m_banco->server.prepara("POST", "/auth/v1/signin/email-password", risposta);
        Registro registro;
        auto esito = std::make_shared<std::shared_ptr<EsitoAvviato<void>>>();
        // esegui() returns only when the call is over, so the inner pointer is null throughout and
        // a recorded flag would be false. Here just the number of notifications matters.
        const auto smetti = registra(registro, esito);

        *esito = esegui(client().accedi(QStringLiteral("mario@impresa.it"), QStringLiteral("x")));

        QVERIFY((*esito)->concluso);
        QCOMPARE((*esito)->messaggio(), messaggio);
        // A refusal leaves no trace: no session, no notification, not even an empty one, no secret
        // and no settings key.
        QVERIFY(!client().sessione());
        QCOMPARE(registro.sessioni.size(), 0);
        QVERIFY(m_banco->segreti->contenuto().isEmpty());
        QCOMPARE(chiaviImpostazioni(), QStringList());
        smetti();
    }

    void accessoSenzaRete()
    {
        const auto chiusa = baseChiusa();
        // The origin must be admitted first, so that the failure under test is the refused
        // connection and not a refusal of the address.
        QVERIFY(Rete::processo().consentiOrigineDiProva(chiusa));
        // A separate client is needed because the bench's own one points at the running server.
        ClientNhost client(Banco::indirizzi(chiusa), Rete::processo(), m_banco->segreti);

        const auto esito = esegui(client.accedi(QStringLiteral("a@b.it"), QStringLiteral("x")));

        QCOMPARE(esito->messaggio(),
                 QStringLiteral("Impossibile contattare il server: connessione rifiutata."));
        QVERIFY(!client.sessione());
    }

    void rinnovoNegliUltimiSessantaSecondi_data()
    {
        QTest::addColumn<int>("trascorsi");
        QTest::addColumn<bool>("rinnova");

        // The token lives 900 seconds and is renewed once 60 or fewer remain. After 839 seconds 61
        // are left and it is still used; after 840 exactly 60 are left and it is renewed. The two
        // rows pin the boundary from both sides.
        QTest::newRow("appena ottenuto") << 0 << false;
        QTest::newRow("61 secondi alla scadenza") << 839 << false;
        QTest::newRow("60 secondi alla scadenza") << 840 << true;
        QTest::newRow("scaduto adesso") << 900 << true;
        QTest::newRow("scaduto da un'ora") << 4500 << true;
    }
    void rinnovoNegliUltimiSessantaSecondi()
    {
        QFETCH(int, trascorsi);
        QFETCH(bool, rinnova);
        const auto primo = tokenDiProva(QStringLiteral("primo"));
        const auto secondo = tokenDiProva(QStringLiteral("secondo"));
        m_banco->preparaAccesso(primo, QStringLiteral("r1"), 900);
        QVERIFY(m_banco->accedi());
        m_banco->preparaRinnovo(secondo, QStringLiteral("r2"));
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());
        // Moves the clock by the seconds of the row, so expiry is reached without waiting.
        m_banco->avanza(trascorsi);

        const auto esito = esegui(client().graphql(QStringLiteral("{ ok }"), std::nullopt));

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        const auto rinnovi = m_banco->ricevute("POST", TOKEN);
        QCOMPARE(rinnovi.size(), rinnova ? 1 : 0);
        if (rinnova) {
            QCOMPARE(testo(rinnovi.first().corpoJson()), QByteArray(R"({"refreshToken":"r1"})"));
            // The renewal is proved by the refresh token in the body; the expiring access token
            // must not go along in a header.
            QVERIFY(rinnovi.first().intestazione("authorization").isEmpty());
        }
        const auto richieste = m_banco->ricevute("POST", GRAPHQL);
        QCOMPARE(richieste.size(), 1);
        // The request goes out once and already carries the right token, so the renewal has to
        // finish before it is sent, not after a refusal.
        QCOMPARE(richieste.first().intestazione("authorization"),
                 bearer(rinnova ? secondo : primo));
    }

    void unSoloRinnovoPerRichiesteInsieme_data()
    {
        QTest::addColumn<int>("richieste");
        QTest::newRow("due") << 2;
        QTest::newRow("cinque") << 5;
    }
    void unSoloRinnovoPerRichiesteInsieme()
    {
        QFETCH(int, richieste);
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("primo")), QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        const auto nuovo = tokenDiProva(QStringLiteral("nuovo"));
        m_banco->preparaRinnovo(nuovo, QStringLiteral("r2"));
        // A second renewal would be refused, as the service refuses a rotated token.
        m_banco->server.preparaJson("POST", TOKEN, 401,
                                    QJsonObject{{u"error"_qs, u"invalid-refresh-token"_qs}});
        // One prepared answer has to serve two or five requests, so the test relies on the server
        // repeating the last answer queued for a path.
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());
        // Puts the token inside the renewal window, so all the calls started below find it in need
        // of renewal.
        m_banco->avanza(880);

        QList<std::shared_ptr<EsitoAvviato<QJsonObject>>> esiti;
        // Started without waiting, so the calls overlap. Run one after the other, the first would
        // renew and the rest would find a fresh token, and sharing a renewal would not be tested.
        for (int i = 0; i < richieste; ++i)
            esiti.append(avvia(client().graphql(QStringLiteral("{ ok }"), std::nullopt)));
        QTRY_VERIFY(
            std::all_of(esiti.cbegin(), esiti.cend(), [](const auto& e) { return e->concluso; }));

        for (const auto& esito : esiti)
            QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        // With five calls the server must see one renewal and five GraphQL requests, all bearing
        // the new token. A second renewal would meet the 401 queued above and could close the
        // session.
        QCOMPARE(m_banco->ricevute("POST", TOKEN).size(), 1);
        const auto inviate = m_banco->ricevute("POST", GRAPHQL);
        QCOMPARE(inviate.size(), richieste);
        for (const auto& richiesta : inviate)
            QCOMPARE(richiesta.intestazione("authorization"), bearer(nuovo));
        QCOMPARE(refreshDi(client().sessione()), u"r2"_qs);
    }

    void ilRefreshTokenRuotaAdOgniRinnovo()
    {
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("a1")), QStringLiteral("rt-primo"));
        QVERIFY(m_banco->accedi());
        // Answers for the same path are given in the order queued: the first renewal yields
        // rt-secondo, the second rt-terzo.
        m_banco->preparaRinnovo(tokenDiProva(QStringLiteral("a2")), QStringLiteral("rt-secondo"));
        m_banco->preparaRinnovo(tokenDiProva(QStringLiteral("a3")), QStringLiteral("rt-terzo"));
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());
        Registro registro;
        const auto smetti = client().osserva(
            [&registro](const std::optional<Sessione>& s) { registro.sessioni.append(s); });

        for (int volta = 0; volta < 2; ++volta) {
            // Advancing by a full 900 seconds on each pass makes the token just obtained expire as
            // well, so both passes renew.
            m_banco->avanza(900);
            const auto esito = esegui(client().graphql(QStringLiteral("{ ok }"), std::nullopt));
            QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        }

        QStringList inviati;
        for (const auto& rinnovo : m_banco->ricevute("POST", TOKEN))
            inviati << rinnovo.corpoJson().value(u"refreshToken").toString();
        // Each renewal must send the token received last: rt-primo from the sign-in, then
        // rt-secondo from the first renewal. rt-terzo is received but not yet spent, so it is the
        // one expected in the session and as the sole secret.
        QCOMPARE(inviati, (QStringList{u"rt-primo"_qs, u"rt-secondo"_qs}));
        QCOMPARE(refreshDi(client().sessione()), u"rt-terzo"_qs);
        QCOMPARE(segretiConservati(*m_banco->segreti), QStringList{u"rt-terzo"_qs});
        QCOMPARE(registro.sessioni.size(), 2);
        QCOMPARE(refreshDi(registro.sessioni.at(0)), u"rt-secondo"_qs);
        QCOMPARE(refreshDi(registro.sessioni.at(1)), u"rt-terzo"_qs);
        QVERIFY(!contenutoImpostazioni().contains("rt-terzo"));
        smetti();
    }

    void tokenRifiutatoRinnovaEInviaDiNuovoUnaVolta_data()
    {
        // The GraphQL answers in the order the server gives them. The last one in each row is a
        // success, even where the client must not get that far.
        QTest::addColumn<QList<QJsonObject>>("risposte");
        QTest::addColumn<int>("rinnovi");
        QTest::addColumn<int>("invii");
        QTest::addColumn<QJsonObject>("risultato");

        QTest::newRow("rinnovo e nuovo invio")
            << QList<QJsonObject>{erroreGraphql(u"invalid-jwt"_qs), datiOk()} << 1 << 2 << datiOk();
        // The third answer is bait: a client that sent a third time would reach it and report
        // success. The second invalid-jwt must be handed to the caller as it is.
        QTest::newRow("un solo nuovo invio")
            << QList<QJsonObject>{erroreGraphql(u"invalid-jwt"_qs),
                                  erroreGraphql(u"invalid-jwt"_qs), datiOk()}
            << 1 << 2 << erroreGraphql(u"invalid-jwt"_qs);
        // An error other than invalid-jwt says nothing against the token, so it must cause neither
        // a renewal nor a second send; the queued success stays unused.
        QTest::newRow("altri errori senza rinnovo")
            << QList<QJsonObject>{erroreGraphql(u"validation-failed"_qs), datiOk()} << 0 << 1
            << erroreGraphql(u"validation-failed"_qs);
    }
    void tokenRifiutatoRinnovaEInviaDiNuovoUnaVolta()
    {
        QFETCH(QList<QJsonObject>, risposte);
        QFETCH(int, rinnovi);
        QFETCH(int, invii);
        QFETCH(QJsonObject, risultato);
        const auto primo = tokenDiProva(QStringLiteral("primo"));
        const auto nuovo = tokenDiProva(QStringLiteral("nuovo"));
        m_banco->preparaAccesso(primo, QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        m_banco->preparaRinnovo(nuovo, QStringLiteral("r2"));
        // The clock is not moved in this test, so the token is still good by time and a renewal
        // can come only from the server's answer.
        for (const auto& risposta : risposte)
            m_banco->server.preparaJson("POST", GRAPHQL, 200, risposta);

        const auto esito = esegui(client().graphql(QStringLiteral("{ ok }"), std::nullopt));

        // Even a final invalid-jwt is not a failed call: the errors come back inside the value.
        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        QCOMPARE(testo(*esito->valore), testo(risultato));
        QCOMPARE(m_banco->ricevute("POST", TOKEN).size(), rinnovi);
        const auto inviate = m_banco->ricevute("POST", GRAPHQL);
        QCOMPARE(inviate.size(), invii);
        QCOMPARE(inviate.first().intestazione("authorization"), bearer(primo));
        if (invii > 1) {
            QCOMPARE(inviate.at(1).intestazione("authorization"), bearer(nuovo));
            // The second send must repeat the body byte for byte; the token is what changes.
            QCOMPARE(inviate.at(1).corpo, inviate.at(0).corpo);
        }
    }

    void rinnovoRifiutato_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("sessioneChiusa");
        QTest::addColumn<QString>("messaggio");

        // 401 and 400 mean that the refresh token will not be accepted, so the session is closed.
        // In the three rows after them (503, 429 and a 200 without tokens) the refresh token may
        // still be good, so the session has to stay.
        QTest::newRow("refresh token non valido")
            << 401 << QByteArray(R"({"status":401,"error":"invalid-refresh-token"})") << true
            << SESSIONE_SCADUTA;
        QTest::newRow("richiesta rifiutata")
            << 400 << QByteArray(R"({"error":"invalid-request"})") << true << SESSIONE_SCADUTA;
        QTest::newRow("servizio guasto")
            << 503 << QByteArray() << false << "Il server ha risposto con l'errore HTTP 503.";
        QTest::newRow("troppe richieste")
            << 429 << QByteArray() << false << "Il server ha risposto con l'errore HTTP 429.";
        QTest::newRow("risposta senza token") << 200 << QByteArray(R"({"user":{"id":"u-1"}})")
                                              << false << "Risposta del server non leggibile.";
    }
    void rinnovoRifiutato()
    {
        QFETCH(int, stato);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, sessioneChiusa);
        QFETCH(QString, messaggio);
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("a1")), QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        RispostaPreparata risposta;
        risposta.stato = stato;
        risposta.corpo = corpo;
        m_banco->server.prepara("POST", TOKEN, risposta);
        // Prepared although it must not be used: the zero count below then comes from the client
        // holding the request back, not from the lack of an answer.
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());
        Registro registro;
        const auto smetti = client().osserva(
            [&registro](const std::optional<Sessione>& s) { registro.sessioni.append(s); });
        m_banco->avanza(900);

        const auto esito = esegui(client().graphql(QStringLiteral("{ ok }"), std::nullopt));

        QCOMPARE(esito->messaggio(), messaggio);
        QCOMPARE(m_banco->ricevute("POST", GRAPHQL).size(), 0);
        if (sessioneChiusa) {
            // Observers are told once, with no session. In the other branch they hear nothing,
            // since nothing changed.
            QCOMPARE(registro.sessioni, QList<std::optional<Sessione>>{std::nullopt});
            QVERIFY(!client().sessione());
            QVERIFY(m_banco->segreti->contenuto().isEmpty());
            QCOMPARE(chiaviImpostazioni(), QStringList());
        } else {
            QCOMPARE(registro.sessioni.size(), 0);
            // r1 stays in the session and in the secret store, so a later call can try the renewal
            // again.
            QCOMPARE(refreshDi(client().sessione()), u"r1"_qs);
            QCOMPARE(segretiConservati(*m_banco->segreti), QStringList{u"r1"_qs});
        }
        smetti();
    }

    void uscitaRimuoveSempreLaSessione_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<bool>("serverFermo");

        QTest::newRow("uscita accettata") << 200 << false;
        QTest::newRow("uscita rifiutata") << 401 << false;
        QTest::newRow("server guasto") << 500 << false;
        // The status 0 is never sent, because the server is stopped before the sign-out.
        QTest::newRow("server irraggiungibile") << 0 << true;
    }
    void uscitaRimuoveSempreLaSessione()
    {
        QFETCH(int, stato);
        QFETCH(bool, serverFermo);
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("a1")), QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        m_banco->server.preparaJson("POST", "/auth/v1/signout", stato,
                                    QJsonObject{{u"error"_qs, u"invalid-refresh-token"_qs}});
        // Reading, observing and signing out go through this source, while the sign-in used the
        // client directly: both must show the same session.
        FonteSessioneNhost fonte(m_banco->client);
        Registro registro;
        const auto smetti = fonte.osserva(
            [&registro](const std::optional<Sessione>& s) { registro.sessioni.append(s); });
        QCOMPARE(refreshDi(fonte.leggi()), u"r1"_qs);
        // Stopped only now, because the sign-in above still needed the server.
        if (serverFermo)
            m_banco->server.ferma();

        const auto esito = esegui(fonte.esci());

        // The user is signed out locally whatever the server says, so neither a 401, a 500 nor a
        // missing server may surface as an error.
        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        const auto uscite = m_banco->ricevute("POST", "/auth/v1/signout");
        QCOMPARE(uscite.size(), serverFermo ? 0 : 1);
        if (!serverFermo)
            QCOMPARE(testo(uscite.first().corpoJson()),
                     QByteArray(R"({"all":false,"refreshToken":"r1"})"));
        QCOMPARE(registro.sessioni, QList<std::optional<Sessione>>{std::nullopt});
        QVERIFY(!fonte.leggi());
        QVERIFY(m_banco->segreti->contenuto().isEmpty());
        QCOMPARE(chiaviImpostazioni(), QStringList());
        smetti();
    }

    // Without a session the request is still sent, but the refreshToken key is left out rather
    // than sent empty, and the 400 it gets is not passed on to the caller.
    void uscitaSenzaSessione()
    {
        m_banco->server.preparaJson("POST", "/auth/v1/signout", 400,
                                    QJsonObject{{u"error"_qs, u"invalid-request"_qs}});
        FonteSessioneNhost fonte(m_banco->client);

        const auto esito = esegui(fonte.esci());

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        const auto uscite = m_banco->ricevute("POST", "/auth/v1/signout");
        QCOMPARE(uscite.size(), 1);
        QCOMPARE(testo(uscite.first().corpoJson()), QByteArray(R"({"all":false})"));
        QVERIFY(!fonte.leggi());
    }

    void osservazioneSmessa()
    {
        FonteSessioneNhost fonte(m_banco->client);
        int smessa = 0;
        int attiva = 0;
        const auto smetti = fonte.osserva([&smessa](const std::optional<Sessione>&) { ++smessa; });
        // The second observer is the control: it shows that notifications were sent, so a zero for
        // the first one means that stopping worked.
        const auto smettiAttiva =
            fonte.osserva([&attiva](const std::optional<Sessione>&) { ++attiva; });
        smetti();
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("a1")), QStringLiteral("r1"));

        QVERIFY(m_banco->accedi());
        client().rimuoviSessione();

        QCOMPARE(smessa, 0);
        // One notification for the sign-in and one for the removal.
        QCOMPARE(attiva, 2);
        smettiAttiva();
    }

    void erroriGraphqlRestituitiNelCorpo_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QJsonObject>("risposta");

        QTest::newRow("validazione") << 200 << erroreGraphql(u"validation-failed"_qs);
        QTest::newRow("permesso negato") << 200 << erroreGraphql(u"access-denied"_qs);
        // An explicit null in "data" must reach the caller unchanged next to the errors, not be
        // taken for an unreadable answer.
        QTest::newRow("dati nulli ed errori")
            << 200
            << QJsonObject{{u"data"_qs, QJsonValue::Null},
                           {u"errors"_qs, erroreGraphql(u"unexpected"_qs).value(u"errors")}};
        // A JSON body with errors counts as an answer even with status 400. Compare the 502 with
        // an HTML body in scambioNonRiuscito_data(), where the status becomes the error.
        QTest::newRow("errori con stato 400") << 400 << erroreGraphql(u"parse-failed"_qs);
    }
    void erroriGraphqlRestituitiNelCorpo()
    {
        QFETCH(int, stato);
        QFETCH(QJsonObject, risposta);
        m_banco->server.preparaJson("POST", GRAPHQL, stato, risposta);

        const auto esito = esegui(client().graphql(QStringLiteral("{ ok }"), std::nullopt));

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        QCOMPARE(testo(*esito->valore), testo(risposta));
    }

    void corpoDellaRichiestaGraphql_data()
    {
        QTest::addColumn<bool>("conSessione");
        QTest::addColumn<bool>("conVariabili");
        QTest::addColumn<QByteArray>("corpo");

        const QByteArray documento = R"("query":"query Elenco($id: uuid!) { x(id: $id) { id } }")";
        QTest::newRow("con sessione e variabili")
            << true << true << QByteArray("{" + documento + R"(,"variables":{"id":"c-1"}})");
        // Without variables the key is absent from the body, not null.
        QTest::newRow("senza variabili") << true << false << QByteArray("{" + documento + "}");
        QTest::newRow("senza sessione")
            << false << true << QByteArray("{" + documento + R"(,"variables":{"id":"c-1"}})");
    }
    void corpoDellaRichiestaGraphql()
    {
        QFETCH(bool, conSessione);
        QFETCH(bool, conVariabili);
        QFETCH(QByteArray, corpo);
        const auto accesso = tokenDiProva(QStringLiteral("a1"));
        if (conSessione) {
            m_banco->preparaAccesso(accesso, QStringLiteral("r1"));
            QVERIFY(m_banco->accedi());
        }
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());
        // Stays empty when the row has no variables, which is different from passing an empty
        // object.
        std::optional<QJsonObject> variabili;
        if (conVariabili)
            variabili = QJsonObject{{u"id"_qs, u"c-1"_qs}};
        // The operation name travels inside the document only.
        TrasportoNhost trasporto(m_banco->client);

        const auto esito = esegui(trasporto.invia(
            QStringLiteral("Elenco"),
            QStringLiteral("query Elenco($id: uuid!) { x(id: $id) { id } }"), variabili));

        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        QCOMPARE(testo(*esito->valore), testo(datiOk()));
        const auto inviate = m_banco->ricevute("POST", GRAPHQL);
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(testo(inviate.first().corpoJson()), corpo);
        QCOMPARE(inviate.first().intestazione("content-type"), QByteArray("application/json"));
        // A missing header reads as an empty QByteArray, so without a session this checks that no
        // authorization was sent.
        QCOMPARE(inviate.first().intestazione("authorization"),
                 conSessione ? bearer(accesso) : QByteArray());
    }

    void scambioNonRiuscito_data()
    {
        QTest::addColumn<bool>("portaChiusa");
        QTest::addColumn<int>("stato");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("messaggio");

        // Status and body are placeholders here: nothing answers at that address.
        QTest::newRow("porta chiusa") << true << 0 << QByteArray()
                                      << "Impossibile contattare il server: connessione rifiutata.";
        QTest::newRow("corpo non JSON") << false << 200 << QByteArray("<html>ok</html>")
                                        << "Risposta del server non leggibile.";
        // Valid JSON is not enough: the client needs an object at the top, so an array is treated
        // like HTML or an empty body.
        QTest::newRow("JSON che non è un oggetto")
            << false << 200 << QByteArray("[1,2]") << "Risposta del server non leggibile.";
        QTest::newRow("corpo vuoto")
            << false << 200 << QByteArray() << "Risposta del server non leggibile.";
        QTest::newRow("gateway guasto") << false << 502 << QByteArray("<html>Bad gateway</html>")
                                        << "Il server ha risposto con l'errore HTTP 502.";
    }
    void scambioNonRiuscito()
    {
        QFETCH(bool, portaChiusa);
        QFETCH(int, stato);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, messaggio);
        auto base = m_banco->server.base();
        if (portaChiusa) {
            base = baseChiusa();
            QVERIFY(Rete::processo().consentiOrigineDiProva(base));
        }
        RispostaPreparata risposta;
        risposta.stato = stato;
        risposta.corpo = corpo;
        m_banco->server.prepara("POST", GRAPHQL, risposta);
        // Built here because the address depends on the row: the bench's server or the closed
        // port.
        ClientNhost client(Banco::indirizzi(base), Rete::processo(), m_banco->segreti);

        const auto esito = esegui(client.graphql(QStringLiteral("{ ok }"), std::nullopt));

        QCOMPARE(esito->messaggio(), messaggio);
        // A failed exchange must not also carry a value, or a caller could take it for an answer.
        QVERIFY(!esito->valore);
    }

    // The connection drops once the server has read the whole request. Qt sends a request again
    // on its own in that case; a write must reach the server once, and its lost answer is an
    // error. Also when the connection was kept alive from an earlier request.
    void scritturaInviataUnaVolta_data()
    {
        QTest::addColumn<QString>("chiamata");
        QTest::addColumn<bool>("connessioneRiusata");
        QTest::addColumn<int>("inviiRicevuti");
        QTest::addColumn<QString>("messaggio");

        const auto interrotta =
            QStringLiteral("La connessione con il server si è interrotta. Riprova.");
        for (const auto* chiamata : {"mutazione", "caricamento", "eliminazione"}) {
            const auto nome = QString::fromLatin1(chiamata);
            // Each write runs on a new connection and on a reused one, and must arrive once in
            // both cases.
            QTest::addRow("%s", chiamata) << nome << false << 1 << interrotta;
            QTest::addRow("%s su connessione riusata", chiamata) << nome << true << 1 << interrotta;
        }
        // A read may go again: the second copy gets its answer.
        QTest::newRow("lettura") << u"lettura"_qs << false << 2 << NESSUN_ERRORE;
    }
    void scritturaInviataUnaVolta()
    {
        QFETCH(QString, chiamata);
        QFETCH(bool, connessioneRiusata);
        QFETCH(int, inviiRicevuti);
        QFETCH(QString, messaggio);
        RispostaPreparata persa;
        persa.interrompi = true;
        const QByteArray metodo = chiamata == u"eliminazione" ? "DELETE" : "POST";
        // The path for the deletion ends with the id that messaggioDellaChiamata() passes, f-1;
        // the two must change together.
        const QByteArray percorso = chiamata == u"caricamento"    ? "/storage/v1/files"
                                    : chiamata == u"eliminazione" ? "/storage/v1/files/f-1"
                                                                  : GRAPHQL;
        // Signing out needs no session and still makes a request, so it serves to open a
        // connection that the call under test can take over.
        if (connessioneRiusata) {
            m_banco->server.preparaJson("POST", "/auth/v1/signout", 200, QJsonObject());
            QCOMPARE(esegui(client().esci())->messaggio(), NESSUN_ERRORE);
        }
        m_banco->server.prepara(metodo, percorso, persa);
        // Bait for a second send: if a write were repeated, it would meet this answer instead of
        // the interruption. For the read it is the answer the second copy must get.
        m_banco->server.preparaJson(metodo, percorso, 200, datiOk());

        const auto esito = messaggioDellaChiamata(client(), chiamata);

        QCOMPARE(esito, messaggio);
        const auto ricevute = m_banco->server.ricevute();
        // Counts all requests, so a stray one to another path shows up too. On a reused connection
        // a write gives 1 + 1 = 2, on a new one just 1.
        QCOMPARE(ricevute.size(), (connessioneRiusata ? 1 : 0) + inviiRicevuti);
        QCOMPARE(m_banco->ricevute(metodo, percorso).size(), inviiRicevuti);
        // Confirms that the write really used the connection of the sign-out; otherwise the row
        // would repeat the case of a new connection.
        if (connessioneRiusata)
            QCOMPARE(ricevute.at(1).connessione, ricevute.at(0).connessione);
    }

    void ripristinoAlRiavvio_data()
    {
        QTest::addColumn<bool>("portachiavi");
        QTest::addColumn<bool>("segretoPerso");
        QTest::addColumn<bool>("ripristinata");

        QTest::newRow("sessione conservata") << true << false << true;
        QTest::newRow("nessun portachiavi") << false << false << false;
        QTest::newRow("segreto perso dal portachiavi") << true << true << false;
    }
    void ripristinoAlRiavvio()
    {
        QFETCH(bool, portachiavi);
        QFETCH(bool, segretoPerso);
        QFETCH(bool, ripristinata);
        // Set before the sign-in, since it decides whether the refresh token can be stored at all.
        m_banco->segreti->impostaDisponibile(portachiavi);
        m_banco->preparaAccesso(tokenDiProva(QStringLiteral("a1")), QStringLiteral("r1"));
        QVERIFY(m_banco->accedi());
        // Without a keychain the sign-in still gives a working session; it just does not survive a
        // restart.
        QVERIFY(client().sessione());
        // Removes the secret behind the client's back, so that the settings may describe a session
        // whose token is gone. The name must be the one the client stores it under.
        if (segretoPerso)
            QVERIFY(esegui(m_banco->segreti->rimuovi(u"nhost/refreshToken"_qs))->valore);
        // Available again for the restart in all rows, so a missing session is due to the missing
        // token and not to a store that cannot be read.
        m_banco->segreti->impostaDisponibile(true);
        const auto nuovo = tokenDiProva(QStringLiteral("dopo-il-riavvio"));
        m_banco->preparaRinnovo(nuovo, QStringLiteral("r2"));
        m_banco->server.preparaJson("POST", GRAPHQL, 200, datiOk());

        // The next start: a new client over the same settings and keychain.
        ClientNhost riavviato(Banco::indirizzi(m_banco->server.base()), Rete::processo(),
                              m_banco->segreti);
        // Finding nothing to restore is not an error: the call succeeds in all three rows, and
        // sessione() tells whether there is a session.
        QVERIFY(esegui(riavviato.ripristina())->valore);

        QCOMPARE(bool(riavviato.sessione()), ripristinata);
        if (!ripristinata) {
            // User data without its refresh token is of no use, so nothing may remain in the
            // settings either.
            QCOMPARE(chiaviImpostazioni(), QStringList());
            return;
        }
        const auto sessione = *riavviato.sessione();
        // Still r1: restoring must not spend the refresh token.
        QCOMPARE(sessione.value(u"refreshToken").toString(), u"r1"_qs);
        QCOMPARE(testo(sessione.value(u"user").toObject()), testo(utente(u"u-1"_qs)));
        // The first client is still alive in the bench, so its claims can serve as the reference
        // for the restored ones.
        QCOMPARE(testo(sessione.value(u"decodedToken").toObject()),
                 testo(client().sessione()->value(u"decodedToken").toObject()));
        // The access token was not kept: the first request renews it.
        const auto esito = esegui(riavviato.graphql(QStringLiteral("{ ok }"), std::nullopt));
        QCOMPARE(esito->messaggio(), NESSUN_ERRORE);
        // The clock has not moved, so this one renewal comes from the missing access token and not
        // from its age.
        QCOMPARE(m_banco->ricevute("POST", TOKEN).size(), 1);
        QCOMPARE(m_banco->ricevute("POST", GRAPHQL).first().intestazione("authorization"),
                 bearer(nuovo));
    }
};

// The class uses Q_OBJECT inside a source file, so the code moc generates for it has to be
// included after the class, as done below.
ORVEK_TEST(TestClientNhost)

#include "tst_client_nhost.moc"
