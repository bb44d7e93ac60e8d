#pragma once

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

template <typename T> struct Esito {
    std::optional<T> valore;
};
template <> struct Esito<void> {};

template <typename T> struct StatoAttesa {
    bool finito = false;
    std::exception_ptr errore;
    Esito<T> esito;
    QEventLoop* ciclo = nullptr;
};

template <typename T> QCoro::Task<> esegui(QCoro::Task<T>& compito, StatoAttesa<T>& stato)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await compito;
        else
            stato.esito.valore = co_await compito;
    } catch (...) {
        stato.errore = std::current_exception();
    }
    stato.finito = true;
    if (stato.ciclo)
        stato.ciclo->quit();
}

} // namespace dettaglio

template <typename T> T attendi(QCoro::Task<T> compito, int limiteMs = 10000)
{
    dettaglio::StatoAttesa<T> stato;
    QEventLoop ciclo;
    auto esecuzione = dettaglio::esegui(compito, stato);
    if (!stato.finito) {
        stato.ciclo = &ciclo;
        QTimer::singleShot(limiteMs, &ciclo, &QEventLoop::quit);
        ciclo.exec();
        stato.ciclo = nullptr;
    }
    if (!stato.finito)
        throw std::runtime_error("il compito non è terminato in tempo");
    if (stato.errore)
        std::rethrow_exception(stato.errore);
    if constexpr (!std::is_void_v<T>)
        return std::move(*stato.esito.valore);
}

} // namespace orvek::test
