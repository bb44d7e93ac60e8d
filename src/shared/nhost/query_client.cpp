#include "shared/nhost/query_client.h"

#include "shared/nhost/richiesta.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvek {

namespace detail {

// One read in progress for a key, from its first attempt to its last: the attempts, the wait
// between them and the coroutines (invalidations) waiting for its end.
struct RecuperoCache {
    // Sonda: an attempt sent although the system reports no network, to find out whether the
    // network is back; its failure is not one of the read's attempts.
    enum class Fase { InCorso, AttesaRitardo, AttesaRete, Sonda, AttesaFinestra };
    Fase fase = Fase::InCorso;
    int fallimenti = 0;
    std::exception_ptr ultimoErrore;
    quint64 timer = 0;
    // Numbers the exchanges sent: only the answer of the last one counts, so an exchange given
    // up on (a probe with no answer, one sent before the system's report changed) ends unheard.
    quint64 invii = 0;
    std::vector<std::coroutine_handle<>> attese;

    bool attendeRete() const { return fase == Fase::AttesaRete || fase == Fase::Sonda; }
};

struct VoceCache {
    QStringList chiave;
    const std::type_info* tipo = nullptr;
    Risultato dati;
    qint64 arrivatoIl = 0;
    bool invalidata = false;
    // Bumped by each invalidation: a read that started earlier may carry data from before it.
    quint64 generazione = 0;
    std::exception_ptr errore;
    CaricatoreGrezzo caricatore;
    QList<Sottoscrizione*> utenti;
    std::shared_ptr<RecuperoCache> recupero;
    quint64 timerRimozione = 0;
    bool rimozioneDovuta = false;

    bool mostrata() const
    {
        return std::any_of(utenti.cbegin(), utenti.cend(),
                           [](const Sottoscrizione* utente) { return utente->abilitata(); });
    }
};

} // namespace detail

namespace {

using detail::RecuperoCache;
using detail::VoceCache;
using Fase = RecuperoCache::Fase;

QueryClient*& clientAttivo()
{
    static QueryClient* client = nullptr;
    return client;
}

bool iniziaCon(const QStringList& chiave, const QStringList& prefisso)
{
    return chiave.size() >= prefisso.size() &&
           std::equal(prefisso.cbegin(), prefisso.cend(), chiave.cbegin());
}

// The backend answered, even if with errors: whatever failed, the network was there.
bool rispostaDelServer(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const GraphQLRequestError&) {
        return true;
    } catch (...) {
    }
    return false;
}

bool permessoNegato(const std::exception_ptr& errore)
{
    try {
        std::rethrow_exception(errore);
    } catch (const GraphQLRequestError& e) {
        return e.isPermissionDenied();
    } catch (...) {
    }
    return false;
}

// Lets an invalidation wait for the read of one entry, whichever read is current when it ends.
struct AttesaVoce {
    std::shared_ptr<VoceCache> voce;

    bool await_ready() const noexcept { return !voce->recupero; }
    void await_suspend(std::coroutine_handle<> chi) { voce->recupero->attese.push_back(chi); }
    void await_resume() const noexcept {}
};

void riprendi(std::vector<std::coroutine_handle<>> attese)
{
    for (const auto& chi : attese)
        chi.resume();
}

} // namespace

// ---- Sottoscrizione

Sottoscrizione::Sottoscrizione(QueryClient& client, QStringList chiave, const std::type_info& tipo,
                               detail::CaricatoreGrezzo caricatore, bool abilitata,
                               QObject* proprietario)
    : QObject(proprietario), m_client(&client), m_chiave(std::move(chiave)), m_tipo(tipo),
      m_caricatore(std::move(caricatore)), m_abilitata(abilitata)
{
    client.iscrivi(this);
}

Sottoscrizione::~Sottoscrizione()
{
    if (m_client)
        m_client->disiscrivi(this);
}

void Sottoscrizione::impostaAbilitata(bool abilitata)
{
    if (abilitata == m_abilitata)
        return;
    m_abilitata = abilitata;
    if (abilitata && m_client && m_voce)
        m_client->attiva(m_voce, this);
    Q_EMIT cambiato();
}

bool Sottoscrizione::haDati() const
{
    return datiGrezzi() != nullptr;
}

