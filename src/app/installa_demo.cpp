#include "app/installa_demo.h"

#include "demo/archivio_demo.h"
#include "demo/fonte_sessione_demo.h"
#include "demo/trasporto_demo.h"

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>

namespace orvek::app {

QCoro::Task<ServiziDemo> caricaDemo()
{
    // The dataset is built on a later turn, so that the loading screen is on screen first.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    co_return ServiziDemo{std::make_shared<demo::TrasportoDemo>(),
                          std::make_shared<demo::FonteSessioneDemo>(),
                          std::make_shared<demo::ArchivioDemo>()};
}

} // namespace orvek::app
