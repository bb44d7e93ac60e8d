#pragma once

#include "shared/auth/ruoli.h"

#include <QString>

#include <optional>
#include <vector>

// The paths of the program's pages and how a path picks its page.
namespace orvek::app {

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

enum class Pagina { Login, Dashboard, Preventivi, Preventivo, Contratti, Cantieri, Cantiere, Anagrafica };

struct Rotta {
    Pagina pagina;
    // The record's identifier for the detail pages, empty otherwise.
    QString id;
};

// The path without query and fragment, and without a trailing "/" (except the root).
QString soloPercorso(const QString& indirizzo);

// The page of a path in the order of the route table; nothing for a path that matches none.
std::optional<Rotta> trovaRotta(const QString& indirizzo);

// The roles of which the user needs one to see the page; empty when any signed-in user may.
std::vector<Ruolo> ruoliRichiesti(Pagina pagina);

} // namespace orvek::app
