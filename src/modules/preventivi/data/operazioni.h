#pragma once

#include "shared/nhost/richiesta.h"

#include <QList>

// The GraphQL documents of quotes, their items, the price list and contracts. The demonstration
// backend answers them by operation name, so names, variables and aliases are part of the
// contract. They are built when the library is loaded: do not read them from another static
// initialiser.
namespace orvek::preventivi {

extern const TypedQuery ELENCO_PREVENTIVI;
extern const TypedQuery DETTAGLIO_PREVENTIVO;
extern const TypedQuery ELENCO_LISTINO;
extern const TypedQuery CAMBIA_STATO_PREVENTIVO;
extern const TypedQuery AGGIUNGI_VOCE;
extern const TypedQuery AGGIORNA_VOCE;
extern const TypedQuery ELIMINA_VOCE;
extern const TypedQuery AGGIORNA_PARAMETRI;
extern const TypedQuery CREA_CONTRATTO;
extern const TypedQuery NUMERI_ESISTENTI;
extern const TypedQuery CREA_PREVENTIVO;
extern const TypedQuery DUPLICA_PREVENTIVO;
extern const TypedQuery ELIMINA_PREVENTIVO;
extern const TypedQuery ELENCO_CONTRATTI;
// Only the owner's screens send it: no other role reads the history.
extern const TypedQuery CRONOLOGIA_PREVENTIVO;

// Every document above, for the checks that compare them with the backend's handlers.
QList<TypedQuery> operazioniPreventivi();

} // namespace orvek::preventivi
