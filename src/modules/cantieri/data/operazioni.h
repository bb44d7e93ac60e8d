#pragma once

#include "shared/nhost/forme.h"
#include "shared/nhost/richiesta.h"

#include <QList>

// The GraphQL documents of sites, work items, the journal and the team. The demonstration
// backend answers them by operation name, so names, variables and aliases are part of the
// contract. They are built when the library is loaded: do not read them from another static
// initialiser.
namespace orvek::cantieri {

extern const TypedQuery ELENCO_CANTIERI;
extern const TypedQuery DETTAGLIO_CANTIERE;
extern const TypedQuery GIORNALE_CANTIERE;
extern const TypedQuery SPOSTA_LAVORAZIONE;
extern const TypedQuery CREA_LAVORAZIONE;
extern const TypedQuery AGGIORNA_LAVORAZIONE;
extern const TypedQuery ELIMINA_LAVORAZIONE;
extern const TypedQuery CREA_CANTIERE;
extern const TypedQuery AGGIORNA_CANTIERE;
extern const TypedQuery CREA_VOCE_GIORNALE;
extern const TypedQuery AGGIUNGI_ALLEGATO;
extern const TypedQuery ELIMINA_ALLEGATO;
extern const TypedQuery AGGIUNGI_SQUADRA;
extern const TypedQuery RIMUOVI_SQUADRA;

// The foreman's forms (shared/nhost/forme.h): the site's contract amount is neither read nor
// sent.
extern const TypedQuery ELENCO_CANTIERI_CAPOCANTIERE;
extern const TypedQuery DETTAGLIO_CANTIERE_CAPOCANTIERE;
extern const TypedQuery AGGIORNA_CANTIERE_CAPOCANTIERE;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniCantieri();

} // namespace orvek::cantieri
