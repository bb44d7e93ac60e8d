#include "shell/piattaforma.h"

#include <QDir>
#include <QStandardPaths>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace orvek::shell::piattaforma {

void conservaMemoriaLiberata()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Blocks below 32 MB come from the heap, where a freed block is reused, rather than from
    // mappings of their own that go back to the system when freed; and up to 64 MB free at the
    // top of the heap stay with the program.
    constexpr int MAPPATURA = 32 << 20;
    constexpr int RESTITUZIONE = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, MAPPATURA);
    mallopt(M_TRIM_THRESHOLD, RESTITUZIONE);
#endif
}

std::optional<QString> displayMancante()
{
    // A platform named on purpose (offscreen, say) needs no display server.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return std::nullopt;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("nessun display grafico disponibile (DISPLAY e WAYLAND_DISPLAY non "
                              "sono impostate)");
    return std::nullopt;
}

QString cartellaEsecuzione()
{
    // XDG_RUNTIME_DIR; without a login session (a bare container) the temporary folder.
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return cartella.isEmpty() ? QDir::tempPath() : cartella;
}

} // namespace orvek::shell::piattaforma
