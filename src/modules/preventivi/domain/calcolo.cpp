#include "modules/preventivi/domain/calcolo.h"

#include <cmath>
#include <limits>

namespace orvek::preventivi {

namespace {

// Half toward +infinity. Not floor(x + 0.5): that sum rounds up to 1 for the double just below
// one half.
double arrotondaAIntero(double x)
{
    double intero = std::floor(x);
    if (x - intero >= 0.5)
        intero += 1;
    return intero;
}

double materiale(const VoceCalcolabile& voce)
{
    return voce.quantita * voce.costoUnitarioMateriale;
}

// Quantity times hours first, then the hourly cost: the other grouping can differ by a cent.
double manodopera(const VoceCalcolabile& voce, const ParametriPreventivo& parametri)
{
    return (voce.quantita * voce.oreManodoperaUnitarie) * parametri.costoOrarioManodopera;
}

// The percentage is turned into a fraction before multiplying, for the same reason.
double quota(double base, double percentuale)
{
    return base * (percentuale / 100);
}

} // namespace

double arrotonda(double valore, int decimali)
{
    const double fattore = std::pow(10.0, decimali);
    return arrotondaAIntero((valore + std::numeric_limits<double>::epsilon()) * fattore) / fattore;
}

VoceCalcolabile voceCalcolabile(const PreventivoVoce& voce)
{
    return {voce.quantita, voce.costo_unitario_materiale, voce.ore_manodopera_unitarie,
            voce.ricarico_percentuale};
}

QList<VoceCalcolabile> vociCalcolabili(const QList<PreventivoVoce>& voci)
{
    QList<VoceCalcolabile> risultato;
    risultato.reserve(voci.size());
    for (const auto& voce : voci)
        risultato.append(voceCalcolabile(voce));
    return risultato;
}

ParametriPreventivo parametriPreventivo(const Preventivo& preventivo)
{
    return {preventivo.costo_orario_manodopera, preventivo.ricarico_percentuale,
            preventivo.sconto_percentuale, preventivo.aliquota_iva};
}

double ricaricoEffettivo(const VoceCalcolabile& voce, const ParametriPreventivo& parametri)
{
    return voce.ricaricoPercentuale.value_or(parametri.ricaricoPercentuale);
}

TotaliVoce calcolaVoce(const VoceCalcolabile& voce, const ParametriPreventivo& parametri)
{
    const double costoMateriale = materiale(voce);
    const double costoManodopera = manodopera(voce, parametri);
    const double diretto = costoMateriale + costoManodopera;
    const double ricarico = quota(diretto, ricaricoEffettivo(voce, parametri));
    // The amount comes from the unrounded figures, so it may differ by a cent from the sum of
    // the two rounded ones.
    return {arrotonda(costoMateriale), arrotonda(costoManodopera), arrotonda(diretto),
            arrotonda(ricarico), arrotonda(diretto + ricarico)};
}

TotaliPreventivo calcolaTotali(const QList<VoceCalcolabile>& voci,
                               const ParametriPreventivo& parametri)
{
    // Sums of unrounded item figures, never of the rounded rows.
    double materiali = 0;
    double manodopere = 0;
    double ricarichi = 0;
    for (const auto& voce : voci) {
        const double costoMateriale = materiale(voce);
        const double costoManodopera = manodopera(voce, parametri);
        materiali += costoMateriale;
        manodopere += costoManodopera;
        ricarichi += quota(costoMateriale + costoManodopera, ricaricoEffettivo(voce, parametri));
    }
    // The two sums added, not a third running sum of the items' direct costs.
    const double diretto = materiali + manodopere;
    const double lordo = diretto + ricarichi;
    const double sconto = quota(lordo, parametri.scontoPercentuale);
    const double imponibile = lordo - sconto;
    const double iva = quota(imponibile, parametri.aliquotaIva);
    const double margine = imponibile - diretto;

    TotaliPreventivo totali;
    totali.totaleMateriali = arrotonda(materiali);
    totali.totaleManodopera = arrotonda(manodopere);
    totali.totaleCostoDiretto = arrotonda(diretto);
    totali.totaleRicarico = arrotonda(ricarichi);
    totali.imponibileLordo = arrotonda(lordo);
    totali.sconto = arrotonda(sconto);
    totali.imponibile = arrotonda(imponibile);
    totali.iva = arrotonda(iva);
    totali.totale = arrotonda(imponibile + iva);
    totali.margine = arrotonda(margine);
    if (imponibile != 0)
        totali.marginePercentuale = arrotonda((margine / imponibile) * 100);
    totali.numeroVoci = static_cast<int>(voci.size());
    return totali;
}

} // namespace orvek::preventivi
