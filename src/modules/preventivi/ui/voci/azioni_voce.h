#pragma once

#include "modules/preventivi/data/scritture.h"

#include <QWidget>

namespace orvek::preventivi {

// The four actions of one item row: up, down, edit, delete.
class AzioniVoce : public QWidget {
    Q_OBJECT

public:
    AzioniVoce(const QString& descrizione, bool prima, bool ultima, QWidget* genitore = nullptr);

    static constexpr int LATO_PULSANTE = 24;
    static constexpr int STACCO = 2;
    static int larghezza();

Q_SIGNALS:
    void sposta(Direzione direzione);
    void modifica();
    void elimina();
};

} // namespace orvek::preventivi
