#include "shell/indirizzi.h"

#include "shared/nhost/rete.h"

#include <QDesktopServices>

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

} // namespace

bool apriIndirizzo(const QUrl& indirizzo)
{
    // The same allow-list as the network layer: a link in a reply cannot send the user elsewhere.
    if (!Rete::processo().consentito(indirizzo))
        return false;
    return apritoreAttivo()(indirizzo);
}

Apritore sostituisciApritore(Apritore apritore)
{
    return std::exchange(apritoreAttivo(), std::move(apritore));
}

} // namespace orvek::shell
