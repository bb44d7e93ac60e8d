/*
 * Reads a JSON number, or text such as " 12.5 ", as a double; anything else, null included, gives
 * nothing.
 */
#include "shared/records/campi.h"

namespace orvek::dettaglio {

std::optional<double> comeNumero(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

} // namespace orvek::dettaglio
