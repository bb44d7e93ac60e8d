#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/domain/conformita.h"

// The compliance of a loaded site: its foreman, team and the assignees of its work items,
// judged with their documents from the personnel list (none while it has not arrived).
namespace orvek::cantieri {

ConformitaCantiere conformitaDi(const CantiereDettaglio& cantiere,
                                const anagrafica::Personale* personale, const QString& oggiIso);

} // namespace orvek::cantieri
