#pragma once

#include <QString>

// The paths of the program's pages, as the pages link to each other.
namespace orvek::navigazione {

namespace PERCORSI {
inline const QString LOGIN = QStringLiteral("/login");
inline const QString DASHBOARD = QStringLiteral("/");
inline const QString PREVENTIVI = QStringLiteral("/preventivi");
inline const QString CONTRATTI = QStringLiteral("/contratti");
inline const QString CANTIERI = QStringLiteral("/cantieri");
inline const QString ANAGRAFICA = QStringLiteral("/anagrafica");
} // namespace PERCORSI

namespace DETTAGLIO {
QString preventivo(const QString& id);
QString cantiere(const QString& id);
} // namespace DETTAGLIO

// The path without query and fragment, and without a trailing "/" (except the root).
QString soloPercorso(const QString& indirizzo);

} // namespace orvek::navigazione
