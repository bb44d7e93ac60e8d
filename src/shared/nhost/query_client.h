#pragma once

#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace orvek {

class QueryClient;

namespace detail {

struct VoceCache;
struct RecuperoCache;
// A cached result whatever its projection; the handle that asked for it knows the type.
using Risultato = std::shared_ptr<const void>;
using CaricatoreGrezzo = std::function<QCoro::Task<Risultato>()>;

template <typename T>
QCoro::Task<Risultato> caricaSenzaTipo(std::function<QCoro::Task<T>()> caricatore)
{
    // The loader lives in this frame until its task ends, so its captures stay valid.
    auto compito = caricatore();
    T valore = co_await compito;
    Risultato risultato = std::make_shared<const T>(std::move(valore));
    co_return risultato;
}

} // namespace detail

// A screen's hold on one query key. It keeps the entry alive, lets the cache know the key is
// shown, and signals every change; it lets go when destroyed with its screen.
class Sottoscrizione : public QObject {
    Q_OBJECT

public:
    ~Sottoscrizione() override;

    const QStringList& chiave() const noexcept { return m_chiave; }
    // A disabled handle waits for its condition (an id not chosen yet, a closed dialog): it
    // keeps the entry but runs no read and does not count as shown.
    bool abilitata() const noexcept { return m_abilitata; }
    void impostaAbilitata(bool abilitata);

    bool haDati() const;
    // No result yet and none on the way to failing: the screen shows its skeleton.
    bool inCaricamento() const;
    // A read for this key is running or waiting for a retry, the network or the window.
    bool inAggiornamento() const;
    // The read waits for the network to come back: the screen says so while it loads. cambiato()
    // is emitted when this changes.
    bool inAttesaRete() const;
    // The failure of the last read after its last attempt; an earlier result stays beside it.
    std::exception_ptr errore() const;

Q_SIGNALS:
    void cambiato();

protected:
    Sottoscrizione(QueryClient& client, QStringList chiave, const std::type_info& tipo,
                   detail::CaricatoreGrezzo caricatore, bool abilitata, QObject* proprietario);
    const void* datiGrezzi() const;

private:
    friend class QueryClient;

    QPointer<QueryClient> m_client;
    std::shared_ptr<detail::VoceCache> m_voce;
    QStringList m_chiave;
    const std::type_info& m_tipo;
    detail::CaricatoreGrezzo m_caricatore;
    bool m_abilitata;
};

// The typed handle a screen keeps: dati() is the cached projection or null.
template <typename T> class Query final : public Sottoscrizione {
public:
    // The loader must not be a coroutine lambda with captures: write a plain lambda that calls a
    // coroutine function taking its arguments by value.
    Query(QueryClient& client, QStringList chiave, std::function<QCoro::Task<T>()> caricatore,
          QObject* proprietario, bool abilitata = true)
        : Sottoscrizione(
              client, std::move(chiave), typeid(T),
              [caricatore = std::move(caricatore)] {
                  return detail::caricaSenzaTipo<T>(caricatore);
              },
              abilitata, proprietario)
    {}

    // Valid until the next cambiato(): a new result replaces this one.
    const T* dati() const { return static_cast<const T*>(datiGrezzi()); }
};

