#include "shared/nhost/trasporto_nhost.h"

#include "shared/nhost/client_nhost.h"

namespace orvek {

TrasportoNhost::TrasportoNhost(std::shared_ptr<ClientNhost> client) : m_client(std::move(client)) {}

QCoro::Task<QJsonObject> TrasportoNhost::invia(QString operazione, QString documento,
                                               std::optional<QJsonObject> variabili)
{
    Q_UNUSED(operazione);
    // The client outlives this call even if the transport is replaced meanwhile.
    const auto client = m_client;
    auto richiesta = client->graphql(std::move(documento), std::move(variabili));
    co_return co_await richiesta;
}

} // namespace orvek
