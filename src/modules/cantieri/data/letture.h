#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "shared/nhost/forme.h"
#include "shared/nhost/query_client.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

// The reads of this module with their cache keys. A screen asks the cache for the key with the
// matching loader, for instance
//     queryClient().usa(this, chiaveGiornale(id), [id] { return giornaleCantiere(id); });
// The site reads come in two forms (shared/nhost/forme.h), the foreman's without the contract
// amount: a screen holds them through leggiCantieri and leggiCantiere, which pair the key and the
// loader of the session's form.
namespace orvek::cantieri {

// The prefixes that writes invalidate, each reaching both forms.
QStringList chiaveCantieri();
QStringList chiaveCantiere(const QString& id);
// The keys of the reads of one form.
QStringList chiaveCantieri(Forma forma);
QStringList chiaveCantiere(const QString& id, Forma forma);
// The journal's prefix, which writes invalidate; with `pagine` the key of its newest pages.
QStringList chiaveGiornale(const QString& cantiereId);
QStringList chiaveGiornale(const QString& cantiereId, int pagine);

// Every site, codes descending.
QCoro::Task<QList<CantiereElenco>> elencoCantieri(Forma forma);
// Nothing when no site has this id.
QCoro::Task<std::optional<CantiereDettaglio>> dettaglioCantiere(QString id, Forma forma);
// The site list and one site in the session's form, held by `proprietario`.
Query<QList<CantiereElenco>>* leggiCantieri(QObject* proprietario, bool abilitata = true);
Query<std::optional<CantiereDettaglio>>* leggiCantiere(QObject* proprietario, const QString& id,
                                                       bool abilitata = true);

// Entries a page of the journal holds.
inline constexpr int VOCI_PER_PAGINA = 30;
// The newest `pagine` pages of entries, newest first, a page a request; a short page ends the
// journal early.
QCoro::Task<QList<VoceGiornaleElenco>> giornaleCantiere(QString cantiereId, int pagine = 1);

} // namespace orvek::cantieri
