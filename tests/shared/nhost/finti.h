#pragma once

#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <coroutine>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

// Stand-ins for the clock, the network report and the transport: time moves only when a test
// says so, and every timer due on the way runs in order, so nothing here sleeps.
namespace orvek::test::finti {

class TempoFinto final : public Tempo {
public:
    qint64 adessoMs() const override { return m_adesso; }

    quint64 programma(qint64 ms, std::function<void()> azione) override
    {
        const quint64 id = ++m_ultimo;
        m_coda.emplace(id, Programmata{m_adesso + std::max<qint64>(ms, 0), std::move(azione)});
        return id;
    }

    void annulla(quint64 id) override { m_coda.erase(id); }

    void avanza(qint64 ms) { avanzaFinoA(m_adesso + ms); }

    // Runs what falls due up to `istante`, including what those actions schedule meanwhile.
    void avanzaFinoA(qint64 istante)
    {
        for (;;) {
            auto prossima = m_coda.end();
            for (auto it = m_coda.begin(); it != m_coda.end(); ++it) {
                if (it->second.quando <= istante &&
                    (prossima == m_coda.end() || it->second.quando < prossima->second.quando))
                    prossima = it;
            }
            if (prossima == m_coda.end())
                break;
            m_adesso = std::max(m_adesso, prossima->second.quando);
            auto azione = std::move(prossima->second.azione);
            m_coda.erase(prossima);
            azione();
        }
        m_adesso = std::max(m_adesso, istante);
    }

private:
    struct Programmata {
        qint64 quando;
        std::function<void()> azione;
    };
    // Ordered by id, so actions due at the same instant run in the order they were scheduled.
    std::map<quint64, Programmata> m_coda;
    qint64 m_adesso = 0;
    quint64 m_ultimo = 0;
};

// Resumes a coroutine when the fake clock reaches it.
struct Sveglia {
    TempoFinto* tempo;
    qint64 ms;

    bool await_ready() const noexcept { return ms <= 0; }
    void await_suspend(std::coroutine_handle<> chi)
    {
        tempo->programma(ms, [chi] { chi.resume(); });
    }
    void await_resume() const noexcept {}
};

class ReteFinta final : public StatoRete {
public:
    bool disponibile() const override { return m_disponibile; }
    void imposta(bool disponibile)
    {
        if (disponibile == m_disponibile)
            return;
        m_disponibile = disponibile;
        Q_EMIT cambiato(disponibile);
    }
    // The system's value moves, but its signal never comes.
    void cambiaInSilenzio(bool disponibile) { m_disponibile = disponibile; }

private:
    bool m_disponibile = true;
};

// A failed exchange, as the live transport reports an unreachable endpoint.
class ErroreTrasportoProva : public Errore {
public:
    using Errore::Errore;
};

struct Risposta {
    qint64 ritardoMs = 0;
    QJsonObject corpo;
    // Set: the exchange fails with this message instead of answering.
    QString guasto;
};

struct Chiamata {
    QString operazione;
    QString documento;
    std::optional<QJsonObject> variabili;
    qint64 istante;
};

// Answers each operation from its script; the last scripted answer repeats. Unscripted
// operations answer {data: {versione: "<operation>#<n>"}}, n counting those answers, after
// the default delay.
class TrasportoCopione final : public Trasporto {
public:
    explicit TrasportoCopione(TempoFinto* tempo = nullptr) : m_tempo(tempo) {}

    void accoda(const QString& operazione, Risposta risposta)
    {
        m_copione[operazione].append(std::move(risposta));
    }
    void dimentica(const QString& operazione) { m_copione.remove(operazione); }
    void impostaRitardo(qint64 ms) { m_ritardo = ms; }

    const QList<Chiamata>& chiamate() const { return m_chiamate; }

    QList<qint64> istanti(const QString& operazione) const
    {
        QList<qint64> istanti;
        for (const auto& chiamata : m_chiamate) {
            if (chiamata.operazione == operazione)
                istanti.append(chiamata.istante);
        }
        return istanti;
    }

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        m_chiamate.append(
            {operazione, documento, variabili, m_tempo ? m_tempo->adessoMs() : qint64{0}});
        const Risposta risposta = prossima(operazione);
        if (risposta.ritardoMs > 0) {
            Sveglia sveglia{m_tempo, risposta.ritardoMs};
            co_await sveglia;
        }
        if (!risposta.guasto.isEmpty())
            throw ErroreTrasportoProva(risposta.guasto);
        co_return risposta.corpo;
    }

private:
    Risposta prossima(const QString& operazione)
    {
        auto& copione = m_copione[operazione];
        if (copione.size() > 1)
            return copione.takeFirst();
        if (copione.size() == 1)
            return copione.first();
        const int numero = ++m_predefinite[operazione];
        const QJsonObject dati{
            {QStringLiteral("versione"), QStringLiteral("%1#%2").arg(operazione).arg(numero)}};
        return {m_ritardo, QJsonObject{{QStringLiteral("data"), dati}}, {}};
    }

    TempoFinto* m_tempo;
    QHash<QString, QList<Risposta>> m_copione;
    QHash<QString, int> m_predefinite;
    QList<Chiamata> m_chiamate;
    qint64 m_ritardo = 0;
};

// Where a task that is not awaited leaves its outcome, so a test can look at it between steps.
template <typename T> struct EsitoAvviato {
    using Valore = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool finito = false;
    std::optional<Valore> valore;
    std::exception_ptr errore;

    QString messaggio() const { return messaggioDi(errore, QString()); }
};

template <typename T>
QCoro::Task<void> raccogli(QCoro::Task<T> compito, std::shared_ptr<EsitoAvviato<T>> esito)
{
    auto esecuzione = esitoDi(std::move(compito));
    auto fine = co_await esecuzione;
    esito->errore = fine.errore;
    if constexpr (std::is_void_v<T>) {
        if (fine)
            esito->valore.emplace();
    } else {
        esito->valore = std::move(fine.valore);
    }
    esito->finito = true;
}

template <typename T> std::shared_ptr<EsitoAvviato<T>> avvia(QCoro::Task<T> compito)
{
    auto esito = std::make_shared<EsitoAvviato<T>>();
    raccogli(std::move(compito), esito);
    return esito;
}

} // namespace orvek::test::finti
