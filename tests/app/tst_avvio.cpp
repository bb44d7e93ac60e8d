/*
 * Tests the start of the application: the order in which the view prepares its services, the
 * parsing of the command-line options, and the whole program run as a separate process. The view
 * tests put a Cancello in place of a slow start-up step, check what exists while it is closed,
 * then open it and wait for the result. They share process-wide slots for transport, session
 * source and archive, which are emptied around each test. The process tests judge the program by
 * its exit code and by what it prints.
 */
#include "app/installa_demo.h"
#include "app/istantanea.h"
#include "app/vista_applicazione.h"
#include "demo/fonte_sessione_demo.h"
#include "demo/trasporto_demo.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/trasporto.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// A start-up step that ends only when the test says so. While closed it looks again at every
// tick of a short timer: the ticks count turns of the event loop, so "nothing happened while it
// was closed" is checked after a number of turns, not after a time that a busy machine may
// spend before the first one.
struct Cancello {
    // A test sets `aperto` and `fallisce`; the counters tell it how far the step has gone.
    // `chiamate` counts entries, `giri` ticks spent closed, `uscite` passages through the open
    // gate, and `consegne` demonstrations fully loaded by demoDopo.
    bool aperto = false;
    bool fallisce = false;
    int chiamate = 0;
    int giri = 0;
    int uscite = 0;
    int consegne = 0;

    QCoro::Task<void> attendi()
    {
        ++chiamate;
        // The flag is read before the first sleep, so a gate that is already open lets the caller
        // through without a tick.
        while (!aperto) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            ++giri;
        }
        // Counted before the throw, so that a test can wait for a step that fails as well as for
        // one that succeeds.
        ++uscite;
        if (fallisce)
            throw std::runtime_error("modulo demo non disponibile");
    }
};

// Turns of the event loop that the view has had, with the step still closed, to get ahead of it.
constexpr int GIRI_A_CANCELLO_CHIUSO = 3;

// The demonstration loaded once the step opens. A coroutine function, not a lambda: it runs on
// after the view that asked for it, and with it the lambda's captures, has gone.
QCoro::Task<ServiziDemo> demoDopo(std::shared_ptr<Cancello> cancello)
{
    // The shared pointer is a by-value parameter, so it lives in the coroutine's own frame and
    // keeps the gate alive even when the view is destroyed during this wait.
    co_await cancello->attendi();
    ServiziDemo servizi = co_await caricaDemo();
    // Counted after caricaDemo has finished, so a value of 1 means that the services are really
    // there to be handed over.
    ++cancello->consegne;
    co_return servizi;
}

bool serviziInstallati()
{
    // A missing service shows up here as std::logic_error, from either call. The result is
    // therefore true when both are installed and false when at least one is missing; another kind
    // of exception would reach the test.
    try {
        useAuth();
        navigazione::router();
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

QString messaggioCaricamento(const QWidget& vista)
{
    // isVisibleTo asks whether the label would show if the view were shown, so the state of the
    // view's own window does not matter. The first such label ending in "…" wins.
    for (auto* l : vista.findChildren<QLabel*>())
        if (l->isVisibleTo(&vista) && l->text().endsWith(u"…"_s))
            return l->text();
    // Without such a label the accessible name of the preparation widget is used; the last text is
    // a readable value for a failed comparison.
    const auto* preparazione = vista.findChild<QWidget*>(u"preparazione"_s);
    return preparazione ? preparazione->accessibleName() : u"(nessuna schermata di preparazione)"_s;
}

// A display number that nobody serves: neither its socket nor its lock file is there.
int displayLibero()
{
    // Numbers start high to stay away from displays in normal use. If 190 has a socket or a lock
    // file, 191 is tried next; if 190 to 399 are all taken the search stops and returns 400
    // unchecked.
    int numero = 190;
    while (numero < 400 && (QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(numero)) ||
                            QFileInfo::exists(u"/tmp/.X%1-lock"_s.arg(numero))))
        ++numero;
    return numero;
}

void svuotaSlot()
{
    // The slots outlive a single test, so whatever one test installs would be found by the next.
    // The stored settings are cleared for the same reason.
    impostaTrasporto(nullptr);
    impostaFonteSessione(nullptr);
    impostaArchivio(nullptr);
    QSettings(u"orvek"_s, u"it.orvek.desktop"_s).clear();
}

} // namespace

