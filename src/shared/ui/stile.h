#pragma once

#include <QPalette>
#include <QString>

class QApplication;
class QTableView;

namespace orvek::ui {

// The fixed light palette: the program looks the same under a dark system theme.
QPalette tavolozzaChiara();

// The one application stylesheet, built from the palette constants.
QString foglioDiStile();

// The look of the quote's items table: white, headings over a cemento-300 line. The lists have
// a class of their own (TabellaElenco).
void applicaAspettoVoci(QTableView* tabella);

// Fusion style, the light palette and the stylesheet, for the whole application.
void applicaAspetto(QApplication& applicazione);

} // namespace orvek::ui
