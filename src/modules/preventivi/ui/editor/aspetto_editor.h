#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QWidget;

// The small pieces the editor's regions share. Their look is the editor's rules in
// aspetto_editor.cpp, by object name.
namespace orvek::preventivi::editor {

// A plain-text label with an object name for the editor's stylesheet.
QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore);

// A line between the rows of a card: thin, or heavy above a grand total.
QFrame* separatore(QWidget* genitore, bool pesante = false);

// Removes and deletes every item of a layout, nested layouts included.
void svuota(QLayout* layout);

} // namespace orvek::preventivi::editor
