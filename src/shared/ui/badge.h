#pragma once

#include <QColor>
#include <QLabel>

namespace orvek::ui {

enum class TonoBadge { Neutro, Valido, Scadenza, Scaduto, Info, Accento };

QString nomeTono(TonoBadge tono);

struct ColoriBadge {
    QColor sfondo;
    QColor testo;
};
// The colours of a tone: the stylesheet draws Badge with them, and painted cells (a table's
// state column) use them to look the same.
ColoriBadge coloriBadge(TonoBadge tono);
inline constexpr TonoBadge TUTTI_I_TONI[] = {TonoBadge::Neutro,   TonoBadge::Valido,
                                             TonoBadge::Scadenza, TonoBadge::Scaduto,
                                             TonoBadge::Info,     TonoBadge::Accento};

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