bool Sottoscrizione::inCaricamento() const
{
    return m_abilitata && m_voce && !m_voce->dati && !m_voce->errore;
}

bool Sottoscrizione::inAggiornamento() const
{
    return m_voce && m_voce->recupero;
}

bool Sottoscrizione::inAttesaRete() const
{
    return m_abilitata && m_voce && m_voce->recupero && m_voce->recupero->attendeRete();
}

std::exception_ptr Sottoscrizione::errore() const
{
    return m_voce ? m_voce->errore : std::exception_ptr{};
}

const void* Sottoscrizione::datiGrezzi() const
{
    if (!m_voce || !m_voce->dati)
        return nullptr;
    Q_ASSERT_X(*m_voce->tipo == m_tipo, "Sottoscrizione::dati",
               "one query key read into two different projections");
    return *m_voce->tipo == m_tipo ? m_voce->dati.get() : nullptr;
}

// ---- QueryClient

QueryClient::QueryClient(QObject* parent)
    : QueryClient(std::make_shared<TempoReale>(), std::make_shared<StatoReteSistema>(), parent)
{}

QueryClient::QueryClient(std::shared_ptr<Tempo> tempo, std::shared_ptr<StatoRete> rete,
                         QObject* parent)
    : QObject(parent), m_tempo(std::move(tempo)), m_rete(std::move(rete))
{
    connect(m_rete.get(), &StatoRete::cambiato, this, [this](bool disponibile) {
        // A fresh report from the system counts more than what our own tries found.
        m_reteProvata = false;
        riprendiUscite();
        if (disponibile)
            rileggiMostrate();
        else
            attendiFallite();
    });
}

QueryClient::~QueryClient()
{
    m_chiuso = true;
    if (clientAttivo() == this)
        clientAttivo() = nullptr;
    // Reads still out will never conclude here: let whoever waits for them go on.
    std::vector<std::coroutine_handle<>> attese;
    for (const auto& [chiave, voce] : m_voci) {
        if (voce->timerRimozione)
            m_tempo->annulla(voce->timerRimozione);
        if (const auto recupero = std::exchange(voce->recupero, nullptr)) {
            if (recupero->timer)
                m_tempo->annulla(recupero->timer);
            std::move(recupero->attese.begin(), recupero->attese.end(), std::back_inserter(attese));
        }
    }
    m_voci.clear();
    riprendi(std::move(attese));
}

