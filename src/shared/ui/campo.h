#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace orvek::ui {

// Label above, field, and one line below: the error when there is one, else the hint. For
// assistive technology the field and its control are described by that line, and the field
// is invalid while the error shows.
class Campo : public QWidget {
    Q_OBJECT

public:
    const QString& etichetta() const { return m_testoEtichetta; }
    const QString& errore() const { return m_errore; }
    const QString& suggerimento() const { return m_suggerimento; }
    void impostaErrore(const QString& errore);
    void impostaSuggerimento(const QString& suggerimento);

    QLabel* etichettaWidget() const { return m_etichetta; }
    QLabel* nota() const { return m_nota; }
    QWidget* controllo() const { return m_controllo; }

protected:
    Campo(const QString& etichetta, QWidget* controllo, QWidget* genitore);

private:
    void aggiorna();

    QString m_testoEtichetta;
    QString m_errore;
    QString m_suggerimento;
    QLabel* m_etichetta;
    QWidget* m_controllo;
    QLabel* m_nota;
};

class Input : public Campo {
    Q_OBJECT

public:
    explicit Input(const QString& etichetta, QWidget* genitore = nullptr);
    QLineEdit* campo() const { return m_campo; }
    QString testo() const;
    void impostaTesto(const QString& testo);

private:
    QLineEdit* m_campo;
};

// Multi-line text. The field starts at ALTEZZA_INIZIALE and the user may change its height,
// never its width, with the grip at its bottom-right corner, down to ALTEZZA_MINIMA.
class Textarea : public Campo {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_INIZIALE = 96;
    static constexpr int ALTEZZA_MINIMA = 64;

    explicit Textarea(const QString& etichetta, QWidget* genitore = nullptr);
    QPlainTextEdit* campo() const { return m_campo; }
    QString testo() const;
    void impostaTesto(const QString& testo);
    // The field's height, never below ALTEZZA_MINIMA.
    void impostaAltezza(int altezza);

private:
    QPlainTextEdit* m_campo;
};

struct OpzioneSelect {
    QString valore;
    QString etichetta;
};

// A choice among options; there is no hint, only the error.
class Select : public Campo {
    Q_OBJECT

public:
    Select(const QString& etichetta, std::vector<OpzioneSelect> opzioni,
           const QString& segnaposto = {}, QWidget* genitore = nullptr);
    QComboBox* campo() const { return m_campo; }
    void impostaOpzioni(const std::vector<OpzioneSelect>& opzioni);
    // The chosen value; the segnaposto's is empty.
    QString valore() const;
    void impostaValore(const QString& valore);

private:
    QComboBox* m_campo;
    QString m_segnaposto;
};

} // namespace orvek::ui
