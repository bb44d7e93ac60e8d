#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/data/scritture.h"
#include "shared/ui/card.h"

#include <array>

namespace orvek::preventivi::editor {

class ParametroNumerico;

// The card "Parametri di calcolo": the four parameters of the quote, each saved on its own.
class CardParametri : public ui::Card {
    Q_OBJECT

public:
    explicit CardParametri(QWidget* genitore = nullptr);

    void imposta(const PreventivoDettaglio& preventivo);
    void impostaAbilitati(bool abilitati);

Q_SIGNALS:
    // One field, as the quote stores it.
    void salva(const orvek::preventivi::ModificheParametri& modifiche);

private:
    std::array<ParametroNumerico*, 4> m_righe{};
};

} // namespace orvek::preventivi::editor