// The process-wide query cache. Results are kept under keys such as {"preventivo", id}; reads
// are shared, refreshed in the background when stale and retried; writes run once and then
// invalidate the keys they touched. Nothing is ever updated optimistically.
class QueryClient : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 FRESCO_MS = 30'000;
    static constexpr qint64 RIMOZIONE_MS = 300'000;
    static constexpr int TENTATIVI_LETTURA = 3;
    // While reads wait for the network, how often the cache looks again by itself.
    static constexpr qint64 SONDA_RETE_MS = 3'000;

    // Real clock and the system's network report.
    explicit QueryClient(QObject* parent = nullptr);
    QueryClient(std::shared_ptr<Tempo> tempo, std::shared_ptr<StatoRete> rete,
                QObject* parent = nullptr);
    ~QueryClient() override;

    // A read: the handle belongs to `proprietario`. The loader's task type fixes the projection.
    template <typename F>
    auto* usa(QObject* proprietario, QStringList chiave, F caricatore, bool abilitata = true)
    {
        using Compito = std::invoke_result_t<F&>;
        using T = typename Compito::value_type;
        return new Query<T>(*this, std::move(chiave),
                            std::function<Compito()>(std::move(caricatore)), proprietario,
                            abilitata);
    }

    // Marks stale every entry whose key starts with `prefisso`, reads again the shown ones and
    // completes when those reads have ended (successfully or not). The others are read when
    // next used.
    QCoro::Task<void> invalida(QStringList prefisso);

    // A write: one attempt, never retried. When it succeeds, each key in `poiInvalida` is
    // invalidated in turn, waiting for each, before the task yields the write's result.
    template <typename F> auto esegui(F scrittura, QList<QStringList> poiInvalida = {})
    {
        using Compito = std::invoke_result_t<F&>;
        using R = typename Compito::value_type;
        return eseguiScrittura<R>(std::function<Compito()>(std::move(scrittura)),
                                  std::move(poiInvalida));
    }

    // Called by the main window: shown stale entries are read again, waiting retries go on.
    void finestraAttivata();
    void impostaFinestraVisibile(bool visibile);

    // Wait before the retry that follows `fallimentiPrecedenti` earlier failures.
    static qint64 ritardoTentativo(int fallimentiPrecedenti);

private:
    friend class Sottoscrizione;
    using Voce = std::shared_ptr<detail::VoceCache>;

    template <typename R>
    QCoro::Task<R> eseguiScrittura(std::function<QCoro::Task<R>()> scrittura,
                                   QList<QStringList> poiInvalida)
    {
        QPointer<QueryClient> client(this);
        auto compito = scrittura();
        if constexpr (std::is_void_v<R>) {
            co_await compito;
            auto invalidazioni = invalidaInOrdine(client, std::move(poiInvalida));
            co_await invalidazioni;
        } else {
            R risultato = co_await compito;
            auto invalidazioni = invalidaInOrdine(client, std::move(poiInvalida));
            co_await invalidazioni;
            co_return risultato;
        }
    }
    static QCoro::Task<void> invalidaInOrdine(QPointer<QueryClient> client,
                                              QList<QStringList> chiavi);

    void iscrivi(Sottoscrizione* utente);
    void disiscrivi(Sottoscrizione* utente);
    void attiva(const Voce& voce, Sottoscrizione* utente);

    bool scaduta(const detail::VoceCache& voce) const;
    std::vector<Voce> istantanea() const;
    void avviaRecupero(const Voce& voce, std::vector<std::coroutine_handle<>> ereditate = {});
    void riavvia(const Voce& voce);
    void prosegui(const Voce& voce, bool avvisa = true);
    bool reteUtilizzabile() const;
    void programmaSonda(const Voce& voce);
    void sonda(const Voce& voce);
    void esitoSonda(const Voce& voce, detail::Risultato risultato, std::exception_ptr errore,
                    quint64 generazione);
    QCoro::Task<void> tentativo(Voce voce, std::shared_ptr<detail::RecuperoCache> recupero);
    void riuscito(const Voce& voce, detail::Risultato risultato, quint64 generazione);
    void fallito(const Voce& voce, std::exception_ptr errore);
    void concludi(const Voce& voce);
    void notifica(const Voce& voce);
    void programmaRimozione(const Voce& voce);
    void rimuoviSeInutile(const Voce& voce);
    void riprendiUscite();
    void attendiFallite();
    void rileggiMostrate();

    std::shared_ptr<Tempo> m_tempo;
    std::shared_ptr<StatoRete> m_rete;
    std::map<QStringList, Voce> m_voci;
    bool m_finestraVisibile = true;
    // An answer came through while the system reported no network: reads stop waiting for it
    // until the system reports again or an exchange fails.
    bool m_reteProvata = false;
    bool m_chiuso = false;
};

// The instance created at start-up; the slot does not own it and is emptied when it goes.
void impostaQueryClient(QueryClient* client);
QueryClient& queryClient();

} // namespace orvek
