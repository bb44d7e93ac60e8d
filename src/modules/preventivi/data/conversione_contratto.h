#pragma once

#include "modules/preventivi/data/scritture.h"
#include "shared/nhost/query_client.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The contract write, kept in two halves around the insert. Once the contract is stored a
// failure of the site update must not store it again: the dialog keeps the conversion and the
// next attempt sends only the site amount and the refresh.
namespace orvek::preventivi {

struct Conversione {
    // What is stored; `numero` is written from a fresh read just before the insert.
    DatiNuovoContratto contratto;
    // The insert has succeeded: only the site amount and the refresh are left.
    bool inserito = false;
    // The number the backend answered, when its answer held the contract.
    std::optional<QString> numeroCreato;
    // The refresh has been started for a stored contract left without its site amount.
    bool riletta = false;
};

// Runs what is left of `conversione`: the number from a fresh read, the amount check and the
// insert (all skipped once inserted), the site amount when the quote has a site, then the
// refresh of the quote, the quote list, the contracts, the site list and the site, in turn.
// `conversione` records the insert as soon as it has succeeded, even when a later step fails.
QCoro::Task<void> completaConversione(QueryClient& client,
                                      std::shared_ptr<Conversione> conversione);

// The refresh alone, for a stored contract whose site amount is given up: the quote must
// show its contract all the same.
QCoro::Task<void> rileggiDopoConversione(QueryClient& client, const DatiNuovoContratto& contratto);

} // namespace orvek::preventivi
