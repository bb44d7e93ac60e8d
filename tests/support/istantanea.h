// For the programs that write pictures of screens a path snapshot cannot reach.
#pragma once

#include <QCoreApplication>
#include <QTextStream>
#include <QWidget>

namespace orvek::test {

// Lets what was just placed show itself and lay out (through posted events), then writes
// `widget` as a PNG and prints the file's path.
inline void salvaIstantanea(QWidget& widget, const QString& file)
{
    for (int giro = 0; giro < 5; ++giro) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (!widget.grab().save(file, "PNG"))
        qFatal("impossibile scrivere %s", qPrintable(file));
    QTextStream(stdout) << file << QLatin1Char('\n');
}

} // namespace orvek::test
