#pragma once

#include "shared/ui/button.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QString>

// Small pieces the dashboard's regions share: a label that ends in an ellipsis when it has no
// room, a whole row that acts as a button, a thin progress bar and the "→" header action.
namespace orvek::dashboard {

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
};

// A list row that is one button: its children (labels, badges, icons) only show, so a click
// anywhere on the row reaches the row, which takes the keyboard focus and lights up under the
// pointer.
class RigaPulsante : public QAbstractButton {
    Q_OBJECT

public:
    explicit RigaPulsante(QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A thin bar filled to a percentage, on a cemento-200 track.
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

// A card's header action: a small ghost button whose label is followed by an arrow.
ui::Button* azioneConFreccia(const QString& etichetta, QWidget* genitore = nullptr);

// A plain-text label with an object name for the dashboard's stylesheet.
QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore = nullptr);

} // namespace orvek::dashboard
