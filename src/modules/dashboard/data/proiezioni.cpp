/*
 * Turns the JSON answer into the dashboard's values. datiDashboardDaJson walks the three lists and
 * hands each row to its own reader; the expiry rows then pass through proiettaScadenzeDashboard,
 * which judges them against `oggi`.
 */
#include "modules/dashboard/data/proiezioni.h"

#include "modules/cantieri/data/proiezioni.h"
#include "shared/records/proiezioni.h"

namespace orvek::dashboard {

DocumentoScadenzaRiga documentoScadenzaDaJson(const QJsonObject& o)
{
    // Aggregate initialisation: the Documento base comes first, then the holders in the order the
    // struct declares them.
    return {orvek::daJson<Documento>(o), relazione<Dipendente>(o.value(u"dipendente")),
            relazione<Subappaltatore>(o.value(u"subappaltatore"))};
}

CantiereDashboard cantiereDashboardDaJson(const QJsonObject& o)
{
    CantiereDashboard cantiere{orvek::daJson<Cantiere>(o), {}};
    // A missing or null list reads as an empty array, which leaves the site with no work items.
    for (const auto& lavorazione : o.value(u"lavorazioni").toArray())
        cantiere.lavorazioni.push_back(
            cantieri::lavorazioneAvanzamentoDaJson(lavorazione.toObject()));
    return cantiere;
}

PreventivoDashboard preventivoDashboardDaJson(const QJsonObject& o)
{
    // A null `totali` reads as an empty object, hence as zero.
    return {orvek::daJson<Preventivo>(o), orvek::daJson<Cliente>(o.value(u"cliente").toObject()),
            orvek::daJson<TotaliRiga>(o.value(u"totali").toObject())};
}

DatiDashboard datiDashboardDaJson(const QJsonObject& dati, QStringView oggi)
{
    // The order follows the fields of DatiDashboard; reordering the struct means reordering these
    // too.
    return {
        elenco<CantiereDashboard>(dati.value(u"cantieri"), cantiereDashboardDaJson),
        elenco<PreventivoDashboard>(dati.value(u"preventivi"), preventivoDashboardDaJson),
        proiettaScadenzeDashboard(
            elenco<DocumentoScadenzaRiga>(dati.value(u"scadenze"), documentoScadenzaDaJson), oggi)};
}

} // namespace orvek::dashboard
