#pragma once

#include "shared/ui/card.h"

#include <QStringList>

class QVBoxLayout;

namespace orvek::ui {
class Button;
}

namespace orvek::preventivi::editor {

// The card "Contratto": why the quote cannot become a contract yet, or that it is ready, with
// the button that opens the conversion.
class CardContratto : public ui::Card {
    Q_OBJECT

public:
    explicit CardContratto(QWidget* genitore = nullptr);

    // `motivi` as motiviNonConvertibile gives them; `imponibile` is the computed one.
    void imposta(const QStringList& motivi, double imponibile);

Q_SIGNALS:
    void converti();

private:
    ui::Button* m_converti;
    QVBoxLayout* m_corpo;
};

} // namespace orvek::preventivi::editor
