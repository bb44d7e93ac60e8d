/*
 * Lays out and paints the table of a quote's items. The delegate measures and draws its cells with
 * the same margins, fonts and detail placement, so the sizes it reports match what it paints. On a
 * model reset the table renews the span or the action widgets, then sets the column widths, the
 * row heights and its own height, in that order, since wrapping depends on the description's width
 * and the total on the rows. A later change of width moves only the description column and repeats
 * just the steps that depend on it.
 */
#include "modules/preventivi/ui/voci/tabella_voci.h"

#include "modules/preventivi/ui/voci/azioni_voce.h"
#include "modules/preventivi/ui/voci/modello_voci.h"
#include "shared/ui/accessibilita.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace orvek::preventivi {

namespace {

constexpr int ALTEZZA_VUOTA = 56;
constexpr int STACCO_NOTA = 2;
// Around the four buttons, so that they sit on the first line of the row.
constexpr QMargins MARGINI_AZIONI{4, 8, 4, 8};

// An absent foreground gives an invalid variant, which cannot convert to a colour, so the cell
// falls back to NOTTE_900.
QColor coloreDi(const QModelIndex& indice)
{
    const QVariant colore = indice.data(Qt::ForegroundRole);
    return colore.canConvert<QColor>() ? colore.value<QColor>() : ui::NOTTE_900;
}

} // namespace

DelegatoVoci::DelegatoVoci(QTableView* vista) : QStyledItemDelegate(vista), m_vista(vista) {}

// Chooses where the detail goes: under the main text in these two columns, after it on the same
// line in the others. Measuring and painting both ask here; a column treated differently by one of
// them would clip its text or leave a gap.
bool DelegatoVoci::dettaglioSotto(const QModelIndex& indice)
{
    return indice.column() == ModelloVoci::Descrizione ||
           indice.column() == ModelloVoci::Manodopera;
}

