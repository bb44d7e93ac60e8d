#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>
#include <QStringList>

#include <array>

// Site states and the code proposed for a new site.
namespace orvek::cantieri {

// In the order of the state select of the site dialog.
inline constexpr std::array<StatoCantiere, 4> STATI_CANTIERE = valori<StatoCantiere>();

QString etichettaStatoCantiere(StatoCantiere stato);

// "C-<anno>-NN", one past the highest code of that year (at least two digits).
QString prossimoCodiceCantiere(const QStringList& codiciEsistenti, int anno);

} // namespace orvek::cantieri
