/*
 * Holds the board's rules as plain functions without shared state. Labels turn phases and columns
 * into Italian text; puoSpostare decides which column changes are allowed and
 * motivoSpostamentoNegato builds its explanation on that answer. ordinePerPosizione finds the
 * neighbours of a slot and leaves the arithmetic of the key to ordineFra. calcolaAvanzamento
 * reduces a list of work items to counts, hours and rounded percentages in one pass.
 */
#include "modules/cantieri/domain/lavorazioni.h"

#include <algorithm>
#include <cmath>

namespace orvek::cantieri {

namespace {

// Nearest integer, an exact half going towards positive infinity (12.5 → 13, −12.5 → −12).
int arrotondaIntero(double valore)
{
    // Flooring first makes negative halves go up: −12.5 has floor −13 and remainder 0.5, so it
    // becomes −12, where std::round would give −13.
    const double base = std::floor(valore);
    return static_cast<int>(valore - base >= 0.5 ? base + 1 : base);
}

} // namespace

QString etichettaFase(FaseLavorazione fase)
{
    switch (fase) {
    case FaseLavorazione::Scavi:
        return QStringLiteral("Scavi e movimento terra");
    case FaseLavorazione::Fondamenta:
        return QStringLiteral("Fondamenta");
    case FaseLavorazione::Struttura:
        return QStringLiteral("Struttura portante");
    case FaseLavorazione::Rustico:
        return QStringLiteral("Rustico e murature");
    case FaseLavorazione::Impiantistica:
        return QStringLiteral("Impiantistica");
    case FaseLavorazione::Finiture:
        return QStringLiteral("Finiture");
    case FaseLavorazione::Esterni:
        return QStringLiteral("Sistemazioni esterne");
    case FaseLavorazione::Consegna:
        return QStringLiteral("Collaudo e consegna");
    }
    return {};
}

QString etichettaStatoLavorazione(StatoLavorazione stato)
{
    switch (stato) {
    case StatoLavorazione::DaFare:
        return QStringLiteral("Da fare");
    case StatoLavorazione::InCorso:
        return QStringLiteral("In corso");
    case StatoLavorazione::VerificaDl:
        return QStringLiteral("Verifica DL");
    case StatoLavorazione::Approvato:
        return QStringLiteral("Approvato");
    }
    return {};
}

double ordineFra(std::optional<double> precedente, std::optional<double> successiva)
{
    // Between 1000 and 2000 the key is 1500, before 1000 it is 0, after 2000 it is 3000 and in an
    // empty column 1000. Keys can therefore be fractional, zero or negative; only their order
    // matters.
    if (precedente && successiva)
        return (*precedente + *successiva) / 2;
    if (successiva)
        return *successiva - PASSO;
    if (precedente)
        return *precedente + PASSO;
    return PASSO;
}

double ordinePerPosizione(const std::vector<double>& ordiniColonna, int posizione)
{
    const auto quante = static_cast<int>(ordiniColonna.size());
    // Positions outside the column are pulled to its ends: with three keys, −1 becomes slot 0 and
    // 9 becomes slot 3, after the last card.
    const int slot = std::clamp(posizione, 0, quante);
    const auto precedente =
        slot > 0 ? std::optional(ordiniColonna[static_cast<std::size_t>(slot - 1)]) : std::nullopt;
    const auto successiva =
        slot < quante ? std::optional(ordiniColonna[static_cast<std::size_t>(slot)]) : std::nullopt;
    return ordineFra(precedente, successiva);
}

bool puoSpostare(StatoLavorazione da, StatoLavorazione a)
{
    // Must come before the switch, which refuses every move out of Approvato: staying in the same
    // column is allowed there too.
    if (da == a)
        return true;
    // Moves go one column forward or back, and Approvato is final.
    switch (da) {
    case StatoLavorazione::DaFare:
        return a == StatoLavorazione::InCorso;
    case StatoLavorazione::InCorso:
        return a == StatoLavorazione::DaFare || a == StatoLavorazione::VerificaDl;
    case StatoLavorazione::VerificaDl:
        return a == StatoLavorazione::InCorso || a == StatoLavorazione::Approvato;
    case StatoLavorazione::Approvato:
        return false;
    }
    return false;
}

std::optional<QString> motivoSpostamentoNegato(StatoLavorazione da, StatoLavorazione a)
{
    if (puoSpostare(da, a))
        return std::nullopt;
    // The source is tested first because a closed item explains the refusal whatever the target
    // is.
    if (da == StatoLavorazione::Approvato)
        return QStringLiteral(
            "Una lavorazione approvata dal Direttore Lavori non può essere riaperta.");
    if (da == StatoLavorazione::DaFare && a == StatoLavorazione::VerificaDl)
        return QStringLiteral("Una lavorazione non ancora iniziata non può andare in verifica.");
    if (a == StatoLavorazione::Approvato)
        return QStringLiteral("L\u2019approvazione passa dalla verifica del Direttore Lavori.");
    // Given the moves puoSpostare allows, only going from Verifica DL back to Da fare gets this
    // general sentence.
    return QStringLiteral("Passaggio da «%1» a «%2» non consentito.")
        .arg(etichettaStatoLavorazione(da), etichettaStatoLavorazione(a));
}

Avanzamento calcolaAvanzamento(const std::vector<LavorazioneAvanzamento>& lavorazioni,
                               const QString& oggiIso)
{
    Avanzamento risultato;
    // Hours of approved items are summed apart from the totals, so unfinished work does not
    // distort the deviation.
    double stimateConcluse = 0;
    double effettiveConcluse = 0;
    for (const auto& l : lavorazioni) {
        ++risultato.totale;
        // An approved item is never counted late, and one due today is not late yet, as the
        // comparison below is strict.
        const bool conclusa = l.stato == StatoLavorazione::Approvato;
        if (conclusa) {
            ++risultato.approvate;
            stimateConcluse += l.ore_stimate.value_or(0);
            effettiveConcluse += l.ore_effettive.value_or(0);
        } else if (l.data_fine_prevista && *l.data_fine_prevista < oggiIso) {
            // Only approval ends lateness: an actual end date alone does not.
            ++risultato.inRitardo;
        }
        risultato.oreStimate += l.ore_stimate.value_or(0);
        risultato.oreEffettive += l.ore_effettive.value_or(0);
    }
    // One approved item out of eight is 12.5 and shows as 13; a site without items keeps 0 and
    // avoids the division.
    if (risultato.totale > 0)
        risultato.percentuale =
            arrotondaIntero(static_cast<double>(risultato.approvate) / risultato.totale * 100);
    // Approved items with 40 estimated and 50 actual hours give 25, with 30 actual hours −25.
    // Without estimated hours there is nothing to divide by and the field stays empty.
    if (stimateConcluse != 0)
        risultato.scostamentoOre =
            arrotondaIntero((effettiveConcluse - stimateConcluse) / stimateConcluse * 100);
    return risultato;
}

} // namespace orvek::cantieri
