#include "modules/impresa/data/operazioni.h"

namespace orvek::impresa {

// The table holds one row; the limit says so to whoever reads the document.
const TypedQuery DATI_IMPRESA = gql(QStringLiteral(R"(query DatiImpresa {
  impresa: vomar_impresa(limit: 1) {
    id
    ragione_sociale
    indirizzo
    citta
    provincia
    cap
    partita_iva
    codice_fiscale
    telefono
    email
    pec
    iban
    logo_file_id
  }
})"));

const TypedQuery AGGIORNA_IMPRESA = gql(
    QStringLiteral(R"(mutation AggiornaImpresa($id: uuid!, $modifiche: vomar_impresa_set_input!) {
  impresa: update_vomar_impresa_by_pk(pk_columns: { id: $id }, _set: $modifiche) {
    id
  }
})"));

QList<TypedQuery> operazioniImpresa()
{
    return {DATI_IMPRESA, AGGIORNA_IMPRESA};
}

} // namespace orvek::impresa
