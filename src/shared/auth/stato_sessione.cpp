#include "shared/auth/stato_sessione.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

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
    if (m_registrato || !m_fonte)
        return;
    m_registrato = true;
    std::optional<Sessione> sessione = m_fonte->leggi();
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
    m_utente = utenteDaSessione(sessione);
    // Until registration ends the state stays "loading"; the second read settles it.
    if (m_stato != StatoAuth::Caricamento)
        m_stato = m_utente ? StatoAuth::Autenticato : StatoAuth::Anonimo;
    Q_EMIT cambiato();
}

QCoro::Task<void> StatoSessione::accedi(QString email, QString password)
{
    const FunzioneAccesso accesso = m_accesso;
    co_await accesso(std::move(email), std::move(password));
}

QCoro::Task<void> StatoSessione::esci()
{
    const std::shared_ptr<FonteSessione> fonte = m_fonte;
    co_await fonte->esci();
}

bool StatoSessione::haRuolo(std::initializer_list<Ruolo> ruoli) const
{
    return haRuolo(std::vector<Ruolo>(ruoli));
}

bool StatoSessione::haRuolo(const std::vector<Ruolo>& ruoli) const
{
    if (!m_utente)
        return false;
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
