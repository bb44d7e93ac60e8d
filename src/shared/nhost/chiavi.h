#pragma once

#include <QStringList>

// Cache keys that the writes of several modules invalidate. A module's own keys live with its
// reads; these live here so that no module has to depend on the one that reads them.
namespace orvek {

// The dashboard's combined read: sites, open quotes and expiring documents.
inline QStringList chiaveDashboard()
{
    return {QStringLiteral("dashboard")};
}

} // namespace orvek
