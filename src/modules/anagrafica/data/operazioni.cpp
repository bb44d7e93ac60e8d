/*
 * Holds the GraphQL documents behind the module's reads and writes as constants built by gql. The
 * aliases in each selection are the keys that the daJson functions and creaCliente look up, and
 * the variable names are the keys the write helpers fill. The foreman's three documents are
 * derived from the full ones further down, so the constants they start from have to stay above
 * them: within one source file such constants are initialised from top to bottom.
 */
#include "modules/anagrafica/data/operazioni.h"

namespace orvek::anagrafica {

// Neither list has a where clause, so inactive people come too, with `attivo` to tell them apart.
// The nested documents do not select their holder's id; the projections fill it in from the
// enclosing person. A column added here reaches the screens only if the record reads it.
const TypedQuery ELENCO_PERSONALE = gql(QStringLiteral(R"(query ElencoPersonale {
  dipendenti: vomar_dipendenti(order_by: { cognome: asc }) {
    id
    nome
    cognome
    mansione
    telefono
    email
    data_assunzione
    costo_orario
    attivo
    documenti(order_by: { data_scadenza: asc }) {
      id
      tipo
      numero
      ente_rilascio
      data_emissione
      data_scadenza
      file_id
      note
      modificato_il
      autore_modifica {
        displayName
      }
    }
  }
  subappaltatori: vomar_subappaltatori(order_by: { ragione_sociale: asc }) {
    id
    ragione_sociale
    partita_iva
    specializzazione
    referente
    telefono
    attivo
    documenti(order_by: { data_scadenza: asc }) {
      id
      tipo
      numero
      ente_rilascio
      data_emissione
      data_scadenza
      file_id
      note
      modificato_il
      autore_modifica {
        displayName
      }
    }
  }
})"));

// Inactive customers are filtered out by the backend, so the screens need no filter of their own,
// yet `attivo` is still selected to fill the record.
const TypedQuery ELENCO_CLIENTI = gql(QStringLiteral(R"(query ElencoClienti {
  clienti: vomar_clienti(
    where: { attivo: { _eq: true } }
    order_by: { ragione_sociale: asc }
  ) {
    id
    ragione_sociale
    partita_iva
    indirizzo
    citta
    provincia
    email
    telefono
    referente
    attivo
  }
})"));

// Returns the name beside the id because creaCliente builds a Cliente from this answer; the other
// creations ask for the id alone, since their helpers hand back no record.
const TypedQuery CREA_CLIENTE =
    gql(QStringLiteral(R"(mutation CreaCliente($cliente: vomar_clienti_insert_input!) {
  cliente: insert_vomar_clienti_one(object: $cliente) {
    id
    ragione_sociale
  }
})"));

const TypedQuery CREA_DIPENDENTE =
    gql(QStringLiteral(R"(mutation CreaDipendente($dipendente: vomar_dipendenti_insert_input!) {
  dipendente: insert_vomar_dipendenti_one(object: $dipendente) {
    id
  }
})"));

// `_set` changes just the columns present in $modifiche. A key left out of that object keeps its
// stored value, which is what aggiornaDipendente relies on for the tax code and the hourly cost.
const TypedQuery AGGIORNA_DIPENDENTE = gql(QStringLiteral(
    R"(mutation AggiornaDipendente($id: uuid!, $modifiche: vomar_dipendenti_set_input!) {
  dipendente: update_vomar_dipendenti_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery CREA_SUBAPPALTATORE = gql(QStringLiteral(
    R"(mutation CreaSubappaltatore($subappaltatore: vomar_subappaltatori_insert_input!) {
  subappaltatore: insert_vomar_subappaltatori_one(object: $subappaltatore) {
    id
  }
})"));

const TypedQuery AGGIORNA_SUBAPPALTATORE = gql(QStringLiteral(
    R"(mutation AggiornaSubappaltatore($id: uuid!, $modifiche: vomar_subappaltatori_set_input!) {
  subappaltatore: update_vomar_subappaltatori_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery CREA_DOCUMENTO =
    gql(QStringLiteral(R"(mutation CreaDocumento($documento: vomar_documenti_insert_input!) {
  documento: insert_vomar_documenti_one(object: $documento) {
    id
  }
})"));

const TypedQuery AGGIORNA_DOCUMENTO = gql(QStringLiteral(
    R"(mutation AggiornaDocumento($id: uuid!, $modifiche: vomar_documenti_set_input!) {
  documento: update_vomar_documenti_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

const TypedQuery ELIMINA_DOCUMENTO = gql(QStringLiteral(R"(mutation EliminaDocumento($id: uuid!) {
  documento: delete_vomar_documenti_by_pk(id: $id) {
    id
  }
})"));

// Has to be initialised before the three forms below, which use it. The write helpers spell the
// same column name on their own in campiPer, so a renamed column must change in both places.
const QString COSTO = QStringLiteral("costo_orario");

// Carries an operation name of its own so that the two forms stay distinct for a backend that
// answers by name.
const TypedQuery ELENCO_PERSONALE_CAPOCANTIERE =
    formaSenza(ELENCO_PERSONALE, QStringLiteral("ElencoPersonaleCapocantiere"), {COSTO});
// The two writes name no column: the foreman's leave the cost out of their objects.
const TypedQuery CREA_DIPENDENTE_CAPOCANTIERE =
    formaSenza(CREA_DIPENDENTE, QStringLiteral("CreaDipendenteCapocantiere"), {COSTO});
const TypedQuery AGGIORNA_DIPENDENTE_CAPOCANTIERE =
    formaSenza(AGGIORNA_DIPENDENTE, QStringLiteral("AggiornaDipendenteCapocantiere"), {COSTO});

// The list is kept by hand: a document added above must be added here too, or the checks that walk
// this list will not see it.
QList<TypedQuery> operazioniAnagrafica()
{
    return {ELENCO_PERSONALE,
            ELENCO_CLIENTI,
            CREA_CLIENTE,
            CREA_DIPENDENTE,
            AGGIORNA_DIPENDENTE,
            CREA_SUBAPPALTATORE,
            AGGIORNA_SUBAPPALTATORE,
            CREA_DOCUMENTO,
            AGGIORNA_DOCUMENTO,
            ELIMINA_DOCUMENTO,
            ELENCO_PERSONALE_CAPOCANTIERE,
            CREA_DIPENDENTE_CAPOCANTIERE,
            AGGIORNA_DIPENDENTE_CAPOCANTIERE};
}

} // namespace orvek::anagrafica
