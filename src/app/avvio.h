#pragma once

#include "app/vista_applicazione.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace orvek::app {

// Loads the demonstration backend; only development builds carry one.
using CaricatoreDemo = std::function<QCoro::Task<ServiziDemo>()>;

inline const QString ERRORE_AVVIO =
    QStringLiteral("errore durante l'avvio dell'applicazione ORVEK");

// The whole program: settings check, backend services, window, event loop. Returns the exit
// code. `caricaDemo` is empty in a production build.
int avvia(int& argc, char** argv, CaricatoreDemo caricaDemo);

} // namespace orvek::app
