#include "support/registro_test.h"
