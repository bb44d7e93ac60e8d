#include "shared/ui/stile.h"

// The kit's card, and the sign-in page's title: the second is a screen's rule in the kit.
const char* const REGOLE = "QLabel#titoloCard { color: #ffffff; }\n"
                           "QLabel#titoloLogin { font-size: 30px; }\n";
