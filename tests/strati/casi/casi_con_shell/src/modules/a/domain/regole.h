#pragma once
#include "shared/lib/base.h"
