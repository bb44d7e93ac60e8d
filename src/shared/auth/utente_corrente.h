#pragma once

#include "shared/auth/fonte_sessione.h"
#include "shared/auth/ruoli.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvek {

// Who is signed in, as the stored session and its access token tell.
struct UtenteCorrente {
    QString id;
    std::optional<QString> email;
    // The name to show: display name, else e-mail, else "Utente".
    QString nome;
    std::optional<QString> avatarUrl;
    // The token's default role, when it is one of ours.
    std::optional<Ruolo> ruolo;
    // Every role the token allows, ours or not.
    QStringList ruoliDisponibili;
    // The session's user record as it came.
    QJsonObject raw;
};

// The signed-in user of a session; nothing when there is no session or it has no user record.
std::optional<UtenteCorrente> utenteDaSessione(const std::optional<Sessione>& sessione);

} // namespace orvek
