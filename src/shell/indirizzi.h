#pragma once

#include <QUrl>

#include <functional>

namespace orvek::shell {

// Hands an address to the system, which opens it in the browser.
using Apritore = std::function<bool(const QUrl&)>;

// Tells whether an address may be opened. The network layer's allow-list, installed at start-up;
// until then nothing is opened.
using FiltroIndirizzi = std::function<bool(const QUrl&)>;
void impostaIndirizziConsentiti(FiltroIndirizzi filtro);

// Opens in the system browser an address the filter allows (a stored file's presigned address,
// say) and nothing else. False when refused or when the system could not open it.
bool apriIndirizzo(const QUrl& indirizzo);

// Tests: puts `apritore` in place of the system's and returns the one it replaces.
Apritore sostituisciApritore(Apritore apritore);

} // namespace orvek::shell
