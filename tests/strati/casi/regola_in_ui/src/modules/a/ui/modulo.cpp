#include "modules/a/ui/modulo.h"
#include "modules/a/domain/regole.h"
