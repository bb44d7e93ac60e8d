#pragma once

#include "shared/auth/fonte_sessione.h"

#include <memory>

namespace orvek {

class ClientNhost;

// The live session source: the backend client's stored session.
class FonteSessioneNhost : public FonteSessione {
public:
    explicit FonteSessioneNhost(std::shared_ptr<ClientNhost> client);

    std::optional<Sessione> leggi() const override;
    std::function<void()> osserva(OsservatoreSessione osservatore) override;
    // Signs out on the server with the session's refresh token, then removes the session
    // whether the server answered or not.
    QCoro::Task<void> esci() override;

private:
    std::shared_ptr<ClientNhost> m_client;
};

} // namespace orvek
