/*
 * Decides whether an address or a local file may be handed to the system, then passes it to one
 * replaceable opener. Filter and opener are function-local statics, shared by the whole process
 * and created at first use.
 */
#include "shell/indirizzi.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace orvek::shell {

namespace {

Apritore& apritoreAttivo()
{
    static Apritore apritore = [](const QUrl& indirizzo) {
        return QDesktopServices::openUrl(indirizzo);
    };
    return apritore;
}

FiltroIndirizzi& filtroAttivo()
{
    static FiltroIndirizzi filtro;
    return filtro;
}

} // namespace

void impostaIndirizziConsentiti(FiltroIndirizzi filtro)
{
    filtroAttivo() = std::move(filtro);
}

bool apriIndirizzo(const QUrl& indirizzo)
{
    // The same allow-list as the network layer: a link in a reply cannot send the user elsewhere.
    if (!filtroAttivo() || !filtroAttivo()(indirizzo))
        return false;
    return apritoreAttivo()(indirizzo);
}

bool apriFileLocale(const QString& percorso)
{
    const QFileInfo file(percorso);
    // isFile() follows links and is true for a link to a file, hence the separate link test.
    if (percorso.isEmpty() || !file.isFile() || file.isSymLink() || file.isExecutable())
        return false;
    return apritoreAttivo()(QUrl::fromLocalFile(file.absoluteFilePath()));
}

Apritore sostituisciApritore(Apritore apritore)
{
    return std::exchange(apritoreAttivo(), std::move(apritore));
}

} // namespace orvek::shell
