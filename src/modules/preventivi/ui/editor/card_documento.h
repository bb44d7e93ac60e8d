#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/card.h"

namespace orvek::preventivi::editor {

// The card "Documento": emission and validity dates and the payment terms.
class CardDocumento : public ui::Card {
    Q_OBJECT

public:
    explicit CardDocumento(QWidget* genitore = nullptr);

    void imposta(const PreventivoDettaglio& preventivo);
};

} // namespace orvek::preventivi::editor
