#pragma once
#include "app/avvio.h"
