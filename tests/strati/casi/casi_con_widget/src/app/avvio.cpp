#include "modules/b/ui/pagina.h"
#include "app/avvio.h"
