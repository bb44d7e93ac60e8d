/*
 * Exercises the dialog that asks for the subdomain and region of the Nhost project in three
 * settings: as a widget of its own, through chiediProgetto with no window around it, and through
 * CambioProgetto while a session is open. The tests type and click as a user would, then read back
 * the messages, the signals, the stored project and the process-wide services. Those services and
 * the settings outlive a test function, so they are emptied around each one. The last test leaves
 * the widgets aside and runs the real executable twice.
 */
#include "app/collegamento.h"
#include "app/modale_collegamento.h"
#include "config/progetto.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/segreti.h"
#include "shared/nhost/trasporto.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// Empties what the tests share through the process and the settings store. Without it a project
// saved by one test would be found by the next, and primoAvvio could not claim that nothing was
// saved.
void svuota()
{
    impostaTrasporto(nullptr);
    impostaFonteSessione(nullptr);
    impostaArchivio(nullptr);
    QSettings(u"orvek"_s, u"it.orvek.desktop"_s).clear();
}

// Reads the project on record as one string, such as "vecchio@eu-central-1", so that a single
// comparison covers both values. Called from inside a callback, it also fixes what was stored at
// that moment, which is how the order of the steps is proved.
QString salvato()
{
    const auto p = config::progettoSalvato();
    return p ? p->subdomain + u'@' + p->region : u"(nessuno)"_s;
}

// A session source that says which project was on record when it was asked to sign out.
class FonteCheEsce final : public FonteSessione {
public:
    // One entry for each sign-out, so the length counts them and the text tells which project was
    // still stored.
    QStringList uscite;
    // Reports a signed-in user at each call, so a change of project has a session to close.
    std::optional<Sessione> leggi() const override { return Sessione{{u"user"_s, QJsonObject()}}; }
    std::function<void()> osserva(OsservatoreSessione) override
    {
        // Hands back a function that does nothing rather than an empty one, because calling an
        // empty std::function throws.
        return [] {};
    }
    QCoro::Task<void> esci() override
    {
        // Recorded before the coroutine ends, so the entry shows the settings as they were during
        // the sign-out and not after it.
        uscite << salvato();
        co_return;
    }
};

// Replaces the content of a field by clearing it and then sending one key at a time, as a user
// would. With an empty text only the clearing happens, which is how the rows with an empty region
// remove the preset one.
void scrivi(ui::Input* campo, const QString& testo)
{
    campo->campo()->clear();
    QTest::keyClicks(campo->campo(), testo);
}

// The full wording is repeated here on purpose: a message changed in the program makes these tests
// fail.
const QString SUB_VUOTA = u"VITE_NHOST_SUBDOMAIN è obbligatoria (es. \"abcdefghijklmnopqrst\")"_s;
const QString REG_VUOTA = u"VITE_NHOST_REGION è obbligatoria (es. \"eu-central-1\")"_s;

} // namespace

