#pragma once

#include "modules/preventivi/data/proiezioni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

// The reads of this module with their cache keys. A screen asks the cache for the key with the
// matching loader, for instance
//     queryClient().usa(this, chiavePreventivo(id), [id] { return dettaglioPreventivo(id); });
namespace orvek::preventivi {

QStringList chiavePreventivi();
QStringList chiavePreventivo(const QString& id);
QStringList chiaveListino();
QStringList chiaveContratti();
// {"cronologia", id}: the quote's history, stale after every write to the quote, its items or
// its contract.
QStringList chiaveCronologia(const QString& id);

// Newest emission date first.
QCoro::Task<QList<PreventivoElenco>> elencoPreventivi();
// Nothing when no quote has this id. The editor also sends it outside the cache, to find an item
// it has just inserted.
QCoro::Task<std::optional<PreventivoDettaglio>> dettaglioPreventivo(QString id);
// Active entries by code.
QCoro::Task<QList<ListinoRiga>> elencoListino();
// By number, descending.
QCoro::Task<QList<ContrattoElenco>> elencoContratti();
// The history of the quote, its items and its contract, newest first. Only the owner's role
// reads it.
QCoro::Task<QList<ModificaRegistrata>> cronologiaPreventivo(QString id);
// Never cached: the writes that number a record read it just before their insert.
QCoro::Task<NumeriEsistenti> numeriEsistenti();

} // namespace orvek::preventivi
