#pragma once

#include "shared/lib/errore.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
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

inline constexpr QLatin1StringView CHIAVE_SUBDOMAIN{"VITE_NHOST_SUBDOMAIN"};
inline constexpr QLatin1StringView CHIAVE_REGION{"VITE_NHOST_REGION"};
inline constexpr QLatin1StringView CHIAVE_DEMO{"VITE_DEMO"};

// One key that fails the check, with its message.
struct ChiaveNonValida {
    QString chiave;
    QString messaggio;
    bool operator==(const ChiaveNonValida&) const = default;
};

// The check of the keys, one entry per failing key in the order subdomain, region, demo.
// Absent keys are missing members; values other than text are reported as such.
QList<ChiaveNonValida> controllaChiavi(const QJsonObject& chiavi);

// Checks the three keys together and builds the settings, or throws ErroreConfigurazione
// listing every key that failed.
Env validaAmbiente(const QJsonObject& chiavi, bool isDev);
NhostUrls nhostUrlsDa(const Env& ambiente);

// The settings in use: this build's keys, with the project kept in the program's settings when
// the build names none (progetto.h). Checked at the first call, which start-up makes first, and
// again after ricaricaAmbiente.
const Env& env();
const NhostUrls& nhostUrls();
// Forgets the checked settings: the next env() reads the keys again (the project was changed).
void ricaricaAmbiente();

} // namespace orvek::config
