#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "shared/records/enumerazioni.h"
#include "shared/ui/badge.h"
#include "shared/ui/simboli.h"

#include <QList>
#include <QString>

#include <optional>

// What the dashboard shows, worked out from its one read and today's date. The region widgets
// only draw these values, so every figure and every text is decided here, where it is easy to
// check case by case.
namespace orvek::dashboard {

// The expiry card lists at most this many documents.
inline constexpr int MASSIMO_SCADENZE = 6;

// Running or planned: the sites the figures count. A suspended site is still open, so the site
// card lists it, but it is neither active nor part of the contracted value.
bool eAttivo(StatoCantiere stato);
// Anything but completed: the sites the site card lists.
bool eAperto(StatoCantiere stato);

// The site's late work items today.
int lavorazioniInRitardo(const anagrafica::CantiereDashboard& cantiere, const QString& oggi);

// One key-figure tile.
struct Kpi {
    ui::Simbolo simbolo = ui::Simbolo::Documento;
    QString etichetta;
    QString valore;
    QString dettaglio;
    bool allarme = false;
};

// The tiles in their order: four for the roles that see money, three for the others.
QList<Kpi> calcolaKpi(const anagrafica::DatiDashboard& dati, const QString& oggi,
                      bool vedeEconomia);

// The documents that need attention: urgency order, valid ones left out, at most
// MASSIMO_SCADENZE. Judged against `oggi`, not against the day the rows were read.
QList<anagrafica::ScadenzaDashboard>
scadenzeDaGestire(const QList<anagrafica::ScadenzaDashboard>& scadenze, const QString& oggi);

// The sites of the site card, in the answer's order.
QList<anagrafica::CantiereDashboard>
cantieriAperti(const QList<anagrafica::CantiereDashboard>& cantieri);

// The line under an open offer's amount.
struct Validita {
    QString testo;
    // Drawn in the expired colour.
    bool scaduta = false;
};

// `oggi` decides whether the date is past (today itself is not); the relative wording of a past
// date is scadenzaRelativa's, which counts from the clock's today.
Validita validitaOfferta(const std::optional<QString>& dataValidita, const QString& oggi);

// "inviato" waits for the customer: information tone; a draft is neutral.
ui::TonoBadge tonoStatoOfferta(StatoPreventivo stato);

} // namespace orvek::dashboard
