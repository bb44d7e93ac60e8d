#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvek::ui {

// A white panel with an optional header (title left, actions right) over its content.
class Card : public QFrame {
    Q_OBJECT

public:
    explicit Card(QWidget* genitore = nullptr);
    explicit Card(const QString& titolo, QWidget* genitore = nullptr);

    // A text title is shown small, semibold and upper-case; any widget may stand instead.
    void impostaTitolo(const QString& titolo);
    void impostaTitolo(QWidget* titolo);
    void aggiungiAzione(QWidget* azione);

    // Where the content goes; it sits inside the 20 px padding.
    QVBoxLayout* contenuto() const { return m_contenuto; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void mostraTesta();

    QWidget* m_testa = nullptr;
    QHBoxLayout* m_rigaTesta = nullptr;
    QHBoxLayout* m_azioni = nullptr;
    QWidget* m_titolo = nullptr;
    QVBoxLayout* m_contenuto = nullptr;
};

} // namespace orvek::ui
