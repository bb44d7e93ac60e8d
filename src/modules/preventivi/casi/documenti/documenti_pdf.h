#pragma once

#include "modules/preventivi/casi/documenti/contratto_pdf.h"
#include "modules/preventivi/data/proiezioni.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// The two documents made from what the data layer reads, without a window: the screens save
// them through the shell, the command line writes them where it is told.
namespace orvek::preventivi {

// The firm's letterhead for the documents: its row read through the cache under {"impresa"}, and
// its logo fetched from the archive. Nothing while the firm has not given its name, and then the
// documents carry the product's letterhead. Throws the read's error, or orvek::Errore when the
// logo cannot be read: a document that should name the firm is not made without it.
QCoro::Task<std::optional<ImpresaPdf>> impresaPerDocumenti();

// The PDF bytes of a quote or a contract read through the data layer, with the firm's
// letterhead when there is one, for exporting without a window. Throw orvek::Errore when no record
// has the id or a step fails.
QCoro::Task<QByteArray> pdfPreventivo(QString id);
QCoro::Task<QByteArray> pdfContratto(QString id);

} // namespace orvek::preventivi
