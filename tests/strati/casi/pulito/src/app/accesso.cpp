#include "shared/ui/stile.h"

// A screen's rule beside the screen.
const char* const NOME = "titoloLogin";
const char* const REGOLE = "QLabel#titoloLogin { color: #ffffff; }\n";
