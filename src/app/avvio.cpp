/*
 * Takes the program from its command line to its exit code in one of three ways: an ordinary
 * window, a PNG snapshot of a screen, or a PDF export. The entry function first settles what can
 * end the run early (help text, bad options, no display, another running instance), then builds
 * the services, the view over them and the window. The snapshot and export tools are children of
 * the view: they wait for its ready signal, sign in through the demonstration session source, and
 * end the event loop themselves with 0 on success or 2 on failure. The window goes before the
 * network layer is closed, because its pages still use it.
 */
#include "app/avvio.h"

#include "app/collegamento.h"
#include "app/guardia_display.h"
#include "app/istantanea.h"
#include "app/menu_impresa.h"
#include "app/modale_collegamento.h"
#include "app/pagine.h"
#include "app/riga_comando.h"
#include "app/vista_applicazione.h"
#include "config/ambiente.h"
#include "config/progetto.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/impresa/ui/modale_impresa.h"
#include "modules/preventivi/casi/documenti/documenti_pdf.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/segreti.h"
#include "shared/nhost/trasporto.h"
#include "shared/ui/modal.h"
#include "shared/ui/stile.h"
#include "shell/finestra_principale.h"
#include "shell/identita.h"
#include "shell/indirizzi.h"
#include "shell/istanza_unica.h"
#include "shell/piattaforma.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace orvek::app {

namespace {

void scriviErrore(const QString& testo)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(testo));
    std::fflush(stderr);
}

// Hands back 1 so that a caller can report and leave in one return statement; the snapshot and
// export tools use 2 for failures of their own.
int fallimentoAvvio(const QString& motivo)
{
    scriviErrore(ERRORE_AVVIO + QStringLiteral(": ") + motivo);
    return 1;
}

// Where the toolkit was told to draw, for the message when it cannot.
QString displayIndicato()
{
    QStringList voci;
    // Unset and empty variables are left out: with only DISPLAY=:0 set the result is "DISPLAY=:0",
    // and with none of the three it is an empty string.
    for (const char* nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(nome))
            voci << QString::fromLatin1(nome) + u'=' + qEnvironmentVariable(nome);
    }
    return voci.join(QStringLiteral(", "));
}

