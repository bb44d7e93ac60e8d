/*
 * Collects the handlers of all five areas into one map on first use and returns that same map
 * afterwards; the list of operation names is read from its sorted keys.
 */
#include "demo/gestori_demo.h"

namespace orvek::demo {

const Gestori& gestoriDemo()
{
    static const Gestori gestori = [] {
        Gestori g;
        dettaglio::aggiungiGestoriPreventivi(g);
        dettaglio::aggiungiGestoriCantieri(g);
        dettaglio::aggiungiGestoriAnagrafica(g);
        dettaglio::aggiungiGestoriImpresa(g);
        dettaglio::aggiungiGestoriCronologia(g);
        return g;
    }();
    return gestori;
}

QStringList nomiOperazioniDemo()
{
    QStringList nomi;
    for (const auto& [nome, gestore] : gestoriDemo())
        nomi.append(nome);
    return nomi;
}

} // namespace orvek::demo
