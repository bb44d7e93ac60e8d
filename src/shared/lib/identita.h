#pragma once

#include <QLatin1StringView>

// Who the program is, for the system: QSettings keeps the program's state under ORGANIZZAZIONE
// and IDENTIFICATIVO, and the keychain its secrets under IDENTIFICATIVO.
namespace orvek {

inline constexpr QLatin1StringView ORGANIZZAZIONE{"orvek"};
inline constexpr QLatin1StringView IDENTIFICATIVO{"it.orvek.desktop"};
// The CMake project's version.
extern const QLatin1StringView VERSIONE;

} // namespace orvek
