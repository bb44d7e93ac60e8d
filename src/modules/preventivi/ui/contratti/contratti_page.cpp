#include "modules/preventivi/ui/contratti/contratti_page.h"

namespace orvek::preventivi {

ContrattiPage::ContrattiPage(QWidget* genitore) : QWidget(genitore) {}

} // namespace orvek::preventivi
