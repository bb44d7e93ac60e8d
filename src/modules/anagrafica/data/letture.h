#pragma once

#include "modules/anagrafica/data/proiezioni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

// The reads of this module with their cache keys. A screen asks the cache for the key with the
// matching loader, for instance
//     queryClient().usa(this, chiavePersonale(), [] { return elencoPersonale(); });
namespace orvek::anagrafica {

QStringList chiavePersonale();
QStringList chiaveClienti();

QCoro::Task<Personale> elencoPersonale();
// Active customers by name.
QCoro::Task<QList<ClienteElenco>> elencoClienti();

} // namespace orvek::anagrafica
