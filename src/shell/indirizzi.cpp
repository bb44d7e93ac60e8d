#include "shell/indirizzi.h"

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

Apritore sostituisciApritore(Apritore apritore)
{
    return std::exchange(apritoreAttivo(), std::move(apritore));
}

} // namespace orvek::shell
