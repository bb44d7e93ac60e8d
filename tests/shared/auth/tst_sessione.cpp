/*
 * Exercises the session state, the user extraction and the access guards against an in-memory
 * session source. Sessions are built as JSON, put into the fake source, and reach StatoSessione
 * either through registra() or through the observer it installs there. The tests then read the
 * outcome back from the state, from guardiaAccesso and guardiaRuolo, or from the user that
 * utenteDaSessione returns. In the tests that check a loaded session, registra() has to come
 * first, because until then the state has not taken in what the source holds.
 */
#include "shared/auth/guardie.h"
#include "shared/auth/stato_sessione.h"
#include "shared/auth/utente_corrente.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <stdexcept>

using namespace orvek;

namespace {

// Text that does not parse yields an empty object rather than an error, so a typo in the JSON
// would look like a session without a user.
Sessione sessioneJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Passing an Undefined value for ammessi leaves the allowed-roles claim out altogether, while an
// empty QJsonArray writes the claim with no entries. The user has no email here; a test that needs
// one has to insert it.
Sessione sessioneCon(const QString& ruolo, const QJsonValue& ammessi)
{
    QJsonObject claims{{QStringLiteral("x-hasura-default-role"), ruolo},
                       {QStringLiteral("x-hasura-user-id"), QStringLiteral("u1")}};
    if (!ammessi.isUndefined())
        claims.insert(QStringLiteral("x-hasura-allowed-roles"), ammessi);
    return Sessione{{QStringLiteral("refreshToken"), QStringLiteral("r")},
                    {QStringLiteral("user"),
                     QJsonObject{{QStringLiteral("id"), QStringLiteral("u1")},
                                 {QStringLiteral("displayName"), QStringLiteral("Ada")}}},
                    {QStringLiteral("decodedToken"),
                     QJsonObject{{QStringLiteral("https://hasura.io/jwt/claims"), claims}}}};
}

// A session source under the test's control. `primaDiOsservare` runs between the first read
// and the registration of the observer, where a change would otherwise be lost.
class FonteProva : public FonteSessione {
public:
    std::optional<Sessione> sessione;
    std::vector<OsservatoreSessione> osservatori;
    std::function<void()> primaDiOsservare;
    int uscite = 0;

    std::optional<Sessione> leggi() const override { return sessione; }
    std::function<void()> osserva(OsservatoreSessione osservatore) override
    {
        // The hook runs before the observer is stored, so even a cambia() made inside it would not
        // reach this observer.
        if (primaDiOsservare)
            primaDiOsservare();
        osservatori.push_back(std::move(osservatore));
        // The cancel function keeps an index, not an iterator, because a later push_back may
        // reallocate the vector. It empties the slot instead of erasing it, so the indices held by
        // other cancel functions stay valid. It captures a plain this, so the source must still
        // exist when it is called.
        const std::size_t indice = osservatori.size() - 1;
        return [this, indice] { osservatori[indice] = nullptr; };
    }
    // Signing out goes through cambia(), so observers have already been told of the missing
    // session by the time the task completes.
    QCoro::Task<void> esci() override
    {
        ++uscite;
        cambia(std::nullopt);
        co_return;
    }
    // The new session is stored before anyone is notified, so an observer that calls leggi() sees
    // the same value it was handed. An observer must not register another one during this loop,
    // since growing the vector would invalidate the iteration.
    void cambia(std::optional<Sessione> nuova)
    {
        sessione = std::move(nuova);
        for (const auto& o : osservatori) {
            if (o)
                o(sessione);
        }
    }
    // Cancelled observers leave an empty slot behind, so the size of the vector would count them
    // too.
    int osservatoriAttivi() const
    {
        return static_cast<int>(std::count_if(osservatori.begin(), osservatori.end(),
                                              [](const auto& o) { return bool(o); }));
    }
};

// Completes without touching the source, for tests that need a sign-in function to build the state
// but never call accedi().
FunzioneAccesso accessoNonUsato()
{
    return [](QString, QString) -> QCoro::Task<void> { co_return; };
}

} // namespace

