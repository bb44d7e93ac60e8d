/*
 * Keeps the current user in step with the session source. accedi() and esci() do not set the user
 * themselves: they wait for the backend and leave an e-mail or a flag, which impostaSessione()
 * uses when the source reports a change. That flag tells a requested exit from an expired session.
 */
#include "shared/auth/stato_sessione.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvek {

StatoSessione::StatoSessione(std::shared_ptr<FonteSessione> fonte, FunzioneAccesso accesso,
                             QObject* parent)
    : QObject(parent), m_fonte(std::move(fonte)), m_accesso(std::move(accesso))
{}

StatoSessione::~StatoSessione()
{
    if (m_annullaOsservazione)
        m_annullaOsservazione();
}

void StatoSessione::registra()
{
    // A second call does nothing; without a source the state stays at loading.
    if (m_registrato || !m_fonte)
        return;
    m_registrato = true;
    std::optional<Sessione> sessione = m_fonte->leggi();
    // Guards the observer against being called once this object is gone.
    QPointer<StatoSessione> questo(this);
    m_annullaOsservazione = m_fonte->osserva([questo](const std::optional<Sessione>& nuova) {
        if (questo)
            questo->impostaSessione(nuova);
    });
    sessione = m_fonte->leggi();
    m_utente = utenteDaSessione(sessione);
    m_stato = m_utente ? StatoAuth::Autenticato : StatoAuth::Anonimo;
    Q_EMIT cambiato();
}

void StatoSessione::impostaSessione(const std::optional<Sessione>& sessione)
{
    // The previous user is kept to tell a lost session from one that never existed, and to supply
    // an e-mail when none was typed.
    const std::optional<UtenteCorrente> prima = std::exchange(m_utente, utenteDaSessione(sessione));
    if (m_utente) {
        m_uscitaChiesta = false;
        m_terminata.reset();
    } else if (prima && m_stato == StatoAuth::Autenticato && !m_uscitaChiesta) {
        // Nobody signed out, yet the session is gone: the backend no longer renews it.
        m_terminata = SessioneTerminata{
            MESSAGGIO_SESSIONE_SCADUTA,
            !m_emailAccesso.isEmpty() ? m_emailAccesso : prima->email.value_or(QString())};
    }
    // Until registration ends the state stays "loading"; the second read settles it.
    if (m_stato != StatoAuth::Caricamento)
        m_stato = m_utente ? StatoAuth::Autenticato : StatoAuth::Anonimo;
    Q_EMIT cambiato();
}

QCoro::Task<void> StatoSessione::accedi(QString email, QString password)
{
    // This object may be destroyed during the wait, so what is needed afterwards lives in the
    // coroutine. A refusal throws at co_await, so a failed attempt leaves the stored e-mail as it
    // was.
    QPointer<StatoSessione> io(this);
    const FunzioneAccesso accesso = m_accesso;
    auto compito = accesso(email, std::move(password));
    co_await compito;
    if (io)
        io->m_emailAccesso = email;
}

QCoro::Task<void> StatoSessione::esci()
{
    // Set before the source is asked, since its observer may run before the exit completes.
    m_uscitaChiesta = true;
    const std::shared_ptr<FonteSessione> fonte = m_fonte;
    auto uscita = fonte->esci();
    co_await uscita;
}

std::optional<SessioneTerminata> StatoSessione::prendiTerminata()
{
    return std::exchange(m_terminata, std::nullopt);
}

bool StatoSessione::haRuolo(std::initializer_list<Ruolo> ruoli) const
{
    return haRuolo(std::vector<Ruolo>(ruoli));
}

bool StatoSessione::haRuolo(const std::vector<Ruolo>& ruoli) const
{
    if (!m_utente)
        return false;
    // An empty list gives false, and an unset role equals none of them.
    return std::any_of(ruoli.begin(), ruoli.end(), [this](Ruolo r) {
        return m_utente->ruolo == r || m_utente->ruoliDisponibili.contains(aTesto(r));
    });
}

namespace {

StatoSessione*& statoInstallato()
{
    static StatoSessione* stato = nullptr;
    return stato;
}

} // namespace

void impostaStatoSessione(StatoSessione* stato)
{
    // The pointer is not owned: the state must outlive its use through useAuth().
    statoInstallato() = stato;
}

StatoSessione& useAuth()
{
    StatoSessione* stato = statoInstallato();
    if (!stato)
        throw std::logic_error("useAuth deve essere usato dentro <AuthProvider>.");
    return *stato;
}

} // namespace orvek
