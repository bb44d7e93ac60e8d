#pragma once

#include "shared/auth/ruoli.h"
#include "shared/auth/stato_sessione.h"

#include <QString>

#include <optional>
#include <vector>

// What the two route guards decide; the screens draw the outcome.
namespace orvek {

enum class EsitoAccesso {
    // Show the loading screen with MESSAGGIO_VERIFICA_SESSIONE.
    Verifica,
    // Go to the login route, replacing the current entry and carrying where the user was.
    VersoLogin,
    // Show the guarded route.
    Consentito
};

inline const QString MESSAGGIO_VERIFICA_SESSIONE = QStringLiteral("Verifica della sessione…");

EsitoAccesso guardiaAccesso(StatoAuth stato);

// The reserved-section card shown in place of a page the user's role may not see.
struct SezioneRiservata {
    QString titolo;
    QString testo;
    QString suggerimento;
};

// Nothing when the user has one of `ruoli`; otherwise the card's texts.
std::optional<SezioneRiservata> guardiaRuolo(const StatoSessione& sessione,
                                             const std::vector<Ruolo>& ruoli);

} // namespace orvek