// Prints when the sign-in form is first drawn, for start-up measurements (ORVEK_MISURA_AVVIO).
class MisuraAvvio : public QObject {
public:
    // The clock starts here, after the QApplication has been built, so the time spent building it
    // is not in the figure. The epoch time printed beside it can be set against one taken before
    // the process started.
    explicit MisuraAvvio(QObject* genitore) : QObject(genitore) { m_tempo.start(); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // Installed on the application, this filter sees the events of every object, so the cheap
        // type test comes before the name comparison.
        if (evento->type() == QEvent::Paint &&
            oggetto->objectName() == QStringLiteral("moduloAccesso")) {
            std::fprintf(stdout,
                         "primo disegno del login: %lld ms dopo QApplication, epoca %lld ms\n",
                         static_cast<long long>(m_tempo.elapsed()),
                         static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            // Removed at the first match, so the line is printed once and later events no longer
            // pass through here.
            qApp->removeEventFilter(this);
            // The value "esci" also ends the program, from a zero timer so that the paint being
            // filtered is still delivered first; other non-empty values only measure.
            if (qEnvironmentVariable("ORVEK_MISURA_AVVIO") == QStringLiteral("esci"))
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        // Returning false lets the event go on to its widget: the filter only watches.
        return false;
    }

private:
    QElapsedTimer m_tempo;
};

// Snapshot mode: signs in, opens the path, waits for quiet and writes the PNG.
class Istantanea : public QObject {
public:
    // The view is the parent, so this object dies with it and needs no owner in the caller. The
    // window is held by reference and must outlive the checks.
    Istantanea(OpzioniIstantanea opzioni, QWidget& finestra, VistaApplicazione& vista)
        : QObject(&vista), m_opzioni(std::move(opzioni)), m_finestra(finestra), m_vista(vista)
    {
        m_tempo.start();
        connect(&vista, &VistaApplicazione::diventataPronta, this, [this] {
            const auto fonte = fonteSessione();
            if (!fonte || !fonte->accessoDemo()) {
                fallisci(QStringLiteral("la sorgente di sessione dimostrativa non è installata"));
                return;
            }
            // Without a role nobody signs in, and the checks below then expect the anonymous state
            // on the login page.
            if (m_opzioni.ruolo)
                fonte->accediComeDemo(aTesto(*m_opzioni.ruolo));
        });
        m_controllo.setInterval(50);
        connect(&m_controllo, &QTimer::timeout, this, [this] { controlla(); });
        m_controllo.start();
    }

private:
    void controlla()
    {
        // The limit covers the whole run, from construction through sign-in, loading and the
        // dialog's own reads; opening the dialog does not restart the clock.
        if (m_tempo.elapsed() > 20'000) {
            fallisci(QStringLiteral("la schermata non ha finito di caricare entro 20 s"));
            return;
        }
        // The expected state depends on the role: with one, signed in and away from /login;
        // without one, anonymous and exactly on /login. Testing the path as well keeps the picture
        // from being taken between the change of state and the navigation.
        const StatoAuth atteso = m_opzioni.ruolo ? StatoAuth::Autenticato : StatoAuth::Anonimo;
        const bool quieta =
            m_vista.pronta() && useAuth().stato() == atteso &&
            (m_opzioni.ruolo.has_value() ||
             navigazione::router().percorso() == QStringLiteral("/login")) &&
            (!m_opzioni.ruolo || navigazione::router().percorso() != QStringLiteral("/login")) &&
            !letturaInCorso(m_finestra);
        // One busy check throws the count away: quiet, quiet, busy, quiet gives 1, 2, 0, 1. At 50
        // ms a check, four in a row mean about 150 ms of quiet between the first and the last.
        m_controlliQuieti = quieta ? m_controlliQuieti + 1 : 0;
        // A few quiet checks in a row: a page may start its reads a turn after it is built.
        if (m_controlliQuieti < 4)
            return;
        // The dialog opens over the quiet page, then its own reads are waited for.
        if (m_opzioni.dialogo && !m_dialogo) {
            // Takes what follows the first colon: "x:42" gives "42", and a value without a colon
            // gives an empty string, which is passed on below as nullopt.
            const QString id = m_opzioni.dialogo->section(u':', 1);
            if (*m_opzioni.dialogo == QStringLiteral("collegamento")) {
                auto* collegamento =
                    new ModaleCollegamento(ModaleCollegamento::Motivo::PrimoAvvio, &m_finestra);
                collegamento->apri(std::nullopt);
                m_dialogo = collegamento;
            } else {
                if (*m_opzioni.dialogo == QStringLiteral("impresa"))
                    impresa::apriModaleImpresa(&m_finestra);
                else
                    cantieri::apriModaleCantiere(
                        &m_finestra, id.isEmpty() ? std::nullopt : std::optional<QString>(id));
                // These two dialogs are found again among the window's descendants, while the one
                // above is kept directly from its constructor.
                m_dialogo = m_finestra.findChild<ui::Modal*>();
            }
            // The count starts over, so the dialog needs four quiet checks of its own before the
            // picture is taken.
            m_controlliQuieti = 0;
            return;
        }
        // Stopped before the picture, so no later tick can take a second one while the program is
        // leaving.
        m_controllo.stop();
        QImage immagine = m_finestra.grab().toImage();
        if (m_dialogo) {
            // A dialog is a window of its own: drawn where it stands over the main one.
            QPainter pittore(&immagine);
            // The difference of the two global positions is the dialog's place inside the picture:
            // a window at (100, 50) and a dialog at (300, 200) put it at (200, 150).
            pittore.drawPixmap(m_dialogo->mapToGlobal(QPoint(0, 0)) -
                                   m_finestra.mapToGlobal(QPoint(0, 0)),
                               m_dialogo->grab());
        }
        // The format is named, so the file is a PNG whatever its extension.
        if (!immagine.save(m_opzioni.file, "PNG")) {
            fallisci(QStringLiteral("impossibile scrivere %1").arg(m_opzioni.file));
            return;
        }
        std::fprintf(
            stdout, "istantanea scritta: %s (%s, %s)\n", qUtf8Printable(m_opzioni.file),
            qUtf8Printable(m_opzioni.ruolo ? aTesto(*m_opzioni.ruolo) : QStringLiteral("nessuno")),
            qUtf8Printable(navigazione::router().percorso()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    void fallisci(const QString& motivo)
    {
        // Without this, a later tick could report a second failure before the event loop ends.
        m_controllo.stop();
        scriviErrore(QStringLiteral("istantanea non riuscita: ") + motivo);
        QCoreApplication::exit(2);
    }

    OpzioniIstantanea m_opzioni;
    QWidget& m_finestra;
    VistaApplicazione& m_vista;
    QTimer m_controllo;
    QElapsedTimer m_tempo;
    // Consecutive checks that found the screen quiet.
    int m_controlliQuieti = 0;
    // Null until the dialog has been opened, which is how the checks know that step is still to
    // do.
    QPointer<ui::Modal> m_dialogo;
};

// Export mode: signs in as titolare, renders the document through the data layer, writes it.
class Esportazione : public QObject {
public:
    Esportazione(OpzioniEsportazione opzioni, VistaApplicazione& vista)
        : QObject(&vista), m_opzioni(std::move(opzioni))
    {
        connect(&vista, &VistaApplicazione::diventataPronta, this, [this] {
            const auto fonte = fonteSessione();
            if (!fonte || !fonte->accessoDemo()) {
                fallisci(QStringLiteral("la sorgente di sessione dimostrativa non è installata"));
                return;
            }
            fonte->accediComeDemo(aTesto(Ruolo::Titolare));
            // The returned task is dropped on purpose: a QCoro task starts at once and goes on
            // without its handle, and the coroutine itself ends the program.
            esegui(this);
        });
    }

private:
    // Static, with a guarded pointer in place of `this`: the object may be destroyed while the
    // coroutine is suspended, and only the pointer can tell. It must be tested after each co_await
    // before it is used.
    static QCoro::Task<void> esegui(QPointer<Esportazione> io)
    {
        // Copied into the coroutine's own frame, so the options remain valid across the
        // suspension.
        const OpzioniEsportazione opzioni = io->m_opzioni;
        QByteArray pdf;
        try {
            // Two statements: GCC 12 evaluates both arms of a conditional holding co_await.
            if (opzioni.documento == OpzioniEsportazione::Documento::Preventivo) {
                auto documento = preventivi::pdfPreventivo(opzioni.id);
                pdf = co_await documento;
            } else {
                auto documento = preventivi::pdfContratto(opzioni.id);
                pdf = co_await documento;
            }
        } catch (...) {
            if (io)
                io->fallisci(
                    messaggioDi(std::current_exception(), QStringLiteral("errore sconosciuto")));
            co_return;
        }
        if (!io)
            co_return;
        QSaveFile file(opzioni.file);
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or
        // short write leaves an existing file as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
            io->fallisci(QStringLiteral("impossibile scrivere %1: %2")
                             .arg(opzioni.file, file.errorString()));
            co_return;
        }
        std::fprintf(stdout, "PDF scritto: %s (%lld byte)\n", qUtf8Printable(opzioni.file),
                     static_cast<long long>(pdf.size()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    void fallisci(const QString& motivo)
    {
        scriviErrore(QStringLiteral("esportazione PDF non riuscita: ") + motivo);
        QCoreApplication::exit(2);
    }

    OpzioniEsportazione m_opzioni;
};

} // namespace

// `argc` is a reference because QApplication keeps it and may change it, so it must stay valid for
// the whole run. Without `caricaDemo` demo mode stays off and both tools are refused.
int avvia(int& argc, char** argv, CaricatoreDemo caricaDemo)
{
    shell::piattaforma::conservaMemoriaLiberata();
    // Copied before the QApplication exists, since Qt removes the options it recognises from argv.
    QStringList argomenti;
    for (int i = 0; i < argc; ++i)
        argomenti << QString::fromLocal8Bit(argv[i]);

    // --help and --version answer before anything else starts, so without a display too.
    if (const auto risposta = rispostaRigaComando(argomenti, static_cast<bool>(caricaDemo))) {
        std::fputs(qUtf8Printable(*risposta), stdout);
        std::fflush(stdout);
        return 0;
    }

    // Empty when there is nothing to do, otherwise either the options or an error text. The text
    // returns here, so the later std::get calls on the options cannot throw.
    const auto opzioniIstantanea = leggiOpzioniIstantanea(argomenti);
    if (opzioniIstantanea) {
        if (const auto* errore = std::get_if<QString>(&*opzioniIstantanea)) {
            scriviErrore(QStringLiteral("istantanea: ") + *errore);
            return 2;
        }
    }
    const auto opzioniEsportazione = leggiOpzioniEsportazione(argomenti);
    if (opzioniEsportazione) {
        if (const auto* errore = std::get_if<QString>(&*opzioniEsportazione)) {
            scriviErrore(QStringLiteral("esportazione PDF: ") + *errore);
            return 2;
        }
    }
    // The two tools of development builds run without a display and without the user's own
    // settings and stored session.
    const bool senzaFinestra = opzioniIstantanea || opzioniEsportazione;
    // Set before the QApplication, which reads the variable to choose its platform plugin; a value
    // given by the user is kept.
    if (senzaFinestra && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto motivo = shell::piattaforma::displayMancante())
        return fallimentoAvvio(*motivo);

    // A display that is named but cannot be reached is found out only while the application
    // object is built: the guard turns the plugin's abort, or its endless wait, into our message.
    GuardiaDisplay guardia(
        ERRORE_AVVIO +
            QStringLiteral(": impossibile aprire il display grafico (%1)").arg(displayIndicato()),
        ERRORE_AVVIO +
            QStringLiteral(": il display grafico non risponde (%1)").arg(displayIndicato()));
    // The platform plugin loads here, under the guard. The window, the instance and the client are
    // declared later, so they are destroyed before the application object even on an early return.
    QApplication applicazione(argc, argv);
    // Must follow construction directly: until then Qt's messages are held back and the watchdog
    // may end the process. This stops it, restores the previous message handler and passes it what
    // was held.
    guardia.conclusa();
    shell::applicaIdentita();
    // The network layer is asked at each call, so hosts allowed later, also after a change of
    // project, count without registering again.
    shell::impostaIndirizziConsentiti(
        [](const QUrl& indirizzo) { return Rete::processo().consentito(indirizzo); });
    ui::applicaAspetto(applicazione);
    // Has to come before the settings are first read below, or the tools would look in the user's
    // own folders.
    if (senzaFinestra)
        QStandardPaths::setTestModeEnabled(true);

    MisuraAvvio* misura = nullptr;
    if (!qEnvironmentVariableIsEmpty("ORVEK_MISURA_AVVIO")) {
        misura = new MisuraAvvio(&applicazione);
        applicazione.installEventFilter(misura);
    }

    // One program per user in an ordinary start: a second one shows the first one's window.
    // The tools of development builds run side by side and are left alone.
    std::unique_ptr<shell::IstanzaUnica> istanza;
    // The handler connected below refers to this variable, not to its value, so it finds it empty
    // until the window is built and uses the window from then on.
    std::unique_ptr<shell::FinestraPrincipale> finestra;
    if (!senzaFinestra) {
        istanza = std::make_unique<shell::IstanzaUnica>(shell::IstanzaUnica::basePredefinita());
        switch (istanza->avvia()) {
        case shell::IstanzaUnica::Esito::Prima:
            break;
        case shell::IstanzaUnica::Esito::Inoltrata:
            // The running instance has received the request, so this counts as a successful start.
            return 0;
        case shell::IstanzaUnica::Esito::NonRisponde:
            return fallimentoAvvio(QStringLiteral("ORVEK è già aperto ma non risponde"));
        }
        // Before the window exists, the first run's dialog is what there is to show.
        QObject::connect(istanza.get(), &shell::IstanzaUnica::mostraRichiesta, istanza.get(),
                         [&finestra] {
                             shell::portaInPrimoPiano(finestra ? finestra.get()
                                                               : QApplication::activeModalWidget());
                         });
    }

    // A build that names no project asks for the firm's on the first run; cancelling quits.
    const bool progettoDaScegliere = !senzaFinestra && config::progettoDaScegliere();
    if (progettoDaScegliere) {
        const auto salvato = config::progettoSalvato();
        // An empty answer from the check means the stored project is usable, and then no question
        // is asked.
        if (!salvato || !config::controllaProgetto(*salvato).isEmpty()) {
            if (!chiediProgetto(salvato))
                return 0;
            // The settings are read again after the choice, so that config::env() below sees the
            // new project.
            config::ricaricaAmbiente();
        }
    }

    // The settings first: with wrong settings nothing else runs and the window stays empty.
    std::optional<config::Env> ambiente;
    try {
        ambiente = config::env();
    } catch (...) {
        // An ordinary start goes on with `ambiente` empty: no client and no view are made, and the
        // window opens on a blank widget.
        scriviErrore(messaggioDi(std::current_exception(), QStringLiteral("errore sconosciuto")));
        if (senzaFinestra)
            return 2;
    }
    // Past this point a tool has valid settings, so creaVista runs and `vista` is not null where
    // the tools dereference it.
    if (senzaFinestra && !(ambiente && ambiente->demo && caricaDemo)) {
        scriviErrore((opzioniIstantanea ? QStringLiteral("istantanea")
                                        : QStringLiteral("esportazione PDF")) +
                     QStringLiteral(": serve una build di sviluppo con VITE_DEMO=1 "
                                    "(cmake -DORVEK_SVILUPPO=ON -DVITE_DEMO=1)"));
        return 2;
    }

    std::shared_ptr<ClientNhost> client;
    VistaApplicazione* vista = nullptr;
    // The view over the live services of the project in the settings; built again when the
    // user changes project.
    const auto creaVista = [&]() -> VistaApplicazione* {
        // The services are installed before the view that uses them. The addresses are asked for
        // on each call, so a rebuild after a change of project gets the new ones.
        client = installaServiziLive(
            config::nhostUrls(), std::make_shared<DepositoSegretiKeychain>(shell::IDENTIFICATIVO));
        ServiziAvvio servizi;
        servizi.demo = ambiente->demo && caricaDemo;
        servizi.caricaDemo = caricaDemo;
        // In demo mode the callback stays empty, so no stored session is restored.
        if (!servizi.demo)
            servizi.ripristinaSessione = [c = client] { return c->ripristina(); };
        // The callbacks hold the client by value, so a view keeps its own client alive even after
        // the variable outside has been given a new one.
        servizi.accesso = [c = client](QString email, QString password) {
            return c->accedi(std::move(email), std::move(password));
        };
        servizi.fabbrica = creaPagina;
        if (opzioniIstantanea)
            servizi.percorsoIniziale = std::get<OpzioniIstantanea>(*opzioniIstantanea).percorso;
        return new VistaApplicazione(std::move(servizi));
    };
    try {
        if (ambiente)
            vista = creaVista();
        // Takes over the view, which was created without a parent.
        finestra = std::make_unique<shell::FinestraPrincipale>(vista ? vista : new QWidget);
        if (vista)
            collegaDatiImpresa(*finestra, *vista);
        if (opzioniIstantanea) {
            // Sized before the checks begin, so the page is laid out at the requested dimensions.
            finestra->resize(std::get<OpzioniIstantanea>(*opzioniIstantanea).dimensione);
            new Istantanea(std::get<OpzioniIstantanea>(*opzioniIstantanea), *finestra, *vista);
        } else if (opzioniEsportazione) {
            new Esportazione(std::get<OpzioniEsportazione>(*opzioniEsportazione), *vista);
        } else {
            finestra->ricordaGeometria();
        }
        if (progettoDaScegliere && ambiente) {
            // Owned by the window and not by the view, since it has to survive the view it
            // replaces. Its callback refers to locals of this function, which is sound because the
            // window is destroyed before the function returns.
            auto* cambio = new CambioProgetto(
                finestra.get(),
                [&] {
                    // The old view goes first, with its pages and its cache of the old project.
                    delete finestra->takeCentralWidget();
                    finestra->setCentralWidget(creaVista());
                },
                finestra.get());
            QAction* voce =
                finestra->aggiungiAlMenuProgramma(QStringLiteral("Collegamento al progetto…"));
            QObject::connect(voce, &QAction::triggered, cambio, &CambioProgetto::apri);
        }
        finestra->show();
        // No native window after show() means there is nothing to see; the throw turns it into the
        // start-up message and exit code 1 below.
        if (!finestra->windowHandle())
            throw Errore(QStringLiteral("la finestra principale non è stata creata"));
        finestra->activateWindow();
    } catch (...) {
        return fallimentoAvvio(
            messaggioDi(std::current_exception(), QStringLiteral("errore sconosciuto")));
    }

    // Returns the code given to QCoreApplication::exit, which is how the tools' 0 or 2 becomes the
    // program's own.
    const int esito = applicazione.exec();
    // The window and its pages go before the services they use.
    finestra.reset();
    Rete::processo().chiudi();
    return esito;
}

} // namespace orvek::app
