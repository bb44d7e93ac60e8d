#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/nhost/query_client.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace orvek::preventivi {

class ModelloContratti;

// Every contract with the total contracted amount; a row opens its quote.
class ContrattiPage : public QWidget {
    Q_OBJECT

public:
    explicit ContrattiPage(QWidget* genitore = nullptr);

private:
    enum class Stato { Nessuno, Caricamento, Errore, Vuoto, Elenco };

    void disegna();
    QWidget* elenco();
    void mostraTotale(const QList<ContrattoElenco>& contratti);

    Query<QList<ContrattoElenco>>* m_query;
    QVBoxLayout* m_colonna;
    QWidget* m_corpo = nullptr;
    Stato m_stato = Stato::Nessuno;
    // While the list is shown.
    ModelloContratti* m_modello = nullptr;
    QLabel* m_totale = nullptr;
    QLabel* m_conteggio = nullptr;
};

// "su 1 contratto (IVA esclusa)", "su 3 contratti (IVA esclusa)".
QString conteggioContratti(qsizetype quanti);

} // namespace orvek::preventivi
