#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/ui/pdf/contratto_pdf.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

// Exporting the two documents: rendered in memory, then saved where the user chooses. The
// renderer and the logo are prepared at the first export, never at start-up.
namespace orvek::preventivi {

// The save step of both documents: the save dialog proposes `nomeFile` with the PDF filter, and
// the bytes are written to the chosen path through the shell's scoped writing. Returns the path
// written, or nothing when the user cancels (then nothing is written). Throws orvek::Errore.
std::optional<QString> salvaBlob(QWidget* genitore, const QByteArray& pdf, const QString& nomeFile);

// The firm's letterhead for the documents: its row read through the cache under {"impresa"}, and
// its logo fetched from the archive. Nothing while the firm has not given its name, and then the
// documents carry the product's letterhead. Throws the read's error, or orvek::Errore when the
// logo cannot be read: a document that should name the firm is not made without it.
QCoro::Task<std::optional<ImpresaPdf>> impresaPerDocumenti();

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

// The PDF bytes of a quote or a contract read through the data layer, with the firm's
// letterhead when there is one, for exporting without a window. Throw orvek::Errore when no record
// has the id or a step fails.
QCoro::Task<QByteArray> pdfPreventivo(QString id);
QCoro::Task<QByteArray> pdfContratto(QString id);

} // namespace orvek::preventivi
