#include "modules/dashboard/ui/riepilogo_dashboard.h"

#include "modules/anagrafica/domain/scadenze.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/lib/formato.h"

namespace orvek::dashboard {

using anagrafica::CantiereDashboard;
using anagrafica::DatiDashboard;
using anagrafica::ScadenzaDashboard;

bool eAttivo(StatoCantiere stato)
{
    return stato == StatoCantiere::InCorso || stato == StatoCantiere::Pianificato;
}

bool eAperto(StatoCantiere stato)
{
    return stato != StatoCantiere::Completato;
}

int lavorazioniInRitardo(const CantiereDashboard& cantiere, const QString& oggi)
{
    return cantieri::calcolaAvanzamento(cantiere.lavorazioni, oggi).inRitardo;
}

QList<Kpi> calcolaKpi(const DatiDashboard& dati, const QString& oggi, bool vedeEconomia)
{
    int attivi = 0;
    int inRitardo = 0;
    double contrattualizzato = 0;
    for (const auto& cantiere : dati.cantieri) {
        if (!eAttivo(cantiere.stato))
            continue;
        ++attivi;
        if (lavorazioniInRitardo(cantiere, oggi) > 0)
            ++inRitardo;
        contrattualizzato += cantiere.importo_contrattuale.value_or(0);
    }
    const auto riepilogo = anagrafica::riepilogaScadenze(dati.scadenze, oggi);

    QList<Kpi> kpi;
    kpi.append({ui::Simbolo::Cantieri, QStringLiteral("Cantieri attivi"), QString::number(attivi),
                inRitardo == 0
                    ? QStringLiteral("nessuno in ritardo")
                    : QString::number(inRitardo) + QStringLiteral(" con lavorazioni in ritardo"),
                inRitardo > 0});
    kpi.append(
        {ui::Simbolo::ScudoAvviso, QStringLiteral("Documenti scaduti"),
         QString::number(riepilogo.scaduti),
         riepilogo.scadutiBloccanti > 0
             ? QString::number(riepilogo.scadutiBloccanti) + QStringLiteral(" bloccano il cantiere")
             : QString::number(riepilogo.inScadenza) + QStringLiteral(" in scadenza"),
         riepilogo.scadutiBloccanti > 0});
    if (vedeEconomia) {
        double offerte = 0;
        for (const auto& preventivo : dati.preventivi)
            offerte += preventivo.totali.imponibile;
        kpi.append({ui::Simbolo::Edificio, QStringLiteral("Valore contrattualizzato"),
                    euro(contrattualizzato), QStringLiteral("cantieri attivi e pianificati"),
                    false});
        kpi.append(
            {ui::Simbolo::Documento, QStringLiteral("Offerte aperte"), euro(offerte),
             QString::number(dati.preventivi.size()) + QStringLiteral(" preventivi in attesa"),
             false});
    } else {
        kpi.append({ui::Simbolo::Documento, QStringLiteral("Documenti in scadenza"),
                    QString::number(riepilogo.inScadenza),
                    QString::number(riepilogo.validi) + QStringLiteral(" in regola"), false});
    }
    return kpi;
}

QList<ScadenzaDashboard> scadenzeDaGestire(const QList<ScadenzaDashboard>& scadenze,
                                           const QString& oggi)
{
    QList<ScadenzaDashboard> daGestire;
    for (const auto& scadenza : anagrafica::ordinaPerUrgenza(scadenze, oggi)) {
        if (daGestire.size() == MASSIMO_SCADENZE)
            break;
        if (anagrafica::valutaScadenza(scadenza.tipo, scadenza.data_scadenza, oggi).stato !=
            StatoValidita::Valido)
            daGestire.append(scadenza);
    }
    return daGestire;
}

QList<CantiereDashboard> cantieriAperti(const QList<CantiereDashboard>& cantieri)
{
    QList<CantiereDashboard> aperti;
    for (const auto& cantiere : cantieri) {
        if (eAperto(cantiere.stato))
            aperti.append(cantiere);
    }
    return aperti;
}

Validita validitaOfferta(const std::optional<QString>& dataValidita, const QString& oggi)
{
    if (!dataValidita)
        return {QStringLiteral("senza scadenza"), false};
    // ISO dates compare as text; today itself is still valid.
    if (*dataValidita < oggi)
        return {QStringLiteral("validità ") + scadenzaRelativa(*dataValidita), true};
    return {QStringLiteral("valido fino al ") + data(dataValidita), false};
}

ui::TonoBadge tonoStatoOfferta(StatoPreventivo stato)
{
    return stato == StatoPreventivo::Inviato ? ui::TonoBadge::Info : ui::TonoBadge::Neutro;
}

} // namespace orvek::dashboard
