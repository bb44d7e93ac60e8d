/*
 * Builds the dashboard's style sheet as one string, filling the palette's colours and the system's
 * fixed-width font into a template. Rules match labels by object name, so a widget gets its look
 * only if its name is spelled exactly as here.
 */
#include "modules/dashboard/ui/aspetto_dashboard.h"

#include "shared/ui/palette.h"

#include <QFontDatabase>

namespace orvek::dashboard {

QString foglioDashboard()
{
    // Asked of the system at each call, so QGuiApplication must already exist. The template quotes
    // the family because it may contain spaces.
    const QString mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // The properties `allarme` and `scaduta` switch a label to the expired colour. Qt does not
    // re-evaluate such selectors by itself: after changing a property on a styled label, its style
    // must be polished again.
    return QStringLiteral(
               "QLabel#titoloSaluto { font-size: 24px; font-weight: 600; color: %1; }\n"
               "QLabel#sottotitoloSaluto { font-size: 14px; color: %2; }\n"
               "QLabel#etichettaKpi { font-size: 12px; font-weight: 500; color: %2; }\n"
               "QLabel#valoreKpi { font-size: 26px; font-weight: 600; color: %1; }\n"
               "QLabel#valoreKpi[allarme=\"true\"] { color: %3; }\n"
               "QLabel#dettaglioKpi { font-size: 12px; color: %4; }\n"
               "QLabel#titoloRiga { font-size: 14px; font-weight: 500; color: %1; }\n"
               "QLabel#sottotitoloRiga, QLabel#statoCantiere, QLabel#fineCantiere, "
               "QLabel#separatore"
               " { font-size: 12px; color: %4; }\n"
               "QLabel#codiceCantiere { font-family: \"%5\"; font-size: 12px; color: %2; }\n"
               "QLabel#ritardoCantiere { font-size: 12px; font-weight: 500; color: %3; }\n"
               "QLabel#percentualeCantiere { font-size: 12px; font-weight: 600; color: %1; }\n"
               "QLabel#numeroPreventivo { font-family: \"%5\"; font-size: 13px; font-weight: 600;"
               " color: %1; }\n"
               "QLabel#importoPreventivo { font-size: 14px; font-weight: 600; color: %1; }\n"
               "QLabel#validitaPreventivo { font-size: 12px; color: %4; }\n"
               "QLabel#validitaPreventivo[scaduta=\"true\"] { color: %3; }\n")
        .arg(ui::NOTTE_900.name(), ui::CEMENTO_600.name(), ui::SCADUTO.name(),
             ui::CEMENTO_500.name(), mono);
}

} // namespace orvek::dashboard
