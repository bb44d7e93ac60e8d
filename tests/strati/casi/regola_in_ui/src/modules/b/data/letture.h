#pragma once
#include "modules/a/domain/regole.h"
