#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "shared/nhost/forme.h"
#include "shared/nhost/query_client.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

// The reads of this module with their cache keys. A screen asks the cache for the key with the
// matching loader, for instance
//     queryClient().usa(this, chiaveClienti(), [] { return elencoClienti(); });
// The personnel read comes in two forms (shared/nhost/forme.h), the foreman's without the hourly
// cost: a screen holds it through leggiPersonale, which pairs the key and the loader of the
// session's form.
namespace orvek::anagrafica {

// The prefix that writes invalidate, reaching both forms.
QStringList chiavePersonale();
QStringList chiavePersonale(Forma forma);
QStringList chiaveClienti();

QCoro::Task<Personale> elencoPersonale(Forma forma);
// Personnel in the session's form, held by `proprietario`.
Query<Personale>* leggiPersonale(QObject* proprietario, bool abilitata = true);
// Active customers by name.
QCoro::Task<QList<ClienteElenco>> elencoClienti();

} // namespace orvek::anagrafica
