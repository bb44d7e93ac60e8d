#pragma once

#include "modules/preventivi/casi/documenti/documenti_pdf.h"
#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/domain/calcolo.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

// Exporting the two documents: made in memory by casi/documenti, then saved where the user
// chooses. The renderer and the logo are prepared at the first export, never at start-up.
namespace orvek::preventivi {

// The save step of both documents: the save dialog proposes `nomeFile` with the PDF filter, and
// the bytes are written to the chosen path through the shell's scoped writing. Returns the path
// written, or nothing when the user cancels (then nothing is written). Throws orvek::Errore.
std::optional<QString> salvaBlob(QWidget* genitore, const QByteArray& pdf, const QString& nomeFile);

// The quote as the editor shows it, with the editor's totals; proposed as PREV-2026-0008.pdf for
// PREV/2026/0008. Returns what salvaBlob returns; throws orvek::Errore when rendering or writing
// fails.
std::optional<QString>
esportaPreventivoPdf(QWidget* genitore, const PreventivoDettaglio& preventivo,
                     const TotaliPreventivo& totali,
                     const std::optional<ImpresaPdf>& impresa = std::nullopt);
// The contract of a list row (see aPdf); proposed as CONTR-2026-0003.pdf for CONTR/2026/0003.
std::optional<QString> esportaContrattoPdf(QWidget* genitore, const ContrattoPdfDati& contratto,
                                           const std::optional<ImpresaPdf>& impresa = std::nullopt);

} // namespace orvek::preventivi
