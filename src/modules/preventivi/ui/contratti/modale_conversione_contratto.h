#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/modal.h"

namespace orvek::preventivi {

// Turns an approved quote into a numbered contract: confirms or renegotiates the lump-sum
// amount, stores the contract and writes the amount onto the quote's site.
class ModaleConversioneContratto : public ui::Modal {
    Q_OBJECT

public:
    explicit ModaleConversioneContratto(QWidget* genitore = nullptr);

    // Opens on `preventivo` with `imponibileProposto` (the editor's computed taxable amount);
    // the form starts from its defaults and the last error is cleared.
    void apri(const PreventivoDettaglio& preventivo, double imponibileProposto);
    // The quote was read again while the dialog is open: the form is filled again.
    void aggiorna(const PreventivoDettaglio& preventivo, double imponibileProposto);

Q_SIGNALS:
    // The contract has been stored (and the site updated); its number.
    void contrattoCreato(const QString& numero);
};

} // namespace orvek::preventivi
