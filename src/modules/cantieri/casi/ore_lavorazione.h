#pragma once

#include <QString>

#include <optional>

// Hours as the work-item dialog reads and shows them.
namespace orvek::cantieri {

// Empty gives nothing; the first comma is the decimal point, dots are not grouping: "12,5" and
// "12.5" give 12.5, while "1.234,5" is no number and gives 0, as does any other non-number.
std::optional<double> oreDaTesto(const QString& testo);

// A plain number with a decimal point and no grouping ("12.5", "1107"); nothing gives "".
QString testoOre(std::optional<double> ore);

} // namespace orvek::cantieri
