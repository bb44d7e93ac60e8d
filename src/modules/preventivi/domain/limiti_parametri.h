#pragma once

#include <QString>

#include <optional>

// The figures a quote's calculation can take. A negative quantity in an item is a deduction and
// stays allowed; these four are the quote's own and have no meaning outside their range.
namespace orvek::preventivi {

enum class ParametroCalcolo { CostoOrario, Ricarico, Sconto, AliquotaIva };

inline const QString ERRORE_COSTO_NEGATIVO =
    QStringLiteral("Il costo orario non può essere negativo.");
inline const QString ERRORE_RICARICO = QStringLiteral("Il ricarico non può essere negativo.");
inline const QString ERRORE_SCONTO = QStringLiteral("Lo sconto va da 0 a 100.");
inline const QString ERRORE_ALIQUOTA = QStringLiteral("L'aliquota IVA va da 0 a 100.");

// Why `valore` cannot be stored as the parameter, or nothing when it can: the hourly cost and
// the markup are not negative, the discount and the VAT rate lie from 0 to 100 (both included).
std::optional<QString> fuoriLimite(ParametroCalcolo parametro, double valore);

} // namespace orvek::preventivi
