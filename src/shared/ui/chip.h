#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <optional>

class QLabel;

namespace orvek::ui {

class FlowLayout;

// A small pill that is chosen or not, as the filters above a list. Its label may be followed by
// a count in cemento-400. Chosen it is notte-900 with white text, otherwise white with
// cemento-600 text. Space and Enter press it; assistive technology reads a toggle button named
// by its label and count.
class Chip : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int ALTEZZA = 28;

    explicit Chip(const QString& etichetta, QWidget* genitore = nullptr);

    std::optional<int> conteggio() const { return m_conteggio; }
    void impostaConteggio(std::optional<int> conteggio);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void aggiornaNome();

    std::optional<int> m_conteggio;
};

// A row of chips of which at most one is chosen: a filter whose empty value means "all". The
// chip of the empty value ("Tutte") is chosen while nothing else is; choosing the chosen chip
// again goes back to the empty value. The row is one stop of the Tab key, on the chosen chip;
// the arrow keys, Home and End move among the chips. A small upper-case label may open the
// row; it names the row for assistive technology.
class GruppoChip : public QWidget {
    Q_OBJECT

public:
    explicit GruppoChip(const QString& etichetta, QWidget* genitore = nullptr);

    // A chip for `valore` at the end of the row.
    Chip* aggiungi(const QString& valore, const QString& etichetta,
                   std::optional<int> conteggio = std::nullopt);
    // Removes every chip; the value stays.
    void svuota();

    QList<Chip*> chip() const { return m_chip; }
    Chip* chipDi(const QString& valore) const;

    QString valore() const { return m_valore; }
    // Chooses the chip of `valore`; valoreCambiato follows when the value changes.
    void impostaValore(const QString& valore);

Q_SIGNALS:
    void valoreCambiato(const QString& valore);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void scelto(Chip* chip);
    void allinea();
    void spostaFuoco(Chip* verso);
    Chip* fermata() const;

    FlowLayout* m_riga;
    QLabel* m_etichetta = nullptr;
    QList<Chip*> m_chip;
    QString m_valore;
};

} // namespace orvek::ui
