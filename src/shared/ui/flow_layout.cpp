/*
 * Places items left to right and wraps them on to new lines, either at their own widths or in
 * equal columns once impostaColonne sets a column width. One routine, disponi, serves both
 * measuring and placing, so the height promised by heightForWidth is the one setGeometry uses.
 * Empty items, such as hidden widgets, take no room or gap.
 */
#include "shared/ui/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace orvek::ui {

FlowLayout::FlowLayout(QWidget* genitore, int spazio) : QLayout(genitore)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spazio);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, not the widgets in them. takeAt returns null once the list is
    // empty, which ends the loop.
    while (QLayoutItem* voce = takeAt(0))
        delete voce;
}

void FlowLayout::insertWidget(int indice, QWidget* widget)
{
    addChildWidget(widget);
    // A negative index or one past the end appends: with three items, -1 and 9 both give 3.
    const int dove = indice < 0 ? count() : std::min(indice, count());
    m_voci.insert(dove, new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::impostaColonne(int larghezzaMinima, int massimo)
{
    // A width of 0 or less turns the columns off. The maximum is at least 1, as the clamp in
    // colonneA needs.
    m_larghezzaColonna = std::max(0, larghezzaMinima);
    m_massimoColonne = std::max(1, massimo);
    invalidate();
}

int FlowLayout::colonneA(int larghezza) const
{
    if (m_larghezzaColonna <= 0)
        return 0;
    const int interna = larghezza - contentsMargins().left() - contentsMargins().right();
    // n columns have n - 1 gaps, so one gap is added before dividing. With columns of 200, gaps of
    // 10 and 640 px inside, 650 / 210 gives 3; with 150 px it gives 0, raised to 1.
    const int stanno = (interna + spacing()) / (m_larghezzaColonna + spacing());
    return std::clamp(stanno, 1, m_massimoColonne);
}

void FlowLayout::addItem(QLayoutItem* voce)
{
    m_voci.append(voce);
}

QLayoutItem* FlowLayout::itemAt(int indice) const
{
    return indice >= 0 && indice < count() ? m_voci.at(indice) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int indice)
{
    return indice >= 0 && indice < count() ? m_voci.takeAt(indice) : nullptr;
}

int FlowLayout::heightForWidth(int larghezza) const
{
    // A dry run: nothing is moved.
    return disponi(QRect(0, 0, larghezza, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize minima;
    for (const QLayoutItem* voce : m_voci) {
        if (!voce->isEmpty())
            minima = minima.expandedTo(voce->minimumSize());
    }
    // In columns, an item's wider minimum does not hold the layout above one column's width.
    if (m_larghezzaColonna > 0)
        minima.setWidth(std::min(minima.width(), m_larghezzaColonna));
    const QMargins m = contentsMargins();
    return minima + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One line when nothing holds it back; a narrower row wraps (heightForWidth).
    int larghezza = 0;
    int altezza = 0;
    int visibili = 0;
    for (const QLayoutItem* voce : m_voci) {
        if (voce->isEmpty())
            continue;
        const QSize s = voce->sizeHint();
        larghezza += s.width();
        altezza = std::max(altezza, s.height());
        ++visibili;
    }
    // Gaps lie only between items: widths 40, 60 and 50 with gaps of 8 need 166. The max keeps an
    // empty row from subtracting a gap.
    larghezza += std::max(0, visibili - 1) * spacing();
    const QMargins m = contentsMargins();
    return QSize(larghezza + m.left() + m.right(), altezza + m.top() + m.bottom())
        .expandedTo(minimumSize());
}

void FlowLayout::setGeometry(const QRect& area)
{
    QLayout::setGeometry(area);
    disponi(area, true);
}

// Returns the height used, margins included; items are moved only when posa is true.
int FlowLayout::disponi(const QRect& area, bool posa) const
{
    const QRect interna = area.marginsRemoved(contentsMargins());
    const int spazio = spacing();
    // Takes the full width, because colonneA subtracts the margins itself.
    const int colonne = colonneA(area.width());
    // What the gaps leave is shared equally: 640 px with three columns and gaps of 10 gives 620 /
    // 3 = 206, and the 2 px left over stay at the right.
    const int larghezzaColonna =
        colonne > 0 ? std::max(0, (interna.width() - (colonne - 1) * spazio) / colonne) : 0;

    QList<QLayoutItem*> visibili;
    for (QLayoutItem* voce : m_voci) {
        if (!voce->isEmpty())
            visibili.append(voce);
    }
    const auto misura = [&](const QLayoutItem* voce) {
        if (colonne > 0) {
            const int alta = voce->hasHeightForWidth() ? voce->heightForWidth(larghezzaColonna)
                                                       : voce->sizeHint().height();
            return QSize(larghezzaColonna, alta);
        }
        // Outside columns an item keeps its preferred size within its limits, but is never wider
        // than the line.
        QSize s = voce->sizeHint().expandedTo(voce->minimumSize()).boundedTo(voce->maximumSize());
        s.setWidth(std::min(s.width(), interna.width()));
        if (voce->hasHeightForWidth())
            s.setHeight(voce->heightForWidth(s.width()));
        return s;
    };

    int y = interna.top();
    qsizetype inizio = 0;
    while (inizio < visibili.size()) {
        // Fill one line.
        qsizetype fine = inizio;
        int x = interna.left();
        int altezzaRiga = 0;
        QList<QSize> misure;
        while (fine < visibili.size()) {
            const QSize s = misura(visibili.at(fine));
            // right() is the last pixel inside, hence the + 1: in a line from 0 to 99, an item at
            // 60 that is 40 wide still fits.
            const bool piena =
                colonne > 0 ? misure.size() == colonne : x + s.width() > interna.right() + 1;
            // The first item of a line is accepted even if too wide, so each turn of the outer
            // loop advances.
            if (fine > inizio && piena)
                break;
            misure.append(s);
            x += s.width() + spazio;
            altezzaRiga = std::max(altezzaRiga, s.height());
            ++fine;
        }
        // Placing waits until the line is complete, since centring needs its full height: an item
        // 16 high in a line of 28 sits 6 px down.
        if (posa) {
            x = interna.left();
            for (qsizetype i = inizio; i < fine; ++i) {
                const QSize s = misure.at(i - inizio);
                visibili.at(i)->setGeometry(
                    QRect(QPoint(x, y + (altezzaRiga - s.height()) / 2), s));
                x += s.width() + spazio;
            }
        }
        y += altezzaRiga + spazio;
        inizio = fine;
    }
    // Takes back the gap added after the last line.
    if (!visibili.isEmpty())
        y -= spazio;
    return y - interna.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace orvek::ui
