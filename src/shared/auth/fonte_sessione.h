#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvek {

// A stored session as the backend client keeps it: `refreshToken`, `accessToken`, `user`
// (id, email, displayName, avatarUrl, …) and `decodedToken` (the access token's claims).
using Sessione = QJsonObject;
using OsservatoreSessione = std::function<void(const std::optional<Sessione>&)>;

// Where the signed-in session comes from: the backend client, or the demonstration source.
class FonteSessione {
public:
    virtual ~FonteSessione() = default;

    // The stored session, or none.
    virtual std::optional<Sessione> leggi() const = 0;
    // Calls `osservatore` with the new session, or none, after every change; the returned
    // function removes the registration.
    virtual std::function<void()> osserva(OsservatoreSessione osservatore) = 0;
    // Ends the session; the observers are told none.
    virtual QCoro::Task<void> esci() = 0;

    // Only the demonstration source signs in by role, without credentials.
    virtual bool accessoDemo() const { return false; }
    virtual void accediComeDemo(const QString& ruolo) { Q_UNUSED(ruolo); }
};

// The process-wide session source slot: written at start-up only.
void impostaFonteSessione(std::shared_ptr<FonteSessione> nuova);
std::shared_ptr<FonteSessione> fonteSessione();

} // namespace orvek
