/*
 * Signs in through the client that speaks HTTP and checks what the user sees for each kind of
 * answer. The tests on the page alone put LoginPage over a session and a router; those on expiry
 * run the routed view as well, with its cache and transport. Each test prepares the server's
 * answers first, then presses the button, reads at once what must change within the press, and
 * polls for what depends on the answer. Session, router, transport and cache are reached through
 * global pointers, which the benches set when built and clear when destroyed.
 */
#include "app/login_page.h"
#include "app/pagine.h"
#include "app/routes/rotte.h"
#include "app/vista_rotte.h"
#include "shared/auth/stato_sessione.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/banco_nhost.h"
#include "shared/nhost/fonte_sessione_nhost.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"
#include "shared/nhost/trasporto_nhost.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// The login page over the live backend client, with a loopback server in place of the service.
struct BancoLogin {
    // Members are built from top to bottom, and the initialisers of both fonte and sessione read
    // nhost.client, so nhost has to stay first.
    test::Banco nhost;
    std::shared_ptr<FonteSessioneNhost> fonte = std::make_shared<FonteSessioneNhost>(nhost.client);
    // The sign-in function keeps its own copy of the client handle, the same client that fonte was
    // built on.
    StatoSessione sessione{fonte, [c = nhost.client](QString email, QString password) {
                               return c->accedi(std::move(email), std::move(password));
                           }};
    navigazione::Router router{navigazione::PERCORSI::LOGIN};

    BancoLogin()
    {
        // The globals receive addresses of members, so they are good only for the life of this
        // object.
        impostaStatoSessione(&sessione);
        navigazione::impostaRouter(&router);
        sessione.registra();
    }
    ~BancoLogin()
    {
        // Runs before the members are destroyed, so no global is left pointing at a dead router or
        // session.
        navigazione::impostaRouter(nullptr);
        impostaStatoSessione(nullptr);
    }

    void rifiuta()
    {
        // Prepared once, this answer is expected to serve repeated requests: accessoRifiutato()
        // calls rifiuta() a single time and is refused twice.
        nhost.server.preparaJson("POST", "/auth/v1/signin/email-password", 401,
                                 QJsonObject{{u"status"_s, 401},
                                             {u"message"_s, u"Incorrect email or password"_s},
                                             {u"error"_s, u"invalid-email-password"_s}});
    }
};

void scrivi(ui::Input* campo, const QString& testo)
{
    // Real key events, as from a keyboard. With an empty text no key is sent and only the focus
    // moves.
    campo->campo()->setFocus();
    QTest::keyClicks(campo->campo(), testo);
}

// The whole program over the live client: the cache and the transport over the loopback server,
// the routes with their guards and the real pages.
struct ProgrammaLive : BancoLogin {
    QueryClient cache{std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>()};
    std::unique_ptr<VistaRotte> vista;

    ProgrammaLive()
    {
        // Transport and cache go in before the view is built, because the pages it creates may
        // start reading at once.
        impostaTrasporto(std::make_shared<TrasportoNhost>(nhost.client));
        impostaQueryClient(&cache);
        vista = std::make_unique<VistaRotte>(false, creaPagina);
        vista->resize(1280, 800);
        vista->show();
    }
    ~ProgrammaLive()
    {
        // The view goes first, while the cache and transport its pages use are still in place. The
        // base destructor clears router and session after this one.
        vista.reset();
        impostaQueryClient(nullptr);
        impostaTrasporto(nullptr);
    }

    // The sign-in page drawn now, once the route has settled on it.
    LoginPage* login() const
    {
        // Asks both that the page exists and that it is the one on display. The pointer returned
        // is good only while the route stays there, since leaving deletes the page; null means the
        // wait ran out.
        if (!QTest::qWaitFor(
                [this] { return vista->login() && vista->corrente() == vista->login(); }))
            return nullptr;
        return vista->login();
    }

    // Returns right after the press without waiting for the outcome, so the server's answer must
    // be prepared beforehand. False says only that the sign-in page never came up.
    bool accediCome(const QString& email)
    {
        LoginPage* pagina = login();
        if (!pagina)
            return false;
        pagina->email()->impostaTesto(email);
        pagina->password()->impostaTesto(u"segreta"_s);
        QTest::mouseClick(pagina->accedi(), Qt::LeftButton);
        return true;
    }
};

} // namespace

