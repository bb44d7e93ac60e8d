#pragma once

#include <QString>
#include <QStringList>

namespace orvek::preventivi {

// The next progressive number, e.g. PREV/2026/0008, after the greatest of `numeriEsistenti`
// written as prefix/year/digits; other texts are ignored. Padded to four digits, never cut.
QString prossimoNumero(const QString& prefisso, int anno, const QStringList& numeriEsistenti);

} // namespace orvek::preventivi
