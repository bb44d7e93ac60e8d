/*
 * Checks the demo sign-in source end to end: a role goes in, a session object is built from it,
 * saved as JSON text in QSettings, and read back by the same source or by a new one. The sessions
 * are also passed to utenteDaSessione, to see that the program derives the right user from them.
 * The tests share one settings key and one replaceable clock, so both are put in a known state
 * before a test starts. The last tests follow the observers: their order, their removal and the
 * lifetime of the removers.
 */
#include "demo/fonte_sessione_demo.h"
#include "shared/auth/utente_corrente.h"
#include "shared/lib/orologio.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTest>
#include <QUuid>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Returns a new object on each call; QSettings cannot be copied, so this relies on C++17 building
// the result in place. Objects of one process that name the same organisation and application see
// each other's changes at once, so no sync is needed between a write here and a read in the
// source.
QSettings impostazioni()
{
    return QSettings(u"orvek"_s, u"it.orvek.desktop"_s);
}

// The 250 milliseconds are there on purpose: the ISO text of a session must keep them, while its
// times in whole seconds must drop them.
const QDateTime MOMENTO(QDate(2026, 3, 20), QTime(10, 15, 30, 250), Qt::UTC);

// Lets a plain function, which cannot capture, reach the list of the running test. It has to point
// to a list before osservatoreSemplice can be called, as the function does not check it.
QStringList* registro = nullptr;
void osservatoreSemplice(const std::optional<Sessione>& sessione)
{
    registro->append(sessione ? u"funzione"_s : u"funzione: nessuna"_s);
}

} // namespace

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data slots, which
// fill the table for the slot of the same name. Q_OBJECT in a .cpp file is why the .moc file is
// included at the end.
class TestSessioneDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row of a table too, so no row sees the session stored by the row before
    // it.
    void init()
    {
        impostazioni().remove(demo::CHIAVE_SESSIONE_DEMO.toString());
        orologio::imposta([] { return MOMENTO.toLocalTime(); });
    }
    void cleanup() { orologio::imposta({}); }

    void sessionePerRuolo_data()
    {
        QTest::addColumn<QString>("ruolo");
        QTest::addColumn<int>("atteso");
        QTest::newRow("titolare") << u"titolare"_s << int(Ruolo::Titolare);
        QTest::newRow("impiegato") << u"impiegato"_s << int(Ruolo::Impiegato);
        QTest::newRow("capocantiere") << u"capocantiere"_s << int(Ruolo::Capocantiere);
    }
    // The role is compared as an int, which QCOMPARE can print when it fails.
    void sessionePerRuolo()
    {
        QFETCH(QString, ruolo);
        QFETCH(int, atteso);
        demo::FonteSessioneDemo fonte;
        QVERIFY(fonte.accessoDemo());
        fonte.accediComeDemo(ruolo);
        const auto sessione = fonte.leggi();
        // A failed QVERIFY returns from the test, so the dereferences below are reached only with
        // a value.
        QVERIFY(sessione);

        const auto utente = utenteDaSessione(sessione);
        QVERIFY(utente);
        QVERIFY(utente->ruolo);
        QCOMPARE(int(*utente->ruolo), atteso);
        QCOMPARE(utente->ruoliDisponibili, QStringList{ruolo});
        QVERIFY(utente->email);
        // Takes the part before the @, which has to be the role itself.
        QCOMPARE(utente->email->section(u'@', 0, 0), ruolo);
        QVERIFY(!utente->nome.isEmpty());
        QCOMPARE(utente->nome,
                 sessione->value(u"user").toObject().value(u"displayName").toString());

        // Each role is a user of its own, the one the backend's user table knows by that name.
        QStringList altri;
        for (const demo::UtenteDemo& u : demo::utentiDemo()) {
            if (u.ruolo == ruolo) {
                QCOMPARE(utente->id, u.id);
                QCOMPARE(utente->nome, u.nome);
            } else {
                altri << u.id;
            }
        }
        // Exactly two demo users must have a role other than the one of this row.
        QCOMPARE(altri.size(), 2);
        QVERIFY(!altri.contains(utente->id));
        // QUuid::fromString gives a null id for malformed text, so this is a check of the syntax
        // as well.
        QVERIFY(!QUuid::fromString(utente->id).isNull());
        const QJsonObject claims = sessione->value(u"decodedToken")
                                       .toObject()
                                       .value(u"https://hasura.io/jwt/claims")
                                       .toObject();
        QCOMPARE(claims.value(u"x-hasura-user-id").toString(), utente->id);
    }

    // The stored-session shape of the backend client, with the times of the build.
    void formaDellaSessione()
    {
        // Calls the builder directly with a UTC time, so neither the settings nor the replaced
        // clock take part.
        const Sessione s = demo::sessioneDemo(u"impiegato"_s, MOMENTO);
        // QJsonObject returns its keys sorted, so the expected list must be in alphabetical order;
        // an extra key would fail as well.
        QCOMPARE(s.keys(),
                 (QStringList{u"accessToken"_s, u"accessTokenExpiresIn"_s, u"decodedToken"_s,
                              u"refreshToken"_s, u"refreshTokenId"_s, u"user"_s}));
        const QString accesso = s.value(u"accessToken").toString();
        QCOMPARE(accesso.size(), 4);
        QCOMPARE(accesso, accesso.toLower());
        QCOMPARE(s.value(u"accessTokenExpiresIn").toInt(), 86400);
        const QString rinnovo = s.value(u"refreshTokenId").toString();
        // 32 hex digits and 4 hyphens make 36. With braces it would be 38, which fromString would
        // also accept, so the length is what fixes the form.
        QCOMPARE(rinnovo.size(), 36);
        QVERIFY(!QUuid::fromString(rinnovo).isNull());
        QCOMPARE(s.value(u"refreshToken").toString(), rinnovo);

        const QJsonObject utente = s.value(u"user").toObject();
        QCOMPARE(utente.value(u"createdAt").toString(), u"2026-03-20T10:15:30.250Z"_s);
        QCOMPARE(utente.value(u"defaultRole").toString(), u"impiegato"_s);
        QCOMPARE(utente.value(u"roles").toArray(), QJsonArray{u"impiegato"_s});
        // Compared as QJsonValue rather than through toBool, which would give false for a missing
        // field too.
        QCOMPARE(utente.value(u"isAnonymous"), QJsonValue(false));
        QCOMPARE(utente.value(u"locale").toString(), u"it"_s);
        QCOMPARE(utente.value(u"emailVerified"), QJsonValue(true));
        QCOMPARE(utente.value(u"phoneNumberVerified"), QJsonValue(false));
        for (const auto campo : {u"avatarUrl", u"phoneNumber", u"activeMfaType"})
            QCOMPARE(utente.value(campo), QJsonValue(QString()));
        QCOMPARE(utente.value(u"metadata"), QJsonValue(QJsonObject()));

        const QJsonObject token = s.value(u"decodedToken").toObject();
        QCOMPARE(token.value(u"sub"), utente.value(u"id"));
        QCOMPARE(token.value(u"iat").toInteger(), MOMENTO.toSecsSinceEpoch());
        // The expiry lies 86400 seconds after the issue time, the same span that
        // accessTokenExpiresIn states.
        QCOMPARE(token.value(u"exp").toInteger(), MOMENTO.toSecsSinceEpoch() + 86400);
        const QJsonObject claims = token.value(u"https://hasura.io/jwt/claims").toObject();
        QCOMPARE(claims.value(u"x-hasura-default-role").toString(), u"impiegato"_s);
        QCOMPARE(claims.value(u"x-hasura-allowed-roles").toArray(), QJsonArray{u"impiegato"_s});
        QCOMPARE(claims.value(u"x-hasura-user-id"), utente.value(u"id"));
    }

    // The session outlives the source that stored it, as across a restart, and a new sign-in
    // replaces it.
    void sopravviveAlRiavvio()
    {
        // The temporary source is gone at the end of this statement, so only the settings can
        // carry the session to the next one.
        demo::FonteSessioneDemo().accediComeDemo(u"capocantiere"_s);
        demo::FonteSessioneDemo dopo;
        const auto sessione = dopo.leggi();
        QVERIFY(sessione);
        // Whole objects can be compared because the clock is fixed and the same role and time give
        // the same session, its refresh id included.
        QCOMPARE(*sessione, demo::sessioneDemo(u"capocantiere"_s, MOMENTO.toLocalTime()));
        dopo.accediComeDemo(u"titolare"_s);
        const auto utente = utenteDaSessione(demo::FonteSessioneDemo().leggi());
        QVERIFY(utente && utente->ruolo);
        QCOMPARE(int(*utente->ruolo), int(Ruolo::Titolare));
    }

    // Neither expiry is looked at.
    void scadutaAncoraValida()
    {
        const Sessione vecchia =
            demo::sessioneDemo(u"impiegato"_s, QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        // Uses the system clock, not the replaced one, to prove that the session really has
        // expired.
        QVERIFY(vecchia.value(u"decodedToken").toObject().value(u"exp").toInteger() <
                QDateTime::currentSecsSinceEpoch());
        // Writes the JSON text straight into the settings, since signing in would stamp the
        // session with the present time of the replaced clock.
        impostazioni().setValue(demo::CHIAVE_SESSIONE_DEMO.toString(),
                                QString::fromUtf8(QJsonDocument(vecchia).toJson()));
        const auto letta = demo::FonteSessioneDemo().leggi();
        QVERIFY(letta);
        QCOMPARE(*letta, vecchia);
    }

    void testoNonValido_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::newRow("non JSON") << u"non è una sessione"_s;
        QTest::newRow("troncato") << u"{\"accessToken\": \"demo\""_s;
        QTest::newRow("vuoto") << QString();
        // Valid JSON, but an array: parsing alone is not enough for a text to count as a session.
        QTest::newRow("non un oggetto") << u"[1, 2]"_s;
    }
    void testoNonValido()
    {
        QFETCH(QString, testo);
        const QString chiave = demo::CHIAVE_SESSIONE_DEMO.toString();
        impostazioni().setValue(chiave, testo);
        QVERIFY(!demo::FonteSessioneDemo().leggi());
        // Reading has a side effect here: text that yields no session is also removed from the
        // settings.
        QVERIFY(!impostazioni().contains(chiave));
    }

    // Observers hear of every change at once, in the order they registered.
    void osservatori()
    {
        demo::FonteSessioneDemo fonte;
        QStringList chiamate;
        registro = &chiamate;
        auto rimuoviA = fonte.osserva([&](const std::optional<Sessione>& s) {
            chiamate.append(s ? u"A "_s + utenteDaSessione(s)->raw.value(u"defaultRole").toString()
                              : u"A nessuna"_s);
        });
        // The remover is dropped, yet B stays registered and is heard in every later round: only
        // calling a remover ends an observation.
        fonte.osserva([&](const std::optional<Sessione>& s) {
            chiamate.append(s ? u"B"_s : u"B nessuna"_s);
        });
        auto rimuoviF = fonte.osserva(osservatoreSemplice);
        // The same function again is held once.
        fonte.osserva(osservatoreSemplice);

        fonte.accediComeDemo(u"impiegato"_s);
        // Checked right after the call, with no event loop in between, so the observers must be
        // told before accediComeDemo returns.
        QCOMPARE(chiamate, (QStringList{u"A impiegato"_s, u"B"_s, u"funzione"_s}));

        chiamate.clear();
        rimuoviA();
        attendi(fonte.esci());
        QCOMPARE(chiamate, (QStringList{u"B nessuna"_s, u"funzione: nessuna"_s}));
        QVERIFY(!fonte.leggi());
        QVERIFY(!impostazioni().contains(demo::CHIAVE_SESSIONE_DEMO.toString()));

        // One remover of the function takes it away however often it was registered.
        chiamate.clear();
        rimuoviF();
        fonte.accediComeDemo(u"titolare"_s);
        QCOMPARE(chiamate, QStringList{u"B"_s});
        // The list ends with this test. The function that uses the pointer was already removed
        // above.
        registro = nullptr;
    }

    // An observer may stop another one, or itself, while being told.
    void rimozioneDuranteAvviso()
    {
        demo::FonteSessioneDemo fonte;
        int secondo = 0;
        std::function<void()> rimuoviSecondo;
        std::function<void()> rimuoviPrimo;
        // Captures the two removers by reference because they are assigned only after the lambda
        // exists. Both are set before the first sign-in; calling an empty std::function would
        // throw.
        rimuoviPrimo = fonte.osserva([&](const std::optional<Sessione>&) {
            rimuoviSecondo();
            rimuoviPrimo();
        });
        rimuoviSecondo = fonte.osserva([&](const std::optional<Sessione>&) { ++secondo; });
        fonte.accediComeDemo(u"titolare"_s);
        fonte.accediComeDemo(u"impiegato"_s);
        // The second observer is removed before its turn in the very round that is under way, so
        // it must not be told even once.
        QCOMPARE(secondo, 0);
    }

    // A remover kept after its source is gone does nothing.
    void rimozioneDopoLaFonte()
    {
        std::function<void()> rimuovi;
        {
            demo::FonteSessioneDemo fonte;
            rimuovi = fonte.osserva([](const std::optional<Sessione>&) {});
        }
        // The source was destroyed with the block above, so a remover must be able to notice that
        // without touching it.
        rimuovi();
    }
};

ORVEK_TEST(TestSessioneDemo)

#include "tst_sessione_demo.moc"
