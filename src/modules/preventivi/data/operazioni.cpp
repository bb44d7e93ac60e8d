/*
 * Holds the GraphQL texts this module sends, built once as constants when the program starts. The
 * root aliases, such as `preventivo` or `contratti`, are the names the readers look up in the
 * answer, and the selected fields are what the projections have to work with, so a query and its
 * reader change together. The writes ask back little more than an id; fresh data comes from
 * reading again.
 */
#include "modules/preventivi/data/operazioni.h"

namespace orvek::preventivi {

// Asks for ready totals and the number of items instead of the items themselves, which keeps a
// long list light. The contract's id and number come along, so a row can tell whether the quote
// has one.
const TypedQuery ELENCO_PREVENTIVI = gql(QStringLiteral(R"(query ElencoPreventivi {
  preventivi: vomar_preventivi(order_by: { data_emissione: desc }) {
    id
    numero
    oggetto
    stato
    data_emissione
    data_validita
    cliente {
      id
      ragione_sociale
    }
    totali {
      imponibile
      totale
      numero_voci
    }
    contratto {
      id
      numero
    }
  }
})"));

// Items with the same `ordine` fall back to their id, so their sequence is the same at each read;
// the printed offer numbers its rows by position, not by `ordine`. No totals are requested here,
// which is why PreventivoPdf receives them separately.
const TypedQuery DETTAGLIO_PREVENTIVO =
    gql(QStringLiteral(R"(query DettaglioPreventivo($id: uuid!) {
  preventivo: vomar_preventivi_by_pk(id: $id) {
    id
    numero
    oggetto
    stato
    data_emissione
    data_validita
    costo_orario_manodopera
    ricarico_percentuale
    sconto_percentuale
    aliquota_iva
    note
    condizioni_pagamento
    modificato_il
    autore_modifica {
      displayName
    }
    cliente {
      id
      ragione_sociale
      partita_iva
      indirizzo
      citta
      provincia
      email
      telefono
    }
    cantiere {
      id
      codice
      denominazione
    }
    voci(order_by: [{ ordine: asc }, { id: asc }]) {
      id
      ordine
      descrizione
      unita_misura
      quantita
      costo_unitario_materiale
      ore_manodopera_unitarie
      ricarico_percentuale
      note
    }
    contratto {
      id
      numero
      data_firma
    }
  }
})"));

// Only active entries are returned; one that has been switched off disappears from this list
// without being deleted.
const TypedQuery ELENCO_LISTINO = gql(QStringLiteral(R"(query ElencoListino {
  listino: vomar_listino_voci(where: { attivo: { _eq: true } }, order_by: { codice: asc }) {
    id
    codice
    categoria
    descrizione
    unita_misura
    costo_unitario_materiale
    ore_manodopera_unitarie
  }
})"));

// Touches the state alone, so a change of state cannot overwrite parameters edited elsewhere.
const TypedQuery CAMBIA_STATO_PREVENTIVO =
    gql(QStringLiteral(R"(mutation CambiaStatoPreventivo($id: uuid!, $stato: String!) {
  preventivo: update_vomar_preventivi_by_pk(pk_columns: { id: $id }, _set: { stato: $stato }) {
    id
    stato
  }
})"));

const TypedQuery AGGIUNGI_VOCE =
    gql(QStringLiteral(R"(mutation AggiungiVoce($voce: vomar_preventivo_voci_insert_input!) {
  voce: insert_vomar_preventivo_voci_one(object: $voce) {
    id
  }
})"));

// `_set` changes just the columns present in `$modifiche`: a column left out keeps its value,
// while one sent as null is written as null. The caller must therefore leave out what it does not
// mean to change.
const TypedQuery AGGIORNA_VOCE = gql(QStringLiteral(
    R"(mutation AggiornaVoce($id: uuid!, $modifiche: vomar_preventivo_voci_set_input!) {
  voce: update_vomar_preventivo_voci_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery ELIMINA_VOCE = gql(QStringLiteral(R"(mutation EliminaVoce($id: uuid!) {
  voce: delete_vomar_preventivo_voci_by_pk(id: $id) {
    id
  }
})"));

// Follows the same rule as AGGIORNA_VOCE, on the quote's own row: send only the parameters that
// changed.
const TypedQuery AGGIORNA_PARAMETRI = gql(QStringLiteral(
    R"(mutation AggiornaParametri($id: uuid!, $modifiche: vomar_preventivi_set_input!) {
  preventivo: update_vomar_preventivi_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

// The number is asked back because the conversion keeps the one the backend answered, as
// numeroCreato.
const TypedQuery CREA_CONTRATTO =
    gql(QStringLiteral(R"(mutation CreaContratto($contratto: vomar_contratti_insert_input!) {
  contratto: insert_vomar_contratti_one(object: $contratto) {
    id
    numero
  }
})"));

// Has no filter by year or state, so the caller gets the numbers of every year it may read and
// picks out the year it needs. One query serves both kinds of record.
const TypedQuery NUMERI_ESISTENTI = gql(QStringLiteral(R"(query NumeriEsistenti {
  preventivi: vomar_preventivi {
    numero
  }
  contratti: vomar_contratti {
    numero
  }
})"));

const TypedQuery CREA_PREVENTIVO =
    gql(QStringLiteral(R"(mutation CreaPreventivo($preventivo: vomar_preventivi_insert_input!) {
  preventivo: insert_vomar_preventivi_one(object: $preventivo) {
    id
    numero
  }
})"));

// The copying is done by a database function in one request; the client sends only the source id
// and the new number, subject and date. All four variables are required, so leaving one out fails
// before the function runs.
const TypedQuery DUPLICA_PREVENTIVO = gql(QStringLiteral(R"(mutation DuplicaPreventivo(
  $origineId: uuid!
  $numero: String!
  $oggetto: String!
  $data_emissione: date!
) {
  preventivo: vomar_duplica_preventivo(
    args: {
      origine_id: $origineId
      nuovo_numero: $numero
      nuovo_oggetto: $oggetto
      nuova_data: $data_emissione
    }
  ) {
    id
    numero
  }
})"));

// Names only the quote; what becomes of its items is up to the database's own rules.
const TypedQuery ELIMINA_PREVENTIVO = gql(QStringLiteral(R"(mutation EliminaPreventivo($id: uuid!) {
  preventivo: delete_vomar_preventivi_by_pk(id: $id) {
    id
  }
})"));

// The number is text, so the order is by characters: newest first holds as long as year and
// counter keep a fixed width. The customer comes with all the fields that ClientePdf prints.
const TypedQuery ELENCO_CONTRATTI = gql(QStringLiteral(R"(query ElencoContratti {
  contratti: vomar_contratti(order_by: { numero: desc }) {
    id
    numero
    data_firma
    data_inizio
    data_fine
    durata_giorni
    importo
    oneri_sicurezza
    modalita_pagamento
    clausole
    note
    cliente {
      id
      ragione_sociale
      partita_iva
      indirizzo
      citta
      provincia
      email
      telefono
    }
    preventivo {
      id
      numero
      oggetto
    }
    cantiere {
      id
      codice
      denominazione
    }
  }
})"));

// The quote's own changes and those of its items and contract (whose parent it is).
const TypedQuery CRONOLOGIA_PREVENTIVO =
    gql(QStringLiteral(R"(query CronologiaPreventivo($id: uuid!) {
  vomar_cronologia(where: {_or: [{riga_id: {_eq: $id}}, {padre_id: {_eq: $id}}]},
                   order_by: [{quando: desc}, {id: desc}]) {
    id tabella riga_id operazione prima dopo ruolo quando utente { displayName }
  }
})"));

// The list is kept by hand, so a new operation must be added here too. It copies constants that
// are set up at program start, so it must not be called from another source file's static
// initialiser, which may run before them.
QList<TypedQuery> operazioniPreventivi()
{
    return {ELENCO_PREVENTIVI,  DETTAGLIO_PREVENTIVO, ELENCO_LISTINO,       CAMBIA_STATO_PREVENTIVO,
            AGGIUNGI_VOCE,      AGGIORNA_VOCE,        ELIMINA_VOCE,         AGGIORNA_PARAMETRI,
            CREA_CONTRATTO,     NUMERI_ESISTENTI,     CREA_PREVENTIVO,      DUPLICA_PREVENTIVO,
            ELIMINA_PREVENTIVO, ELENCO_CONTRATTI,     CRONOLOGIA_PREVENTIVO};
}

} // namespace orvek::preventivi
