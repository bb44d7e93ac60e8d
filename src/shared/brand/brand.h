#pragma once

#include <QImage>
#include <QLatin1StringView>

namespace orvek {

inline constexpr QLatin1StringView NOME_PRODOTTO{"ORVEK"};
inline constexpr QLatin1StringView SLOGAN_PRODOTTO{"Gestionale per imprese edili"};

// The square product logo (491 × 491, transparent corners) in the Qt resources.
inline constexpr QLatin1StringView RISORSA_LOGO{":/orvek/logo.png"};

// The logo at full size, for the window icon and the interface kit's Logo.
QImage logoProdotto();

} // namespace orvek
