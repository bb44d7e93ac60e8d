/*
 * Passes session reads, observers and sign-out on to the shared backend client, which holds the
 * state.
 */
#include "shared/nhost/fonte_sessione_nhost.h"

#include "shared/nhost/client_nhost.h"

namespace orvek {

FonteSessioneNhost::FonteSessioneNhost(std::shared_ptr<ClientNhost> client)
    : m_client(std::move(client))
{}

std::optional<Sessione> FonteSessioneNhost::leggi() const
{
    return m_client->sessione();
}

std::function<void()> FonteSessioneNhost::osserva(OsservatoreSessione osservatore)
{
    return m_client->osserva(std::move(osservatore));
}

QCoro::Task<void> FonteSessioneNhost::esci()
{
    // A copy in the coroutine frame keeps the client alive if this object is destroyed meanwhile.
    const auto client = m_client;
    auto uscita = client->esci();
    co_await uscita;
}

} // namespace orvek
