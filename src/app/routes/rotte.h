#pragma once

#include "shared/auth/ruoli.h"
#include "shared/navigazione/percorsi.h"

#include <QString>

#include <optional>
#include <vector>

// The route table: which page a path shows and who may see it.
namespace orvek::app {

enum class Pagina {
    Login,
    Dashboard,
    Preventivi,
    Preventivo,
    Contratti,
    Cantieri,
    Cantiere,
    Anagrafica
};

struct Rotta {
    Pagina pagina;
    // The record's identifier for the detail pages, empty otherwise.
    QString id;
};

// The page of a path in the order of the route table; nothing for a path that matches none.
std::optional<Rotta> trovaRotta(const QString& indirizzo);

// The roles of which the user needs one to see the page; empty when any signed-in user may.
std::vector<Ruolo> ruoliRichiesti(Pagina pagina);

} // namespace orvek::app