QFont DelegatoVoci::fontDettaglio(const QFont& base) const
{
    QFont font = base;
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

// Expects an option already filled by initStyleOption(), because the text and font are read from
// it. The rectangle is practically unlimited in height, so the width alone decides the wrapping.
// That width is kept at 1 or more, as a column narrower than its margins would give zero or less.
int DelegatoVoci::altezzaDescrizione(const QStyleOptionViewItem& opzione, const QModelIndex& indice,
                                     int larghezza) const
{
    const int flag = Qt::AlignLeft | Qt::TextWordWrap;
    const QRect spazio(0, 0, std::max(larghezza, 1), 100000);
    int altezza = QFontMetrics(opzione.font).boundingRect(spazio, flag, opzione.text).height();
    const QString nota = indice.data(ModelloVoci::RuoloDettaglio).toString();
    if (!nota.isEmpty())
        altezza +=
            STACCO_NOTA +
            QFontMetrics(fontDettaglio(opzione.font)).boundingRect(spazio, flag, nota).height();
    return altezza;
}

// Starts from the view's font and lets initStyleOption() apply the model's own. A detail
// underneath counts only if it is the wider text, while a detail alongside adds its width and one
// space. With a main text of 60, a space of 4 and a detail of 20, the cell asks for 60 + 16 = 76
// in the first case and 84 + 16 = 100 in the second.
int DelegatoVoci::larghezzaNaturale(const QModelIndex& indice) const
{
    QStyleOptionViewItem opzione;
    opzione.font = m_vista->font();
    initStyleOption(&opzione, indice);
    int larghezza = QFontMetrics(opzione.font).horizontalAdvance(opzione.text);
    const QString dettaglio = indice.data(ModelloVoci::RuoloDettaglio).toString();
    const int larghezzaDettaglio =
        QFontMetrics(fontDettaglio(opzione.font)).horizontalAdvance(dettaglio);
    if (!dettaglio.isEmpty()) {
        if (dettaglioSotto(indice))
            larghezza = std::max(larghezza, larghezzaDettaglio);
        else
            larghezza +=
                QFontMetrics(opzione.font).horizontalAdvance(QLatin1Char(' ')) + larghezzaDettaglio;
    }
    return larghezza + 2 * MARGINE_LATO;
}

QSize DelegatoVoci::sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const
{
    // Only column 0 gives the placeholder row its height, because ricostruisci() spans that cell
    // over all the columns.
    if (indice.data(ModelloVoci::RuoloVuota).toBool())
        return {0, indice.column() == 0 ? ALTEZZA_VUOTA : 0};
    QStyleOptionViewItem o(opzione);
    initStyleOption(&o, indice);
    switch (indice.column()) {
    case ModelloVoci::Descrizione: {
        // The height follows the column's present width, so the column must be set before the rows
        // are resized. A column of 300 wraps its text at 284.
        const int larghezza = m_vista->columnWidth(indice.column()) - 2 * MARGINE_LATO;
        return {TabellaVoci::LARGHEZZA_MINIMA_DESCRIZIONE,
                altezzaDescrizione(o, indice, larghezza) + 2 * MARGINE_ALTO};
    }
    case ModelloVoci::Azioni:
        // ricostruisci() puts the same margins on the widget itself, so a change to them reaches
        // both the cell and its contents.
        return {AzioniVoce::larghezza() + MARGINI_AZIONI.left() + MARGINI_AZIONI.right(),
                AzioniVoce::LATO_PULSANTE + MARGINI_AZIONI.top() + MARGINI_AZIONI.bottom()};
    default: {
        int altezza = QFontMetrics(o.font).height();
        // One line is enough for the detail here, since this branch never wraps.
        if (dettaglioSotto(indice) &&
            !indice.data(ModelloVoci::RuoloDettaglio).toString().isEmpty())
            altezza += STACCO_NOTA + QFontMetrics(fontDettaglio(o.font)).height();
        return {larghezzaNaturale(indice), altezza + 2 * MARGINE_ALTO};
    }
    }
}

// The base class is not called, so selection, focus and icons are not drawn; whatever a cell must
// show has to be painted here.
void DelegatoVoci::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                         const QModelIndex& indice) const
{
    QStyleOptionViewItem o(opzione);
    initStyleOption(&o, indice);
    pittore->save();
    pittore->setRenderHint(QPainter::TextAntialiasing);

    // A hairline under every row, as wide as the row.
    pittore->setPen(QPen(ui::CEMENTO_200, 1));
    pittore->drawLine(o.rect.left(), o.rect.bottom(), o.rect.right(), o.rect.bottom());

    const QColor colore = coloreDi(indice);
    const QRect area = o.rect.adjusted(MARGINE_LATO, MARGINE_ALTO, -MARGINE_LATO, -MARGINE_ALTO);
    const QString dettaglio = indice.data(ModelloVoci::RuoloDettaglio).toString();
    const QFont piccolo = fontDettaglio(o.font);

    // The placeholder is centred in the full height of the row, so only the side margins apply.
    if (indice.data(ModelloVoci::RuoloVuota).toBool()) {
        pittore->setFont(o.font);
        pittore->setPen(colore);
        pittore->drawText(o.rect.adjusted(MARGINE_LATO, 0, -MARGINE_LATO, 0),
                          Qt::AlignCenter | Qt::TextWordWrap, o.text);
    } else if (dettaglioSotto(indice)) {
        // Only the description wraps; the hours under the labour cost always fit.
        const int flag = Qt::AlignTop | (o.displayAlignment & Qt::AlignHorizontal_Mask) |
                         (indice.column() == ModelloVoci::Descrizione ? Qt::TextWordWrap : 0);
        pittore->setFont(o.font);
        pittore->setPen(colore);
        // Receives the rectangle the main text really took, wrapped lines included. If that is 32
        // high, the detail starts 34 below the top of the area.
        QRect occupato;
        pittore->drawText(area, flag, o.text, &occupato);
        if (!dettaglio.isEmpty()) {
            pittore->setFont(piccolo);
            pittore->setPen(ui::CEMENTO_500);
            pittore->drawText(area.adjusted(0, occupato.height() + STACCO_NOTA, 0, 0), flag,
                              dettaglio);
        }
    } else {
        // Main text and detail on one line, sharing the baseline, aligned as the column is.
        const QFontMetrics metrica(o.font);
        const QFontMetrics metricaPiccola(piccolo);
        const int principale = metrica.horizontalAdvance(o.text);
        const int spazio = dettaglio.isEmpty() ? 0 : metrica.horizontalAdvance(QLatin1Char(' '));
        const int secondaria =
            dettaglio.isEmpty() ? 0 : metricaPiccola.horizontalAdvance(dettaglio);
        const int totale = principale + spazio + secondaria;
        // QRect::right() is the last pixel inside, hence the + 1. An area starting at 8 and 100
        // wide has right() at 107, so a total of 40 starts at 68 and ends flush with the edge.
        const int x =
            (o.displayAlignment & Qt::AlignRight) ? area.right() + 1 - totale : area.left();
        // Drawing at a point takes the baseline, so the ascent brings the top of the main font to
        // the top of the area, level with the columns drawn by rectangle.
        const int base = area.top() + metrica.ascent();
        pittore->setFont(o.font);
        pittore->setPen(colore);
        pittore->drawText(QPoint(x, base), o.text);
        if (!dettaglio.isEmpty()) {
            pittore->setFont(piccolo);
            pittore->setPen(ui::CEMENTO_500);
            pittore->drawText(QPoint(x + principale + spazio, base), dettaglio);
        }
    }
    pittore->restore();
}

