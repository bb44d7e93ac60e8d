#pragma once

#include "shared/records/records.h"

#include <QList>

#include <optional>

// The money of a quote. Amounts are euros in doubles; every figure is rounded to cents once, at
// the end, from unrounded intermediates, and the order of the operations below is part of the
// rule: the editor, the PDF and the demonstration backend must print the same cents.
namespace orvek::preventivi {

// Rounds to `decimali` places, halves toward +infinity, after nudging the value by the machine
// epsilon so that 1.005 (held as 1.00499999…) rounds to 1.01.
double arrotonda(double valore, int decimali = 2);

struct VoceCalcolabile {
    double quantita = 0;
    double costoUnitarioMateriale = 0;
    double oreManodoperaUnitarie = 0;
    // The item's own markup in percent; none means the quote's. Zero is a real markup.
    std::optional<double> ricaricoPercentuale;
};

struct ParametriPreventivo {
    double costoOrarioManodopera = 0;
    double ricaricoPercentuale = 0;
    double scontoPercentuale = 0;
    double aliquotaIva = 0;
};

struct TotaliVoce {
    double costoMateriale = 0;
    double costoManodopera = 0;
    double costoDiretto = 0;
    double ricaricoApplicato = 0;
    double importo = 0;
};

struct TotaliPreventivo {
    double totaleMateriali = 0;
    double totaleManodopera = 0;
    double totaleCostoDiretto = 0;
    double totaleRicarico = 0;
    double imponibileLordo = 0;
    double sconto = 0;
    double imponibile = 0;
    double iva = 0;
    double totale = 0;
    double margine = 0;
    // None when the taxable amount is exactly zero.
    std::optional<double> marginePercentuale;
    int numeroVoci = 0;
};

// Every caller fills the inputs from the stored records through these two.
VoceCalcolabile voceCalcolabile(const PreventivoVoce& voce);
QList<VoceCalcolabile> vociCalcolabili(const QList<PreventivoVoce>& voci);
ParametriPreventivo parametriPreventivo(const Preventivo& preventivo);

double ricaricoEffettivo(const VoceCalcolabile& voce, const ParametriPreventivo& parametri);

// The figures of one item, before the quote discount and without VAT.
TotaliVoce calcolaVoce(const VoceCalcolabile& voce, const ParametriPreventivo& parametri);

// The figures of the whole quote, from the items in display order.
TotaliPreventivo calcolaTotali(const QList<VoceCalcolabile>& voci,
                               const ParametriPreventivo& parametri);

} // namespace orvek::preventivi
