#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace orvek::app {

// Watches over the construction of the application object. When the platform plugin cannot open
// its display it ends the process its own way: a fatal message of its own and an abort when
// nothing answers at the display's address, a wait for ever when something accepts and never
// answers. Under this guard both end with our message on standard error and exit code 1.
// Any other fatal message goes through untouched.
class GuardiaDisplay {
public:
    // Long enough for a display over a slow remote link, short enough to see that it is stuck.
    static constexpr std::chrono::milliseconds ATTESA_MASSIMA{10'000};

    GuardiaDisplay(QString seNonSiApre, QString seNonRisponde);
    ~GuardiaDisplay();
    GuardiaDisplay(const GuardiaDisplay&) = delete;
    GuardiaDisplay& operator=(const GuardiaDisplay&) = delete;

    // The application object exists: the messages held back meanwhile go out, in their order,
    // and the guard steps aside.
    void conclusa();

private:
    struct Sorveglianza;
    std::unique_ptr<Sorveglianza> m_sorveglianza;
};

} // namespace orvek::app
