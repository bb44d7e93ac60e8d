/*
 * Defines the name that the QLabel#titoloLogin rule in stile.cpp selects.
 */
#include "shared/ui/stile.h"

const char* const NOME = "titoloLogin";
