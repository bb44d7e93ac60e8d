#pragma once

class QWidget;

namespace orvek::ui {

// Assistive technology hears "busy" from a widget whose property "occupato" is true. Installed
// once, by the first widget that needs it.
void installaStatoOccupato();

} // namespace orvek::ui
