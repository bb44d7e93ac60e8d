#pragma once
#include "modules/a/domain/regole.h"
#include "modules/b/data/letture.h"
