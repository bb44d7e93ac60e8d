#pragma once

#include "app/routes/rotte.h"

#include <QWidget>

namespace orvek::app {

// The page of each route of the program.
QWidget* creaPagina(const Rotta& rotta);

} // namespace orvek::app
