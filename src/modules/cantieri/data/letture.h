#pragma once

#include "modules/cantieri/data/proiezioni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

// The reads of this module with their cache keys. A screen asks the cache for the key with the
// matching loader, for instance
//     queryClient().usa(this, chiaveCantiere(id), [id] { return dettaglioCantiere(id); });
namespace orvek::cantieri {

QStringList chiaveCantieri();
QStringList chiaveCantiere(const QString& id);
QStringList chiaveGiornale(const QString& cantiereId);

// Every site, codes descending.
QCoro::Task<QList<CantiereElenco>> elencoCantieri();
// Nothing when no site has this id.
QCoro::Task<std::optional<CantiereDettaglio>> dettaglioCantiere(QString id);
// The 30 most recent entries, newest first.
QCoro::Task<QList<VoceGiornaleElenco>> giornaleCantiere(QString cantiereId);

} // namespace orvek::cantieri
