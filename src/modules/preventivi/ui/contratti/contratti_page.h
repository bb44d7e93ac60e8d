#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/ui/pdf/contratto_pdf.h"
#include "shared/nhost/query_client.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace orvek::preventivi {

class AvvisoPagina;
class ModelloContratti;
class TabellaContratti;

// Every contract with the total contracted amount; a row opens its quote, its "PDF" button
// saves the contract's document.
class ContrattiPage : public QWidget {
    Q_OBJECT

public:
    explicit ContrattiPage(QWidget* genitore = nullptr);

private:
    enum class Stato { Nessuno, Caricamento, Errore, Vuoto, Elenco };

    void disegna();
    QWidget* elenco();
    void mostraTotale(const QList<ContrattoElenco>& contratti);
    void chiediPdf(int riga);

    static QCoro::Task<void> esportaPdf(QPointer<ContrattiPage> io, QString contrattoId,
                                        ContrattoPdfDati contratto);

    Query<QList<ContrattoElenco>>* m_query;
    QVBoxLayout* m_colonna;
    AvvisoPagina* m_avviso;
    QWidget* m_corpo = nullptr;
    Stato m_stato = Stato::Nessuno;
    // While the list is shown.
    ModelloContratti* m_modello = nullptr;
    TabellaContratti* m_tabella = nullptr;
    QLabel* m_totale = nullptr;
    QLabel* m_conteggio = nullptr;
    // The contracts whose export is running; a new table shows them busy too.
    QSet<QString> m_pdfInCorso;
};

// "su 1 contratto (IVA esclusa)", "su 3 contratti (IVA esclusa)".
QString conteggioContratti(qsizetype quanti);

} // namespace orvek::preventivi