TabellaVoci::TabellaVoci(ModelloVoci* modello, QWidget* genitore)
    : QTableView(genitore), m_modello(modello)
{
    setObjectName(QStringLiteral("tabellaVoci"));
    setAccessibleName(QStringLiteral("Voci di capitolato"));
    // The row actions live in their cells: screen readers must find them there.
    ui::esponiWidgetDelleCelle(this);
    // A size below the forms': eight columns share the editor's wide column.
    QFont carattere = font();
    carattere.setPixelSize(13);
    setFont(carattere);

    setModel(modello);
    m_delegato = new DelegatoVoci(this);
    setItemDelegate(m_delegato);

    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // adattaAltezza() makes the table as tall as its rows, so there is nothing to scroll
    // vertically; the fixed vertical size policy below goes with it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalHeader()->hide();

    auto* testa = horizontalHeader();
    // Widths come from adattaColonne() and resizeEvent() alone; a section the user could drag
    // would break their sum.
    testa->setSectionResizeMode(QHeaderView::Fixed);
    testa->setSectionsClickable(false);
    testa->setHighlightSections(false);
    testa->setStretchLastSection(false);
    testa->setMinimumSectionSize(24);
    // On the table itself: a header styled from the application's sheet loses the font its
    // table gives it (upper case, semibold). White, headings over a cemento-300 line.
    setStyleSheet(ui::conColori(
        QStringLiteral("QTableView { border: none; background: #ffffff; }\n"
                       "QHeaderView::section { background: #ffffff; color: @c500; border: none;"
                       " border-bottom: 1px solid @c300; padding: 8px 8px; }\n")));

    // Connected after setModel(), so on a reset the view's own slot runs first and drops the old
    // cell widgets before new ones are made.
    connect(modello, &QAbstractItemModel::modelReset, this, &TabellaVoci::ricostruisci);
    // The model may already hold items. Nobody can be connected to azioniCreate during
    // construction, so the widgets made by this call are reached through azioni().
    ricostruisci();
}

AzioniVoce* TabellaVoci::azioni(int riga) const
{
    // An empty model still has its placeholder row, which carries no buttons.
    if (!m_modello->modificabile() || m_modello->vuota())
        return nullptr;
    return qobject_cast<AzioniVoce*>(indexWidget(m_modello->index(riga, ModelloVoci::Azioni)));
}

