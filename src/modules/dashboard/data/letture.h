#pragma once

#include "modules/dashboard/domain/riepilogo.h"

#include <QString>
#include <qcoro/qcorotask.h>

// The dashboard's read, cached under chiaveDashboard() (shared/nhost/chiavi.h):
//     queryClient().usa(this, chiaveDashboard(), [] { return datiDashboard(oggiIso()); });
namespace orvek::dashboard {

// The loader passes today at each read, so the expiry rows are judged against the day they came.
QCoro::Task<DatiDashboard> datiDashboard(QString oggi);

} // namespace orvek::dashboard
