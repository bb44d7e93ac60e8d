#pragma once

#include "modules/preventivi/casi/documenti/elementi_pdf.h"
#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/pdf/documento.h"

#include <QByteArray>
#include <QString>

namespace orvek::preventivi {

// The printable offer for the customer: letterhead, customer and references, subject, the items
// with unit prices, totals, fixed notes, payment conditions and notes, signatures, footer. Each
// row is computed again from the quote's items; the totals are the editor's, never recomputed.
// With the firm's data the letterhead, the author and the signature are the firm's and the
// payment conditions carry its bank account; without, the product's letterhead.
class PreventivoPdf {
public:
    PreventivoPdf(PreventivoDettaglio preventivo, TotaliPreventivo totali,
                  std::optional<ImpresaPdf> impresa = std::nullopt);

    pdf::Documento documento() const;
    // The PDF in memory. Throws orvek::Errore when the renderer fails.
    QByteArray genera() const;
    // PREV/2026/0008 → PREV-2026-0008.pdf.
    QString nomeFile() const;

private:
    PreventivoDettaglio m_preventivo;
    TotaliPreventivo m_totali;
    std::optional<ImpresaPdf> m_impresa;
};

} // namespace orvek::preventivi
