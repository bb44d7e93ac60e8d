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

// The two looks of the tables: a list on its card (transparent, headings over a cemento-200
// line) and the quote's items (white, headings over a cemento-300 line).
enum class AspettoTabella { Elenco, Voci };
void applicaAspettoTabella(QTableView* tabella, AspettoTabella aspetto);

// Fusion style, the light palette and the stylesheet, for the whole application.
void applicaAspetto(QApplication& applicazione);

} // namespace orvek::ui
