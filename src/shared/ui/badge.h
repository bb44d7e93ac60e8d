#pragma once

#include <QLabel>

namespace orvek::ui {

enum class TonoBadge { Neutro, Valido, Scadenza, Scaduto, Info, Accento };

QString nomeTono(TonoBadge tono);

// A pill with a short text that never wraps.
class Badge : public QLabel {
    Q_OBJECT

public:
    explicit Badge(const QString& testo, TonoBadge tono = TonoBadge::Neutro,
                   QWidget* genitore = nullptr);

    TonoBadge tono() const { return m_tono; }
    void impostaTono(TonoBadge tono);

private:
    TonoBadge m_tono;
};

} // namespace orvek::ui
