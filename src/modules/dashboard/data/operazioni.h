#pragma once

#include "shared/nhost/forme.h"
#include "shared/nhost/richiesta.h"

#include <QList>

// The dashboard's one read, in the office's form and the foreman's (shared/nhost/forme.h), which
// does not read the sites' contract amount; both keep the open quotes, which the backend returns
// to no foreman. The demonstration backend answers it by operation name, so the names and the
// aliases are part of the contract. Built when the library is loaded: do not read them from
// another static initialiser.
namespace orvek::dashboard {

extern const TypedQuery DATI_DASHBOARD;
extern const TypedQuery DATI_DASHBOARD_CAPOCANTIERE;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniDashboard();

} // namespace orvek::dashboard
