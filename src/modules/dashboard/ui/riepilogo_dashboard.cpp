/*
 * Turns the dashboard's data into the wording, figures and alarm flags of the key-figure tiles,
 * and picks the tone of an offer's badge. The numbers come from calcolaIndicatori; only their
 * presentation is settled here.
 */
#include "modules/dashboard/ui/riepilogo_dashboard.h"

#include "shared/lib/formato.h"

namespace orvek::dashboard {

QList<Kpi> calcolaKpi(const DatiDashboard& dati, const QString& oggi, bool vedeEconomia)
{
    const Indicatori indicatori = calcolaIndicatori(dati, oggi);
    const auto& scadenze = indicatori.scadenze;

    QList<Kpi> kpi;
    // With no late site the detail reads "nessuno in ritardo"; with 2 it reads "2 con lavorazioni
    // in ritardo" and the tile goes into alarm.
    kpi.append({ui::Simbolo::Cantieri, QStringLiteral("Cantieri attivi"),
                QString::number(indicatori.cantieriAttivi),
                indicatori.cantieriInRitardo == 0
                    ? QStringLiteral("nessuno in ritardo")
                    : QString::number(indicatori.cantieriInRitardo) +
                          QStringLiteral(" con lavorazioni in ritardo"),
                indicatori.cantieriInRitardo > 0});
    // The value counts all expired documents, but only blocking ones raise the alarm. With 3
    // expired, none blocking, and 5 expiring, the tile shows "3" and "5 in scadenza", without
    // alarm.
    kpi.append(
        {ui::Simbolo::ScudoAvviso, QStringLiteral("Documenti scaduti"),
         QString::number(scadenze.scaduti),
         scadenze.scadutiBloccanti > 0
             ? QString::number(scadenze.scadutiBloccanti) + QStringLiteral(" bloccano il cantiere")
             : QString::number(scadenze.inScadenza) + QStringLiteral(" in scadenza"),
         scadenze.scadutiBloccanti > 0});
    if (vedeEconomia) {
        kpi.append({ui::Simbolo::Edificio, QStringLiteral("Valore contrattualizzato"),
                    euro(indicatori.contrattualizzato),
                    QStringLiteral("cantieri attivi e pianificati"), false});
        kpi.append(
            {ui::Simbolo::Documento, QStringLiteral("Offerte aperte"), euro(indicatori.offerte),
             QString::number(indicatori.numeroOfferte) + QStringLiteral(" preventivi in attesa"),
             false});
    } else {
        kpi.append({ui::Simbolo::Documento, QStringLiteral("Documenti in scadenza"),
                    QString::number(scadenze.inScadenza),
                    QString::number(scadenze.validi) + QStringLiteral(" in regola"), false});
    }
    return kpi;
}

// Any state other than Inviato falls to the neutral tone.
ui::TonoBadge tonoStatoOfferta(StatoPreventivo stato)
{
    return stato == StatoPreventivo::Inviato ? ui::TonoBadge::Info : ui::TonoBadge::Neutro;
}

} // namespace orvek::dashboard
