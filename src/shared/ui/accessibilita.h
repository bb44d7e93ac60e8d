#pragma once

class QTableView;
class QWidget;

namespace orvek::ui {

// What assistive technology reads from the kit: a Button by its accessible name or else its
// label, as a button that the press action presses, busy while its property "occupato" is
// true; a Chip the same way, a toggle button checked while chosen; a tab bar (BarraSchede) as a
// named page tab list whose tabs are selected while current and made current by the press
// action; a row of chips (GruppoChip) as a named group; a skeleton as busy; a progress
// bar (BarraAvanzamento) as one from 0 to 100 with its value; a field (Campo) by
// its label, invalid while its message shows and described by the line under it. Installed
// once, by the first widget that needs it.
void installaAccessibilita();

// The widgets that `tabella` shows in its cells (setIndexWidget) become the children of those
// cells for assistive technology: Qt's own table interface leaves them out of the tree, so a
// screen reader could neither find nor press them. Called before the table is first shown.
void esponiWidgetDelleCelle(QTableView* tabella);

} // namespace orvek::ui