// Test methods ending in _data supply the rows for the method of the same name. In the option
// tables an empty `errore` marks arguments that must be accepted; otherwise it is the exact
// message expected, and the remaining columns are fillers that are not compared.
class TestAvvio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Emptied on both sides: before, so that a test starts from nothing, and after, so that a test
    // that stopped halfway leaves nothing behind.
    void init() { svuotaSlot(); }
    void cleanup() { svuotaSlot(); }

    // Holds the demonstration back, checks that the view has installed nothing yet, then lets it
    // through and checks that everything is in place.
    void demoPreparaPrimaDiTutto()
    {
        auto cancello = std::make_shared<Cancello>();
        ServiziAvvio servizi;
        servizi.demo = true;
        servizi.caricaDemo = [cancello] { return demoDopo(cancello); };
        VistaApplicazione vista(std::move(servizi));
        vista.show();
        // The step must have been entered before its ticks mean anything, so this wait comes
        // before the one on `giri`.
        QTRY_COMPARE(cancello->chiamate, 1);
        // At least three ticks with the gate closed give the view real chances to go ahead too
        // early; without them the checks below could pass merely because nothing had run yet.
        QTRY_VERIFY(cancello->giri >= GIRI_A_CANCELLO_CHIUSO);
        QVERIFY(!vista.pronta());
        QCOMPARE(messaggioCaricamento(vista), u"Preparazione dati dimostrativi…"_s);
        // Until the demo is ready nothing of the session, the router or the cache exists, and
        // the slots still hold nothing of the demo.
        QVERIFY(!serviziInstallati());
        QVERIFY(!fonteSessione());

        cancello->aperto = true;
        QTRY_VERIFY(vista.pronta());
        QVERIFY(serviziInstallati());
        // The cast succeeds only for the demonstration transport, so this also tells which
        // transport was installed, not just that one exists.
        QVERIFY(std::dynamic_pointer_cast<demo::TrasportoDemo>(trasporto()));
        QVERIFY(fonteSessione() && fonteSessione()->accessoDemo());
        QVERIFY(archivioAttivo());
        // The session is read after the first drawing; then the guard sends to the login.
        QTRY_COMPARE(useAuth().stato(), StatoAuth::Anonimo);
        QTRY_COMPARE(navigazione::router().percorso(), u"/login"_s);
    }

    // Destroys the view while the demonstration is still loading, then lets the load finish and
    // checks that its late result is not installed.
    void demoSmontataPrimaDelCaricamento()
    {
        auto cancello = std::make_shared<Cancello>();
        {
            ServiziAvvio servizi;
            servizi.demo = true;
            servizi.caricaDemo = [cancello] { return demoDopo(cancello); };
            VistaApplicazione vista(std::move(servizi));
            // The view must not go before the step has started, or the test would not cover a load
            // in progress. The gate is still closed when the block ends.
            QTRY_COMPARE(cancello->chiamate, 1);
        }
        cancello->aperto = true;
        // The demonstration arrives; the view's step that would install it has run by then.
        QTRY_COMPARE(cancello->consegne, 1);
        QVERIFY(!fonteSessione());
        QVERIFY(!archivioAttivo());
        QVERIFY(!serviziInstallati());
    }

    void demoCheNonArriva()
    {
        auto cancello = std::make_shared<Cancello>();
        // Opened and set to fail before the view exists, so attendi goes straight to its throw
        // without waiting for a tick.
        cancello->aperto = true;
        cancello->fallisce = true;
        ServiziAvvio servizi;
        servizi.demo = true;
        // Awaits the gate directly instead of using demoDopo: the exception leaves before any
        // services are returned, and the empty ServiziDemo is never reached.
        servizi.caricaDemo = [cancello]() -> QCoro::Task<ServiziDemo> {
            co_await cancello->attendi();
            co_return ServiziDemo{};
        };
        VistaApplicazione vista(std::move(servizi));
        vista.show();
        // The failure has reached the view once the step has thrown.
        QTRY_COMPARE(cancello->uscite, 1);
        // It stays on the loading screen.
        QVERIFY(!vista.pronta());
        QCOMPARE(messaggioCaricamento(vista), u"Preparazione dati dimostrativi…"_s);
    }

    // The counterpart without demonstration data: restoring the session is the step held back, and
    // the view may not become ready or install its services before that ends.
    void liveRipristinaPrimaDellaSessione()
    {
        auto cancello = std::make_shared<Cancello>();
        auto fonte = std::make_shared<demo::FonteSessioneDemo>();
        // The source goes into the slot before the view is built; the last check expects useAuth
        // to hold this very object.
        impostaFonteSessione(fonte);
        bool caricataDemo = false;
        ServiziAvvio servizi;
        servizi.demo = false;
        // The flag is captured by reference, which works because it is declared before the view
        // and so outlives it. This loader only records a call that should not happen.
        servizi.caricaDemo = [&caricataDemo]() -> QCoro::Task<ServiziDemo> {
            caricataDemo = true;
            co_return ServiziDemo{};
        };
        servizi.ripristinaSessione = [cancello] { return cancello->attendi(); };
        VistaApplicazione vista(std::move(servizi));
        vista.show();
        QTRY_COMPARE(cancello->chiamate, 1);
        QTRY_VERIFY(cancello->giri >= GIRI_A_CANCELLO_CHIUSO);
        QVERIFY(!vista.pronta());
        // The exact text is not fixed here; what matters is that a live start does not announce
        // demonstration data.
        QVERIFY(messaggioCaricamento(vista) != u"Preparazione dati dimostrativi…"_s);
        QVERIFY(!serviziInstallati());
        cancello->aperto = true;
        QTRY_VERIFY(vista.pronta());
        QVERIFY(!caricataDemo);
        QCOMPARE(useAuth().fonte(), std::static_pointer_cast<FonteSessione>(fonte));
    }

    void caricaDemoCostruisceITreServizi()
    {
        // Calls the real loader without a view, so a failure here points at the loader and not at
        // the start-up order.
        const ServiziDemo servizi = test::attendi(caricaDemo());
        QVERIFY(std::dynamic_pointer_cast<demo::TrasportoDemo>(servizi.trasporto));
        QVERIFY(servizi.fonte && servizi.fonte->accessoDemo());
        QVERIFY(servizi.archivio);
    }

    void opzioniIstantanea_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("errore");
        QTest::addColumn<QString>("ruolo");
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QSize>("dimensione");
        const QString o = u"orvek"_s;
        // Only the file is given, so this row fixes the defaults: role "titolare", path "/" and
        // 1440 × 900.
        QTest::newRow("minime") << QStringList{o, u"--istantanea"_s, u"a.png"_s} << QString()
                                << u"titolare"_s << u"/"_s << QSize(1440, 900);
        QTest::newRow("tutte") << QStringList{o,
                                              u"--istantanea"_s,
                                              u"b.png"_s,
                                              u"--ruolo"_s,
                                              u"capocantiere"_s,
                                              u"--percorso"_s,
                                              u"/preventivi"_s,
                                              u"--dimensione"_s,
                                              u"1280x800"_s}
                               << QString() << u"capocantiere"_s << u"/preventivi"_s
                               << QSize(1280, 800);
        // "nessuno" is a valid value meaning no role: the parsed option stays empty, and the test
        // turns that back into "nessuno" for the comparison.
        QTest::newRow("senza accesso")
            << QStringList{o, u"--istantanea"_s, u"c.png"_s, u"--ruolo"_s, u"nessuno"_s}
            << QString() << u"nessuno"_s << u"/"_s << QSize(1440, 900);
        QTest::newRow("ruolo ignoto")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--ruolo"_s, u"capo"_s}
            << u"ruolo sconosciuto: capo (titolare, impiegato, capocantiere o nessuno)"_s
            << QString() << QString() << QSize();
        QTest::newRow("non png") << QStringList{o, u"--istantanea"_s, u"a.jpg"_s}
                                 << u"il file dell'istantanea deve terminare in .png: a.jpg"_s
                                 << QString() << QString() << QSize();
        // The separator must be "x": "1440*900" is refused as a format, whereas 800x600 in the
        // next row is well formed and refused for its size.
        QTest::newRow("dimensione")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--dimensione"_s, u"1440*900"_s}
            << u"dimensione non valida: 1440*900 (es. 1440x900)"_s << QString() << QString()
            << QSize();
        QTest::newRow("troppo piccola")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--dimensione"_s, u"800x600"_s}
            << u"la finestra non può essere più piccola di 1100x700: 800x600"_s << QString()
            << QString() << QSize();
        QTest::newRow("valore mancante")
            << QStringList{o, u"--istantanea"_s} << u"manca il valore di --istantanea"_s
            << QString() << QString() << QSize();
        QTest::newRow("percorso relativo")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--percorso"_s, u"cantieri"_s}
            << u"il percorso deve iniziare con \"/\": cantieri"_s << QString() << QString()
            << QSize();
        QTest::newRow("dialogo di un cantiere")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--dialogo"_s, u"cantiere:can-1"_s}
            << QString() << u"titolare"_s << u"/"_s << QSize(1440, 900);
        // The prefix alone is not enough: "cantiere:can-1" above is accepted, while "cantiere:"
        // with no ID after it is unknown.
        QTest::newRow("dialogo ignoto")
            << QStringList{o, u"--istantanea"_s, u"a.png"_s, u"--dialogo"_s, u"cantiere:"_s}
            << u"dialogo sconosciuto: cantiere: (cantiere, cantiere:ID, collegamento o impresa)"_s
            << QString() << QString() << QSize();
    }

    void opzioniIstantanea()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, errore);
        QFETCH(QString, ruolo);
        QFETCH(QString, percorso);
        QFETCH(QSize, dimensione);
        const auto letto = leggiOpzioniIstantanea(argomenti);
        // The result has two layers. An empty optional means that the arguments do not ask for a
        // snapshot at all; a filled one holds either the options or an error text.
        QVERIFY(letto);
        if (!errore.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(*letto));
            QCOMPARE(std::get<QString>(*letto), errore);
            // An error row ends here, since there are no options to read from a variant that holds
            // a text.
            return;
        }
        QVERIFY(std::holds_alternative<OpzioniIstantanea>(*letto));
        const auto& opzioni = std::get<OpzioniIstantanea>(*letto);
        QCOMPARE(opzioni.ruolo ? aTesto(*opzioni.ruolo) : u"nessuno"_s, ruolo);
        QCOMPARE(opzioni.percorso, percorso);
        QCOMPARE(opzioni.dimensione, dimensione);
    }

    void opzioniEsportazione_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("errore");
        QTest::addColumn<bool>("contratto");
        QTest::addColumn<QString>("id");
        const QString o = u"orvek"_s;
        // Shared by the rows where the shape of the command is wrong, as opposed to a single bad
        // value, which has a message of its own.
        const QString uso = u"uso: orvek --esporta-pdf preventivo|contratto ID FILE.pdf"_s;
        QTest::newRow("preventivo")
            << QStringList{o, u"--esporta-pdf"_s, u"preventivo"_s, u"pre-2"_s, u"/tmp/p.pdf"_s}
            << QString() << false << u"pre-2"_s;
        // The capital letters are deliberate: the ".pdf" ending must be accepted whatever its
        // case.
        QTest::newRow("contratto")
            << QStringList{o, u"--esporta-pdf"_s, u"contratto"_s, u"con-1"_s, u"c.PDF"_s}
            << QString() << true << u"con-1"_s;
        QTest::newRow("tipo ignoto")
            << QStringList{o, u"--esporta-pdf"_s, u"fattura"_s, u"f-1"_s, u"f.pdf"_s}
            << u"documento sconosciuto: fattura (preventivo o contratto)"_s << false << QString();
        // A valid command has five entries, counting the program name and the option. This row has
        // four and the next one six; both get the usage text.
        QTest::newRow("mancano argomenti")
            << QStringList{o, u"--esporta-pdf"_s, u"preventivo"_s, u"pre-2"_s} << uso << false
            << QString();
        QTest::newRow("argomenti in più")
            << QStringList{o, u"--esporta-pdf"_s, u"preventivo"_s, u"pre-2"_s, u"a.pdf"_s, u"x"_s}
            << uso << false << QString();
        // The ID is a single space, so the number of entries is right and only the blank value can
        // cause the refusal.
        QTest::newRow("id vuoto") << QStringList{o, u"--esporta-pdf"_s, u"preventivo"_s, u" "_s,
                                                 u"a.pdf"_s}
                                  << uso << false << QString();
        QTest::newRow("non pdf") << QStringList{o, u"--esporta-pdf"_s, u"preventivo"_s, u"pre-2"_s,
                                                u"a.png"_s}
                                 << u"il file deve terminare in .pdf: a.png"_s << false
                                 << QString();
    }

    void opzioniEsportazione()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, errore);
        QFETCH(bool, contratto);
        QFETCH(QString, id);
        const auto letto = leggiOpzioniEsportazione(argomenti);
        QVERIFY(letto);
        if (!errore.isEmpty()) {
            QVERIFY(std::holds_alternative<QString>(*letto));
            QCOMPARE(std::get<QString>(*letto), errore);
            return;
        }
        QVERIFY(std::holds_alternative<OpzioniEsportazione>(*letto));
        const auto& opzioni = std::get<OpzioniEsportazione>(*letto);
        QCOMPARE(opzioni.documento == OpzioniEsportazione::Documento::Contratto, contratto);
        QCOMPARE(opzioni.id, id);
        // In the accepted rows the file comes last, and it must come back exactly as typed,
        // "c.PDF" included.
        QCOMPARE(opzioni.file, argomenti.last());
        // Arguments meant for the snapshot must give an empty optional here, not an error, so that
        // the two parsers can be tried on the same command line.
        QVERIFY(!leggiOpzioniEsportazione({u"orvek"_s, u"--istantanea"_s, u"a.png"_s}));
    }

    void senzaIstantanea() { QVERIFY(!leggiOpzioniIstantanea({u"orvek"_s})); }

    // The whole program started and closed again, with or without a session: Qt's warnings on
    // standard error (a connection to an object that is gone, …) mean something was torn down
    // in the wrong order.
    void chiusuraSenzaAvvisi_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QString>("misura");
        QTest::addColumn<QString>("riuscita");
        // This row passes no arguments and relies on the environment variable set from `misura`;
        // the other one leaves that variable alone and takes a snapshot. `riuscita` is the text
        // that proves the run got that far.
        QTest::newRow("login") << QStringList() << u"esci"_s << u"primo disegno del login:"_s;
        QTest::newRow("dopo l'accesso")
            << QStringList{u"--istantanea"_s, u"q.png"_s, u"--ruolo"_s,      u"titolare"_s,
                           u"--percorso"_s,   u"/"_s,     u"--dimensione"_s, u"1440x900"_s}
            << QString() << u"istantanea scritta:"_s;
    }

    void chiusuraSenzaAvvisi()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(QString, misura);
        QFETCH(QString, riuscita);
        // A temporary home keeps the run away from the user's settings, and also gives it a
        // single-instance lock of its own, since the lock is named after the settings file.
        QTemporaryDir casa;
        QVERIFY(casa.isValid());
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        ambiente.insert(u"HOME"_s, casa.path());
        ambiente.insert(u"XDG_CONFIG_HOME"_s, casa.filePath(u"config"_s));
        if (!misura.isEmpty())
            ambiente.insert(u"ORVEK_MISURA_AVVIO"_s, misura);
        QProcess orvek;
        orvek.setProcessEnvironment(ambiente);
        // The snapshot name "q.png" is relative, so the picture lands in the temporary folder and
        // is removed with it.
        orvek.setWorkingDirectory(casa.path());
        orvek.start(QStringLiteral(ORVEK_ESEGUIBILE), argomenti);
        QVERIFY(orvek.waitForStarted());
        QVERIFY(orvek.waitForFinished(60'000));
        const QString uscita = QString::fromUtf8(orvek.readAllStandardOutput());
        const QString errori = QString::fromUtf8(orvek.readAllStandardError());
        // A build without demonstration data ends with code 2 and this text. That is a skip rather
        // than a failure, so it is tested before the checks on the exit.
        if (orvek.exitCode() == 2 && errori.contains(u"serve una build di sviluppo"_s))
            QSKIP("programma senza dati dimostrativi");
        QCOMPARE(orvek.exitStatus(), QProcess::NormalExit);
        QVERIFY2(orvek.exitCode() == 0, qPrintable(errori));
        QVERIFY2(uscita.contains(riuscita), qPrintable(uscita + errori));
        // Qt's warnings name the class they come from, so these prefixes catch them without
        // listing each message. The run must have succeeded first, or its own errors would hide
        // the cause.
        QVERIFY2(!errori.contains(u"QObject::"_s), qPrintable(errori));
        QVERIFY2(!errori.contains(u"QWidget::"_s), qPrintable(errori));
    }

    void displayNonRaggiungibile_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("messaggio");
        // The expected texts are beginnings only. Two of them stop at "DISPLAY=:" because the
        // number is chosen while the test runs.
        const QString avvio = u"errore durante l'avvio dell'applicazione ORVEK: "_s;
        QTest::newRow("nessun display") << QString() << avvio + u"nessun display grafico"_s;
        // Nothing listens at the display's address: the platform plugin gives up at once.
        QTest::newRow("nessuno in ascolto")
            << u"libero"_s << avvio + u"impossibile aprire il display grafico (DISPLAY=:"_s;
        // Something accepts the connection and never answers: the plugin would wait for ever.
        QTest::newRow("accetta e tace")
            << u"muto"_s << avvio + u"il display grafico non risponde (DISPLAY=:"_s;
    }

    void displayNonRaggiungibile()
    {
        QFETCH(QString, display);
        QFETCH(QString, messaggio);
        auto ambiente = QProcessEnvironment::systemEnvironment();
        // All three variables go: a named platform or a Wayland display inherited from the
        // developer's session would let the program start, or fail in another way.
        ambiente.remove(u"QT_QPA_PLATFORM"_s);
        ambiente.remove(u"WAYLAND_DISPLAY"_s);
        ambiente.remove(u"DISPLAY"_s);
        // Declared outside the block so that it keeps listening until the program has ended.
        // Nothing here ever answers a connection.
        QLocalServer muto;
        if (!display.isEmpty()) {
            const int numero = displayLibero();
            if (display == u"muto"_s) {
                // An X client looks for display :N at this socket path, so listening here makes
                // the program believe that a server exists.
                const QString presa = u"/tmp/.X11-unix/X%1"_s.arg(numero);
                if (!QDir().mkpath(u"/tmp/.X11-unix"_s) || !muto.listen(presa))
                    QSKIP("non si può aprire una presa di display in /tmp/.X11-unix");
            }
            // Both "libero" and "muto" use the free number; the difference is whether something
            // listens there.
            ambiente.insert(u"DISPLAY"_s, u":%1"_s.arg(numero));
        }
        QProcess orvek;
        orvek.setProcessEnvironment(ambiente);
        orvek.start(QStringLiteral(ORVEK_ESEGUIBILE), QStringList());
        QVERIFY(orvek.waitForStarted());
        // The wait for a display that does not answer lasts its ten seconds, then some.
        QVERIFY(orvek.waitForFinished(60'000));
        const QString errori = QString::fromUtf8(orvek.readAllStandardError());
        QCOMPARE(orvek.exitStatus(), QProcess::NormalExit);
        QCOMPARE(orvek.exitCode(), 1);
        QVERIFY2(errori.contains(messaggio), qPrintable(errori));
        // Said once, in our words only.
        QVERIFY2(!errori.contains(u"platform plugin"_s), qPrintable(errori));
        // The trailing newline is trimmed first, so a count of zero means that the whole of
        // standard error is one line.
        QCOMPARE(errori.trimmed().count(u'\n'), 0);
    }
};

ORVEK_TEST(TestAvvio)
#include "tst_avvio.moc"
