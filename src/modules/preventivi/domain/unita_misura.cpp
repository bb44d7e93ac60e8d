/*
 * Looks units up in the header's tables: one gives the label, empty for a unit without a row, the
 * other tells whether the unit is geometric.
 */
#include "modules/preventivi/domain/unita_misura.h"

#include <algorithm>

namespace orvek::preventivi {

QString etichettaUnita(UnitaMisura unita)
{
    for (const auto& [u, etichetta] : ETICHETTE_UNITA) {
        if (u == unita)
            return etichetta.toString();
    }
    return {};
}

bool eDimensionale(UnitaMisura unita)
{
    return std::find(UNITA_DIMENSIONALI.begin(), UNITA_DIMENSIONALI.end(), unita) !=
           UNITA_DIMENSIONALI.end();
}

} // namespace orvek::preventivi
