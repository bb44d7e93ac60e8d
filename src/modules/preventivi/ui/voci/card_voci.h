#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/card.h"

namespace orvek::preventivi {

// The card "Voci di capitolato" of the quote editor: the items with their computed figures and,
// while the quote is editable, the insertion bar, the item actions and the item dialog. It reads
// the price list itself.
class CardVoci : public ui::Card {
    Q_OBJECT

public:
    explicit CardVoci(QWidget* genitore = nullptr);

    // The quote as last read: its items, parameters and state.
    void impostaPreventivo(const PreventivoDettaglio& preventivo);

Q_SIGNALS:
    // An insert, move or delete failed; the page shows the message.
    void erroreScrittura(const QString& messaggio);
};

} // namespace orvek::preventivi
