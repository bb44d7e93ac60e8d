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

// Hands a local file to the program the system associates with its type (a PDF viewer, an image
// viewer). Only an existing regular file that nobody may execute: the file is opened as a
// document, never run. False when refused or when the system could not open it.
bool apriFileLocale(const QString& percorso);

// Tests: puts `apritore` in place of the system's and returns the one it replaces.
Apritore sostituisciApritore(Apritore apritore);

} // namespace orvek::shell
