#include "app/guardia_display.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace orvek::app {

namespace {

// A message held back while the application object is built, with what its context pointed to.
struct Trattenuto {
    QtMsgType tipo;
    QByteArray file;
    int riga;
    QByteArray funzione;
    QByteArray categoria;
    QString testo;
};

// Shared by the message handler (a plain function) and the watchdog thread.
struct Stato {
    std::mutex mutex;
    QtMessageHandler precedente = nullptr;
    std::vector<Trattenuto> trattenuti;
    QByteArray seNonSiApre;
};

Stato& stato()
{
    static Stato s;
    return s;
}

const char* oNulla(const QByteArray& testo)
{
    return testo.isNull() ? nullptr : testo.constData();
}

[[noreturn]] void termina(const QByteArray& messaggio)
{
    // The plugin and the watchdog may both get here: the first one says it, the other waits.
    static std::atomic_flag terminando = ATOMIC_FLAG_INIT;
    if (terminando.test_and_set()) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::fprintf(stderr, "%s\n", messaggio.constData());
    std::fflush(stderr);
    // Nothing of the program has started yet, and the half-built application object must not
    // be torn down: leave at once.
    std::_Exit(1);
}

bool dallaPiattaforma(const QMessageLogContext& contesto, const QString& testo)
{
    const QLatin1StringView categoria(contesto.category ? contesto.category : "");
    return categoria.startsWith(QLatin1StringView("qt.qpa")) ||
           testo.contains(QLatin1StringView("platform plugin"));
}

void rilascia(QtMessageHandler verso, const std::vector<Trattenuto>& trattenuti)
{
    for (const auto& m : trattenuti) {
        const QMessageLogContext contesto(oNulla(m.file), m.riga, oNulla(m.funzione),
                                          oNulla(m.categoria));
        verso(m.tipo, contesto, m.testo);
    }
}

void gestore(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    auto& s = stato();
    if (tipo == QtFatalMsg && dallaPiattaforma(contesto, testo))
        termina(s.seNonSiApre);
    std::unique_lock blocco(s.mutex);
    if (tipo != QtFatalMsg) {
        // Warnings that lead up to a failure would only repeat it in the plugin's words.
        s.trattenuti.push_back({tipo, QByteArray(contesto.file), contesto.line,
                                QByteArray(contesto.function), QByteArray(contesto.category),
                                testo});
        return;
    }
    // Somebody else's fatal message: what was held back, then the message, as without us; Qt
    // aborts when we return.
    const auto trattenuti = std::exchange(s.trattenuti, {});
    const QtMessageHandler precedente = s.precedente;
    blocco.unlock();
    rilascia(precedente, trattenuti);
    precedente(tipo, contesto, testo);
}

// Only a platform that talks to a display server can wait for it.
bool puoBloccarsi()
{
    const QString piattaforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    return !piattaforma.startsWith(QLatin1StringView("offscreen")) &&
           !piattaforma.startsWith(QLatin1StringView("minimal"));
}

} // namespace

struct GuardiaDisplay::Sorveglianza {
    std::mutex mutex;
    std::condition_variable fine;
    bool conclusa = false;
    std::thread filo;
};

GuardiaDisplay::GuardiaDisplay(QString seNonSiApre, QString seNonRisponde)
{
    auto& s = stato();
    {
        const std::lock_guard blocco(s.mutex);
        s.seNonSiApre = seNonSiApre.toUtf8();
        s.trattenuti.clear();
    }
    s.precedente = qInstallMessageHandler(gestore);
    if (!puoBloccarsi())
        return;
    m_sorveglianza = std::make_unique<Sorveglianza>();
    m_sorveglianza->filo =
        std::thread([sorveglianza = m_sorveglianza.get(), messaggio = seNonRisponde.toUtf8()] {
            std::unique_lock blocco(sorveglianza->mutex);
            if (!sorveglianza->fine.wait_for(blocco, ATTESA_MASSIMA,
                                             [sorveglianza] { return sorveglianza->conclusa; }))
                termina(messaggio);
        });
}

GuardiaDisplay::~GuardiaDisplay()
{
    conclusa();
}

void GuardiaDisplay::conclusa()
{
    if (m_sorveglianza) {
        {
            const std::lock_guard blocco(m_sorveglianza->mutex);
            m_sorveglianza->conclusa = true;
        }
        m_sorveglianza->fine.notify_all();
        m_sorveglianza->filo.join();
        m_sorveglianza.reset();
    }
    auto& s = stato();
    std::unique_lock blocco(s.mutex);
    const QtMessageHandler precedente = std::exchange(s.precedente, nullptr);
    if (!precedente)
        return;
    qInstallMessageHandler(precedente);
    const auto trattenuti = std::exchange(s.trattenuti, {});
    blocco.unlock();
    rilascia(precedente, trattenuti);
}

} // namespace orvek::app
