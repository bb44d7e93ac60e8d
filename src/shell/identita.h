#pragma once

#include "shared/brand/brand.h"
#include "shared/lib/identita.h"

#include <QLatin1StringView>
#include <QSize>

namespace orvek::shell {

using orvek::IDENTIFICATIVO;
using orvek::NOME_PRODOTTO;
using orvek::ORGANIZZAZIONE;
using orvek::VERSIONE;
inline constexpr QLatin1StringView DESCRIZIONE{"Gestionale desktop per imprese edili"};

inline constexpr QLatin1StringView ETICHETTA_FINESTRA{"principale"};
inline constexpr QSize DIMENSIONE_INIZIALE{1440, 900};
inline constexpr QSize DIMENSIONE_MINIMA{1100, 700};

// Names the running application: QSettings' organisation and application, version, the name
// shown by the system and, under a GUI application, the window icon. Call before any QSettings.
void applicaIdentita();

} // namespace orvek::shell
