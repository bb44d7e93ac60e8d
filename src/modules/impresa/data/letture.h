#pragma once

#include "shared/records/records.h"

#include <QByteArray>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

// The firm's own data, read under {"impresa"}: the editing dialog and whoever prints a document
// with the firm's letterhead ask the cache for it,
//     queryClient().usa(this, chiaveImpresa(), [] { return datiImpresa(); });
namespace orvek::impresa {

QStringList chiaveImpresa();

// The firm's row, or nothing when the backend holds none.
QCoro::Task<std::optional<Impresa>> datiImpresa();

// Whether the row says who the firm is: without a name the documents keep the product's
// letterhead.
bool haIntestazione(const std::optional<Impresa>& impresa);

// The bytes of the logo kept in the archive. Throws orvek::Errore when it cannot be read.
QCoro::Task<QByteArray> contenutoLogo(QString fileId);

} // namespace orvek::impresa
