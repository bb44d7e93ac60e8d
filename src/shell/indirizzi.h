#pragma once

#include <QUrl>

#include <functional>

namespace orvek::shell {

// Hands an address to the system, which opens it in the browser.
using Apritore = std::function<bool(const QUrl&)>;

// Opens in the system browser an https address of the backend's domain (a stored file's
// presigned address, say) and nothing else. False when refused or when the system could not
// open it.
bool apriIndirizzo(const QUrl& indirizzo);

// Tests: puts `apritore` in place of the system's and returns the one it replaces.
Apritore sostituisciApritore(Apritore apritore);

} // namespace orvek::shell
