#pragma once

#include <QString>

#include <functional>

// The one place that chooses the ids of new records, so that tests can know them in advance.
namespace orvek::identificativi {

// A new random UUID, as text without braces.
QString nuovo();

// Replaces the generator; an empty function restores the random one.
void imposta(std::function<QString()> fonte);

} // namespace orvek::identificativi
