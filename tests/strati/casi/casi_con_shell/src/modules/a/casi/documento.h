#pragma once
#include "modules/a/data/letture.h"
