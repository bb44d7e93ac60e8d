#include "modules/a/casi/documento.h"
#include <QWidget>
