#include "modules/preventivi/ui/editor/preventivo_editor.h"

namespace orvek::preventivi {

PreventivoEditor::PreventivoEditor(const QString&, QWidget* genitore) : QWidget(genitore) {}

} // namespace orvek::preventivi
