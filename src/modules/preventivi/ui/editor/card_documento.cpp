/*
 * Lists a quote's dates as label and value rows, followed by its payment terms when there are any.
 * Each `imposta` empties the column and builds the rows anew from the record, so the card holds no
 * state of its own.
 */
#include "modules/preventivi/ui/editor/card_documento.h"

#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "shared/lib/formato.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

CardDocumento::CardDocumento(QWidget* genitore) : ui::Card(QStringLiteral("Documento"), genitore)
{
    setObjectName(QStringLiteral("cardDocumento"));
    contenuto()->setSpacing(8);
}

void CardDocumento::imposta(const PreventivoDettaglio& preventivo)
{
    QVBoxLayout* colonna = contenuto();
    svuota(colonna);
    // Each pair sits in a container widget that carries the label as its accessible name. The
    // label takes the stretch, which pushes the value to the right edge.
    const auto riga = [this, colonna](const QString& nome, const QString& valore) {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("rigaDocumento"));
        w->setAccessibleName(nome);
        auto* linea = new QHBoxLayout(w);
        linea->setContentsMargins(0, 0, 0, 0);
        linea->addWidget(etichetta(nome, QStringLiteral("etichettaDocumento"), w), 1);
        linea->addWidget(etichetta(valore, QStringLiteral("valoreDocumento"), w));
        colonna->addWidget(w);
    };
    riga(QStringLiteral("Emissione"), orvek::data(preventivo.data_emissione));
    riga(QStringLiteral("Validità"), orvek::data(preventivo.data_validita));
    // The separator belongs to the terms: without them neither is added, and the card ends with
    // the dates.
    if (preventivo.condizioni_pagamento) {
        colonna->addWidget(separatore(this));
        auto* condizioni = etichetta(*preventivo.condizioni_pagamento,
                                     QStringLiteral("condizioniPagamento"), this);
        condizioni->setWordWrap(true);
        condizioni->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colonna->addWidget(condizioni);
    }
}

} // namespace orvek::preventivi::editor
