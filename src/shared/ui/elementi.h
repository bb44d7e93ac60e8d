#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QString>

// Small pieces that lists and summaries share: a label that ends in an ellipsis when it has no
// room, a whole row that acts as a button and a thin progress bar.
namespace orvek::ui {

// A one-line label that gives up width: when narrower than its text it shows the start of the
// text and "…", with the whole text as tooltip. text() is always the whole text.
class EtichettaTroncata : public QLabel {
    Q_OBJECT

public:
    explicit EtichettaTroncata(const QString& testo, QWidget* genitore = nullptr);

    QSize minimumSizeHint() const override;
    // What is drawn at the current width.
    QString testoMostrato() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void aggiornaSuggerimento();
};

// A list row that is one button: its children (labels, badges, icons) only show, so a click
// anywhere on the row reaches the row, which takes the keyboard focus and lights up under the
// pointer. Its keyboard focus is the program's focus ring.
class ButtonRiga : public QAbstractButton {
    Q_OBJECT

public:
    explicit ButtonRiga(QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    // A row opens something, as a link does: Enter presses it as well as Space.
    void keyPressEvent(QKeyEvent* evento) override;
};

// A thin bar filled to a percentage (0 to 100), on a cemento-200 track; for assistive technology
// a progress bar with that value, named by its accessible name.
class BarraAvanzamento : public QWidget {
    Q_OBJECT

public:
    BarraAvanzamento(int percentuale, const QColor& colore, QWidget* genitore = nullptr);

    int percentuale() const { return m_percentuale; }
    const QColor& colore() const { return m_colore; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_percentuale;
    QColor m_colore;
};

} // namespace orvek::ui
