#include "app/login_page.h"
#include "app/routes/rotte.h"
#include "shared/auth/stato_sessione.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/banco_nhost.h"
#include "shared/nhost/fonte_sessione_nhost.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "support/registro_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// The login page over the live backend client, with a loopback server in place of the service.
struct BancoLogin {
    test::Banco nhost;
    std::shared_ptr<FonteSessioneNhost> fonte = std::make_shared<FonteSessioneNhost>(nhost.client);
    StatoSessione sessione{fonte, [c = nhost.client](QString email, QString password) {
                               return c->accedi(std::move(email), std::move(password));
                           }};
    navigazione::Router router{navigazione::PERCORSI::LOGIN};

    BancoLogin()
    {
        impostaStatoSessione(&sessione);
        navigazione::impostaRouter(&router);
        sessione.registra();
    }
    ~BancoLogin()
    {
        navigazione::impostaRouter(nullptr);
        impostaStatoSessione(nullptr);
    }

    void rifiuta()
    {
        nhost.server.preparaJson("POST", "/auth/v1/signin/email-password", 401,
                                 QJsonObject{{u"status"_s, 401},
                                             {u"message"_s, u"Incorrect email or password"_s},
                                             {u"error"_s, u"invalid-email-password"_s}});
    }
};

void scrivi(ui::Input* campo, const QString& testo)
{
    campo->campo()->setFocus();
    QTest::keyClicks(campo->campo(), testo);
}

} // namespace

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
        QVERIFY(banco.nhost.avviato);
        banco.rifiuta();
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
        QVERIFY(!pagina.password()->campo()->isEnabled());
        QVERIFY(pagina.accedi()->inCaricamento());
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);

        QTRY_COMPARE(pagina.password()->errore(),
                     u"Credenziali non valide. Controlla email e password."_s);
        QCOMPARE(pagina.password()->nota()->text(),
                 u"Credenziali non valide. Controlla email e password."_s);
        QVERIFY(pagina.password()->nota()->isVisible());
        QCOMPARE(pagina.email()->testo(), email);
        QCOMPARE(pagina.password()->testo(), password);
        QVERIFY(pagina.email()->campo()->isEnabled());
        QVERIFY(!pagina.accedi()->inCaricamento());
        QCOMPARE(banco.router.percorso(), navigazione::PERCORSI::LOGIN);

        const auto inviate = banco.nhost.server.ricevute("POST", "/auth/v1/signin/email-password");
        QCOMPARE(inviate.size(), 1);
        QCOMPARE(inviate[0].corpoJson()[u"email"].toString(), email);
        QCOMPARE(inviate[0].corpoJson()[u"password"].toString(), password);

        // The next attempt clears the message first; the backend refuses again.
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);
        QVERIFY(pagina.password()->errore().isEmpty());
        QTRY_COMPARE(pagina.password()->errore(),
                     u"Credenziali non valide. Controlla email e password."_s);
        QCOMPARE(banco.nhost.server.ricevute("POST", "/auth/v1/signin/email-password").size(), 2);
        QCOMPARE(banco.sessione.stato(), StatoAuth::Anonimo);
    }

    void accessoRiuscito()
    {
        BancoLogin banco;
        QVERIFY(banco.nhost.avviato);
        banco.nhost.preparaAccesso(test::tokenDiProva(u"a"_s), u"r1"_s);
        banco.router.vai(navigazione::PERCORSI::LOGIN, true, u"/cantieri/can-2?x=1"_s);
        LoginPage pagina(false);
        pagina.show();
        QVERIFY(pagina.email()->campo()->hasFocus() || !QGuiApplication::focusWindow());
        scrivi(pagina.email(), u"mario@impresa.it"_s);
        scrivi(pagina.password(), u"segreta"_s);
        QTest::mouseClick(pagina.accedi(), Qt::LeftButton);
        // Back where the guard found the user, its path only, in place of the login entry.
        QTRY_COMPARE(banco.router.percorso(), u"/cantieri/can-2"_s);
        QCOMPARE(banco.router.profondita(), 1);
        // The form stays busy until the page goes away.
        QVERIFY(pagina.accedi()->inCaricamento());
    }
};

ORVEK_TEST(TestLoginLive)
#include "tst_login_live.moc"
