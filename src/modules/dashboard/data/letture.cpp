/*
 * Fetches the dashboard's data in the form that suits the session and shares it through the query
 * cache.
 */
#include "modules/dashboard/data/letture.h"

#include "modules/dashboard/data/operazioni.h"
#include "modules/dashboard/data/proiezioni.h"
#include "shared/lib/formato.h"
#include "shared/nhost/chiavi.h"
#include "shared/nhost/richiesta.h"

namespace orvek::dashboard {

QCoro::Task<DatiDashboard> datiDashboard(QString oggi, Forma forma)
{
    auto richiesta = gqlRequest(perForma(forma, DATI_DASHBOARD, DATI_DASHBOARD_CAPOCANTIERE));
    const QJsonValue dati = co_await richiesta;
    co_return datiDashboardDaJson(dati.toObject(), oggi);
}

Query<DatiDashboard>* leggiDashboard(QObject* proprietario)
{
    const Forma forma = formaDellaSessione();
    // The same `forma` picks the cache key and is captured by the loader, so a later reload still
    // asks for the document its key stands for.
    return queryClient().usa(proprietario, chiavePer(forma, chiaveDashboard()),
                             [forma] { return datiDashboard(oggiIso(), forma); });
}

} // namespace orvek::dashboard
