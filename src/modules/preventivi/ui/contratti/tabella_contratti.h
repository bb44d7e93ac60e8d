#pragma once

#include "modules/preventivi/casi/documenti/contratto_pdf.h"
#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/tabella_elenco.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

#include <optional>

namespace orvek::preventivi {

// The contract list as the table shows it, one row per contract in the order of the answer.
// The texts are formatted once when the rows arrive; fonts and colours are the list's.
class ModelloContratti : public QAbstractTableModel {
    Q_OBJECT

public:
    // A new column goes before NUMERO_COLONNE; Oggetto keeps the width the others leave.
    // Pdf holds the row's export button and shows no text.
    enum Colonna { Numero, Committente, Oggetto, Cantiere, Firma, Importo, Pdf, NUMERO_COLONNE };
    // The id of the row's quote.
    static constexpr int RuoloPreventivo = Qt::UserRole + 1;

    struct Riga {
        QString contrattoId;
        QString preventivoId;
        QString numero;
        QString committente;
        QString oggetto;
        // The site's code; nothing without a site.
        std::optional<QString> cantiere;
        QString firma;
        QString importo;
        // What the contract's document prints.
        ContrattoPdfDati pdf;
    };

    explicit ModelloContratti(QObject* genitore = nullptr);

    void impostaContratti(const QList<ContrattoElenco>& contratti);
    const Riga& riga(int indice) const { return m_righe.at(indice); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

private:
    QList<Riga> m_righe;
};

// The table of the page, in the kit's list look: as tall as its rows (the page scrolls, not the
// table), sideways scrolling when narrow; a click or Enter on a row opens the row's quote, the
// row's "PDF" button asks for the contract's document instead.
class TabellaContratti : public ui::TabellaElenco {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_RIGA = 52;
    static constexpr int ALTEZZA_TESTATA = ALTEZZA_INTESTAZIONE;

    explicit TabellaContratti(ModelloContratti* modello, QWidget* genitore = nullptr);

    QSize minimumSizeHint() const override;

    // The "PDF" button of the contract's row shows the busy indicator; kept across new
    // answers, which rebuild the buttons.
    void impostaPdfInCorso(const QString& contrattoId, bool inCorso);

Q_SIGNALS:
    void apri(const QString& preventivoId);
    void pdfRichiesto(int riga);

private:
    void creaPulsantiPdf();

    ModelloContratti* m_modello;
    QSet<QString> m_pdfInCorso;
};

} // namespace orvek::preventivi
