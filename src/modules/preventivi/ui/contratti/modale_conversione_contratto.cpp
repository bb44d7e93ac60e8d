#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"

namespace orvek::preventivi {

ModaleConversioneContratto::ModaleConversioneContratto(QWidget* genitore)
    : ui::Modal(QStringLiteral("Conferma contratto"), genitore)
{}

void ModaleConversioneContratto::apri(const PreventivoDettaglio&, double)
{
    impostaAperta(true);
}

void ModaleConversioneContratto::aggiorna(const PreventivoDettaglio&, double) {}

} // namespace orvek::preventivi
