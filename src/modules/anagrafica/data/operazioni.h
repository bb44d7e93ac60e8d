#pragma once

#include "shared/nhost/forme.h"
#include "shared/nhost/richiesta.h"

#include <QList>

// The GraphQL documents of personnel and customers. The demonstration backend
// answers them by operation name, so names, variables and aliases are part of the contract.
// They are built when the library is loaded: do not read them from another static initialiser.
namespace orvek::anagrafica {

extern const TypedQuery ELENCO_PERSONALE;
extern const TypedQuery ELENCO_CLIENTI;
extern const TypedQuery CREA_CLIENTE;
extern const TypedQuery CREA_DIPENDENTE;
extern const TypedQuery AGGIORNA_DIPENDENTE;
extern const TypedQuery CREA_SUBAPPALTATORE;
extern const TypedQuery AGGIORNA_SUBAPPALTATORE;
extern const TypedQuery CREA_DOCUMENTO;
extern const TypedQuery AGGIORNA_DOCUMENTO;
extern const TypedQuery ELIMINA_DOCUMENTO;

// The foreman's forms (shared/nhost/forme.h): an employee's hourly cost is neither read nor
// sent.
extern const TypedQuery ELENCO_PERSONALE_CAPOCANTIERE;
extern const TypedQuery CREA_DIPENDENTE_CAPOCANTIERE;
extern const TypedQuery AGGIORNA_DIPENDENTE_CAPOCANTIERE;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniAnagrafica();

} // namespace orvek::anagrafica
