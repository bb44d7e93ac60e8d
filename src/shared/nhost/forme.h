#pragma once

#include "shared/nhost/richiesta.h"

#include <QString>
#include <QStringList>

// The documents a session sends come in two forms. The foreman's token reads no money fields (a
// site's contract amount, an employee's hourly cost): where a document selects or sends one, his
// screens send a form of it without that field, under an operation name of its own, and its
// read is cached under a key of its own, so that an answer of one form is never shown for the
// other (the cache outlives a change of user).
namespace orvek {

enum class Forma { Ufficio, Capocantiere };

// The form of the signed-in user: the foreman's when the token's role (the one every request
// goes with) is capocantiere, the office's otherwise.
Forma formaDellaSessione();

// The key of a read of `forma`: the office's is `chiave` itself, the foreman's `chiave` with
// "capocantiere" after it. `chiave` stays the prefix of both, so a write that invalidates it
// reaches either.
QStringList chiavePer(Forma forma, QStringList chiave);

// The document of `forma`: `ufficio`, or the foreman's form of it.
const TypedQuery& perForma(Forma forma, const TypedQuery& ufficio, const TypedQuery& capocantiere);

// The foreman's form of `documento`: the same text named `nome`, without the lines that select
// one of `campi` (a field alone on its line, as the modules write them).
TypedQuery formaSenza(const TypedQuery& documento, const QString& nome, const QStringList& campi);

} // namespace orvek
