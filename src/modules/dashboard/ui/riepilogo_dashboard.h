#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/records/enumerazioni.h"
#include "shared/ui/badge.h"
#include "shared/ui/simboli.h"

#include <QList>
#include <QString>

// How the dashboard's figures look: the tiles' symbols and wording, the offers' badge tone.
namespace orvek::dashboard {

// One key-figure tile.
struct Kpi {
    ui::Simbolo simbolo = ui::Simbolo::Documento;
    QString etichetta;
    QString valore;
    QString dettaglio;
    bool allarme = false;
};

// The tiles in their order: four for the roles that see money, three for the others.
QList<Kpi> calcolaKpi(const DatiDashboard& dati, const QString& oggi, bool vedeEconomia);

// "inviato" waits for the customer: information tone; a draft is neutral.
ui::TonoBadge tonoStatoOfferta(StatoPreventivo stato);

} // namespace orvek::dashboard
