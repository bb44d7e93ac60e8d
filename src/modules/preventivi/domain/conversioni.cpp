#include "modules/preventivi/domain/conversioni.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvek::preventivi {

std::optional<int> durataGiorni(const QString& testo)
{
    const double giorni = numerico(testo);
    if (!(giorni > 0))
        return std::nullopt;
    // Above 0, rounding half away from zero is rounding half upward.
    return static_cast<int>(
        std::min(std::round(giorni), static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace orvek::preventivi
