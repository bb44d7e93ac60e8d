#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>
#include <QStringView>

#include <array>
#include <utility>

namespace orvek::preventivi {

// The label printed after a quantity, on screen and in the PDF, in the order of the unit select
// of the item dialog.
inline constexpr std::array<std::pair<UnitaMisura, QStringView>, 7> ETICHETTE_UNITA{{
    {UnitaMisura::Mq, u"m²"},
    {UnitaMisura::Ml, u"m"},
    {UnitaMisura::Mc, u"m³"},
    {UnitaMisura::Kg, u"kg"},
    {UnitaMisura::Cad, u"n."},
    {UnitaMisura::Ora, u"h"},
    {UnitaMisura::Corpo, u"a corpo"},
}};

// The units measured by geometry.
inline constexpr std::array<UnitaMisura, 3> UNITA_DIMENSIONALI{UnitaMisura::Mq, UnitaMisura::Ml,
                                                               UnitaMisura::Mc};

QString etichettaUnita(UnitaMisura unita);
bool eDimensionale(UnitaMisura unita);

} // namespace orvek::preventivi
