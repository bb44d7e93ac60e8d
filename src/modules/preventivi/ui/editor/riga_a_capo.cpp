/*
 * Lays out widgets from left to right and starts a new line when the next one does not fit. One
 * routine, disponi(), does the walk both for measuring a height and for placing the items, so the
 * two cannot disagree. Hidden items are skipped throughout and leave no gap.
 */
#include "modules/preventivi/ui/editor/riga_a_capo.h"

#include <QWidget>

#include <algorithm>

namespace orvek::preventivi::editor {

RigaACapo::RigaACapo(QWidget* genitore, int spaziatura)
    : QLayout(genitore), m_spaziatura(spaziatura)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and the base class does not delete them. The widgets inside belong to
// their parent and are left alone.
RigaACapo::~RigaACapo()
{
    while (QLayoutItem* voce = takeAt(0))
        delete voce;
}

void RigaACapo::addItem(QLayoutItem* voce)
{
    m_voci.append(voce);
}

int RigaACapo::count() const
{
    return static_cast<int>(m_voci.size());
}

// Null outside the range is part of the QLayout contract: Qt walks the items until it gets null.
QLayoutItem* RigaACapo::itemAt(int indice) const
{
    return indice >= 0 && indice < m_voci.size() ? m_voci.at(indice) : nullptr;
}

QLayoutItem* RigaACapo::takeAt(int indice)
{
    return indice >= 0 && indice < m_voci.size() ? m_voci.takeAt(indice) : nullptr;
}

Qt::Orientations RigaACapo::expandingDirections() const
{
    return {};
}

bool RigaACapo::hasHeightForWidth() const
{
    return true;
}

int RigaACapo::heightForWidth(int larghezza) const
{
    return disponi(QRect(0, 0, larghezza, 0), false);
}

QSize RigaACapo::sizeHint() const
{
    // Everything on one line.
    int larghezza = 0;
    int altezza = 0;
    for (const QLayoutItem* voce : m_voci) {
        if (voce->isEmpty())
            continue;
        const QSize misura = voce->sizeHint();
        // Spacing goes between items only: widths 40 and 50 with spacing 8 give 98.
        larghezza += (larghezza > 0 ? m_spaziatura : 0) + misura.width();
        altezza = std::max(altezza, misura.height());
    }
    const QMargins margini = contentsMargins();
    return {larghezza + margini.left() + margini.right(),
            altezza + margini.top() + margini.bottom()};
}

QSize RigaACapo::minimumSize() const
{
    // The widest item alone on its line.
    QSize minima;
    for (const QLayoutItem* voce : m_voci) {
        if (!voce->isEmpty())
            minima = minima.expandedTo(voce->minimumSize());
    }
    const QMargins margini = contentsMargins();
    return minima + QSize(margini.left() + margini.right(), margini.top() + margini.bottom());
}

void RigaACapo::setGeometry(const QRect& rettangolo)
{
    QLayout::setGeometry(rettangolo);
    disponi(rettangolo, true);
}

int RigaACapo::disponi(const QRect& area, bool applica) const
{
    const QRect utile = area.marginsRemoved(contentsMargins());
    int x = utile.x();
    int y = utile.y();
    int altezzaRiga = 0;
    for (QLayoutItem* voce : m_voci) {
        if (voce->isEmpty())
            continue;
        const QSize misura = voce->sizeHint();
        // right() is x + width - 1, hence the + 1. In a width of 100 with spacing 8, two items of
        // 46 end exactly at 100 and stay together; one more pixel would wrap the second. The first
        // item of a line never wraps, however wide.
        if (x > utile.x() && x + misura.width() > utile.right() + 1) {
            x = utile.x();
            y += altezzaRiga + m_spaziatura;
            altezzaRiga = 0;
        }
        if (applica)
            voce->setGeometry(QRect(QPoint(x, y), misura));
        x += misura.width() + m_spaziatura;
        altezzaRiga = std::max(altezzaRiga, misura.height());
    }
    const QMargins margini = contentsMargins();
    // y already includes the top margin, so only the bottom one is added.
    return y + altezzaRiga - area.y() + margini.bottom();
}

} // namespace orvek::preventivi::editor