class TestSessione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void utente_data()
    {
        QTest::addColumn<Sessione>("sessione");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<std::optional<QString>>("email");
        QTest::addColumn<std::optional<QString>>("avatar");
        QTest::addColumn<std::optional<Ruolo>>("ruolo");
        QTest::addColumn<QStringList>("ruoliDisponibili");
        // Returns one bare JSON member without outer braces, ready to be joined to the user. The
        // call to arg() binds to the second literal only, which is the one holding %1.
        const auto claims = [](const char* claimsJson) {
            // Built by hand: a raw string holding "//" would read as a comment to moc.
            return QStringLiteral("\"decodedToken\": {\"https:/") +
                   QStringLiteral("/hasura.io/jwt/claims\": %1}")
                       .arg(QString::fromUtf8(claimsJson));
        };
        // The token part is pasted in as a raw member, which lets a row pass something unrelated,
        // such as "x": 1, to get a session with no decodedToken.
        const auto sessione = [](const QString& utente, const QString& token) {
            return QJsonDocument::fromJson(
                       QStringLiteral("{\"user\": %1, %2}").arg(utente, token).toUtf8())
                .object();
        };
        // The number 3 among the allowed roles is dropped because it is not a string, while "user"
        // is kept although it matches no Ruolo: the list holds plain texts, not parsed roles.
        QTest::newRow("completo")
            << sessione(QString::fromUtf8(R"({"id":"u1","email":"a@b.it","displayName":"Ada Rossi",
                                           "avatarUrl":"avatar/a.png"})"),
                        claims(R"({"x-hasura-default-role":"titolare",
                                   "x-hasura-allowed-roles":["user","titolare",3]})"))
            << QStringLiteral("Ada Rossi") << std::optional(QStringLiteral("a@b.it"))
            << std::optional(QStringLiteral("avatar/a.png")) << std::optional(Ruolo::Titolare)
            << QStringList{QStringLiteral("user"), QStringLiteral("titolare")};
        // An empty displayName counts as missing, so the name falls back to the email. An empty
        // avatarUrl becomes nullopt, and a missing allowed-roles claim becomes an empty list.
        QTest::newRow("nome dalla email")
            << sessione(QString::fromUtf8(R"({"id":"u1","email":"a@b.it","displayName":"",
                                           "avatarUrl":""})"),
                        claims(R"({"x-hasura-default-role":"impiegato"})"))
            << QStringLiteral("a@b.it") << std::optional(QStringLiteral("a@b.it"))
            << std::optional<QString>() << std::optional(Ruolo::Impiegato) << QStringList();
        // With the email empty as well, the name ends at "Utente". The email itself stays an
        // engaged optional holding an empty string, unlike the next row, where the key is absent
        // and the result is nullopt.
        QTest::newRow("nome predefinito")
            << sessione(QString::fromUtf8(R"({"id":"u1","email":"","displayName":""})"),
                        claims(R"({"x-hasura-default-role":"capocantiere"})"))
            << QStringLiteral("Utente") << std::optional(QString()) << std::optional<QString>()
            << std::optional(Ruolo::Capocantiere) << QStringList();
        QTest::newRow("senza email né claims")
            << sessione(QString::fromUtf8(R"({"id":"u1"})"), QString::fromUtf8(R"("x": 1)"))
            << QStringLiteral("Utente") << std::optional<QString>() << std::optional<QString>()
            << std::optional<Ruolo>() << QStringList();
        // The allowed roles arrive here as a single string instead of an array, which gives an
        // empty list and not a list of one.
        QTest::newRow("ruolo sconosciuto")
            << sessione(QString::fromUtf8(R"({"id":"u1","displayName":"Ugo"})"),
                        claims(R"({"x-hasura-default-role":"user",
                                   "x-hasura-allowed-roles":"titolare"})"))
            << QStringLiteral("Ugo") << std::optional<QString>() << std::optional<QString>()
            << std::optional<Ruolo>() << QStringList();
        // Role texts are matched with their case: "Titolare" is not "titolare", so no role
        // results.
        QTest::newRow("ruolo scritto diverso")
            << sessione(QString::fromUtf8(R"({"id":"u1","displayName":"Ugo"})"),
                        claims(R"({"x-hasura-default-role":"Titolare"})"))
            << QStringLiteral("Ugo") << std::optional<QString>() << std::optional<QString>()
            << std::optional<Ruolo>() << QStringList();
    }
    void utente()
    {
        QFETCH(Sessione, sessione);
        const auto u = utenteDaSessione(sessione);
        // QVERIFY leaves the function on failure, which keeps the dereferences below from running
        // on an empty optional.
        QVERIFY(u.has_value());
        QCOMPARE(u->id, QStringLiteral("u1"));
        QTEST(u->nome, "nome");
        QTEST(u->email, "email");
        QTEST(u->avatarUrl, "avatar");
        QTEST(u->ruolo, "ruolo");
        QTEST(u->ruoliDisponibili, "ruoliDisponibili");
        QCOMPARE(u->raw, sessione.value(QLatin1String("user")).toObject());
    }

    // No session, a session without the user key and a user that is JSON null must all give no
    // user.
    void senzaUtente()
    {
        QVERIFY(!utenteDaSessione(std::nullopt));
        QVERIFY(!utenteDaSessione(sessioneJson(R"({"refreshToken":"r"})")));
        QVERIFY(!utenteDaSessione(sessioneJson(R"({"user":null})")));
    }

    void haRuolo_data()
    {
        QTest::addColumn<Sessione>("sessione");
        QTest::addColumn<std::vector<Ruolo>>("chiesti");
        QTest::addColumn<bool>("atteso");
        const QJsonArray userTitolare{QStringLiteral("user"), QStringLiteral("titolare")};
        // The default role is capocantiere, so the match can only come from the allowed list.
        QTest::newRow("ammesso ma non predefinito")
            << sessioneCon(QStringLiteral("capocantiere"), userTitolare)
            << std::vector{Ruolo::Titolare} << true;
        QTest::newRow("predefinito senza ammessi")
            << sessioneCon(QStringLiteral("titolare"), QJsonValue(QJsonValue::Undefined))
            << std::vector{Ruolo::Titolare} << true;
        QTest::newRow("altro ruolo")
            << sessioneCon(QStringLiteral("titolare"), QJsonValue(QJsonValue::Undefined))
            << std::vector{Ruolo::Impiegato} << false;
        // One match among the requested roles is enough, and an empty allowed list does not hide
        // the default role.
        QTest::newRow("uno dei due") << sessioneCon(QStringLiteral("impiegato"), QJsonArray())
                                     << std::vector{Ruolo::Titolare, Ruolo::Impiegato} << true;
        // An empty request is false even for a titolare: no requested role means no match, not
        // free access.
        QTest::newRow("nessun ruolo chiesto")
            << sessioneCon(QStringLiteral("titolare"), userTitolare) << std::vector<Ruolo>()
            << false;
        // The default "user" parses to no Ruolo, yet the allowed list is still consulted and
        // grants impiegato.
        QTest::newRow("ruolo ignoto ma ammesso")
            << sessioneCon(QStringLiteral("user"), QJsonArray{QStringLiteral("impiegato")})
            << std::vector{Ruolo::Impiegato} << true;
    }
    void haRuolo()
    {
        QFETCH(Sessione, sessione);
        QFETCH(std::vector<Ruolo>, chiesti);
        auto fonte = std::make_shared<FonteProva>();
        fonte->sessione = sessione;
        StatoSessione stato(fonte, accessoNonUsato());
        // The source already holds the session, but the state answers false until registra() has
        // loaded it.
        QVERIFY(!stato.haRuolo(chiesti));
        stato.registra();
        QTEST(stato.haRuolo(chiesti), "atteso");
    }

    void registrazione()
    {
        auto fonte = std::make_shared<FonteProva>();
        StatoSessione stato(fonte, accessoNonUsato());
        QSignalSpy cambi(&stato, &StatoSessione::cambiato);
        QCOMPARE(stato.stato(), StatoAuth::Caricamento);
        QCOMPARE(guardiaAccesso(stato.stato()), EsitoAccesso::Verifica);

        // Signed in elsewhere between the first read and the observation: not lost.
        fonte->primaDiOsservare = [&] {
            // The field is set directly, without cambia(), so no observer is notified. The state
            // can only learn of this session by reading the source again after osserva() returns.
            // Capturing by reference also keeps the hook, which lives inside the source, from
            // owning its own shared_ptr.
            fonte->sessione = sessioneCon(QStringLiteral("impiegato"), QJsonArray());
        };
        stato.registra();
        QCOMPARE(stato.stato(), StatoAuth::Autenticato);
        QCOMPARE(guardiaAccesso(stato.stato()), EsitoAccesso::Consentito);
        QCOMPARE(stato.utente()->ruolo, std::optional(Ruolo::Impiegato));
        QVERIFY(!cambi.isEmpty());

        // From here on registra() is not called again; the changes arrive through the observer
        // alone, in both directions.
        fonte->cambia(std::nullopt);
        QCOMPARE(stato.stato(), StatoAuth::Anonimo);
        QCOMPARE(guardiaAccesso(stato.stato()), EsitoAccesso::VersoLogin);
        QVERIFY(!stato.utente());

        fonte->cambia(sessioneCon(QStringLiteral("titolare"), QJsonArray()));
        QCOMPARE(stato.stato(), StatoAuth::Autenticato);
        QCOMPARE(stato.utente()->ruolo, std::optional(Ruolo::Titolare));
    }

    void sessioneGiaSalvata()
    {
        auto fonte = std::make_shared<FonteProva>();
        fonte->sessione = sessioneCon(QStringLiteral("capocantiere"), QJsonArray());
        {
            StatoSessione stato(fonte, accessoNonUsato());
            stato.registra();
            QCOMPARE(stato.stato(), StatoAuth::Autenticato);
            QCOMPARE(fonte->osservatoriAttivi(), 1);
        }
        // Torn down: no longer observing.
        QCOMPARE(fonte->osservatoriAttivi(), 0);
    }

    void accessoEUscita()
    {
        auto fonte = std::make_shared<FonteProva>();
        QStringList credenziali;
        // Stands in for the real sign-in: it records the credentials before judging them, so the
        // refused attempt is recorded too. On success it only changes the source, and the state
        // becomes Autenticato through its observer.
        StatoSessione stato(fonte, [&](QString email, QString password) -> QCoro::Task<void> {
            credenziali << email << password;
            if (password != QStringLiteral("giusta"))
                throw std::runtime_error("Credenziali non valide.");
            fonte->cambia(sessioneCon(QStringLiteral("titolare"), QJsonArray()));
            co_return;
        });
        stato.registra();
        QCOMPARE(stato.stato(), StatoAuth::Anonimo);

        // Without this flag the test would also pass if accedi() swallowed the exception, since
        // the catch block would simply be skipped.
        bool rifiutato = false;
        try {
            test::attendi(stato.accedi(QStringLiteral("a@b.it"), QStringLiteral("errata")));
        } catch (const std::runtime_error&) {
            rifiutato = true;
        }
        QVERIFY(rifiutato);
        QCOMPARE(stato.stato(), StatoAuth::Anonimo);

        test::attendi(stato.accedi(QStringLiteral("a@b.it"), QStringLiteral("giusta")));
        // The outer parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas into extra macro arguments.
        QCOMPARE(credenziali, (QStringList{QStringLiteral("a@b.it"), QStringLiteral("errata"),
                                           QStringLiteral("a@b.it"), QStringLiteral("giusta")}));
        QCOMPARE(stato.stato(), StatoAuth::Autenticato);

        test::attendi(stato.esci());
        // The state hands the sign-out to the source, once, and turns Anonimo from the resulting
        // notification.
        QCOMPARE(fonte->uscite, 1);
        QCOMPARE(stato.stato(), StatoAuth::Anonimo);
    }

    void sessioneTerminata_data()
    {
        QTest::addColumn<QString>("digitata");
        QTest::addColumn<bool>("esce");
        QTest::addColumn<QString>("email");
        // The e-mail as the user typed it at the sign-in of this run.
        QTest::newRow("scaduta dopo l'accesso")
            << QStringLiteral("Ada@Impresa.it") << false << QStringLiteral("Ada@Impresa.it");
        // A session kept from an earlier run: the e-mail of its user.
        QTest::newRow("scaduta, ripresa all'avvio")
            << QString() << false << QStringLiteral("ada@impresa.it");
        // A null expected email marks the row where no expiry notice may appear.
        QTest::newRow("uscita chiesta") << QStringLiteral("Ada@Impresa.it") << true << QString();
    }

    void sessioneTerminata()
    {
        QFETCH(QString, digitata);
        QFETCH(bool, esce);
        QFETCH(QString, email);
        auto sessione = sessioneCon(QStringLiteral("titolare"), QJsonArray());
        // value() and toObject() return copies, so the edited user has to be inserted back into
        // the session.
        auto utente = sessione.value(QStringLiteral("user")).toObject();
        utente.insert(QStringLiteral("email"), QStringLiteral("ada@impresa.it"));
        sessione.insert(QStringLiteral("user"), utente);
        auto fonte = std::make_shared<FonteProva>();
        StatoSessione stato(fonte, [&](QString, QString) -> QCoro::Task<void> {
            fonte->cambia(sessione);
            co_return;
        });
        // An empty digitata plays a restart: the session is in the source before registra() and
        // accedi() is never called, so the only email available is the user's own. Otherwise the
        // state starts out anonymous and signs in with the typed address.
        if (digitata.isEmpty())
            fonte->sessione = sessione;
        stato.registra();
        if (!digitata.isEmpty())
            test::attendi(stato.accedi(digitata, QStringLiteral("segreta")));
        QCOMPARE(stato.stato(), StatoAuth::Autenticato);
        QVERIFY(!stato.terminata());

        // Both branches reach the observer as the same nullopt. What sets them apart is that
        // esci() was called on the state, so only the second branch counts as an expiry.
        if (esce)
            test::attendi(stato.esci());
        else
            fonte->cambia(std::nullopt);
        QCOMPARE(stato.stato(), StatoAuth::Anonimo);
        if (email.isNull()) {
            QVERIFY(!stato.prendiTerminata());
            return;
        }
        // Handed out once.
        const auto terminata = stato.prendiTerminata();
        QVERIFY(terminata);
        QCOMPARE(terminata->messaggio, QStringLiteral("La sessione è scaduta. Accedi di nuovo."));
        QCOMPARE(terminata->email, email);
        QVERIFY(!stato.prendiTerminata());

        // Not taken, it goes with the next sign-in.
        fonte->cambia(sessione);
        fonte->cambia(std::nullopt);
        QVERIFY(stato.terminata());
        fonte->cambia(sessione);
        QVERIFY(!stato.terminata());
    }

    void sezioneRiservata_data()
    {
        QTest::addColumn<Sessione>("sessione");
        QTest::addColumn<std::vector<Ruolo>>("ruoli");
        QTest::addColumn<QString>("testo");
        QTest::newRow("capocantiere")
            << sessioneCon(QStringLiteral("capocantiere"), QJsonArray())
            << std::vector{Ruolo::Titolare, Ruolo::Impiegato}
            << QStringLiteral("Questa parte di ORVEK è accessibile al ruolo Titolare o "
                              "Impiegato. Il tuo ruolo è Capocantiere.");
        // A user whose role is not a known Ruolo gets the text without the closing sentence about
        // their own role. With a single required role there is also no "o" joining the names.
        QTest::newRow("senza ruolo")
            << sessioneCon(QStringLiteral("user"), QJsonArray()) << std::vector{Ruolo::Titolare}
            << QStringLiteral("Questa parte di ORVEK è accessibile al ruolo Titolare.");
    }
    void sezioneRiservata()
    {
        QFETCH(Sessione, sessione);
        QFETCH(std::vector<Ruolo>, ruoli);
        auto fonte = std::make_shared<FonteProva>();
        fonte->sessione = sessione;
        StatoSessione stato(fonte, accessoNonUsato());
        stato.registra();
        // guardiaRuolo returns a value when the section is barred, carrying the texts to show, and
        // nullopt when the role may enter.
        const auto sezione = guardiaRuolo(stato, ruoli);
        QVERIFY(sezione.has_value());
        QCOMPARE(sezione->titolo, QStringLiteral("Sezione riservata"));
        QTEST(sezione->testo, "testo");
        QCOMPARE(sezione->suggerimento,
                 QStringLiteral("Se ti serve accedervi, chiedi al titolare di aggiornare il tuo "
                                "ruolo."));
    }

    void ruoloConsentito()
    {
        auto fonte = std::make_shared<FonteProva>();
        fonte->sessione = sessioneCon(QStringLiteral("impiegato"), QJsonArray());
        StatoSessione stato(fonte, accessoNonUsato());
        stato.registra();
        QVERIFY(!guardiaRuolo(stato, {Ruolo::Titolare, Ruolo::Impiegato}));
    }

    void ruoli()
    {
        QStringList testi;
        QStringList etichette;
        // The order of RUOLI is part of what is checked, since both lists are compared element by
        // element.
        for (const Ruolo r : RUOLI) {
            testi << aTesto(r);
            etichette << etichettaRuolo(r);
        }
        QCOMPARE(testi, (QStringList{QStringLiteral("titolare"), QStringLiteral("capocantiere"),
                                     QStringLiteral("impiegato")}));
        QCOMPARE(etichette, (QStringList{QStringLiteral("Titolare"), QStringLiteral("Capocantiere"),
                                         QStringLiteral("Impiegato")}));
        // Only the exact lowercase texts are roles; the label form, "user" and a null string are
        // all refused.
        QVERIFY(isRuolo(QStringLiteral("impiegato")));
        QVERIFY(!isRuolo(QStringLiteral("Impiegato")));
        QVERIFY(!isRuolo(QStringLiteral("user")));
        QVERIFY(!isRuolo(QString()));
    }

    void useAuthFuoriDalloStato()
    {
        // The installed state is shared by the whole process, so it is cleared first to make sure
        // useAuth() finds none.
        impostaStatoSessione(nullptr);
        try {
            useAuth();
            QFAIL("useAuth senza stato installato");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("useAuth deve essere usato dentro <AuthProvider>."));
        }
        auto fonte = std::make_shared<FonteProva>();
        StatoSessione stato(fonte, accessoNonUsato());
        impostaStatoSessione(&stato);
        // Comparing addresses shows that useAuth() gives back the installed object itself and not
        // a copy.
        QCOMPARE(&useAuth(), &stato);
        // The state is a local variable, so the installed pointer must be cleared before it goes
        // out of scope or it would dangle.
        impostaStatoSessione(nullptr);
    }
};

ORVEK_TEST(TestSessione)

#include "tst_sessione.moc"
