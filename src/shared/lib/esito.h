#pragma once

#include "shared/lib/errore.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// One way to await a task and keep its failure instead of letting it travel on:
//
//     auto scrittura = esitoDi(cambiaStatoPreventivo(queryClient(), id, stato));
//     const auto esito = co_await scrittura;
//     if (!io)                // the widget may have gone while the task ran
//         co_return;
//     if (!esito)
//         io->segnala(esito.messaggio());
//
// Name the task before awaiting it. GCC 12 may destroy a temporary that a co_await expression
// awaits through QCoro's await_transform while the coroutine is suspended on it, so
// `co_await esitoDi(f())` and `co_await f()` can read freed memory once the task really
// suspends. The argument of esitoDi is safe as written above: it is moved into the coroutine
// frame before anything suspends. (tst_lib's esito test checks this under AddressSanitizer.)
namespace orvek {

template <typename T> struct Esito {
    std::optional<T> valore;
    std::exception_ptr errore;

    explicit operator bool() const noexcept { return !errore; }
    QString messaggio() const { return messaggioDi(errore, QStringLiteral("Errore sconosciuto.")); }
};

template <> struct Esito<void> {
    std::exception_ptr errore;

    explicit operator bool() const noexcept { return !errore; }
    QString messaggio() const { return messaggioDi(errore, QStringLiteral("Errore sconosciuto.")); }
};

// Runs `compito` to its end and hands back its value or its failure.
template <typename T> QCoro::Task<Esito<T>> esitoDi(QCoro::Task<T> compito)
{
    Esito<T> esito;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await compito;
        } else {
            auto valore = co_await compito;
            esito.valore.emplace(std::move(valore));
        }
    } catch (...) {
        esito.errore = std::current_exception();
    }
    co_return esito;
}

} // namespace orvek
