#include "modules/a/casi/documento.h"
#include "shell/dialoghi.h"