qint64 QueryClient::ritardoTentativo(int fallimentiPrecedenti)
{
    const int esponente = std::clamp(fallimentiPrecedenti, 0, 15);
    return std::min<qint64>(qint64{1000} << esponente, 30'000);
}

void QueryClient::iscrivi(Sottoscrizione* utente)
{
    auto& posto = m_voci[utente->m_chiave];
    if (!posto) {
        posto = std::make_shared<VoceCache>();
        posto->chiave = utente->m_chiave;
        posto->tipo = &utente->m_tipo;
    }
    // A copy: what follows may end a read and drop entries from the map.
    const Voce voce = posto;
    if (voce->timerRimozione)
        m_tempo->annulla(std::exchange(voce->timerRimozione, 0));
    voce->rimozioneDovuta = false;
    voce->utenti.append(utente);
    utente->m_voce = voce;
    if (utente->m_abilitata)
        attiva(voce, utente);
}

void QueryClient::disiscrivi(Sottoscrizione* utente)
{
    const Voce voce = utente->m_voce;
    if (m_chiuso || !voce)
        return;
    voce->utenti.removeOne(utente);
    // A read still out is left to end on its own: it retries no more without users.
    if (voce->utenti.isEmpty())
        programmaRimozione(voce);
}

void QueryClient::attiva(const Voce& voce, Sottoscrizione* utente)
{
    voce->caricatore = utente->m_caricatore;
    if (!voce->recupero && scaduta(*voce))
        avviaRecupero(voce);
}

bool QueryClient::scaduta(const detail::VoceCache& voce) const
{
    return !voce.dati || voce.invalidata || m_tempo->adessoMs() - voce.arrivatoIl >= FRESCO_MS;
}

std::vector<QueryClient::Voce> QueryClient::istantanea() const
{
    // Reads may end synchronously and screens react by adding or dropping handles.
    std::vector<Voce> voci;
    voci.reserve(m_voci.size());
    for (const auto& [chiave, voce] : m_voci)
        voci.push_back(voce);
    return voci;
}

QCoro::Task<void> QueryClient::invalida(QStringList prefisso)
{
    std::vector<Voce> daAttendere;
    if (!m_chiuso) {
        for (const auto& voce : istantanea()) {
            if (!iniziaCon(voce->chiave, prefisso))
                continue;
            voce->invalidata = true;
            ++voce->generazione;
            if (!voce->mostrata())
                continue;
            riavvia(voce);
            daAttendere.push_back(voce);
        }
    }
    for (const auto& voce : daAttendere) {
        AttesaVoce attesa{voce};
        co_await attesa;
    }
}

QCoro::Task<void> QueryClient::invalidaInOrdine(QPointer<QueryClient> client,
                                                QList<QStringList> chiavi)
{
    for (const auto& chiave : chiavi) {
        if (!client)
            co_return;
        auto invalidazione = client->invalida(chiave);
        co_await invalidazione;
    }
}

void QueryClient::riavvia(const Voce& voce)
{
    // A read already out may have started before the write: its answer is not trusted, and
    // whoever waited for it waits for the new one instead.
    std::vector<std::coroutine_handle<>> ereditate;
    if (const auto vecchio = std::exchange(voce->recupero, nullptr)) {
        if (vecchio->timer)
            m_tempo->annulla(vecchio->timer);
        ereditate = std::move(vecchio->attese);
    }
    avviaRecupero(voce, std::move(ereditate));
}

void QueryClient::avviaRecupero(const Voce& voce, std::vector<std::coroutine_handle<>> ereditate)
{
    auto recupero = std::make_shared<RecuperoCache>();
    recupero->attese = std::move(ereditate);
    voce->recupero = recupero;
    // Without a result the screen goes back to its skeleton rather than the old error.
    if (!voce->dati)
        voce->errore = nullptr;
    prosegui(voce, false);
    if (voce->recupero == recupero)
        notifica(voce);
}

bool QueryClient::reteUtilizzabile() const
{
    return m_reteProvata || m_rete->disponibile();
}

void QueryClient::prosegui(const Voce& voce, bool avvisa)
{
    const auto recupero = voce->recupero;
    if (voce->utenti.isEmpty()) {
        // Nobody shows the key any more: stop here, with the last failure if there was one.
        if (recupero->ultimoErrore)
            voce->errore = recupero->ultimoErrore;
        concludi(voce);
        return;
    }
    const bool attendeva = recupero->attendeRete();
    if (!reteUtilizzabile()) {
        recupero->fase = Fase::AttesaRete;
        // The system may report the network's return late, or never: look again by ourselves.
        if (!recupero->timer)
            programmaSonda(voce);
    } else {
        if (recupero->timer)
            m_tempo->annulla(std::exchange(recupero->timer, 0));
        recupero->fase =
            recupero->fallimenti > 0 && !m_finestraVisibile ? Fase::AttesaFinestra : Fase::InCorso;
    }
    // The screens say that they wait for the network, and stop saying it.
    if (avvisa && attendeva != recupero->attendeRete()) {
        notifica(voce);
        // A screen may have invalidated the key, or let it go, while it redrew.
        if (voce->recupero != recupero)
            return;
        if (voce->utenti.isEmpty()) {
            prosegui(voce, false);
            return;
        }
    }
    if (recupero->fase == Fase::InCorso)
        tentativo(voce, recupero);
}

void QueryClient::programmaSonda(const Voce& voce)
{
    const auto recupero = voce->recupero;
    recupero->timer = m_tempo->programma(SONDA_RETE_MS, [client = QPointer(this), voce, recupero] {
        recupero->timer = 0;
        if (client && !client->m_chiuso && voce->recupero == recupero &&
            recupero->fase == Fase::AttesaRete)
            client->sonda(voce);
    });
}

void QueryClient::sonda(const Voce& voce)
{
    // The system's report changed without telling: everything waiting goes on, as at its signal.
    if (reteUtilizzabile()) {
        rileggiMostrate();
        return;
    }
    const auto recupero = voce->recupero;
    if (voce->utenti.isEmpty() || !m_finestraVisibile) {
        prosegui(voce);
        return;
    }
    // The read itself is the cheapest question: without a network it usually fails at once.
    recupero->fase = Fase::Sonda;
    tentativo(voce, recupero);
    if (voce->recupero != recupero || recupero->fase != Fase::Sonda || recupero->timer)
        return;
    // A connection that died with the network may hold the probe until Qt's transfer timeout:
    // one that has not answered within a period is given up, and the next one goes out.
    const quint64 invio = recupero->invii;
    recupero->timer =
        m_tempo->programma(SONDA_RETE_MS, [client = QPointer(this), voce, recupero, invio] {
            recupero->timer = 0;
            if (!client || client->m_chiuso || voce->recupero != recupero ||
                recupero->fase != Fase::Sonda || recupero->invii != invio)
                return;
            ++recupero->invii;
            recupero->fase = Fase::AttesaRete;
            client->sonda(voce);
        });
}

void QueryClient::esitoSonda(const Voce& voce, detail::Risultato risultato,
                             std::exception_ptr errore, quint64 generazione)
{
    const auto recupero = voce->recupero;
    if (recupero->timer)
        m_tempo->annulla(std::exchange(recupero->timer, 0));
    if (errore && !rispostaDelServer(errore) && !m_rete->disponibile()) {
        // Still no way through: back to waiting, and this try does not count as an attempt.
        recupero->fase = Fase::AttesaRete;
        programmaSonda(voce);
        return;
    }
    // The backend was reached: the network is back, whatever the system says.
    if (!m_rete->disponibile())
        m_reteProvata = true;
    recupero->fase = Fase::InCorso;
    if (errore)
        fallito(voce, std::move(errore));
    else
        riuscito(voce, std::move(risultato), generazione);
    // Waiting for a retry now, no longer for the network.
    if (voce->recupero == recupero)
        notifica(voce);
    // The other reads that wait for the network go out too.
    rileggiMostrate();
}

QCoro::Task<void> QueryClient::tentativo(Voce voce, std::shared_ptr<RecuperoCache> recupero)
{
    QPointer<QueryClient> client(this);
    const quint64 generazione = voce->generazione;
    const quint64 invio = ++recupero->invii;
    // A copy in this frame: the entry may get another loader while this one runs.
    const detail::CaricatoreGrezzo caricatore = voce->caricatore;
    detail::Risultato risultato;
    std::exception_ptr errore;
    try {
        auto compito = caricatore();
        risultato = co_await compito;
    } catch (...) {
        errore = std::current_exception();
    }
    if (!client || client->m_chiuso || voce->recupero != recupero || recupero->invii != invio)
        co_return;
    if (recupero->fase == Fase::Sonda)
        client->esitoSonda(voce, std::move(risultato), errore, generazione);
    else if (errore)
        client->fallito(voce, errore);
    else
        client->riuscito(voce, std::move(risultato), generazione);
}

void QueryClient::riuscito(const Voce& voce, detail::Risultato risultato, quint64 generazione)
{
    voce->dati = std::move(risultato);
    voce->arrivatoIl = m_tempo->adessoMs();
    voce->invalidata = generazione != voce->generazione;
    voce->errore = nullptr;
    concludi(voce);
}

void QueryClient::fallito(const Voce& voce, std::exception_ptr errore)
{
    const auto recupero = voce->recupero;
    ++recupero->fallimenti;
    recupero->ultimoErrore = errore;
    // No answer while the system reports no network: what our tries had found holds no more.
    if (!rispostaDelServer(errore) && !m_rete->disponibile())
        m_reteProvata = false;
    // A key nobody shows any more is not retried: prosegui() stops it when its turn comes.
    const bool riprova = !permessoNegato(errore) && recupero->fallimenti < TENTATIVI_LETTURA;
    if (!riprova) {
        voce->errore = std::move(errore);
        concludi(voce);
        return;
    }
    recupero->fase = Fase::AttesaRitardo;
    if (recupero->timer)
        m_tempo->annulla(recupero->timer);
    recupero->timer = m_tempo->programma(
        ritardoTentativo(recupero->fallimenti - 1), [client = QPointer(this), voce, recupero] {
            recupero->timer = 0;
            if (client && !client->m_chiuso && voce->recupero == recupero)
                client->prosegui(voce);
        });
}

void QueryClient::concludi(const Voce& voce)
{
    const auto recupero = std::exchange(voce->recupero, nullptr);
    if (recupero && recupero->timer)
        m_tempo->annulla(std::exchange(recupero->timer, 0));
    notifica(voce);
    if (voce->utenti.isEmpty() && voce->rimozioneDovuta)
        rimuoviSeInutile(voce);
    // Last: the invalidations resumed here run the screens' code after them.
    if (recupero)
        riprendi(std::move(recupero->attese));
}

void QueryClient::notifica(const Voce& voce)
{
    QList<QPointer<Sottoscrizione>> utenti;
    for (auto* utente : std::as_const(voce->utenti))
        utenti.append(utente);
    for (const auto& utente : std::as_const(utenti)) {
        // A screen may drop its other handles while it redraws.
        if (utente && voce->utenti.contains(utente.data()))
            Q_EMIT utente->cambiato();
    }
}

void QueryClient::programmaRimozione(const Voce& voce)
{
    if (voce->timerRimozione)
        m_tempo->annulla(voce->timerRimozione);
    voce->timerRimozione = m_tempo->programma(RIMOZIONE_MS, [client = QPointer(this), voce] {
        voce->timerRimozione = 0;
        if (client && !client->m_chiuso)
            client->rimuoviSeInutile(voce);
    });
}

void QueryClient::rimuoviSeInutile(const Voce& voce)
{
    if (!voce->utenti.isEmpty())
        return;
    if (voce->recupero) {
        if (voce->recupero->fase == Fase::InCorso || voce->recupero->fase == Fase::Sonda) {
            // Dropped as soon as the attempt out there ends.
            voce->rimozioneDovuta = true;
            return;
        }
        concludi(voce);
    }
    const auto trovata = m_voci.find(voce->chiave);
    if (trovata != m_voci.end() && trovata->second == voce)
        m_voci.erase(trovata);
}

void QueryClient::riprendiUscite()
{
    for (const auto& voce : istantanea()) {
        const auto recupero = voce->recupero;
        if (!recupero || (recupero->fase != Fase::InCorso && recupero->fase != Fase::Sonda))
            continue;
        // An exchange sent before the system changed its mind may sit on a connection that is
        // gone and hold its read until Qt's transfer timeout: it is left to end unheard, and the
        // read goes on from here, out again on a return, waiting and probing on a loss.
        ++recupero->invii;
        if (recupero->timer)
            m_tempo->annulla(std::exchange(recupero->timer, 0));
        prosegui(voce);
    }
}

void QueryClient::attendiFallite()
{
    // A shown read that gave up without reaching the server failed for the network the system
    // now reports gone: it waits for it again, and probes, instead of keeping its error.
    for (const auto& voce : istantanea()) {
        if (!voce->recupero && voce->mostrata() && voce->errore && !rispostaDelServer(voce->errore))
            avviaRecupero(voce);
    }
}

void QueryClient::rileggiMostrate()
{
    for (const auto& voce : istantanea()) {
        const auto recupero = voce->recupero;
        if (!recupero)
            continue;
        if (recupero->fase == Fase::Sonda && reteUtilizzabile()) {
            // The network is back while this probe is still out: the read goes out anew.
            ++recupero->invii;
            if (recupero->timer)
                m_tempo->annulla(std::exchange(recupero->timer, 0));
            prosegui(voce);
        } else if (recupero->fase == Fase::AttesaRete || recupero->fase == Fase::AttesaFinestra) {
            prosegui(voce);
        }
    }
    for (const auto& voce : istantanea()) {
        if (!voce->recupero && voce->mostrata() && scaduta(*voce))
            avviaRecupero(voce);
    }
}

void QueryClient::finestraAttivata()
{
    m_finestraVisibile = true;
    rileggiMostrate();
}

void QueryClient::impostaFinestraVisibile(bool visibile)
{
    const bool eraNascosta = !m_finestraVisibile;
    m_finestraVisibile = visibile;
    if (visibile && eraNascosta)
        rileggiMostrate();
}

void impostaQueryClient(QueryClient* client)
{
    clientAttivo() = client;
}

QueryClient& queryClient()
{
    Q_ASSERT_X(clientAttivo(), "queryClient", "start-up has not created the query cache");
    return *clientAttivo();
}

} // namespace orvek
