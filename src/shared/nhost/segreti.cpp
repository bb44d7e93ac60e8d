/*
 * Keeps secrets under string keys, either in the system keychain or in a hash. Each keychain
 * operation configures a QtKeychain job, starts it, awaits its finished signal and only then reads
 * the outcome, turning a failure into an Errore with the job's own text. The in-memory store
 * checks its availability flag before touching the hash.
 */
#include "shared/nhost/segreti.h"

#include "shared/lib/errore.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

namespace orvek {

namespace {

// The job is deleted from the event loop: it may still be inside the signal that resumed us.
struct CancellaDopo {
    void operator()(QKeychain::Job* lavoro) const { lavoro->deleteLater(); }
};

// Owns a job to the end of the coroutine, including when it leaves by an exception.
template <typename Lavoro> using Proprio = std::unique_ptr<Lavoro, CancellaDopo>;

template <typename Lavoro> Proprio<Lavoro> prepara(const QString& servizio, const QString& chiave)
{
    Proprio<Lavoro> lavoro(new Lavoro(servizio));
    // A QtKeychain job deletes itself after finishing unless told otherwise. Here its error and
    // text are read after the signal and the smart pointer owns it, so leaving this on would mean
    // a second deletion.
    lavoro->setAutoDelete(false);
    // Never a plain-text file in place of a missing keychain.
    lavoro->setInsecureFallback(false);
    lavoro->setKey(chiave);
    return lavoro;
}

QString messaggioPortachiavi(const QKeychain::Job& lavoro)
{
    return QStringLiteral("Portachiavi di sistema non disponibile (%1).").arg(lavoro.errorString());
}

} // namespace

DepositoSegretiKeychain::DepositoSegretiKeychain(QString servizio) : m_servizio(std::move(servizio))
{}

QCoro::Task<std::optional<QString>> DepositoSegretiKeychain::leggi(QString chiave)
{
    const auto lavoro = prepara<QKeychain::ReadPasswordJob>(m_servizio, chiave);
    auto finito = qCoro(lavoro.get(), &QKeychain::Job::finished);
    // Nothing returns to the event loop between start() and the await, so a signal delivered from
    // the loop finds the coroutine already waiting.
    lavoro->start();
    co_await finito;
    // Tested before the general check, because a missing entry is an ordinary answer and not a
    // keychain failure.
    if (lavoro->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (lavoro->error() != QKeychain::NoError)
        throw Errore(messaggioPortachiavi(*lavoro));
    co_return lavoro->textData();
}

QCoro::Task<void> DepositoSegretiKeychain::scrivi(QString chiave, QString valore)
{
    const auto lavoro = prepara<QKeychain::WritePasswordJob>(m_servizio, chiave);
    lavoro->setTextData(valore);
    auto finito = qCoro(lavoro.get(), &QKeychain::Job::finished);
    lavoro->start();
    co_await finito;
    if (lavoro->error() != QKeychain::NoError)
        throw Errore(messaggioPortachiavi(*lavoro));
}

QCoro::Task<void> DepositoSegretiKeychain::rimuovi(QString chiave)
{
    const auto lavoro = prepara<QKeychain::DeletePasswordJob>(m_servizio, chiave);
    auto finito = qCoro(lavoro.get(), &QKeychain::Job::finished);
    lavoro->start();
    co_await finito;
    if (lavoro->error() != QKeychain::NoError && lavoro->error() != QKeychain::EntryNotFound)
        throw Errore(messaggioPortachiavi(*lavoro));
}

void DepositoSegretiMemoria::verificaDisponibile() const
{
    // Thrown inside the calling coroutine, so the failure surfaces when the task is awaited, as
    // with the real keychain.
    if (!m_disponibile)
        throw Errore(QStringLiteral("Portachiavi di sistema non disponibile."));
}

QCoro::Task<std::optional<QString>> DepositoSegretiMemoria::leggi(QString chiave)
{
    verificaDisponibile();
    const auto trovato = m_contenuto.constFind(chiave);
    if (trovato == m_contenuto.cend())
        co_return std::nullopt;
    co_return *trovato;
}

QCoro::Task<void> DepositoSegretiMemoria::scrivi(QString chiave, QString valore)
{
    verificaDisponibile();
    m_contenuto.insert(chiave, valore);
    co_return;
}

QCoro::Task<void> DepositoSegretiMemoria::rimuovi(QString chiave)
{
    verificaDisponibile();
    m_contenuto.remove(chiave);
    co_return;
}

} // namespace orvek
