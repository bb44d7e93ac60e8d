// The firm's own data: one row, read whole and updated whole.
#include "demo/supporto_gestori.h"

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

void aggiungiGestoriImpresa(Gestori& g)
{
    g[u"DatiImpresa"_s] = [](StoreDemo& s, const Variabili&) {
        QJsonArray righe;
        if (!s.impresa.isEmpty())
            righe.append(s.impresa.first());
        return risposta(u"impresa", righe);
    };
    g[u"AggiornaImpresa"_s] = [](StoreDemo& s, const Variabili& v) {
        return aggiornaPerId(s.impresa, v, u"impresa");
    };
}

} // namespace orvek::demo::dettaglio
