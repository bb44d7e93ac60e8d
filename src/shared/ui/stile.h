#pragma once

#include <QPalette>
#include <QString>

class QApplication;

namespace orvek::ui {

// The fixed light palette: the program looks the same under a dark system theme.
QPalette tavolozzaChiara();

// The one application stylesheet, built from the palette constants.
QString foglioDiStile();

// Fusion style, the light palette and the stylesheet, for the whole application.
void applicaAspetto(QApplication& applicazione);

} // namespace orvek::ui
