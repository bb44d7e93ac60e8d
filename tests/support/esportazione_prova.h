#pragma once

#include "shared/lib/errore.h"
#include "shell/dialoghi.h"
#include "shell/scrittura_file.h"

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// What the export tests share: the files a folder holds after an export, and the shell's own
// message for a path that cannot be written.
namespace orvek::test {

// Every file under the folder, sorted, to see what an export wrote.
inline QStringList fileSotto(const QString& cartella)
{
    QStringList file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        file.append(it.next());
    file.sort();
    return file;
}

// The message of the shell's failure when the path chosen in the save dialog cannot be written.
inline QString erroreDiScrittura(const QString& percorso)
{
    shell::Dialoghi::prossimoNomeFile(percorso);
    try {
        shell::salvaPdf(nullptr, QStringLiteral("prova.pdf"), "%PDF");
    } catch (const Errore& errore) {
        return errore.messaggio();
    }
    return {};
}

} // namespace orvek::test
