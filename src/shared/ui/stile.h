#pragma once

#include <QPalette>
#include <QString>

class QApplication;

namespace orvek::ui {

// The rules of one screen's widgets, by the object names the screen gives them. A screen keeps
// them beside itself: a namespace-scope object in the source file that builds those widgets, so
// that every program that has the screen has its rules, gathered into the one application
// stylesheet after the kit's own. The text names colours by the palette's names (conColori), so
// that the colours stay in palette.h. The names must be unique in the program: widgets are often
// styled before they are placed in their screen, so a rule cannot count on the screen around
// them. The layering check refuses a rule in src/shared/ui for a name the kit does not give.
class RegoleStile {
public:
    // `schermata` orders the screens' rules in the sheet; `regole` lives as long as the program.
    RegoleStile(const char* schermata, const char* regole);
};

// The palette's names in a rule text replaced by their colours: @n900 is notte-900, @c600
// cemento-600, @k500 cantiere-500, @k500a40 that at 40 %, @s100 the expired red, @s05 and @s30
// that red at 5 % and 30 %, @mono the system's fixed-width family.
QString conColori(QString regole);

// The fixed light palette: the program looks the same under a dark system theme.
QPalette tavolozzaChiara();

// The one application stylesheet, built from the palette constants.
QString foglioDiStile();

// Fusion style, the light palette and the stylesheet, for the whole application.
void applicaAspetto(QApplication& applicazione);

} // namespace orvek::ui
