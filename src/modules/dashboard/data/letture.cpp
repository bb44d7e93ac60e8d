#include "modules/dashboard/data/letture.h"

#include "modules/dashboard/data/operazioni.h"
#include "modules/dashboard/data/proiezioni.h"
#include "shared/nhost/richiesta.h"

namespace orvek::dashboard {

QCoro::Task<DatiDashboard> datiDashboard(QString oggi)
{
    auto richiesta = gqlRequest(DATI_DASHBOARD);
    const QJsonValue dati = co_await richiesta;
    co_return datiDashboardDaJson(dati.toObject(), oggi);
}

} // namespace orvek::dashboard
