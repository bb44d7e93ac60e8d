#pragma once

#include <QDateTime>

#include <functional>

// The one place that reads the wall clock, so that tests can set the date and time.
namespace orvek::orologio {

// The current local date and time.
QDateTime adesso();

// Replaces the clock; an empty function restores the system clock.
void imposta(std::function<QDateTime()> fonte);

} // namespace orvek::orologio
