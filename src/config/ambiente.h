#pragma once

#include "shared/lib/errore.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

// The build-time settings, checked once when the program starts.
namespace orvek::config {

struct ImpostazioniNhost {
    QString subdomain;
    QString region;
};

struct Env {
    ImpostazioniNhost nhost;
    bool isDev = false;
    // Only a development build with VITE_DEMO "1" runs on the demonstration backend.
    bool demo = false;
};

// The three endpoints of the backend project.
struct NhostUrls {
    QUrl graphql;
    QUrl auth;
    QUrl storage;
};

// Thrown by the settings check; its message lists every key that failed.
class ErroreConfigurazione : public Errore {
public:
    using Errore::Errore;
};

// Checks the three keys together (absent keys are missing members; values other than text
// are reported as such) and builds the settings, or throws ErroreConfigurazione.
Env validaAmbiente(const QJsonObject& chiavi, bool isDev);
NhostUrls nhostUrlsDa(const Env& ambiente);

// The settings of this build, checked at the first call (which start-up makes first).
const Env& env();
const NhostUrls& nhostUrls();

} // namespace orvek::config
