#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/nhost/forme.h"
#include "shared/nhost/query_client.h"

#include <QString>
#include <qcoro/qcorotask.h>

// The dashboard's read, cached under chiaveDashboard() (shared/nhost/chiavi.h) for the office's
// form and under the foreman's key for his (shared/nhost/forme.h); a screen holds it through
// leggiDashboard.
namespace orvek::dashboard {

// The loader passes today at each read, so the expiry rows are judged against the day they came.
QCoro::Task<DatiDashboard> datiDashboard(QString oggi, Forma forma);
// The read in the session's form, held by `proprietario`.
Query<DatiDashboard>* leggiDashboard(QObject* proprietario);

} // namespace orvek::dashboard
