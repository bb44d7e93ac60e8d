#pragma once

#include "shared/ui/simboli.h"

#include <QToolButton>

namespace orvek::ui {

// The kit's one icon-only button: a square showing a symbol, a soft square under the pointer,
// the program's focus ring for the keyboard. Its accessible name, also its tooltip, says what it
// does; assistive technology announces it as a button with a press action.
class ButtonIcona : public QToolButton {
    Q_OBJECT

public:
    static constexpr int LATO_PREDEFINITO = 24;
    static constexpr int LATO_SIMBOLO = 16;

    ButtonIcona(Simbolo simbolo, const QString& nome, QWidget* genitore = nullptr,
                int lato = LATO_PREDEFINITO, int latoSimbolo = LATO_SIMBOLO);

    Simbolo simbolo() const { return m_simbolo; }
    // A destructive action: its symbol turns red under the pointer.
    void impostaPericolo(bool pericolo);
    bool pericolo() const { return m_pericolo; }
    // The tooltip, when it says more than the name.
    void impostaSuggerimento(const QString& suggerimento) { setToolTip(suggerimento); }

    QSize sizeHint() const override { return {m_lato, m_lato}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    Simbolo m_simbolo;
    int m_lato;
    int m_latoSimbolo;
    bool m_pericolo = false;
};

} // namespace orvek::ui
