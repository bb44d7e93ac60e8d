#pragma once

#include "modules/dashboard/domain/riepilogo.h"

#include <QJsonObject>
#include <QStringView>

// The dashboard's values read from the answer of its one read, one function per shape.
namespace orvek::dashboard {

DocumentoScadenzaRiga documentoScadenzaDaJson(const QJsonObject& o);
CantiereDashboard cantiereDashboardDaJson(const QJsonObject& o);
PreventivoDashboard preventivoDashboardDaJson(const QJsonObject& o);
// The expiry rows come projected as of `oggi`.
DatiDashboard datiDashboardDaJson(const QJsonObject& dati, QStringView oggi);

} // namespace orvek::dashboard
