#include "modules/preventivi/ui/voci/card_voci.h"

namespace orvek::preventivi {

CardVoci::CardVoci(QWidget* genitore) : ui::Card(QStringLiteral("Voci di capitolato"), genitore) {}

void CardVoci::impostaPreventivo(const PreventivoDettaglio&) {}

} // namespace orvek::preventivi