class TestCollegamento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these two around every test function and every data row. The first guards
    // against settings left by a run that was cut short, the second leaves nothing behind after
    // the last test.
    void init() { svuota(); }
    void cleanup() { svuota(); }

    // Each row holds two inputs and the message expected under each field, where an empty message
    // means the field is accepted. The fields are judged separately, so "entrambi vuoti" expects
    // both messages at once.
    void regoleEMessaggi_data()
    {
        QTest::addColumn<QString>("sottodominio");
        QTest::addColumn<QString>("regione");
        QTest::addColumn<QString>("erroreSottodominio");
        QTest::addColumn<QString>("erroreRegione");
        QTest::newRow("validi") << u"ditta-rossi"_s << u"eu-central-1"_s << QString() << QString();
        QTest::newRow("spazi intorno")
            << u" ditta-rossi "_s << u"eu-west-2 "_s << QString() << QString();
        QTest::newRow("sottodominio vuoto")
            << QString() << u"eu-central-1"_s << SUB_VUOTA << QString();
        QTest::newRow("regione vuota") << u"ditta"_s << QString() << QString() << REG_VUOTA;
        QTest::newRow("entrambi vuoti") << QString() << QString() << SUB_VUOTA << REG_VUOTA;
        // Two spaces trim to nothing, so the message is the one for a missing value and not the
        // one for forbidden characters.
        QTest::newRow("solo spazi") << u"  "_s << u"eu-central-1"_s << SUB_VUOTA << QString();
        // The value becomes part of a host name such as nuovo.auth.us-east-1.nhost.run. With
        // "altro.it/x" in front, the host would end at the slash and be altro.it, so dots and
        // slashes must be refused.
        QTest::newRow("un altro host")
            << u"altro.it/x"_s << u"eu-central-1"_s
            << u"VITE_NHOST_SUBDOMAIN può contenere solo lettere, cifre e trattini "
               "(es. \"abcdefghijklmnopqrst\")"_s
            << QString();
        QTest::newRow("regione con un punto")
            << u"ditta"_s << u"eu.central"_s << QString()
            << u"VITE_NHOST_REGION può contenere solo lettere, cifre e trattini "
               "(es. \"eu-central-1\")"_s;
    }
    void regoleEMessaggi()
    {
        QFETCH(QString, sottodominio);
        QFETCH(QString, regione);
        QFETCH(QString, erroreSottodominio);
        QFETCH(QString, erroreRegione);
        // Declared before the dialog that has it as parent: the dialog is then destroyed first and
        // the window does not try to delete an object on the stack.
        QWidget finestra;
        finestra.resize(1200, 800);
        finestra.show();
        ModaleCollegamento dialogo(ModaleCollegamento::Motivo::PrimoAvvio, &finestra);
        QSignalSpy collega(&dialogo, &ModaleCollegamento::collega);
        // With no project to show, the region starts at eu-central-1 and the subdomain starts
        // empty.
        dialogo.apri(std::nullopt);
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.windowTitle(), u"Collegamento al progetto"_s);
        QCOMPARE(dialogo.campoRegione()->testo(), u"eu-central-1"_s);
        QVERIFY(dialogo.campoSottodominio()->testo().isEmpty());

        scrivi(dialogo.campoSottodominio(), sottodominio);
        scrivi(dialogo.campoRegione(), regione);
        QTest::mouseClick(dialogo.pulsanteCollega(), Qt::LeftButton);
        QCOMPARE(dialogo.campoSottodominio()->errore(), erroreSottodominio);
        QCOMPARE(dialogo.campoRegione()->errore(), erroreRegione);
        const bool valido = erroreSottodominio.isEmpty() && erroreRegione.isEmpty();
        // An accepted pair is announced exactly once, and one wrong field is enough to hold the
        // signal back.
        QCOMPARE(collega.size(), valido ? 1 : 0);
        if (valido) {
            // The signal carries the trimmed values: " ditta-rossi " must arrive as "ditta-rossi".
            const auto progetto = collega.first().first().value<config::ImpostazioniNhost>();
            QCOMPARE(progetto.subdomain, sottodominio.trimmed());
            QCOMPARE(progetto.region, regione.trimmed());
        } else {
            // The field to correct has the focus; the dialog stays open with what was typed.
            QVERIFY(dialogo.isVisible());
            // When both fields are wrong the subdomain takes the focus, being the first to
            // correct.
            QCOMPARE(QApplication::focusWidget(), erroreSottodominio.isEmpty()
                                                      ? dialogo.campoRegione()->campo()
                                                      : dialogo.campoSottodominio()->campo());
            // The text stays as typed, spaces included: the row with two spaces still shows two
            // spaces.
            QCOMPARE(dialogo.campoSottodominio()->campo()->text(), sottodominio);
        }
        // Checked last, so in the refused rows the error messages are part of what is examined.
        VERIFICA_ACCESSIBILE(&dialogo);
    }

    // The first run of a build without project keys: the dialog alone, before the window.
    void primoAvvio_data()
    {
        QTest::addColumn<bool>("annulla");
        QTest::newRow("collega") << false;
        QTest::newRow("annulla") << true;
    }
    // chiediProgetto returns only with the user's answer, so the test cannot act after calling it.
    // A timer started beforehand fires while the call is waiting, finds the dialog and plays the
    // user. A QVERIFY in the lambda would only leave the lambda, so findings are kept in local
    // variables and checked after the call.
    void primoAvvio()
    {
        QFETCH(bool, annulla);
        QStringList problemi;
        QString descrizione;
        bool trovato = false;
        QTimer cerca;
        cerca.setInterval(10);
        connect(&cerca, &QTimer::timeout, this, [&] {
            ModaleCollegamento* dialogo = nullptr;
            // The call gives no access to its dialog, so it is looked for among the top-level
            // windows, again at each tick until it is visible.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<ModaleCollegamento*>(w); d && d->isVisible())
                    dialogo = d;
            if (!dialogo)
                return;
            // Stopped before any click, so that a later tick cannot play the user a second time.
            cerca.stop();
            trovato = true;
            descrizione = dialogo->findChild<QLabel*>(u"descrizioneModal"_s)->text();
            problemi = test::problemiAccessibilita(dialogo);
            if (annulla) {
                QTest::mouseClick(dialogo->pulsanteAnnulla(), Qt::LeftButton);
                return;
            }
            // A first try with the subdomain missing keeps the dialog open.
            QTest::mouseClick(dialogo->pulsanteCollega(), Qt::LeftButton);
            if (dialogo->campoSottodominio()->errore() != SUB_VUOTA)
                problemi << u"nessun messaggio sotto il sottodominio"_s;
            // The region is left alone: the eu-central-1 checked below is the preset value.
            scrivi(dialogo->campoSottodominio(), u"ditta-rossi"_s);
            // Return in the field must confirm just as the button does.
            QTest::keyClick(dialogo->campoSottodominio()->campo(), Qt::Key_Return);
        });
        cerca.start();
        const auto scelto = chiediProgetto(std::nullopt);
        // Comes first because the other results mean nothing if the dialog was never met.
        QVERIFY(trovato);
        QVERIFY2(problemi.isEmpty(), qPrintable(problemi.join(u'\n')));
        QVERIFY(descrizione.contains(u"progetto Nhost"_s));
        if (annulla) {
            QVERIFY(!scelto);
            QVERIFY(!config::progettoSalvato());
            return;
        }
        QVERIFY(scelto);
        QCOMPARE(scelto->subdomain, u"ditta-rossi"_s);
        QCOMPARE(scelto->region, u"eu-central-1"_s);
        // The test saves nothing itself, so this shows that chiediProgetto stores the choice
        // before returning it.
        QCOMPARE(salvato(), u"ditta-rossi@eu-central-1"_s);
        // Nothing but the project went into the settings.
        QCOMPARE(QSettings(u"orvek"_s, u"it.orvek.desktop"_s).allKeys(),
                 (QStringList{u"progetto/region"_s, u"progetto/subdomain"_s}));
    }

    // Changing project ends the session of the old one first, then stores the new one, then
    // builds the view again.
    void cambioEsceDalVecchioProgetto()
    {
        // Stored before the dialog opens, since these are the values it must show and the project
        // to sign out from.
        config::salvaProgetto({u"vecchio"_s, u"eu-central-1"_s});
        auto fonte = std::make_shared<FonteCheEsce>();
        impostaFonteSessione(fonte);
        QWidget finestra;
        finestra.resize(1200, 800);
        finestra.show();
        QStringList ricostruzioni;
        // Plays the part of the code that rebuilds the view. It notes the project on record, then
        // installs the services for it, so the new project must already be stored when it runs;
        // the dereference below depends on that.
        CambioProgetto cambio(&finestra, [&] {
            ricostruzioni << salvato();
            const auto p = *config::progettoSalvato();
            config::Env e;
            e.nhost = p;
            // The secrets store is a new one, so the session source installed here has no session
            // to find, as the end of the test checks.
            installaServiziLive(config::nhostUrlsDa(e), std::make_shared<DepositoSegretiMemoria>());
        });
        QSignalSpy cambiato(&cambio, &CambioProgetto::progettoCambiato);
        cambio.apri();
        auto* dialogo = cambio.dialogo();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        // The warning, and the project in use in the fields.
        QVERIFY(dialogo->findChild<QLabel*>(u"descrizioneModal"_s)
                    ->text()
                    .contains(u"la sessione in corso verrà chiusa"_s));
        QCOMPARE(dialogo->campoSottodominio()->testo(), u"vecchio"_s);

        scrivi(dialogo->campoSottodominio(), u"nuovo"_s);
        scrivi(dialogo->campoRegione(), u"us-east-1"_s);
        QTest::mouseClick(dialogo->pulsanteCollega(), Qt::LeftButton);
        // Signing out is a coroutine, so the change may end after the click has returned; hence
        // the wait for the signal.
        QTRY_COMPARE(cambiato.size(), 1);
        // The old project in this entry proves that the sign-out came before the save; the new one
        // in the next list proves that the rebuild came after it.
        QCOMPARE(fonte->uscite, QStringList{u"vecchio@eu-central-1"_s});
        QCOMPARE(ricostruzioni, QStringList{u"nuovo@us-east-1"_s});
        QVERIFY(!dialogo->isVisible());
        // The new project's services: its hosts only, and a session source of its own.
        QVERIFY(Rete::processo().consentito(QUrl(u"https://nuovo.auth.us-east-1.nhost.run/v1"_s)));
        // Installing the new services must also withdraw permission for the old project's hosts,
        // not just add the new ones.
        QVERIFY(!Rete::processo().consentito(
            QUrl(u"https://vecchio.auth.eu-central-1.nhost.run/v1"_s)));
        QVERIFY(fonteSessione() != fonte);
        QVERIFY(!fonteSessione()->leggi());
        QCOMPARE(trasportoAttivo(), u"nhost"_s);
        VERIFICA_ACCESSIBILE(dialogo);
    }

    // Confirming the project already in use only closes the dialog. The typed " vecchio" trims to
    // "vecchio" and the region is untouched, so the pair equals the stored one.
    void stessoProgettoNonChiudeLaSessione()
    {
        config::salvaProgetto({u"vecchio"_s, u"eu-central-1"_s});
        auto fonte = std::make_shared<FonteCheEsce>();
        impostaFonteSessione(fonte);
        QWidget finestra;
        finestra.show();
        int ricostruzioni = 0;
        CambioProgetto cambio(&finestra, [&] { ++ricostruzioni; });
        cambio.apri();
        QVERIFY(QTest::qWaitForWindowExposed(cambio.dialogo()));
        // The same values, with the spaces a paste brings.
        scrivi(cambio.dialogo()->campoSottodominio(), u" vecchio"_s);
        QTest::mouseClick(cambio.dialogo()->pulsanteCollega(), Qt::LeftButton);
        QTRY_VERIFY(!cambio.dialogo()->isVisible());
        QVERIFY(fonte->uscite.isEmpty());
        QCOMPARE(ricostruzioni, 0);
        // The very same object must still be installed. The cast gives both sides one type, which
        // QCOMPARE requires.
        QCOMPARE(fonteSessione(), std::static_pointer_cast<FonteSessione>(fonte));
    }

    // Kept values that the check refuses (the settings file was edited by hand) open with
    // their messages already shown.
    void valoriConservatiNonValidi()
    {
        QWidget finestra;
        finestra.show();
        ModaleCollegamento dialogo(ModaleCollegamento::Motivo::PrimoAvvio, &finestra);
        dialogo.apri(config::ImpostazioniNhost{u"altro.it"_s, u"eu-central-1"_s});
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QCOMPARE(dialogo.campoSottodominio()->testo(), u"altro.it"_s);
        QCOMPARE(dialogo.campoSottodominio()->errore(),
                 u"VITE_NHOST_SUBDOMAIN può contenere solo lettere, cifre e trattini "
                 "(es. \"abcdefghijklmnopqrst\")"_s);
        QVERIFY(dialogo.campoRegione()->errore().isEmpty());
        // Opened again on valid values, the old messages are gone.
        dialogo.impostaAperta(false);
        dialogo.apri(config::ImpostazioniNhost{u"ditta"_s, u"eu-central-1"_s});
        QVERIFY(dialogo.campoSottodominio()->errore().isEmpty());
    }

    // Escape drops the typed "nuovo": the session, the view and the stored project must all stay
    // as they were.
    void annullareIlCambioNonToccaNulla()
    {
        config::salvaProgetto({u"vecchio"_s, u"eu-central-1"_s});
        auto fonte = std::make_shared<FonteCheEsce>();
        impostaFonteSessione(fonte);
        QWidget finestra;
        finestra.show();
        int ricostruzioni = 0;
        CambioProgetto cambio(&finestra, [&] { ++ricostruzioni; });
        cambio.apri();
        QVERIFY(QTest::qWaitForWindowExposed(cambio.dialogo()));
        scrivi(cambio.dialogo()->campoSottodominio(), u"nuovo"_s);
        QTest::keyClick(cambio.dialogo(), Qt::Key_Escape);
        QTRY_VERIFY(!cambio.dialogo()->isVisible());
        QVERIFY(fonte->uscite.isEmpty());
        QCOMPARE(ricostruzioni, 0);
        QCOMPARE(salvato(), u"vecchio@eu-central-1"_s);
    }

    // Two starts of the program with the same user: the second hands over and ends with 0,
    // the first goes on.
    void secondoAvvioLasciaIlPrimo()
    {
        // Both processes share this home, so they meet as the same user, away from the real one's
        // files. Declared before them, it is removed only after both are gone.
        QTemporaryDir casa;
        QVERIFY(casa.isValid());
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        ambiente.insert(u"HOME"_s, casa.path());
        ambiente.insert(u"XDG_CONFIG_HOME"_s, casa.filePath(u"config"_s));
        ambiente.insert(u"XDG_RUNTIME_DIR"_s, casa.path());
        ambiente.insert(u"ORVEK_MISURA_AVVIO"_s, u"1"_s);
        QProcess primo;
        primo.setProcessEnvironment(ambiente);
        primo.start(QStringLiteral(ORVEK_ESEGUIBILE), QStringList());
        QVERIFY(primo.waitForStarted());
        QString uscitaPrimo;
        // Each read drains the pipe, so the pieces are joined in case the awaited text arrives
        // split in two. The wait also ends if the process stops, which reports an early exit at
        // once instead of after a minute.
        QTRY_VERIFY_WITH_TIMEOUT((uscitaPrimo += QString::fromUtf8(primo.readAllStandardOutput()),
                                  uscitaPrimo.contains(u"primo disegno del login"_s) ||
                                      primo.state() == QProcess::NotRunning),
                                 60'000);
        // Tells which of the two conditions ended the wait, and shows the program's own errors if
        // it stopped.
        QVERIFY2(primo.state() == QProcess::Running,
                 qPrintable(QString::fromUtf8(primo.readAllStandardError())));

        QProcess secondo;
        secondo.setProcessEnvironment(ambiente);
        secondo.start(QStringLiteral(ORVEK_ESEGUIBILE), QStringList());
        QVERIFY(secondo.waitForStarted());
        QVERIFY(secondo.waitForFinished(60'000));
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(secondo.exitStatus(), QProcess::NormalExit);
        QVERIFY2(secondo.exitCode() == 0,
                 qPrintable(QString::fromUtf8(secondo.readAllStandardError())));
        // It never got as far as drawing a window of its own.
        QVERIFY(!QString::fromUtf8(secondo.readAllStandardOutput()).contains(u"primo disegno"_s));
        QCOMPARE(primo.state(), QProcess::Running);

        // Asks the program to close and waits for it, since destroying a running QProcess kills
        // it.
        primo.terminate();
        QVERIFY(primo.waitForFinished(30'000));
    }
};

ORVEK_TEST(TestCollegamento)
#include "tst_collegamento.moc"
