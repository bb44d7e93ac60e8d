// A site's journal at a real site's volume, through the live archive: 30 entries with 10 photos
// each, 300 distinct 4000 × 3000 JPEG files of 3.4 to 4.7 MB, on a loopback storage that answers
// image transforms as the hosted one does (computed ahead: the storage's work is not timed).
// Each run is a process of its own, so that its peak memory is the whole program's and its
// thumbnail cache starts empty: from the journal's answer to the thumbnails in view drawn, then
// scrolled to the end until all 300 are drawn, then the tab made anew and scrolled again. The
// photos are generated once, in a process of their own, into a folder under the temporary one.
// Not a test: run it by hand from a Release build.
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/giornale/foto_giornale.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "shared/immagini/immagini.h"
#include "shared/nhost/archivio_nhost.h"
#include "shared/ui/stile.h"
#include "shell/piattaforma.h"
#include "support/archivio_loopback.h"
#include "support/banco_disegno.h"
#include "support/banco_schermate.h"
#include "support/cronometro.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <vector>

using namespace orvek;
using orvek::test::inMs;
using orvek::test::msDa;
using orvek::test::tempi;
using namespace Qt::StringLiterals;

namespace {

constexpr int VOCI = 30;
constexpr int FOTO_PER_VOCE = 10;
// Three places number the photos from 0 to FOTO - 1: the files on disk, the attachments in the
// store and the loopback storage. Changing VOCI or FOTO_PER_VOCE moves all three together.
constexpr int FOTO = VOCI * FOTO_PER_VOCE;
constexpr QSize MISURA_FOTO{4000, 3000};
// Limits on the weight of each JPEG. genera aims 100'000 bytes inside them and fails if even one
// photo falls outside.
constexpr qint64 MINIMO_BYTE = 3'400'000;
constexpr qint64 MASSIMO_BYTE = 4'700'000;
// Used both to weigh the trial photos and to write the real ones, so the grain found by the search
// holds for the files.
constexpr int QUALITA_FOTO = 90;
constexpr int PROVE = 5;
// Bounds, so that a run that goes wrong ends.
constexpr int ATTESA_GENERAZIONE_MS = 20 * 60 * 1000;
constexpr int ATTESA_PROVA_MS = 180 * 1000;
// Bounds a single wait inside a run. Being shorter than ATTESA_PROVA_MS, it lets a stuck step end
// with its own qFatal message instead of the parent's kill.
constexpr int ATTESA_PASSO_MS = 30 * 1000;

// Decides how many thumbnails count as in view, and so what the first figure measures.
const QSize FINESTRA{1136, 836};

QString cartellaFoto()
{
    // A fixed name, so the photos outlive the process and later launches find them through pronte.
    return QDir(QDir::tempPath()).filePath(u"orvek_bench_giornale_foto"_s);
}

QString idFoto(int n)
{
    // Turns a number from zero into an id from one: 0 gives foto-001 and 299 gives foto-300. The
    // id names the file, the attachment's file_id and the storage's entry, which must agree.
    return u"foto-%1"_s.arg(n + 1, 3, 10, QLatin1Char('0'));
}

QString fileFoto(const QString& cartella, int n)
{
    return QDir(cartella).filePath(idFoto(n) + u".jpg"_s);
}

QString fileRidotta(const QString& cartella, int n, int lato)
{
    return QDir(cartella).filePath(u"%1@%2.jpg"_s.arg(idFoto(n)).arg(lato));
}

// A photo of its own: a gradient whose colours depend on `n`, with grain of `ampiezza` levels,
// which sets how much the JPEG weighs.
QImage foto(int n, int ampiezza)
{
    QImage immagine(MISURA_FOTO, QImage::Format_RGB32);
    // Seeded from `n` alone, so the same number and grain always give the same pixels, and the
    // photo weighed by ampiezzaPer is the very one genera writes.
    QRandomGenerator casuale(static_cast<quint32>(n) * 7919U + 17U);
    const int r0 = casuale.bounded(256);
    const int g0 = casuale.bounded(256);
    const int b0 = casuale.bounded(256);
    for (int y = 0; y < immagine.height(); ++y) {
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        for (int x = 0; x < immagine.width(); ++x) {
            // Grain from -ampiezza to +ampiezza: with 3, bounded(7) gives 0 to 6, and taking 3
            // away leaves -3 to 3.
            const int grana = static_cast<int>(casuale.bounded(2 * ampiezza + 1)) - ampiezza;
            // The remainder keeps the gradient within 0 to 255, then the grain can push it out
            // again. qRgb keeps only the low eight bits, so without the clamp 254 + 5 = 259 would
            // turn into 3. Blue takes the grain with the opposite sign, so the hue varies too.
            riga[x] = qRgb(std::clamp((r0 + x / 16) % 256 + grana, 0, 255),
                           std::clamp((g0 + y / 12) % 256 + grana, 0, 255),
                           std::clamp((b0 + (x + y) / 28) % 256 - grana, 0, 255));
        }
    }
    return immagine;
}

qint64 pesoJpeg(int n, int ampiezza)
{
    return immagini::jpeg(foto(n, ampiezza), QUALITA_FOTO).size();
}

// The grain that gives a JPEG of about `bersaglio` bytes, found on the first photo.
int ampiezzaPer(qint64 bersaglio)
{
    // Binary search for the smallest grain from 1 to 64 that reaches `bersaglio`, relying on the
    // weight growing with the grain. It makes about six measurements, each of which draws and
    // encodes a full photo. If no smaller grain is enough it returns 64 without having measured
    // it.
    int basso = 1;
    int alto = 64;
    while (basso < alto) {
        // Rounds down, which makes the loop end: with 9 and 10 left it tries 9, and then either
        // `basso` becomes 10 or `alto` becomes 9.
        const int mezzo = (basso + alto) / 2;
        if (pesoJpeg(0, mezzo) < bersaglio)
            basso = mezzo + 1;
        else
            alto = mezzo;
    }
    return basso;
}

// Writes the photos and, for thumbnails of side `lato`, what the storage answers for them.
int genera(const QString& cartella, int lato)
{
    QDir().mkpath(cartella);
    QTextStream out(stdout);
    // The targets are 3.5 and 4.6 MB, because the grain is tuned on photo 0 and the others, with
    // different colours, weigh slightly more or less.
    const int minima = ampiezzaPer(MINIMO_BYTE + 100'000);
    // ampiezzaPer gives the first grain that reaches the target, so one less is the last that
    // stays under it. The max keeps the range from turning upside down when the two searches land
    // close together.
    const int massima = std::max(minima, ampiezzaPer(MASSIMO_BYTE - 100'000) - 1);
    out << u"Grana da %1 a %2\n"_s.arg(minima).arg(massima);
    out.flush();
    std::vector<int> numeri(FOTO);
    std::iota(numeri.begin(), numeri.end(), 0);
    // Atomic because the pool's threads increment it at the same time.
    std::atomic<int> fuoriMisura = 0;
    QThreadPool pool;
    // An uncompressed photo takes 4000 × 3000 × 4 bytes, 48 MB, so two threads also bound the
    // memory used.
    pool.setMaxThreadCount(2);
    QtConcurrent::blockingMap(&pool, numeri, [&](int n) {
        // Spreads the grain evenly over each group of ten, so every entry holds the whole range of
        // weights. From 10 to 28, the remainders 0, 4 and 9 give 10, 18 and 28.
        const int ampiezza = minima + (massima - minima) * (n % 10) / 9;
        const QByteArray jpeg = immagini::jpeg(foto(n, ampiezza), QUALITA_FOTO);
        if (jpeg.size() < MINIMO_BYTE || jpeg.size() > MASSIMO_BYTE)
            ++fuoriMisura;
        QFile file(fileFoto(cartella, n));
        file.open(QIODevice::WriteOnly);
        file.write(jpeg);
        // Made from the encoded JPEG rather than from the drawn image, since a storage too has
        // only the file to start from. Side and quality must match what prova registers.
        QFile ridotta(fileRidotta(cartella, n, lato));
        ridotta.open(QIODevice::WriteOnly);
        ridotta.write(immagini::jpeg(immagini::decodificaCoprendo(jpeg, QSize(lato, lato)),
                                     ArchivioNhost::QUALITA_MINIATURE));
    });
    if (fuoriMisura > 0) {
        // Leaving here skips the marker below.
        out << u"%1 foto fuori dai limiti di peso\n"_s.arg(fuoriMisura.load());
        return 1;
    }
    // An empty marker, written after all the photos: pronte looks only for its existence, so a
    // first generation cut short is not taken for a complete one.
    QFile fatto(QDir(cartella).filePath(u"pronte"_s));
    fatto.open(QIODevice::WriteOnly);
    return 0;
}

bool pronte(const QString& cartella, int lato)
{
    // Looks at names only, not at contents. After a change to the photos' size, quality or pattern
    // the folder has to be deleted by hand, or the old files are used again.
    if (!QFile::exists(QDir(cartella).filePath(u"pronte"_s)))
        return false;
    for (int n = 0; n < FOTO; ++n) {
        if (!QFile::exists(fileFoto(cartella, n)) || !QFile::exists(fileRidotta(cartella, n, lato)))
            return false;
    }
    return true;
}

long piccoKb()
{
    // The kernel's record of the highest resident memory over the life of the process, in kB.
    // Where there is no such line the result is -1.
    QFile stato(u"/proc/self/status"_s);
    stato.open(QIODevice::ReadOnly);
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        // The prefix is six characters long, so "VmHWM:   123456 kB" leaves "123456 kB" and then
        // 123456.
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// 30 entries on site can-1, newest first, 10 stored photos each.
void riempi(demo::StoreDemo& store)
{
    // Taken before the store is emptied: the new entries keep its other fields, so the store must
    // hold at least one entry.
    const QJsonObject modello = store.giornale.first();
    store.giornale.clear();
    store.allegati.clear();
    // A fixed day, so every run shows the same dates, from 1 December back to 2 November.
    const QDate oggi = QDate(2026, 12, 1);
    for (int v = 0; v < VOCI; ++v) {
        QJsonObject voce = modello;
        const QString id = u"gio-b%1"_s.arg(v + 1);
        voce.insert(u"id"_s, id);
        voce.insert(u"cantiere_id"_s, u"can-1"_s);
        voce.insert(u"data"_s, oggi.addDays(-v).toString(Qt::ISODate));
        store.giornale.append(voce);
        for (int f = 0; f < FOTO_PER_VOCE; ++f) {
            // Entry 2, photo 3 gives 23, that is attachment all-b24 with file foto-024.
            const int n = v * FOTO_PER_VOCE + f;
            store.allegati.append({{u"id"_s, u"all-b%1"_s.arg(n + 1)},
                                   {u"giornale_id"_s, id},
                                   {u"file_id"_s, idFoto(n)},
                                   {u"didascalia"_s, QJsonValue()}});
        }
    }
}

// Waits for `condizione` with the event loop running all the while: QTest::qWaitFor sleeps
// between its rounds, and the loopback storage answers on this same thread.
bool attendi(const std::function<bool()>& condizione, int ms)
{
    // A condition that already holds returns without turning the event loop. The condition is
    // called many times, so it must bear repetition.
    if (condizione())
        return true;
    QEventLoop ciclo;
    QTimer controllo;
    QTimer limite;
    controllo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if (condizione())
            ciclo.quit();
    });
    QObject::connect(&limite, &QTimer::timeout, &ciclo, &QEventLoop::quit);
    // The period limits the precision of the times read after a wait: the condition may have come
    // true up to about 2 ms earlier.
    controllo.start(2);
    limite.setSingleShot(true);
    limite.start(ms);
    ciclo.exec();
    // Asked again because the loop may have ended on the time limit.
    return condizione();
}

QList<cantieri::MiniaturaFoto*> miniature(const QWidget* giornale)
{
    return giornale->findChildren<cantieri::MiniaturaFoto*>();
}

QList<cantieri::MiniaturaFoto*> inVista(const QWidget* giornale)
{
    QList<cantieri::MiniaturaFoto*> visibili;
    for (auto* m : miniature(giornale)) {
        // The region is empty for a thumbnail that is hidden or scrolled out of the viewport.
        if (!m->visibleRegion().isEmpty())
            visibili.append(m);
    }
    return visibili;
}

bool disegnate(const QList<cantieri::MiniaturaFoto*>& miniature)
{
    // True for an empty list as well, so callers that need at least one thumbnail must check that
    // first.
    return std::none_of(miniature.cbegin(), miniature.cend(),
                        [](const cantieri::MiniaturaFoto* m) { return m->immagine().isNull(); });
}

// Scrolls a viewport at a time to the end, each time until the thumbnails in view are drawn.
void scorriFinoInFondo(QScrollArea& area, const QWidget* giornale)
{
    QScrollBar* barra = area.verticalScrollBar();
    for (int posizione = 0;; posizione += area.viewport()->height()) {
        // The last step is cut to the end: with a viewport of 800 px and a maximum of 2000 the
        // positions are 0, 800, 1600 and 2000. The maximum is read afresh each time, as the layout
        // may change it.
        barra->setValue(std::min(posizione, barra->maximum()));
        test::disegnaOra(&area);
        const auto visibili = inVista(giornale);
        if (!attendi([&] { return disegnate(visibili); }, ATTESA_PASSO_MS))
            qFatal("miniature in vista non arrivate a %d px", barra->value());
        // Checked after the wait, so the last screenful is waited for too.
        if (barra->value() >= barra->maximum())
            break;
    }
}

int tutteDisegnate(const QWidget* giornale)
{
    int n = 0;
    // Counts over the whole journal, in view or not, for comparison with FOTO: a list still
    // incomplete cannot pass for finished.
    for (const auto* m : miniature(giornale))
        n += m->immagine().isNull() ? 0 : 1;
    return n;
}

// One run, in a process of its own; prints its figures on one line.
int prova(const QString& cartella)
{
    shell::piattaforma::conservaMemoriaLiberata();
    QTextStream out(stdout);
    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(Ruolo::Capocantiere);
    // Has to come before anything reads the journal, or the first answer would hold the store's
    // original entries.
    riempi(banco.store());

    test::ArchivioLoopback storage;
    if (!storage.avviato)
        qFatal("storage di prova non avviato");
    const int lato = cantieri::MiniaturaFoto::LATO;
    for (int n = 0; n < FOTO; ++n) {
        const QString percorso = fileFoto(cartella, n);
        // Handed over as a function that reads the file when called: loading the photos here would
        // put over 1 GB into the process whose peak memory is being measured.
        storage.aggiungi(idFoto(n), [percorso] {
            QFile file(percorso);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        });
        // The thumbnails, on the contrary, are read now, so that no disk access for them falls
        // within the timed part.
        QFile ridotta(fileRidotta(cartella, n, lato));
        ridotta.open(QIODevice::ReadOnly);
        storage.aggiungiRidotta(idFoto(n), QSize(lato, lato), ArchivioNhost::QUALITA_MINIATURE,
                                ridotta.readAll());
    }
    impostaArchivio(storage.archivio);
    // What was served before the journal opens, taken away from the later totals.
    const qint64 byteAccesso = storage.byteServiti;

    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(FINESTRA);
    double prime = -1;
    double voci = -1;
    {
        // The clock starts when the journal's answer reaches the cache (this handle, made
        // before the page's, hears of it first) and stops when the thumbnails in view are drawn.
        QObject sentinella;
        QElapsedTimer cronometro;
        auto* primo = banco.client().usa(&sentinella, cantieri::chiaveGiornale(u"can-1"_s),
                                         [] { return cantieri::giornaleCantiere(u"can-1"_s); });
        QObject::connect(primo, &Sottoscrizione::cambiato, &sentinella, [&] {
            // The signal may come more than once; only the first change that carries data starts
            // the clock.
            if (primo->dati() && !cronometro.isValid())
                cronometro.start();
        });
        auto* giornale = new cantieri::GiornaleLavori(u"can-1"_s);
        area.setWidget(giornale);
        area.show();
        // Asks for a started clock too, since the time read next would otherwise have no
        // beginning.
        if (!attendi([&] { return cronometro.isValid() && giornale->voci().size() == VOCI; },
                     ATTESA_PASSO_MS))
            qFatal("il giornale non è arrivato");
        voci = msDa(cronometro);
        // Laid out and in view, then drawn.
        QList<cantieri::MiniaturaFoto*> visibili;
        if (!attendi(
                [&] {
                    // Refilled at every check, so the second wait works on the list that made the
                    // first succeed.
                    visibili = inVista(giornale);
                    return !visibili.isEmpty();
                },
                ATTESA_PASSO_MS) ||
            !attendi([&] { return disegnate(visibili); }, ATTESA_PASSO_MS))
            qFatal("prime miniature non arrivate");
        // Read from the same start as `voci`, so it includes that time.
        prime = msDa(cronometro);
    }
    // A second clock: the time for all the thumbnails leaves out the wait for the first ones.
    QElapsedTimer tutte;
    tutte.start();
    scorriFinoInFondo(area, area.widget());
    // Scrolling waited only for what was in view at each stop; this makes sure none of the 300 was
    // passed over.
    if (!attendi([&] { return tutteDisegnate(area.widget()) == FOTO; }, ATTESA_PASSO_MS))
        qFatal("miniature disegnate: %d di %d", tutteDisegnate(area.widget()), FOTO);
    const double tutteMs = msDa(tutte);
    const qint64 byteMiniature = storage.byteServiti - byteAccesso;
    const qsizetype richieste = storage.server.ricevute().size();

    // To the board and back: the tab is made anew.
    delete area.takeWidget();
    // The process, its query client and its archive stay the same, so this pass can draw on
    // whatever the first one left cached.
    area.setWidget(new cantieri::GiornaleLavori(u"can-1"_s));
    test::disegnaOra(&area);
    scorriFinoInFondo(area, area.widget());
    if (!attendi([&] { return tutteDisegnate(area.widget()) == FOTO; }, ATTESA_PASSO_MS))
        qFatal("miniature disegnate al ritorno: %d di %d", tutteDisegnate(area.widget()), FOTO);
    // Only what the second pass downloaded: the total less the bytes before the journal and those
    // of the first pass.
    const qint64 byteRitorno = storage.byteServiti - byteAccesso - byteMiniature;
    const qsizetype richiesteRitorno = storage.server.ricevute().size() - richieste;

    // main reads these eight fields by position, with `voci` last; a change here must be repeated
    // there.
    out << u"RISULTATO %1 %2 %3 %4 %5 %6 %7 %8\n"_s.arg(prime, 0, 'f', 1)
               .arg(tutteMs, 0, 'f', 1)
               .arg(byteMiniature)
               .arg(richieste)
               .arg(byteRitorno)
               .arg(richiesteRitorno)
               .arg(piccoKb())
               .arg(voci, 0, 'f', 1);
    out.flush();
    delete area.takeWidget();
    // The active archive is shared by the whole process, while its server is local to this
    // function and about to go.
    impostaArchivio(nullptr);
    return 0;
}

double mediana(std::vector<double> valori)
{
    // Works on its own copy, so the caller's vector stays whole: `picco` is read again for its
    // maximum.
    return tempi(std::move(valori)).mediana;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication, which chooses the platform when it is built. The child processes
    // inherit it, and a value given by the user wins.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Sends the standard paths to test locations, away from the user's own data and caches.
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    const QStringList argomenti = app.arguments();
    const QString cartella = cartellaFoto();
    // In physical pixels, rounded up: a side of 80 at a ratio of 1.5 gives 120.
    const int lato = qCeil(cantieri::MiniaturaFoto::LATO * app.devicePixelRatio());
    // The program launches itself with these two arguments; without them it is the parent that
    // generates, repeats the runs and sums up.
    if (argomenti.size() > 1 && argomenti[1] == u"--genera"_s)
        return genera(cartella, lato);
    if (argomenti.size() > 1 && argomenti[1] == u"--prova"_s)
        return prova(cartella);

    QTextStream out(stdout);
    // False when the child does not start, runs out of time, crashes or returns non-zero. A qFatal
    // in the child counts as a crash, and its message still shows because the error channel is
    // forwarded.
    auto figlio = [&](const QString& comando, int attesaMs, QByteArray* uscita) {
        QProcess processo;
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(app.applicationFilePath(), {comando});
        if (!processo.waitForFinished(attesaMs)) {
            processo.kill();
            processo.waitForFinished();
            return false;
        }
        // Filled even when the child failed, so the caller can print what it said.
        if (uscita)
            *uscita = processo.readAllStandardOutput();
        return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    };
    if (!pronte(cartella, lato)) {
        out << u"Genero %1 foto %2x%3 in %4…\n"_s.arg(FOTO)
                   .arg(MISURA_FOTO.width())
                   .arg(MISURA_FOTO.height())
                   .arg(cartella);
        out.flush();
        QByteArray uscita;
        const bool fatto = figlio(u"--genera"_s, ATTESA_GENERAZIONE_MS, &uscita);
        out << uscita;
        if (!fatto || !pronte(cartella, lato)) {
            out << u"Generazione non riuscita\n"_s;
            return 1;
        }
    }
    qint64 totale = 0;
    for (int n = 0; n < FOTO; ++n)
        totale += QFileInfo(fileFoto(cartella, n)).size();
    out << u"Giornale: %1 voci × %2 foto, %3 MB in tutto; area %4x%5, %6 prove\n"_s.arg(VOCI)
               .arg(FOTO_PER_VOCE)
               .arg(totale / 1e6, 0, 'f', 0)
               .arg(FINESTRA.width())
               .arg(FINESTRA.height())
               .arg(PROVE);
    out.flush();

    std::vector<double> voci, prime, tutte, byte, richieste, byteRitorno, richiesteRitorno, picco;
    for (int i = 0; i < PROVE; ++i) {
        QByteArray uscita;
        if (!figlio(u"--prova"_s, ATTESA_PROVA_MS, &uscita)) {
            out << uscita << u"Prova %1 non riuscita\n"_s.arg(i + 1);
            return 1;
        }
        const auto inizio = uscita.indexOf("RISULTATO ");
        // Skips the ten characters of the marker, which may follow other output. With no marker
        // the fields are meaningless, and the next check discards them.
        const auto campi = uscita.mid(inizio + 10).trimmed().split(' ');
        if (inizio < 0 || campi.size() != 8) {
            out << uscita << u"Prova %1 senza risultato\n"_s.arg(i + 1);
            return 1;
        }
        // In the order prova prints them, which is not the order of the report.
        prime.push_back(campi[0].toDouble());
        tutte.push_back(campi[1].toDouble());
        byte.push_back(campi[2].toDouble());
        richieste.push_back(campi[3].toDouble());
        byteRitorno.push_back(campi[4].toDouble());
        richiesteRitorno.push_back(campi[5].toDouble());
        picco.push_back(campi[6].toDouble());
        voci.push_back(campi[7].toDouble());
    }
    out << u"Dalla risposta del giornale alle 30 voci fatte: "_s << inMs(tempi(voci), 1) << u"\n"_s;
    out << u"Dalla risposta del giornale alle prime miniature disegnate: "_s
        << inMs(tempi(prime), 1) << u"\n"_s;
    out << u"Tutte le 300 miniature, scorrendo fino in fondo: "_s << inMs(tempi(tutte), 1)
        << u"\n"_s;
    out << u"Scaricati per le miniature: mediana %1 MB in %2 richieste\n"_s
               .arg(mediana(byte) / 1e6, 0, 'f', 2)
               .arg(mediana(richieste), 0, 'f', 0);
    // In plain bytes, so that even a small download on the return shows instead of rounding to
    // zero.
    out << u"Al ritorno sulla scheda: mediana %1 byte in %2 richieste\n"_s
               .arg(mediana(byteRitorno), 0, 'f', 0)
               .arg(mediana(richiesteRitorno), 0, 'f', 0);
    // The kernel's figure is in kB, so 102400 reads as 100.0 MB; the downloads above are divided
    // by a million instead.
    out << u"Memoria residente di picco: mediana %1 MB (massimo %2 MB)\n"_s
               .arg(mediana(picco) / 1024, 0, 'f', 1)
               .arg(*std::max_element(picco.begin(), picco.end()) / 1024, 0, 'f', 1);
    return 0;
}
