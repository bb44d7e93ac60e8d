#pragma once

#include <QString>

namespace orvek::dashboard {

// The dashboard's own text styles, by object name, on top of the application stylesheet. Alarm
// and expiry colours follow the labels' "allarme" and "scaduta" properties.
QString foglioDashboard();

} // namespace orvek::dashboard
