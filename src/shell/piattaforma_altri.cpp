#include "shell/piattaforma.h"

#include <QDir>
#include <QStandardPaths>

// Systems other than Linux: the allocator as it comes, the display left to the toolkit to find,
// Qt's own runtime folder. Each may be refined here when a build for it is made.
namespace orvek::shell::piattaforma {

void conservaMemoriaLiberata() {}

std::optional<QString> displayMancante()
{
    return std::nullopt;
}

QString cartellaEsecuzione()
{
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return cartella.isEmpty() ? QDir::tempPath() : cartella;
}

} // namespace orvek::shell::piattaforma