void TabellaVoci::ricostruisci()
{
    // A span left from an empty table would cover the other columns of the first item.
    clearSpans();
    if (m_modello->vuota()) {
        setSpan(0, 0, 1, m_modello->columnCount());
    } else if (m_modello->modificabile()) {
        const int righe = m_modello->rowCount();
        for (int riga = 0; riga < righe; ++riga) {
            // The flags mark the first and the last row; a single item gets both.
            auto* azioni = new AzioniVoce(m_modello->voci().at(riga).descrizione, riga == 0,
                                          riga == righe - 1);
            azioni->setContentsMargins(MARGINI_AZIONI);
            // The view takes ownership of the widget. The signal follows, so a listener that calls
            // azioni() already finds it.
            setIndexWidget(m_modello->index(riga, ModelloVoci::Azioni), azioni);
            Q_EMIT azioniCreate(riga, azioni);
        }
    }
    adattaColonne();
    resizeRowsToContents();
    adattaAltezza();
}

// The other columns take the wider of their heading and their widest cell, and the description
// gets what is left. In a table 700 wide whose other columns need 450 it gets 250; at 500 wide
// only 50 would remain, so it stays at 120 and the columns overflow by 70.
void TabellaVoci::adattaColonne()
{
    const int colonne = m_modello->columnCount();
    int altre = 0;
    for (int colonna = 0; colonna < colonne; ++colonna) {
        if (colonna == ModelloVoci::Descrizione)
            continue;
        int larghezza = horizontalHeader()->sectionSizeHint(colonna);
        // A blank option is enough, as only the width is used and larghezzaNaturale() takes its
        // font from the view. An empty table is sized by its headings alone.
        if (!m_modello->vuota()) {
            for (int riga = 0; riga < m_modello->rowCount(); ++riga)
                larghezza = std::max(
                    larghezza,
                    m_delegato->sizeHint(QStyleOptionViewItem(), m_modello->index(riga, colonna))
                        .width());
        }
        setColumnWidth(colonna, larghezza);
        altre += larghezza;
    }
    const int disponibile = width() - 2 * frameWidth();
    setColumnWidth(ModelloVoci::Descrizione,
                   std::max(LARGHEZZA_MINIMA_DESCRIZIONE, disponibile - altre));
}

void TabellaVoci::adattaAltezza()
{
    int altezza =
        2 * frameWidth() + horizontalHeader()->sizeHint().height() + verticalHeader()->length();
    // The scroll bar takes its room from the bottom of the table and would otherwise cover part of
    // the last row.
    if (horizontalHeader()->length() > width() - 2 * frameWidth())
        altezza += horizontalScrollBar()->sizeHint().height();
    setFixedHeight(altezza);
}

QSize TabellaVoci::sizeHint() const
{
    return {horizontalHeader()->length(), height()};
}

QSize TabellaVoci::minimumSizeHint() const
{
    // Narrower than the columns together, so a layout may shrink the table until it scrolls
    // sideways.
    return {LARGHEZZA_MINIMA_DESCRIZIONE, height()};
}

void TabellaVoci::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    // A change of height alone, such as the one adattaAltezza() causes, needs no new layout;
    // stopping here keeps the two from setting each other off.
    if (evento->size().width() == evento->oldSize().width())
        return;
    // Only the description follows the width; its rows may wrap differently.
    const int prima = columnWidth(ModelloVoci::Descrizione);
    // The header's length less the description gives the sum of the other columns without
    // measuring their cells again.
    const int altre = horizontalHeader()->length() - prima;
    const int dopo =
        std::max(LARGHEZZA_MINIMA_DESCRIZIONE, evento->size().width() - 2 * frameWidth() - altre);
    if (dopo != prima) {
        setColumnWidth(ModelloVoci::Descrizione, dopo);
        resizeRowsToContents();
    }
    // Needed even when the description keeps its width: already at its minimum, a narrower table
    // may now need the horizontal scroll bar.
    adattaAltezza();
}

} // namespace orvek::preventivi
