#include "modules/preventivi/domain/stato_preventivo.h"

namespace orvek::preventivi {

namespace {

using S = StatoPreventivo;

// Kept private so that every screen asks through transizioniAmmesse / puoTransire.
struct Transizioni {
    S da;
    std::array<S, 4> verso;
    int quante;
};

constexpr std::array<Transizioni, 5> TRANSIZIONI{{
    {S::Bozza, {S::Inviato}, 1},
    {S::Inviato, {S::Approvato, S::Rifiutato, S::Scaduto, S::Bozza}, 4},
    {S::Approvato, {}, 0},
    {S::Rifiutato, {S::Bozza}, 1},
    {S::Scaduto, {S::Bozza}, 1},
}};

} // namespace

QString etichettaStato(StatoPreventivo stato)
{
    for (const auto& [s, etichetta] : ETICHETTE_STATO_PREVENTIVO) {
        // The labels are literals: shared as they are, not copied at every call (the quote
        // list asks for one per row).
        if (s == stato)
            return QString::fromRawData(etichetta.constData(), etichetta.size());
    }
    return {};
}

QList<StatoPreventivo> transizioniAmmesse(StatoPreventivo stato)
{
    for (const auto& riga : TRANSIZIONI) {
        if (riga.da == stato)
            return QList<StatoPreventivo>(riga.verso.begin(), riga.verso.begin() + riga.quante);
    }
    return {};
}

bool puoTransire(StatoPreventivo da, StatoPreventivo a)
{
    return transizioniAmmesse(da).contains(a);
}

bool eModificabile(StatoPreventivo stato)
{
    return stato != StatoPreventivo::Approvato;
}

QStringList motiviNonConvertibile(const DatiConversione& dati)
{
    QStringList motivi;
    if (dati.stato != StatoPreventivo::Approvato)
        motivi << QStringLiteral("Il preventivo deve essere approvato dal committente.");
    if (dati.haGiaContratto)
        motivi << QStringLiteral("Esiste già un contratto generato da questo preventivo.");
    if (dati.numeroVoci <= 0)
        motivi << QStringLiteral("Il preventivo non contiene voci di capitolato.");
    // Written as "not positive" so that a NaN amount also keeps the contract from being made.
    if (!(dati.imponibile > 0))
        motivi << QStringLiteral("L'imponibile deve essere maggiore di zero.");
    return motivi;
}

} // namespace orvek::preventivi
