#pragma once

#include "shared/ui/button.h"

#include <QLabel>
#include <QString>

// Small pieces the dashboard's regions share; the row, label and bar come from the kit
// (shared/ui/elementi.h).
namespace orvek::dashboard {

// A card's header action: a small ghost button whose label is followed by an arrow.
ui::Button* azioneConFreccia(const QString& etichetta, QWidget* genitore = nullptr);

// A plain-text label with an object name for the dashboard's stylesheet.
QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore = nullptr);

} // namespace orvek::dashboard
