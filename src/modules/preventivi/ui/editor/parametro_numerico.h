#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace orvek::preventivi::editor {

// One calculation parameter: label, a small input and the unit. The input shows the stored
// value until the user types; leaving the field (Enter included) offers what was typed, Escape
// drops it. Either way the field goes back to the stored value until the quote is read again.
class ParametroNumerico : public QWidget {
    Q_OBJECT

public:
    ParametroNumerico(const QString& etichetta, const QString& suffisso,
                      QWidget* genitore = nullptr);

    void impostaValore(double memorizzato);
    double valore() const { return m_valore; }
    QLineEdit* campo() const { return m_campo; }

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

    QLineEdit* m_campo;
    double m_valore = 0;
    bool m_digitato = false;
};

} // namespace orvek::preventivi::editor
