#include "shared/ui/stile.h"

#include "shared/lib/base.h"

// The kit's own widgets by name, a colour and a preprocessor line: nothing of a screen.
const char* const REGOLE = "QLabel#titoloCard { color: #ffffff; }\n"
                           "QWidget[finale=\"true\"] > QLabel#titoloCard { color: #1a2b3c; }\n";
