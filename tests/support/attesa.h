#pragma once

#include "shared/lib/esito.h"

#include <QEventLoop>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>

// Runs a task to its end inside a nested event loop and hands back its result or rethrows its
// failure. (QCoro::waitFor never returns when the awaited task throws.) A task still running
// after `limiteMs` fails the test with an exception instead of hanging it.
namespace orvek::test {

namespace dettaglio {

template <typename T> struct StatoAttesa {
    bool finito = false;
    Esito<T> esito;
    QEventLoop* ciclo = nullptr;
};

template <typename T> QCoro::Task<> esegui(QCoro::Task<T> compito, StatoAttesa<T>& stato)
{
    auto esecuzione = esitoDi(std::move(compito));
    stato.esito = co_await esecuzione;
    stato.finito = true;
    if (stato.ciclo)
        stato.ciclo->quit();
}

} // namespace dettaglio

template <typename T> T attendi(QCoro::Task<T> compito, int limiteMs = 10000)
{
    dettaglio::StatoAttesa<T> stato;
    QEventLoop ciclo;
    auto esecuzione = dettaglio::esegui(std::move(compito), stato);
    if (!stato.finito) {
        stato.ciclo = &ciclo;
        QTimer::singleShot(limiteMs, &ciclo, &QEventLoop::quit);
        ciclo.exec();
        stato.ciclo = nullptr;
    }
    if (!stato.finito)
        throw std::runtime_error("il compito non è terminato in tempo");
    if (stato.esito.errore)
        std::rethrow_exception(stato.esito.errore);
    if constexpr (!std::is_void_v<T>)
        return std::move(*stato.esito.valore);
}

} // namespace orvek::test
