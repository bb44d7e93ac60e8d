#pragma once

#include <QFrame>

namespace orvek::ui {
class Button;
}

namespace orvek::preventivi::editor {

// The panel that removes a draft with its items, at once and for good.
class PannelloEliminazione : public QFrame {
    Q_OBJECT

public:
    explicit PannelloEliminazione(QWidget* genitore = nullptr);

    void impostaInCorso(bool inCorso);

Q_SIGNALS:
    void elimina();

private:
    ui::Button* m_elimina;
};

} // namespace orvek::preventivi::editor
