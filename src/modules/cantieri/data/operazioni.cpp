/*
 * Holds the GraphQL documents that the module's reads and writes send, and derives the foreman's
 * variants from the full ones. Each document gives its root field an alias, and the loaders look
 * the answer up under that alias, so renaming one means changing its reader too. Constants in one
 * source file are initialised from top to bottom: the foreman's variants must stay below IMPORTO
 * and below the documents they are built from.
 */
#include "modules/cantieri/data/operazioni.h"

namespace orvek::cantieri {

// The work items bring only the five columns that lavorazioneAvanzamentoDaJson copies. A column
// added here reaches the screens only if the projection reads it as well.
const TypedQuery ELENCO_CANTIERI = gql(QStringLiteral(R"(query ElencoCantieri {
  cantieri: vomar_cantieri(order_by: { codice: desc }) {
    id
    codice
    denominazione
    stato
    comune
    provincia
    data_inizio
    data_fine_prevista
    importo_contrattuale
    cliente {
      id
      ragione_sociale
    }
    responsabile {
      id
      nome
      cognome
    }
    lavorazioni {
      stato
      data_fine_prevista
      data_fine_effettiva
      ore_stimate
      ore_effettive
    }
  }
})"));

// The nested rows do not select the id of their site, since CantiereDettaglio::daJson fills it in
// from the parent. Work items are sorted by phase first, so the order key only decides between
// items of the same phase.
const TypedQuery DETTAGLIO_CANTIERE = gql(QStringLiteral(R"(query DettaglioCantiere($id: uuid!) {
  cantiere: vomar_cantieri_by_pk(id: $id) {
    id
    codice
    denominazione
    stato
    indirizzo
    comune
    provincia
    data_inizio
    data_fine_prevista
    data_fine_effettiva
    importo_contrattuale
    direttore_lavori
    note
    notifica_preliminare
    pos_scadenza
    psc_presente
    cliente {
      id
      ragione_sociale
      referente
    }
    responsabile {
      id
      nome
      cognome
    }
    squadra(order_by: { dipendente: { cognome: asc } }) {
      id
      ruolo
      data_ingresso
      note
      dipendente {
        id
        nome
        cognome
        mansione
      }
    }
    lavorazioni(order_by: [{ fase: asc }, { ordine: asc }]) {
      id
      fase
      stato
      titolo
      descrizione
      ordine
      data_inizio_prevista
      data_fine_prevista
      data_fine_effettiva
      ore_stimate
      ore_effettive
      note_verifica
      responsabile {
        id
        nome
        cognome
      }
      subappaltatore {
        id
        ragione_sociale
      }
    }
  }
})"));

// The limit must stay equal to VOCI_PER_PAGINA. With a limit of 20 here, giornaleCantiere would
// take a full first page for a short one and stop there, and its offsets would skip entries.
const TypedQuery GIORNALE_CANTIERE =
    gql(QStringLiteral(R"(query GiornaleCantiere($cantiereId: uuid!, $offset: Int!) {
  giornale: vomar_giornale_lavori(
    where: { cantiere_id: { _eq: $cantiereId } }
    order_by: { data: desc }
    limit: 30
    offset: $offset
  ) {
    id
    data
    meteo
    ore_lavorate
    personale_presente
    descrizione
    ritardi
    imprevisti
    allegati {
      id
      file_id
      didascalia
    }
  }
})"));

// Column and order key change in one mutation, so a card cannot end up with one of them updated
// and the other not. The key is numeric, which leaves room for 1.5 between 1 and 2.
const TypedQuery SPOSTA_LAVORAZIONE = gql(QStringLiteral(
    R"(mutation SpostaLavorazione($id: uuid!, $stato: String!, $ordine: numeric!) {
  lavorazione: update_vomar_lavorazioni_by_pk(
    pk_columns: { id: $id }
    _set: { stato: $stato, ordine: $ordine }
  ) {
    id
    stato
    ordine
  }
})"));

// The columns are not listed here: they are whatever NuovaLavorazione::aJson writes, together with
// the id added before sending.
const TypedQuery CREA_LAVORAZIONE = gql(QStringLiteral(
    R"(mutation CreaLavorazione($lavorazione: vomar_lavorazioni_insert_input!) {
  lavorazione: insert_vomar_lavorazioni_one(object: $lavorazione) {
    id
  }
})"));

// Only the columns present in `modifiche` are written. One left out keeps its stored value, while
// one sent as null is cleared, which is why ModificheLavorazione tells the two apart.
const TypedQuery AGGIORNA_LAVORAZIONE = gql(QStringLiteral(
    R"(mutation AggiornaLavorazione($id: uuid!, $modifiche: vomar_lavorazioni_set_input!) {
  lavorazione: update_vomar_lavorazioni_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery ELIMINA_LAVORAZIONE =
    gql(QStringLiteral(R"(mutation EliminaLavorazione($id: uuid!) {
  lavorazione: delete_vomar_lavorazioni_by_pk(id: $id) {
    id
  }
})"));

const TypedQuery CREA_CANTIERE =
    gql(QStringLiteral(R"(mutation CreaCantiere($cantiere: vomar_cantieri_insert_input!) {
  cantiere: insert_vomar_cantieri_one(object: $cantiere) {
    id
    codice
  }
})"));

// Shared by the site dialog, the safety documents and the contract amount. Each sends its own set
// of columns and leaves the others as they are.
const TypedQuery AGGIORNA_CANTIERE = gql(QStringLiteral(
    R"(mutation AggiornaCantiere($id: uuid!, $modifiche: vomar_cantieri_set_input!) {
  cantiere: update_vomar_cantieri_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery CREA_VOCE_GIORNALE =
    gql(QStringLiteral(R"(mutation CreaVoceGiornale($voce: vomar_giornale_lavori_insert_input!) {
  voce: insert_vomar_giornale_lavori_one(object: $voce) {
    id
  }
})"));

// The entry must already exist, because the attachment refers to it through giornale_id.
const TypedQuery AGGIUNGI_ALLEGATO = gql(QStringLiteral(
    R"(mutation AggiungiAllegato($allegato: vomar_giornale_allegati_insert_input!) {
  allegato: insert_vomar_giornale_allegati_one(object: $allegato) {
    id
  }
})"));

const TypedQuery ELIMINA_ALLEGATO = gql(QStringLiteral(R"(mutation EliminaAllegato($id: uuid!) {
  allegato: delete_vomar_giornale_allegati_by_pk(id: $id) {
    id
  }
})"));

const TypedQuery AGGIUNGI_SQUADRA =
    gql(QStringLiteral(R"(mutation AggiungiSquadra($membro: vomar_cantiere_squadra_insert_input!) {
  membro: insert_vomar_cantiere_squadra_one(object: $membro) {
    id
  }
})"));

// Takes the id of the team row, not the employee's.
const TypedQuery RIMUOVI_SQUADRA = gql(QStringLiteral(R"(mutation RimuoviSquadra($id: uuid!) {
  membro: delete_vomar_cantiere_squadra_by_pk(id: $id) {
    id
  }
})"));

// Spelled as in the documents above; aggiornaCantiere removes the same column name from what it
// sends.
const QString IMPORTO = QStringLiteral("importo_contrattuale");

// Each variant has its own operation name, which keeps it distinct from the full document wherever
// operations are matched by name.
const TypedQuery ELENCO_CANTIERI_CAPOCANTIERE =
    formaSenza(ELENCO_CANTIERI, QStringLiteral("ElencoCantieriCapocantiere"), {IMPORTO});
const TypedQuery DETTAGLIO_CANTIERE_CAPOCANTIERE =
    formaSenza(DETTAGLIO_CANTIERE, QStringLiteral("DettaglioCantiereCapocantiere"), {IMPORTO});
// The document names no column: the foreman's writes leave the amount out of `modifiche`.
const TypedQuery AGGIORNA_CANTIERE_CAPOCANTIERE =
    formaSenza(AGGIORNA_CANTIERE, QStringLiteral("AggiornaCantiereCapocantiere"), {IMPORTO});

// Kept by hand: a document added above but not here escapes the checks that go through this list.
QList<TypedQuery> operazioniCantieri()
{
    return {ELENCO_CANTIERI,
            DETTAGLIO_CANTIERE,
            GIORNALE_CANTIERE,
            SPOSTA_LAVORAZIONE,
            CREA_LAVORAZIONE,
            AGGIORNA_LAVORAZIONE,
            ELIMINA_LAVORAZIONE,
            CREA_CANTIERE,
            AGGIORNA_CANTIERE,
            CREA_VOCE_GIORNALE,
            AGGIUNGI_ALLEGATO,
            ELIMINA_ALLEGATO,
            AGGIUNGI_SQUADRA,
            RIMUOVI_SQUADRA,
            ELENCO_CANTIERI_CAPOCANTIERE,
            DETTAGLIO_CANTIERE_CAPOCANTIERE,
            AGGIORNA_CANTIERE_CAPOCANTIERE};
}

} // namespace orvek::cantieri
