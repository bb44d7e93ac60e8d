#pragma once

#include "config/ambiente.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The backend project of a build that names none: a packaged program is pointed at the firm's
// project on its first run, and the choice is kept in the program's settings (QSettings under
// ORGANIZZAZIONE and IDENTIFICATIVO, group "progetto"). Subdomain and region are not secret.
namespace orvek::config {

inline const QString REGIONE_PREDEFINITA = QStringLiteral("eu-central-1");

// True when the build gives either project key: then the build's project is the only one, and
// the connection dialog is never offered.
bool progettoDallaBuild(const QJsonObject& chiaviBuild);
// True when the user chooses the project: a build that names none and does not run on the
// demonstration backend.
bool progettoDaScegliere(const QJsonObject& chiaviBuild, bool isDev);
bool progettoDaScegliere();

// The project kept in the settings, as it was written; nothing when none was.
std::optional<ImpostazioniNhost> progettoSalvato();
void salvaProgetto(const ImpostazioniNhost& progetto);

// The keys the settings check sees: the build's, and the kept project's when the build names
// none.
QJsonObject chiaviConProgetto(const QJsonObject& chiaviBuild,
                              const std::optional<ImpostazioniNhost>& salvato);
QJsonObject chiaviInUso();

// The settings check of the two project keys for values typed by the user, with its messages;
// spaces around a value are not part of it.
QList<ChiaveNonValida> controllaProgetto(const ImpostazioniNhost& progetto);
ImpostazioniNhost ripulito(const ImpostazioniNhost& progetto);

} // namespace orvek::config