// Each test builds its bench on the stack, so prepared answers, request counts and session state
// start afresh for every row.
class TestLoginLive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accessoRifiutato_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("conInvio");
        QTest::newRow("pulsante") << u"mario@impresa.it"_s << u"sbagliata"_s << false;
        QTest::newRow("invio") << u"mario@impresa.it"_s << u"sbagliata"_s << true;
        // Nothing is checked beforehand: the backend is asked all the same.
        QTest::newRow("campi vuoti") << QString() << QString() << false;
    }

    void accessoRifiutato()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, conInvio);
        BancoLogin banco;
        // Without a running server the checks below would fail for a reason that has nothing to do
        // with the page.
        QVERIFY(banco.nhost.avviato);
        banco.rifiuta();
        // Built after the bench has set the globals and, being declared later, destroyed before
        // they are cleared.
        LoginPage pagina(false);
        pagina.resize(1200, 800);
        pagina.show();
        scrivi(pagina.email(), email);
        scrivi(pagina.password(), password);
        if (conInvio)
            QTest::keyClick(pagina.password()->campo(), Qt::Key_Return);
        else
            QTest::mouseClick(pagina.accedi(), Qt::LeftButton);

        // Busy while the backend answers: fields off, spinner on, no second press.
        QVERIFY(!pagina.email()->campo()->isEnabled());
        // Read straight after the press, with no wait in between, so the busy state has to be set
        // by the press itself and not by the answer.
        QVERIFY(!pagina.password()->campo()->isEnabled());
        QVERIFY(pagina.accedi()->inCaricamento());
        // A press while busy. The count of one request further down shows that it sent nothing.
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);

        // Polling lets the event loop run, which the reply needs in order to arrive.
        QTRY_COMPARE(pagina.password()->errore(),
                     u"Credenziali non valide. Controlla email e password."_s);
        QCOMPARE(pagina.password()->nota()->text(),
                 u"Credenziali non valide. Controlla email e password."_s);
        QVERIFY(pagina.password()->nota()->isVisible());
        // A refusal leaves both fields as typed, so the user can correct one without writing the
        // other again.
        QCOMPARE(pagina.email()->testo(), email);
        QCOMPARE(pagina.password()->testo(), password);
        QVERIFY(pagina.email()->campo()->isEnabled());
        QVERIFY(!pagina.accedi()->inCaricamento());
        QCOMPARE(banco.router.percorso(), navigazione::PERCORSI::LOGIN);

        // The body must carry what was typed, unaltered; for the row with empty fields that is two
        // empty strings.
        const auto inviate = banco.nhost.server.ricevute("POST", "/auth/v1/signin/email-password");
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(inviate[0].corpoJson()[u"email"].toString(), email);
        QCOMPARE(inviate[0].corpoJson()[u"password"].toString(), password);

        // The next attempt clears the message first; the backend refuses again.
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);
        // Also read before the event loop runs, so an empty message here comes from the press and
        // not from a new answer.
        QVERIFY(pagina.password()->errore().isEmpty());
        QTRY_COMPARE(pagina.password()->errore(),
                     u"Credenziali non valide. Controlla email e password."_s);
        // The server's list is cumulative: one request from the first attempt and one from this.
        QCOMPARE(banco.nhost.server.ricevute("POST", "/auth/v1/signin/email-password").size(), 2);
        QCOMPARE(banco.sessione.stato(), StatoAuth::Anonimo);
    }

    // Only wrong credentials get the page's own words; every other failure shows what the client
    // made of it, so that a service outage is not taken for a mistyped password.
    void accessoNonRiuscito_data()
    {
        QTest::addColumn<int>("stato");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("atteso");
        // Builds the error body of the service; codice(500, u"internal-error"_s) gives
        // {"error":"internal-error","status":500}.
        const auto codice = [](int stato, const QString& errore) {
            return QJsonDocument(QJsonObject{{u"status"_s, stato}, {u"error"_s, errore}})
                .toJson(QJsonDocument::Compact);
        };
        const QString credenziali = u"Credenziali non valide. Controlla email e password."_s;
        QTest::newRow("credenziali errate")
            << 401 << codice(401, u"invalid-email-password"_s) << credenziali;
        // With no body to read, the status alone must lead to the wording for wrong credentials.
        QTest::newRow("401 senza spiegazione") << 401 << QByteArray() << credenziali;
        QTest::newRow("errore del server")
            << 500 << codice(500, u"internal-error"_s)
            << u"Il servizio di accesso non è disponibile. Riprova più tardi."_s;
        QTest::newRow("troppi tentativi")
            << 429 << codice(429, u"too-many-requests"_s)
            << u"Troppi tentativi di accesso. Attendi qualche minuto e riprova."_s;
        // Shares its status, 401, with wrong credentials, so the message has to be chosen by the
        // error code in the body. The same holds for the disabled user below.
        QTest::newRow("e-mail non verificata")
            << 401 << codice(401, u"unverified-user"_s)
            << u"L'indirizzo e-mail non è ancora stato verificato. Apri il messaggio di conferma "
               u"ricevuto e riprova."_s;
        QTest::newRow("utente disattivato")
            << 401 << codice(401, u"disabled-user"_s)
            << u"Questo utente è disattivato. Rivolgiti al titolare."_s;
        // A success status with a body that is not JSON must still end as a failure, not as a
        // session.
        QTest::newRow("risposta illeggibile")
            << 200 << QByteArray("<html>gateway</html>") << u"Risposta del server non leggibile."_s;
        // No status: the server is stopped and the port refuses.
        QTest::newRow("server irraggiungibile")
            << 0 << QByteArray() << u"Impossibile contattare il server: connessione rifiutata."_s;
    }

    void accessoNonRiuscito()
    {
        QFETCH(int, stato);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, atteso);
        BancoLogin banco;
        QVERIFY(banco.nhost.avviato);
        // Zero is a mark used by the table, not an HTTP status. The server has already started by
        // now, so the client holds an address at which nobody answers any more.
        if (stato == 0) {
            banco.nhost.server.ferma();
        } else {
            test::RispostaPreparata risposta;
            risposta.stato = stato;
            risposta.corpo = corpo;
            // Declared as JSON for every row, even the empty and the HTML bodies, so the client
            // must find out from the content itself.
            risposta.intestazioni = {{"Content-Type", "application/json"}};
            banco.nhost.server.prepara("POST", "/auth/v1/signin/email-password", risposta);
        }
        LoginPage pagina(false);
        pagina.resize(1200, 800);
        pagina.show();
        scrivi(pagina.email(), u"mario@impresa.it"_s);
        scrivi(pagina.password(), u"segreta"_s);
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);

        // The spinner is awaited because it ends in every row, whatever the text. The checks after
        // it read once, so the message has to be in place when the spinner stops.
        QTRY_VERIFY(!pagina.accedi()->inCaricamento());
        QCOMPARE(pagina.password()->errore(), atteso);
        QCOMPARE(pagina.password()->nota()->text(), atteso);
        QVERIFY(pagina.password()->campo()->isEnabled());
        // Whatever the failure, no session is left behind and the route does not move.
        QCOMPARE(banco.sessione.stato(), StatoAuth::Anonimo);
        QCOMPARE(banco.router.percorso(), navigazione::PERCORSI::LOGIN);
    }

    void accessoRiuscito()
    {
        BancoLogin banco;
        QVERIFY(banco.nhost.avviato);
        banco.nhost.preparaAccesso(test::tokenDiProva(u"a"_s), u"r1"_s);
        // The last argument is the place to return to. With /cantieri/can-2?x=1 the user must end
        // on /cantieri/can-2, the query dropped.
        banco.router.vai(navigazione::PERCORSI::LOGIN, true, u"/cantieri/can-2?x=1"_s);
        LoginPage pagina(false);
        pagina.show();
        // The page opens with the cursor in the e-mail field. Nothing here waits for the window to
        // become active, so the check is let off where no window has the focus.
        QVERIFY(pagina.email()->campo()->hasFocus() || !QGuiApplication::focusWindow());
        scrivi(pagina.email(), u"mario@impresa.it"_s);
        scrivi(pagina.password(), u"segreta"_s);
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);
        // Back where the guard found the user, its path only, in place of the login entry.
        QTRY_COMPARE(banco.router.percorso(), u"/cantieri/can-2"_s);
        // Neither the move to the login page nor the one after signing in may add an entry, or
        // going back would lead to the form.
        QCOMPARE(banco.router.profondita(), 1);
        // The form stays busy until the page goes away.
        QVERIFY(pagina.accedi()->inCaricamento());
    }

    void sessioneScaduta()
    {
        ProgrammaLive programma;
        auto& nhost = programma.nhost;
        QVERIFY(nhost.avviato);
        // A token that needs renewing at once, and a renewal the service refuses.
        nhost.preparaAccesso(test::tokenDiProva(u"a"_s), u"r1"_s, 30);
        // Prepared before signing in, because the renewal can be asked for as soon as the first
        // page reads its data.
        nhost.server.preparaJson("POST", "/auth/v1/token", 401,
                                 QJsonObject{{u"status"_s, 401},
                                             {u"message"_s, u"Invalid or expired refresh token"_s},
                                             {u"error"_s, u"invalid-refresh-token"_s}});
        QVERIFY(programma.accediCome(u"mario.rossi@impresa.it"_s));

        // The dashboard's first read asks for a new token; refused, the session ends and the
        // guard brings the user back here, told why and with the e-mail already in place.
        QTRY_COMPARE(nhost.ricevute("POST", "/auth/v1/token").size(), 1);
        QTRY_COMPARE(programma.sessione.stato(), StatoAuth::Anonimo);
        LoginPage* pagina = programma.login();
        QVERIFY(pagina);
        // Polled, since the notice may be set after the page is already on display.
        QTRY_COMPARE(pagina->avviso(), u"La sessione è scaduta. Accedi di nuovo."_s);
        QCOMPARE(pagina->email()->testo(), u"mario.rossi@impresa.it"_s);
        // Only the e-mail is carried over. The password must be typed again, and the expiry is
        // told in the notice, not as an error under the password field.
        QVERIFY(pagina->password()->testo().isEmpty());
        QVERIFY(pagina->password()->errore().isEmpty());
        // The guard has noted the dashboard's path, the place to return to after the next sign-in.
        QCOMPARE(programma.router.from(), std::optional<QString>(u"/"_s));
        VERIFICA_ACCESSIBILE(pagina);

        // Said once: away from this page (an unknown path shows the error screen) and back, the
        // page is drawn again without it.
        const QPointer<LoginPage> prima(pagina);
        // The QPointer turns null only when the page is deleted, which shows that the next one is
        // a new page and not the old one shown again.
        programma.router.vai(u"/non-esiste"_s);
        QTRY_VERIFY(!prima);
        programma.router.vai(navigazione::PERCORSI::LOGIN);
        pagina = programma.login();
        QVERIFY(pagina);
        QVERIFY(pagina->avviso().isEmpty());
        // The e-mail filled in beforehand belongs to the notice and goes with it.
        QVERIFY(pagina->email()->testo().isEmpty());
    }

    void sessioneScadutaPoiNuovoAccesso()
    {
        ProgrammaLive programma;
        auto& nhost = programma.nhost;
        QVERIFY(nhost.avviato);
        nhost.preparaAccesso(test::tokenDiProva(u"a"_s), u"r1"_s, 30);
        nhost.server.preparaJson("POST", "/auth/v1/token", 401,
                                 QJsonObject{{u"error"_s, u"invalid-refresh-token"_s}});
        QVERIFY(programma.accediCome(u"mario@impresa.it"_s));
        QTRY_COMPARE(nhost.ricevute("POST", "/auth/v1/token").size(), 1);
        QTRY_COMPARE(programma.sessione.stato(), StatoAuth::Anonimo);
        // A guarded pointer, because signing in below takes this page away; it is set anew after
        // signing out.
        QPointer<LoginPage> pagina = programma.login();
        QVERIFY(pagina);
        QTRY_VERIFY(!pagina->avviso().isEmpty());

        // A session that lasts: pressing the button puts the notice away, signing in drops it.
        nhost.preparaAccesso(test::tokenDiProva(u"b"_s), u"r2"_s, 900);
        QTest::mouseClick(pagina->accedi(), Qt::LeftButton);
        QVERIFY(pagina->avviso().isEmpty());
        QTRY_COMPARE(programma.sessione.stato(), StatoAuth::Autenticato);
        // The mark of an ended session must not outlive a new sign-in, or the next visit to the
        // login page would repeat the notice.
        QVERIFY(!programma.sessione.terminata());

        // Signing out is no expiry: the page comes back without a word.
        nhost.server.preparaJson("POST", "/auth/v1/signout", 200, QJsonObject{});
        // Signing out waits for the server's answer, so the task is started here and polled while
        // the event loop delivers it.
        const auto uscita = test::avvia(programma.sessione.esci());
        QTRY_VERIFY(uscita->concluso);
        QCOMPARE(programma.sessione.stato(), StatoAuth::Anonimo);
        pagina = programma.login();
        QVERIFY(pagina);
        QVERIFY(pagina->avviso().isEmpty());
        QVERIFY(pagina->email()->testo().isEmpty());
        // The state is Anonimo after an expiry and after signing out alike; terminata() has to
        // stay false for the latter.
        QVERIFY(!programma.sessione.terminata());
        VERIFICA_ACCESSIBILE(pagina.data());
    }
};

ORVEK_TEST(TestLoginLive)
#include "tst_login_live.moc"
