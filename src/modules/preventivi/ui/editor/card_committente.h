#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/card.h"

namespace orvek::preventivi::editor {

// The card "Committente": who the quote is for and, when there is one, its site.
class CardCommittente : public ui::Card {
    Q_OBJECT

public:
    explicit CardCommittente(QWidget* genitore = nullptr);

    void imposta(const PreventivoDettaglio& preventivo);
};

} // namespace orvek::preventivi::editor
