#pragma once
#include "modules/b/ui/pagina.h"
#include <QWidget>
