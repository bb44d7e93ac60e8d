/*
 * Gives VERSIONE its text from the ORVEK_VERSIONE macro, supplied at compile time.
 */
#include "shared/lib/identita.h"

namespace orvek {

const QLatin1StringView VERSIONE{ORVEK_VERSIONE};

} // namespace orvek
