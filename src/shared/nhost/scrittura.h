#pragma once

#include "shared/nhost/query_client.h"
#include "shared/nhost/richiesta.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

// What every write helper of the modules does: send one mutation through the cache's write path
// and then await the refresh of each key in turn.
namespace orvek {

// Sends a write whose answer the caller does not read.
QCoro::Task<void> inviaScrittura(TypedQuery operazione, QJsonObject variabili);

// Sends a write once and, when it succeeds, invalidates `poiInvalida` in order, each awaited.
QCoro::Task<void> scriviEInvalida(QueryClient& client, TypedQuery operazione, QJsonObject variabili,
                                  QList<QStringList> poiInvalida);

// The object of an insert with the id the program chose for it, so that a copy reaching the
// backend a second time is refused by the primary key instead of adding the record twice.
QJsonObject conIdNuovo(QJsonObject oggetto);

// The variables of the by-id writes: {id} and {id, modifiche}.
QJsonObject variabiliId(const QString& id);
QJsonObject variabiliModifiche(const QString& id, const QJsonObject& modifiche);

} // namespace orvek
