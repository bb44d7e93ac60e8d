#pragma once

class QApplication;

namespace orvek::ui {

// The focus ring of the whole program, drawn outside the focused control so that it never
// changes the control's own size or colours:
// - buttons (any QAbstractButton) show a 2 px cantiere-500 outline 2 px away from their edge,
//   only when the focus came from the keyboard, as a browser's focus-visible does;
// - text fields, selects and spin boxes show a 2 px cantiere-500 ring at 30 % hugging their
//   border whenever they have the focus.
// A control that draws its own focus opts out with setProperty("anelloFuoco", false); one
// whose corners are not the usual 8 px gives its radius in the property "raggioFuoco".
// Installed once by applicaAspetto.
void installaAnelloFuoco(QApplication& applicazione);

} // namespace orvek::ui
