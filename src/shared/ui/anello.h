#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace orvek::ui {

// One turn per second; Button and the widgets below share this pace.
inline constexpr int GIRO_MS = 1000;

// Angle in degrees of a ring started by `tempo`.
qreal angoloAnello(const QElapsedTimer& tempo);

// A spinning ring that turns only while shown.
class Anello : public QWidget {
    Q_OBJECT

public:
    Anello(int lato, const QColor& colore, QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor m_colore;
    QTimer m_timer;
    QElapsedTimer m_tempo;
};

} // namespace orvek::ui
