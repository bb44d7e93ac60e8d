#pragma once

#include "shared/brand/brand.h"

#include <QLatin1StringView>
#include <QSize>

namespace orvek::shell {

// Also the application name under which QSettings keeps the program's state.
inline constexpr QLatin1StringView IDENTIFICATIVO{"it.orvek.desktop"};
using orvek::NOME_PRODOTTO;
inline constexpr QLatin1StringView VERSIONE{"0.1.0"};
inline constexpr QLatin1StringView DESCRIZIONE{"Gestionale desktop per imprese edili"};
inline constexpr QLatin1StringView ORGANIZZAZIONE{"orvek"};

inline constexpr QLatin1StringView ETICHETTA_FINESTRA{"principale"};
inline constexpr QSize DIMENSIONE_INIZIALE{1440, 900};
inline constexpr QSize DIMENSIONE_MINIMA{1100, 700};

// Names the running application: QSettings' organisation and application, version, the name
// shown by the system and, under a GUI application, the window icon. Call before any QSettings.
void applicaIdentita();

} // namespace orvek::shell
