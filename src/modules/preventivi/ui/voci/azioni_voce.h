#pragma once

#include "modules/preventivi/data/scritture.h"
#include "shared/ui/simboli.h"

#include <QToolButton>
#include <QWidget>

namespace orvek::preventivi {

// A small square button showing only a symbol; its accessible name says what it does.
class BottoneIcona : public QToolButton {
    Q_OBJECT

public:
    BottoneIcona(ui::Simbolo simbolo, const QString& nomeAccessibile, const QString& suggerimento,
                 QWidget* genitore = nullptr);

    ui::Simbolo simbolo() const { return m_simbolo; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    ui::Simbolo m_simbolo;
};

// The four actions of one item row: up, down, edit, delete.
class AzioniVoce : public QWidget {
    Q_OBJECT

public:
    AzioniVoce(const QString& descrizione, bool prima, bool ultima, QWidget* genitore = nullptr);

    static constexpr int LATO_BOTTONE = 24;
    static constexpr int STACCO = 2;
    static int larghezza();

Q_SIGNALS:
    void sposta(Direzione direzione);
    void modifica();
    void elimina();
};

} // namespace orvek::preventivi
