#pragma once

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace orvek::ui {

// The header of a page: icon square, title and description, actions at the far right.
class Intestazione : public QWidget {
    Q_OBJECT

public:
    Intestazione(const QIcon& icona, const QString& titolo, const QString& descrizione,
                 QWidget* genitore = nullptr);

    void aggiungiAzione(QWidget* azione);
    QLabel* titolo() const { return m_titolo; }

private:
    QLabel* m_titolo;
    QHBoxLayout* m_azioni;
};

} // namespace orvek::ui
