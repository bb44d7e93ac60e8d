/*
 * Checks one calculation parameter against its range and answers with the message to show, or with
 * nothing when the value is accepted.
 */
#include "modules/preventivi/domain/limiti_parametri.h"

namespace orvek::preventivi {

std::optional<QString> fuoriLimite(ParametroCalcolo parametro, double valore)
{
    switch (parametro) {
    case ParametroCalcolo::CostoOrario:
        if (valore < 0)
            return ERRORE_COSTO_NEGATIVO;
        break;
    case ParametroCalcolo::Ricarico:
        // No upper bound here: a markup of 150 passes, while a discount of 150 is refused.
        if (valore < 0)
            return ERRORE_RICARICO;
        break;
    case ParametroCalcolo::Sconto:
        if (valore < 0 || valore > 100)
            return ERRORE_SCONTO;
        break;
    case ParametroCalcolo::AliquotaIva:
        if (valore < 0 || valore > 100)
            return ERRORE_ALIQUOTA;
        break;
    }
    return std::nullopt;
}

} // namespace orvek::preventivi
