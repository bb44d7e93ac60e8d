#include "support/riuso_indirizzi.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

namespace {

// Each block starts with the size asked for, so that a block kept aside goes only to a request of
// exactly that size; the header keeps the alignment malloc gives.
constexpr std::size_t TESTATA = alignof(std::max_align_t);

struct Riuso {
    std::mutex guardia;
    const void* bersaglio = nullptr;
    char* trattenuto = nullptr;
    std::size_t dimensione = 0;
    bool consegna = false;
    bool consegnato = false;
    std::thread::id filo;
};

// Read without the lock on every allocation: most of the time no test is steering.
std::atomic<bool> attivo{false};

Riuso& riuso()
{
    // Never destroyed: allocations go on after the end of main.
    alignas(Riuso) static unsigned char spazio[sizeof(Riuso)];
    static Riuso* r = new (spazio) Riuso;
    return *r;
}

void* dato(char* blocco)
{
    return blocco + TESTATA;
}

void* prendi(std::size_t n)
{
    if (attivo.load(std::memory_order_acquire)) {
        Riuso& r = riuso();
        const std::lock_guard guardia(r.guardia);
        if (r.consegna && r.trattenuto && r.dimensione == n &&
            r.filo == std::this_thread::get_id()) {
            char* riusato = r.trattenuto;
            r.trattenuto = nullptr;
            r.consegna = false;
            r.consegnato = true;
            return dato(riusato);
        }
    }
    auto* nuovo = static_cast<char*>(std::malloc(n + TESTATA));
    if (!nuovo)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(nuovo) = n;
    return dato(nuovo);
}

void libera(void* p) noexcept
{
    if (!p)
        return;
    char* blocco = static_cast<char*>(p) - TESTATA;
    if (attivo.load(std::memory_order_acquire)) {
        Riuso& r = riuso();
        const std::lock_guard guardia(r.guardia);
        const std::size_t n = *reinterpret_cast<std::size_t*>(blocco);
        const auto* bersaglio = static_cast<const char*>(r.bersaglio);
        if (bersaglio && bersaglio >= static_cast<char*>(p) &&
            bersaglio < static_cast<char*>(p) + n) {
            std::free(r.trattenuto);
            r.trattenuto = blocco;
            r.dimensione = n;
            r.bersaglio = nullptr;
            return;
        }
    }
    std::free(blocco);
}

} // namespace

namespace orvek::test {

void trattieniAllaLiberazione(const void* indirizzo)
{
    Riuso& r = riuso();
    const std::lock_guard guardia(r.guardia);
    r.bersaglio = indirizzo;
    r.filo = std::this_thread::get_id();
    attivo.store(true, std::memory_order_release);
}

void consegnaAllaProssima()
{
    Riuso& r = riuso();
    const std::lock_guard guardia(r.guardia);
    r.consegna = true;
    r.consegnato = false;
}

bool consegnato()
{
    Riuso& r = riuso();
    const std::lock_guard guardia(r.guardia);
    return r.consegnato;
}

void azzeraRiuso()
{
    Riuso& r = riuso();
    char* trattenuto = nullptr;
    {
        const std::lock_guard guardia(r.guardia);
        trattenuto = r.trattenuto;
        r.bersaglio = nullptr;
        r.trattenuto = nullptr;
        r.dimensione = 0;
        r.consegna = false;
        r.consegnato = false;
        attivo.store(false, std::memory_order_release);
    }
    std::free(trattenuto);
}

} // namespace orvek::test

// The replaceable forms without alignment; the aligned ones keep the library's own, which pair
// aligned_alloc with free and never meet these.
void* operator new(std::size_t n)
{
    return prendi(n);
}
void* operator new[](std::size_t n)
{
    return prendi(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return prendi(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return prendi(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    libera(p);
}
void operator delete[](void* p) noexcept
{
    libera(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    libera(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    libera(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    libera(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    libera(p);
}
