#pragma once

#include "shared/records/enumerazioni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <utility>

namespace orvek::preventivi {

inline constexpr std::array<std::pair<StatoPreventivo, QStringView>, 5> ETICHETTE_STATO_PREVENTIVO{{
    {StatoPreventivo::Bozza, u"Bozza"},
    {StatoPreventivo::Inviato, u"Inviato"},
    {StatoPreventivo::Approvato, u"Approvato"},
    {StatoPreventivo::Rifiutato, u"Rifiutato"},
    {StatoPreventivo::Scaduto, u"Scaduto"},
}};

QString etichettaStato(StatoPreventivo stato);

// The states a quote may move to from `stato`, in the order of the editor's state buttons.
QList<StatoPreventivo> transizioniAmmesse(StatoPreventivo stato);
bool puoTransire(StatoPreventivo da, StatoPreventivo a);

// Everything but an approved quote can still be edited.
bool eModificabile(StatoPreventivo stato);

// What the conversion into a contract looks at; `imponibile` is the rounded figure of
// calcolaTotali.
struct DatiConversione {
    StatoPreventivo stato = StatoPreventivo::Bozza;
    int numeroVoci = 0;
    bool haGiaContratto = false;
    double imponibile = 0;
};

// The reasons, in a fixed order, why the quote cannot become a contract; empty when it can.
QStringList motiviNonConvertibile(const DatiConversione& dati);

} // namespace orvek::preventivi
