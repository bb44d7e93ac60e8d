#pragma once

#include "shared/nhost/richiesta.h"

#include <QList>

// The GraphQL documents of the firm's own data. The demonstration backend answers them by
// operation name, so names, variables and aliases are part of the contract.
namespace orvek::impresa {

extern const TypedQuery DATI_IMPRESA;
extern const TypedQuery AGGIORNA_IMPRESA;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniImpresa();

} // namespace orvek::impresa
