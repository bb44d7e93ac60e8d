#pragma once

#include "modules/preventivi/casi/documenti/contratto_pdf.h"
#include "modules/preventivi/data/proiezioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace orvek::ui {
class Button;
}

namespace orvek::preventivi {

class AvvisoPagina;
class CampoRicerca;
class ModelloContratti;
class TabellaContratti;

// Every contract with the total contracted amount, found by number, customer or subject; a row
// opens its quote, its "PDF" button saves the contract's document, "Esporta CSV" the rows shown.
class ContrattiPage : public QWidget {
    Q_OBJECT

public:
    explicit ContrattiPage(QWidget* genitore = nullptr);

    CampoRicerca* ricerca() const { return m_ricerca; }
    TabellaContratti* tabella() const { return m_tabella; }
    ui::Button* esportaCsv() const { return m_esporta; }
    AvvisoPagina* avviso() const { return m_avviso; }

private:
    void disegna();
    QWidget* elenco();
    void mostraTotale(const QList<ContrattoElenco>& contratti);
    // The answer's contracts that match the search, in the table and the band.
    void mostraContratti();
    void chiediPdf(int riga);

    static QCoro::Task<void> esportaPdf(QPointer<ContrattiPage> io, QString contrattoId,
                                        ContrattoPdfDati contratto);

    Query<QList<ContrattoElenco>>* m_query;
    QVBoxLayout* m_colonna;
    AvvisoPagina* m_avviso;
    ui::Button* m_esporta;
    std::optional<ui::RegioneLettura> m_lettura;
    // The list, made at the first contracts.
    QWidget* m_elenco = nullptr;
    ModelloContratti* m_modello = nullptr;
    TabellaContratti* m_tabella = nullptr;
    QLabel* m_totale = nullptr;
    QLabel* m_conteggio = nullptr;
    CampoRicerca* m_ricerca = nullptr;
    // The contracts whose export is running; a new table shows them busy too.
    QSet<QString> m_pdfInCorso;
};

// "su 1 contratto (IVA esclusa)", "su 3 contratti (IVA esclusa)".
QString conteggioContratti(qsizetype quanti);

// The contracts whose number, customer or quote subject hold every word of `testo`, accents and
// case aside, in their order.
QList<ContrattoElenco> filtraContratti(const QList<ContrattoElenco>& contratti,
                                       const QString& testo);

// The contracts as the export writes them: headings first, amounts as numbers.
QList<QStringList> righeCsvContratti(const QList<ContrattoElenco>& contratti);

} // namespace orvek::preventivi
