#pragma once
#include "modules/a/data/letture.h"
#include "modules/b/data/letture.h"
#include <QImage>
#include <QString>
