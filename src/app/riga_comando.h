#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvek::app {

// `orvek --help` (or -h) and `orvek --version` (or -v): the text to print on standard output,
// before anything else starts and so without a display; nothing when neither is asked for.
// A development build also lists the options of its snapshot and export tools. Options the
// program does not know (Qt's own, such as -platform or -reverse) are left to the toolkit.
std::optional<QString> rispostaRigaComando(const QStringList& argomenti, bool sviluppo);

} // namespace orvek::app
