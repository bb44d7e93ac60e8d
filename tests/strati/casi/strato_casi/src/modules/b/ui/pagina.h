#pragma once
#include "modules/b/casi/modulo.h"
#include "modules/a/data/letture.h"
#include "modules/b/data/letture.h"
#include <QWidget>
