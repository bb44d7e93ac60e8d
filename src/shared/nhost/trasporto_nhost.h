#pragma once

#include "shared/nhost/trasporto.h"

#include <memory>

namespace orvek {

class ClientNhost;

// The live transport: every operation goes to the backend's GraphQL endpoint. The operation's
// name travels inside the document, so it is not sent apart.
class TrasportoNhost : public Trasporto {
public:
    explicit TrasportoNhost(std::shared_ptr<ClientNhost> client);

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override;

private:
    std::shared_ptr<ClientNhost> m_client;
};

} // namespace orvek
