#pragma once

#include "shared/ui/simboli.h"

#include <QFrame>
#include <QString>

namespace orvek::ui {

class Button;

// A panel in the danger tone that offers one action which cannot be undone: a title, a sentence
// saying what the action removes and, at the right, the danger button that does it at once.
// The panel asks nothing more: its words are the confirmation. While the action runs the button
// is busy and confermato is not sent again. A panel that appears as the question of a step the
// user started (conAnnulla) also offers "Annulla" before its action, and Escape inside it does
// the same: annullato, and nothing else.
class PannelloConferma : public QFrame {
    Q_OBJECT

public:
    PannelloConferma(const QString& titolo, const QString& testo, const QString& azione,
                     Simbolo icona, QWidget* genitore = nullptr);

    Button* pulsante() const { return m_pulsante; }

    // Adds "Annulla" (ghost style) before the action.
    void conAnnulla();
    Button* annulla() const { return m_annulla; }

    bool inCorso() const { return m_inCorso; }
    void impostaInCorso(bool inCorso);

Q_SIGNALS:
    void confermato();
    void annullato();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    Button* m_pulsante;
    Button* m_annulla = nullptr;
    bool m_inCorso = false;
};

} // namespace orvek::ui
