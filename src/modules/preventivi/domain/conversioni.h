#pragma once

#include "shared/lib/conversioni.h"

#include <QString>

#include <optional>

// The quote forms' own reading of a field; the common ones live in shared/lib.
namespace orvek::preventivi {

using orvek::decimale;
using orvek::numerico;
using orvek::testo;
using orvek::vuoto;

// The planned duration typed in the form: above 0 it is rounded to whole days, halves upward;
// 0, an empty text or no number at all give nothing.
std::optional<int> durataGiorni(const QString& testo);

} // namespace orvek::preventivi
