#pragma once

#include "modules/preventivi/domain/calcolo.h"
#include "shared/records/records.h"
#include "shared/ui/card.h"

namespace orvek::preventivi::editor {

// The card "Totali": the quote's figures from materials to the total with VAT and, for the
// owner only, the margin.
class BloccoTotali : public ui::Card {
    Q_OBJECT

public:
    explicit BloccoTotali(QWidget* genitore = nullptr);

    void imposta(const TotaliPreventivo& totali, const Preventivo& preventivo, bool mostraMargine);
};

} // namespace orvek::preventivi::editor
