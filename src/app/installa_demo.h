#pragma once

#include "app/vista_applicazione.h"

#include <qcoro/qcorotask.h>

namespace orvek::app {

// Builds the demonstration transport (with its dataset), session source and archive.
QCoro::Task<ServiziDemo> caricaDemo();

} // namespace orvek::app
