#pragma once

#include "shared/nhost/richiesta.h"

#include <QList>

// The dashboard's one read. The demonstration backend answers it by operation name, so the name
// and the aliases are part of the contract. Built when the library is loaded: do not read it from
// another static initialiser.
namespace orvek::dashboard {

extern const TypedQuery DATI_DASHBOARD;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniDashboard();

} // namespace orvek::dashboard
