#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace orvek::preventivi::editor {

// One calculation parameter: label, a small input and the unit. The input shows the stored
// value until the user types; leaving the field (Enter included) offers what was typed, Escape
// drops it. Either way the field goes back to the stored value until the quote is read again,
// except for a number out of the parameter's range: that stays in the field, marked invalid,
// with the reason under the row, and nothing is offered until the user corrects it or presses
// Escape.
class ParametroNumerico : public QWidget {
    Q_OBJECT

public:
    ParametroNumerico(const QString& etichetta, const QString& suffisso,
                      QWidget* genitore = nullptr);

    void impostaValore(double memorizzato);
    double valore() const { return m_valore; }
    QLineEdit* campo() const { return m_campo; }
    // Why a typed number cannot be stored; nothing when it can.
    void impostaControllo(std::function<std::optional<QString>(double)> controllo)
    {
        m_controllo = std::move(controllo);
    }
    // The reason shown under the row; empty when none.
    QString errore() const;

    // The typed text as a number: the first comma is the decimal point, a blank text is 0 and
    // anything else that is not a number is nothing.
    static std::optional<double> leggi(const QString& digitato);

Q_SIGNALS:
    // A finite value different from the stored one was confirmed.
    void confermato(double valore);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void conferma();
    void ripristina();
    void mostraErrore(const QString& errore);

    QLineEdit* m_campo;
    QLabel* m_errore;
    std::function<std::optional<QString>(double)> m_controllo;
    double m_valore = 0;
    bool m_digitato = false;
};

} // namespace orvek::preventivi::editor
