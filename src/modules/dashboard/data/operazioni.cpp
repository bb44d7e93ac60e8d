/*
 * Holds the text of the dashboard's query and derives the foreman's document from it, so the two
 * cannot drift apart when a field is added.
 */
#include "modules/dashboard/data/operazioni.h"

namespace orvek::dashboard {

// The filter on the quotes' state matters beyond this query: calcolaIndicatori sums and counts
// every quote it receives without checking the state again.
const TypedQuery DATI_DASHBOARD = gql(QStringLiteral(R"(query DatiDashboard {
  cantieri: vomar_cantieri(order_by: { codice: desc }) {
    id
    codice
    denominazione
    stato
    importo_contrattuale
    data_fine_prevista
    lavorazioni {
      stato
      data_fine_prevista
      data_fine_effettiva
      ore_stimate
      ore_effettive
    }
  }
  preventivi: vomar_preventivi(
    where: { stato: { _in: ["bozza", "inviato"] } }
    order_by: { data_emissione: desc }
  ) {
    id
    numero
    oggetto
    stato
    data_validita
    cliente {
      ragione_sociale
    }
    totali {
      imponibile
    }
  }
  scadenze: vomar_documenti(order_by: { data_scadenza: asc }) {
    id
    tipo
    data_scadenza
    dipendente {
      nome
      cognome
    }
    subappaltatore {
      ragione_sociale
    }
  }
})"));

// Must stay below DATI_DASHBOARD: objects in one source file are initialised in order, and this
// one reads the other.
const TypedQuery DATI_DASHBOARD_CAPOCANTIERE =
    formaSenza(DATI_DASHBOARD, QStringLiteral("DatiDashboardCapocantiere"),
               {QStringLiteral("importo_contrattuale")});

QList<TypedQuery> operazioniDashboard()
{
    return {DATI_DASHBOARD, DATI_DASHBOARD_CAPOCANTIERE};
}

} // namespace orvek::dashboard
