#include "modules/preventivi/ui/elenco/preventivi_page.h"

namespace orvek::preventivi {

PreventiviPage::PreventiviPage(QWidget* genitore) : QWidget(genitore) {}

} // namespace orvek::preventivi
