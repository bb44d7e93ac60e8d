/*
 * Shows lists in a table view whose delegate paints each cell itself, as text or a badge with an
 * optional symbol. One function places those pieces for painting, tooltips and the symbol's area,
 * so that the three agree. Column sizing has two steps: misuraColonne works out natural widths
 * from the content and stores them, then distribuisci applies them and gives the elastic column
 * the room left; a resize needs only the second. The view keeps the row under the pointer and
 * whether the keyboard is in use, and repaints when they change. A click or Enter ends in the
 * signal rigaScelta.
 */
#include "shared/ui/tabella_elenco.h"

#include "shared/ui/badge.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace orvek::ui {

namespace {

// Height and side margin must match the badge label's rules in the stylesheet, so that a badge
// painted in a table looks like one in a label.
constexpr int ALTEZZA_BADGE = 20;
constexpr int MARGINE_BADGE = 8;
constexpr int LATO_SIMBOLO = 16;
// With its distance a symbol takes 8 + 16 = 24 pixels of a cell, counted alike in the geometry,
// the widths and the estimates.
constexpr int DISTANZA_SIMBOLO = 8;
// The keyboard's row: a mark at its start.
constexpr int SEGNO_CORRENTE = 3;

// Only size and weight are set, and the font remembers which of its properties were set: resolve()
// later takes the family and the rest from the table's font.
QFont richiesta(int pixel, QFont::Weight peso)
{
    QFont f;
    f.setPixelSize(pixel);
    f.setWeight(peso);
    return f;
}

// What the table asks of its font where the model says nothing.
const QFont& richiestaCella()
{
    static const QFont f = richiesta(14, QFont::Normal);
    return f;
}

const QFont& richiestaBadge()
{
    static const QFont f = richiesta(12, QFont::Medium);
    return f;
}

const QFont& richiestaIntestazione()
{
    // The capitals are a property of the font, not of the text, so the model's headings keep their
    // case. Widths measured with this font already include the capitals and the added spacing.
    static const QFont f = [] {
        QFont r = richiesta(12, QFont::DemiBold);
        r.setCapitalization(QFont::AllUppercase);
        r.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        return r;
    }();
    return f;
}

// A font asked for on top of a table's font, with its metrics: built once per pair, since rows
// are drawn many times a second while scrolling. Kept for the life of the program: a table and
// its headings can be in different fonts, and the tables use a handful of them.
struct Carattere {
    // base and richiesto are the key of the lookup; risolto is the font to draw with, and metriche
    // belong to risolto.
    QFont base;
    QFont richiesto;
    QFont risolto;
    QFontMetricsF metriche;
    // The advance of each character met, alone: their sum bounds a text's width from above
    // (kerning and ligatures only narrow it), so that a column of ten thousand distinct texts
    // shapes only the few that may be its widest.
    mutable QHash<char16_t, qreal> avanzamenti;
};

// Returns a reference that stays good as the list grows: the vector holds pointers, so the objects
// do not move. There is no lock around the list or the stored advances, so callers must stay on
// one thread.
const Carattere& carattere(const QFont& base, const QFont& richiesto)
{
    static std::vector<std::unique_ptr<Carattere>> noti;
    for (const auto& c : noti) {
        // Comparing fonts with == ignores which properties were set explicitly, yet that mask
        // decides what resolve() takes from the base. Two requests that compare equal can
        // therefore resolve to different fonts, so the masks are compared too.
        if (c->richiesto == richiesto && c->richiesto.resolveMask() == richiesto.resolveMask() &&
            c->base == base && c->base.resolveMask() == base.resolveMask())
            return *c;
    }
    const QFont risolto = richiesto.resolve(base);
    return *noti.emplace_back(std::make_unique<Carattere>(
        Carattere{base, richiesto, risolto, QFontMetricsF(risolto), {}}));
}

// A font from the model replaces the default request as a whole: one that sets only the weight
// takes its size from the table's font, not the 14 pixels.
const Carattere& carattereCella(const QModelIndex& indice, const QFont& base)
{
    const QVariant richiesto = indice.data(Qt::FontRole);
    return carattere(base, richiesto.isValid() ? richiesto.value<QFont>() : richiestaCella());
}

// Rounded up, with a pixel to spare: a text exactly as wide as its room would be cut.
int larghezzaTesto(const QFontMetricsF& metriche, const QString& testo)
{
    // An advance of 62.3 gives 63 + 1 = 64; one of exactly 62 gives 63.
    return static_cast<int>(std::ceil(metriche.horizontalAdvance(testo))) + 1;
}

// A width no smaller than larghezzaTesto's, from the characters' own advances.
int stimaTesto(const Carattere& c, const QString& testo)
{
    qreal somma = 0;
    for (const QChar carattere : testo) {
        auto trovato = c.avanzamenti.constFind(carattere.unicode());
        // A character is measured at its first appearance in this font; after that, a text costs
        // only lookups and a sum.
        if (trovato == c.avanzamenti.cend())
            trovato = c.avanzamenti.insert(carattere.unicode(),
                                           c.metriche.horizontalAdvance(QString(carattere)));
        somma += *trovato;
    }
    // The same rounding and spare pixel as larghezzaTesto, so that a larger sum never ends as a
    // smaller width.
    return static_cast<int>(std::ceil(somma)) + 1;
}

// A badge is measured in its own font and ignores the model's FontRole, just as it is painted.
int larghezzaBadge(const QString& testo, const QFont& base)
{
    return larghezzaTesto(carattere(base, richiestaBadge()).metriche, testo) + 2 * MARGINE_BADGE;
}

Qt::Alignment allineamento(const QModelIndex& indice)
{
    const QVariant a = indice.data(Qt::TextAlignmentRole);
    return a.isValid() ? a.value<Qt::Alignment>() : (Qt::AlignLeft | Qt::AlignVCenter);
}

// A model may give the foreground as a brush or as a colour; where it gives nothing the text is
// NOTTE_900.
QColor coloreTesto(const QModelIndex& indice)
{
    const QVariant v = indice.data(Qt::ForegroundRole);
    if (v.userType() == QMetaType::QBrush)
        return v.value<QBrush>().color();
    return v.isValid() ? v.value<QColor>() : NOTTE_900;
}

// Where a cell's pieces go: the text, or the badge, and the symbol after it.
struct Geometria {
    // testo and badge exclude each other. A piece the cell does not have stays an empty rectangle,
    // which is how helpEvent tells that it is missing.
    QRect testo;
    QRect badge;
    QRect simbolo;
};

// Lays text or badge and symbol side by side as one block, at the left or right end of the cell
// within its margins. In an area from 0 to 99 with a symbol, a text needing 90 pixels gets min(90,
// 100 - 24) = 76 and the symbol starts at 84. If it needs 30 and is aligned right, the block of 54
// starts at 46 and the symbol again at 84.
Geometria geometria(const QRect& cella, const QModelIndex& indice, const QFont& base)
{
    Geometria g;
    const QString testo = indice.data().toString();
    const bool simbolo = indice.data(RuoloSimbolo).isValid();
    const QRect area =
        cella.adjusted(TabellaElenco::MARGINE_CELLA, 0, -TabellaElenco::MARGINE_CELLA, 0);
    const int spazioSimbolo = simbolo ? DISTANZA_SIMBOLO + LATO_SIMBOLO : 0;
    int contenuto = 0;
    if (indice.data(RuoloTonoBadge).isValid()) {
        contenuto = larghezzaBadge(testo, base);
    } else {
        const int necessaria = larghezzaTesto(carattereCella(indice, base).metriche, testo);
        // Only text gives way to the symbol, to be elided when drawn; a badge keeps its full
        // width. The inner maximum keeps the width from going negative in a very narrow cell.
        contenuto = std::min(necessaria, std::max(0, area.width() - spazioSimbolo));
    }
    const int blocco = contenuto + spazioSimbolo;
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. Only
    // AlignRight moves the block: any other alignment starts it at the left.
    const int sinistra =
        allineamento(indice) & Qt::AlignRight ? area.right() + 1 - blocco : area.left();
    if (indice.data(RuoloTonoBadge).isValid()) {
        g.badge = QRect(sinistra, cella.top() + (cella.height() - ALTEZZA_BADGE) / 2, contenuto,
                        ALTEZZA_BADGE);
    } else {
        // Beside a symbol the text gets just its own width, so that the symbol follows it closely.
        // Alone it gets the whole area, and its alignment is applied when it is drawn.
        g.testo = simbolo ? QRect(sinistra, cella.top(), contenuto, cella.height())
                          : QRect(area.left(), cella.top(), area.width(), cella.height());
    }
    if (simbolo)
        g.simbolo =
            QRect(sinistra + contenuto + DISTANZA_SIMBOLO,
                  cella.top() + (cella.height() - LATO_SIMBOLO) / 2, LATO_SIMBOLO, LATO_SIMBOLO);
    return g;
}

// Draws every cell itself: the row's light and line, then a line of text or a badge, and the
// symbol.
class DelegatoElenco : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Layers go from back to front: the row's light, the keyboard's mark, the dividing line, then
    // the content. Each cell fills only its own rectangle, so a row looks lit as a whole only if
    // all its cells are repainted.
    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override
    {
        // Null when the delegate paints for another kind of widget; the cell is then drawn without
        // light or mark.
        const auto* vista = qobject_cast<const TabellaElenco*>(opzione.widget);
        const QRect cella = opzione.rect;
        const int riga = indice.row();
        pittore->save();
        const bool corrente =
            vista && vista->correnteVisibile() && vista->currentIndex().row() == riga;
        if ((vista && vista->rigaSopra() == riga) || corrente)
            pittore->fillRect(cella, CEMENTO_50);
        if (corrente && indice.column() == 0)
            pittore->fillRect(QRect(cella.left(), cella.top(), SEGNO_CORRENTE, cella.height()),
                              CANTIERE_500);
        // The line is at the top of a row, and the first row has none because the heading already
        // draws one at its bottom edge.
        if (riga > 0)
            pittore->fillRect(QRect(cella.left(), cella.top(), cella.width(), 1), CEMENTO_200);

        const QString testo = indice.data().toString();
        const Geometria g = geometria(cella, indice, opzione.font);
        // The role holds a TonoBadge as an integer, cast without a range check: the model must
        // supply a value of the enumeration.
        if (const QVariant tono = indice.data(RuoloTonoBadge); tono.isValid()) {
            const auto [sfondo, colore] = coloriBadge(static_cast<TonoBadge>(tono.toInt()));
            pittore->setRenderHint(QPainter::Antialiasing);
            QPainterPath pillola;
            pillola.addRoundedRect(QRectF(g.badge), ALTEZZA_BADGE / 2.0, ALTEZZA_BADGE / 2.0);
            pittore->fillPath(pillola, sfondo);
            pittore->setFont(carattere(opzione.font, richiestaBadge()).risolto);
            pittore->setPen(colore);
            pittore->drawText(g.badge, Qt::AlignCenter, testo);
        } else if (!testo.isEmpty()) {
            const Carattere& c = carattereCella(indice, opzione.font);
            pittore->setFont(c.risolto);
            pittore->setPen(coloreTesto(indice));
            // Only the horizontal part of the model's alignment counts; the text is always centred
            // in the height of the row.
            const Qt::Alignment a =
                Qt::AlignVCenter | (allineamento(indice) & Qt::AlignHorizontal_Mask);
            pittore->drawText(g.testo, static_cast<int>(a | Qt::TextSingleLine),
                              c.metriche.elidedText(testo, Qt::ElideRight, g.testo.width()));
        }
        if (const QVariant simbolo = indice.data(RuoloSimbolo); simbolo.isValid()) {
            // The pixmap is requested at the device's scale, so that a symbol of 16 logical pixels
            // stays sharp on dense screens.
            const qreal scala = pittore->device()->devicePixelRatioF();
            const QVariant colore = indice.data(RuoloColoreSimbolo);
            pittore->drawPixmap(g.simbolo.topLeft(),
                                pixmapSimbolo(static_cast<Simbolo>(simbolo.toInt()),
                                              colore.isValid() ? colore.value<QColor>() : NOTTE_900,
                                              LATO_SIMBOLO, scala));
        }
        pittore->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        const auto* vista = qobject_cast<const TabellaElenco*>(opzione.widget);
        return {TabellaElenco::larghezzaCella(indice, opzione.font),
                vista ? vista->altezzaRiga() : opzione.rect.height()};
    }

    // A widget in a cell keeps its own size, centred on the row, at the side of the cell's
    // alignment.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opzione,
                              const QModelIndex& indice) const override
    {
        // moveCenter places the widget in both directions; moveRight or moveLeft then changes only
        // the horizontal position, so the vertical centring remains.
        QRect area(QPoint(), editor->sizeHint());
        area.moveCenter(opzione.rect.center());
        if (allineamento(indice) & Qt::AlignRight)
            area.moveRight(opzione.rect.right() - TabellaElenco::MARGINE_CELLA);
        else
            area.moveLeft(opzione.rect.left() + TabellaElenco::MARGINE_CELLA);
        editor->setGeometry(area);
    }

    // Works out the same geometry as paint to learn what is under the pointer. The model's tooltip
    // is used for the symbol alone, and a badge's text has none. Returning true marks the event as
    // handled, also when there is nothing to say and an open tooltip is hidden.
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista,
                   const QStyleOptionViewItem& opzione, const QModelIndex& indice) override
    {
        if (evento->type() != QEvent::ToolTip || !indice.isValid())
            return QStyledItemDelegate::helpEvent(evento, vista, opzione, indice);
        const Geometria g = geometria(opzione.rect, indice, opzione.font);
        QString suggerimento;
        QRect area;
        if (!g.simbolo.isEmpty() && g.simbolo.contains(evento->pos())) {
            // The symbol's own words, over the symbol only.
            suggerimento = indice.data(Qt::ToolTipRole).toString();
            area = g.simbolo;
        } else if (!g.testo.isEmpty()) {
            // The whole text, only when the cell cuts it.
            const QString testo = indice.data().toString();
            // The same elision, font and width as in paint, so the tooltip appears exactly when
            // the drawn text is shortened.
            if (carattereCella(indice, opzione.font)
                    .metriche.elidedText(testo, Qt::ElideRight, g.testo.width()) != testo) {
                suggerimento = testo;
                area = opzione.rect;
            }
        }
        if (suggerimento.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(evento->globalPos(), suggerimento, vista->viewport(), area);
        // The area given to showText makes the tooltip disappear once the pointer leaves it, so
        // the symbol's words do not linger over the text.
        return true;
    }
};

// Small upper-case headings in cemento-500 over a cemento-200 line.
class IntestazioneElenco : public QHeaderView {
public:
    explicit IntestazioneElenco(QWidget* genitore) : QHeaderView(Qt::Horizontal, genitore)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setFixedHeight(TabellaElenco::ALTEZZA_INTESTAZIONE);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    // The line is drawn after the sections, so that it lies over them, and across the whole
    // viewport, also past the last column.
    void paintEvent(QPaintEvent* evento) override
    {
        QHeaderView::paintEvent(evento);
        QPainter pittore(viewport());
        pittore.fillRect(QRect(0, height() - 1, viewport()->width(), 1), CEMENTO_200);
    }

    // Does not call the base class, so the style draws no background or separators. Unlike in
    // cells, the model's alignment is used whole: without a vertical part the heading would sit at
    // the top.
    void paintSection(QPainter* pittore, const QRect& area, int sezione) const override
    {
        if (!model())
            return;
        pittore->save();
        pittore->setFont(carattere(font(), richiestaIntestazione()).risolto);
        pittore->setPen(CEMENTO_500);
        const QVariant a = model()->headerData(sezione, Qt::Horizontal, Qt::TextAlignmentRole);
        pittore->drawText(
            area.adjusted(TabellaElenco::MARGINE_CELLA, 0, -TabellaElenco::MARGINE_CELLA, 0),
            static_cast<int>(a.isValid() ? a.value<Qt::Alignment>() : defaultAlignment()),
            model()->headerData(sezione, Qt::Horizontal).toString());
        pittore->restore();
    }

    // Measures in the font the heading is painted with. misuraColonne gets this through
    // sectionSizeHint and makes no measured column narrower.
    QSize sectionSizeFromContents(int sezione) const override
    {
        const QString testo =
            model() ? model()->headerData(sezione, Qt::Horizontal).toString() : QString();
        return {larghezzaTesto(carattere(font(), richiestaIntestazione()).metriche, testo) +
                    2 * TabellaElenco::MARGINE_CELLA,
                TabellaElenco::ALTEZZA_INTESTAZIONE};
    }
};

} // namespace

TabellaElenco::TabellaElenco(int altezzaRiga, QWidget* genitore)
    : QTableView(genitore), m_altezzaRiga(altezzaRiga)
{
    // The heading must be replaced before the settings below, which act on whatever
    // horizontalHeader() returns at that time.
    setHorizontalHeader(new IntestazioneElenco(this));
    setItemDelegate(new DelegatoElenco(this));

    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    // Nothing is ever selected: the keyboard moves the current index alone, and painting marks
    // that row.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of going from cell to cell.
    setTabKeyNavigation(false);
    // Without tracking, move events arrive only while a button is held, and the row under the
    // pointer would not light up.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The card's white shows through; only the lit row is painted.
    viewport()->setAutoFillBackground(false);
    horizontalHeader()->viewport()->setAutoFillBackground(false);

    verticalHeader()->hide();
    // sizeHint multiplies the number of rows by m_altezzaRiga without asking the view, so rows
    // must not take any other height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(altezzaRiga);
    verticalHeader()->setDefaultSectionSize(altezzaRiga);
    // Fixed stops the user from dragging the columns, while resizeSection called by distribuisci
    // still works. Stretching the last section is off because the elastic column takes the spare
    // room.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // misuraColonne reads this value back as the least width of a measured column.
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setStretchLastSection(false);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            Q_EMIT rigaScelta(indice.row());
    });
    // The sideways bar takes height: the hint must count it.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

void TabellaElenco::setModel(QAbstractItemModel* modello)
{
    if (QAbstractItemModel* vecchio = model())
        disconnect(vecchio, nullptr, this, nullptr);
    QTableView::setModel(modello);
    if (modello) {
        // These connections are made after QTableView::setModel has made its own, and slots run in
        // the order of connection: the view has taken in the change before the columns are
        // measured.
        const auto rimisura = [this] {
            // After the change the same number may stand for another row, so the light goes out
            // until the pointer moves again.
            impostaRigaSopra(-1);
            // Locked widths skip the measuring only; the hint is still refreshed, since the number
            // of rows gives the height.
            if (!m_larghezzeBloccate)
                misuraColonne();
            updateGeometry();
        };
        connect(modello, &QAbstractItemModel::modelReset, this, rimisura);
        connect(modello, &QAbstractItemModel::rowsInserted, this, rimisura);
        connect(modello, &QAbstractItemModel::rowsRemoved, this, rimisura);
        connect(modello, &QAbstractItemModel::dataChanged, this, rimisura);
        connect(modello, &QAbstractItemModel::layoutChanged, this, rimisura);
    }
    misuraColonne();
    updateGeometry();
}

// The column's content is not measured: it counts as `minimo` wide and distribuisci widens it when
// there is room. May be called before a model is set, as setModel measures again.
void TabellaElenco::impostaColonnaElastica(int colonna, int minimo)
{
    m_elastica = colonna;
    m_minimoElastica = minimo;
    misuraColonne();
}

void TabellaElenco::impostaLarghezzaFissa(int colonna, int larghezza)
{
    // Removing the earlier entry leaves one per column, so the last call wins.
    std::erase_if(m_fisse, [colonna](const auto& f) { return f.first == colonna; });
    m_fisse.emplace_back(colonna, larghezza);
    misuraColonne();
}

// The exact width a cell needs, margins included. stimaCella adds the same parts from estimated
// text widths: a part changed in one must change in the other, or misuraColonne could stop before
// it reaches the widest cell.
int TabellaElenco::larghezzaCella(const QModelIndex& indice, const QFont& base)
{
    const QString testo = indice.data().toString();
    int contenuto = indice.data(RuoloTonoBadge).isValid()
                        ? larghezzaBadge(testo, base)
                        : larghezzaTesto(carattereCella(indice, base).metriche, testo);
    if (indice.data(RuoloSimbolo).isValid())
        contenuto += DISTANZA_SIMBOLO + LATO_SIMBOLO;
    return contenuto + 2 * MARGINE_CELLA;
}

int TabellaElenco::stimaCella(const QModelIndex& indice, const QFont& base)
{
    const QString testo = indice.data().toString();
    int contenuto = indice.data(RuoloTonoBadge).isValid()
                        ? stimaTesto(carattere(base, richiestaBadge()), testo) + 2 * MARGINE_BADGE
                        : stimaTesto(carattereCella(indice, base), testo);
    if (indice.data(RuoloSimbolo).isValid())
        contenuto += DISTANZA_SIMBOLO + LATO_SIMBOLO;
    return contenuto + 2 * MARGINE_CELLA;
}

// Fills m_larghezze with one natural width per column, then applies them. Fixed columns take their
// set width and the elastic one its minimum; the others take the widest of heading, minimum
// section and cells. With no model the list is left empty.
void TabellaElenco::misuraColonne()
{
    const QAbstractItemModel* modello = model();
    const int colonne = modello ? modello->columnCount() : 0;
    m_larghezze.assign(static_cast<std::size_t>(colonne), 0);
    const QFont base = font();
    const int minimo = horizontalHeader()->minimumSectionSize();
    for (int c = 0; c < colonne; ++c) {
        int& larghezza = m_larghezze[static_cast<std::size_t>(c)];
        const auto fissa = std::find_if(m_fisse.cbegin(), m_fisse.cend(),
                                        [c](const auto& f) { return f.first == c; });
        if (fissa != m_fisse.cend()) {
            larghezza = fissa->second;
            continue;
        }
        if (c == m_elastica) {
            larghezza = m_minimoElastica;
            continue;
        }
        // Starting from the heading and the minimum also saves work: cells estimated no wider than
        // this are not measured at all.
        larghezza = std::max(minimo, horizontalHeader()->sectionSizeHint(c));
        // Each distinct content once: customers, states and dates repeat over many rows. Cells
        // are grouped by what their width depends on besides the text (font, badge, symbol), so
        // that the text alone is looked up, with no key made from it at each row.
        struct Gruppo {
            // Empty when the model gives no font, which stands for the table's default cell font.
            std::optional<QFont> carattere;
            bool badge = false;
            bool simbolo = false;
            QSet<QString> visti;
        };
        std::vector<Gruppo> gruppi;
        // Each distinct content with a width no smaller than its own: only those that may be
        // the widest are measured.
        std::vector<std::pair<int, int>> candidati;
        const int righe = modello->rowCount();
        for (int r = 0; r < righe; ++r) {
            const QModelIndex indice = modello->index(r, c);
            const QVariant richiesto = modello->data(indice, Qt::FontRole);
            const std::optional<QFont> carattere =
                richiesto.isValid() ? std::optional(richiesto.value<QFont>()) : std::nullopt;
            const bool badge = modello->data(indice, RuoloTonoBadge).isValid();
            const bool simbolo = modello->data(indice, RuoloSimbolo).isValid();
            // The cells of a column usually share one font, which compares at once with itself.
            auto gruppo = std::find_if(gruppi.begin(), gruppi.end(), [&](const Gruppo& g) {
                return g.badge == badge && g.simbolo == simbolo && g.carattere == carattere;
            });
            if (gruppo == gruppi.end())
                gruppo = gruppi.insert(gruppi.end(), Gruppo{carattere, badge, simbolo, {}});
            // A set that has not grown already held the text, so one insertion both tests and
            // records it, with no separate lookup.
            const qsizetype prima = gruppo->visti.size();
            gruppo->visti.insert(modello->data(indice, Qt::DisplayRole).toString());
            if (gruppo->visti.size() == prima)
                continue;
            // The row stands for every cell with this content, and is kept to find the cell again
            // for the exact measure.
            candidati.emplace_back(stimaCella(indice, base), r);
        }
        // Pairs compare by their first member, so the widest estimates come first.
        std::sort(candidati.begin(), candidati.end(), std::greater<>());
        // With a heading of 80 and estimates of 120, 118 and 90: the first measures 115, the
        // second is still above that and measures 112, the third is below 115 and ends the loop.
        // Two texts are shaped instead of three.
        for (const auto& [stima, r] : candidati) {
            // No text left can be wider than the widest measured.
            if (stima <= larghezza)
                break;
            larghezza = std::max(larghezza, larghezzaCella(modello->index(r, c), base));
        }
    }
    distribuisci();
}

// Gives the elastic column what the others leave, never less than its minimum. With 100, an
// elastic minimum of 200 and 80 in a viewport of 500, it gets 500 - 180 = 320; in one of 300 it
// keeps 200, and the columns overflow to 380. m_larghezze is not changed, so a later resize starts
// again from the natural widths.
void TabellaElenco::distribuisci()
{
    const int tutte = std::accumulate(m_larghezze.cbegin(), m_larghezze.cend(), 0);
    // An index outside the model's columns means that no column stretches.
    const bool elastica = m_elastica >= 0 && m_elastica < static_cast<int>(m_larghezze.size());
    const int fisse = tutte - (elastica ? m_larghezze[static_cast<std::size_t>(m_elastica)] : 0);
    for (int c = 0; c < static_cast<int>(m_larghezze.size()); ++c) {
        const int larghezza = c == m_elastica
                                  ? std::max(m_minimoElastica, viewport()->width() - fisse)
                                  : m_larghezze[static_cast<std::size_t>(c)];
        if (horizontalHeader()->sectionSize(c) != larghezza)
            horizontalHeader()->resizeSection(c, larghezza);
    }
}

// The symbol's place in viewport coordinates, as painted, or an empty rectangle when the index is
// invalid or the cell has no symbol.
QRect TabellaElenco::areaSimbolo(const QModelIndex& indice) const
{
    if (!indice.isValid() || !indice.data(RuoloSimbolo).isValid())
        return {};
    return geometria(visualRect(indice), indice, font()).simbolo;
}

QSize TabellaElenco::sizeHint() const
{
    // The elastic column counts at its minimum here, so the hint asks for the least width that
    // shows every column without scrolling.
    const int larghezza = std::accumulate(m_larghezze.cbegin(), m_larghezze.cend(), 0);
    const int righe = model() ? model()->rowCount() : 0;
    int altezza = ALTEZZA_INTESTAZIONE + righe * m_altezzaRiga + 2 * frameWidth();
    // The sideways bar shows when the columns do not fit.
    if (larghezza > viewport()->width())
        altezza += horizontalScrollBar()->sizeHint().height();
    return {larghezza + 2 * frameWidth(), altezza};
}

QSize TabellaElenco::minimumSizeHint() const
{
    // The headings and a few rows always show.
    const int righe = std::min(model() ? model()->rowCount() : 0, 3);
    // The width is that of the elastic column's minimum, not the sum of the columns: a narrower
    // table scrolls sideways.
    return {m_minimoElastica, ALTEZZA_INTESTAZIONE + righe * m_altezzaRiga + 2 * frameWidth()};
}

// The pointer leaves the viewport, not the view around it, so the event is caught here; no move
// event would come to put out the last lit row.
bool TabellaElenco::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::Leave)
        impostaRigaSopra(-1);
    return QTableView::viewportEvent(evento);
}

void TabellaElenco::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    // Natural widths do not depend on the viewport, so nothing is measured again.
    distribuisci();
}

void TabellaElenco::impostaRigaSopra(int riga)
{
    // The pointer sends many moves within one row; only a change of row costs a repaint.
    if (riga == m_rigaSopra)
        return;
    m_rigaSopra = riga;
    viewport()->update();
}

void TabellaElenco::mouseMoveEvent(QMouseEvent* evento)
{
    QTableView::mouseMoveEvent(evento);
    // rowAt gives -1 below the last row, which puts out the light.
    impostaRigaSopra(rowAt(evento->position().toPoint().y()));
}

void TabellaElenco::mousePressEvent(QMouseEvent* evento)
{
    // The pointer is in use: the row under it is lit, the current one no longer marked.
    if (m_tastiera) {
        m_tastiera = false;
        viewport()->update();
    }
    QTableView::mousePressEvent(evento);
}

// Any key brings back the mark on the current row. Enter with a current row emits the same signal
// as a click and stops here; other keys, such as the arrows, go on to the view, which moves the
// current index.
void TabellaElenco::keyPressEvent(QKeyEvent* evento)
{
    if (!m_tastiera) {
        m_tastiera = true;
        viewport()->update();
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        Q_EMIT rigaScelta(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(evento);
}

void TabellaElenco::focusInEvent(QFocusEvent* evento)
{
    // How the focus came decides whether the current row is marked: by keyboard it is, while a
    // return from another window or a popup leaves m_tastiera as it was.
    switch (evento->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_tastiera = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // Back to the table: as it was.
        break;
    default:
        // The window handing its first control the focus, or a click.
        m_tastiera = false;
        break;
    }
    QTableView::focusInEvent(evento);
    // With no current row the first one becomes current, so that Enter has a row to act on at
    // once. An empty table stays without one.
    if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    viewport()->update();
}

// m_tastiera is not cleared, so that focus coming back from another window or a popup finds the
// same state.
void TabellaElenco::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    viewport()->update();
}

void TabellaElenco::currentChanged(const QModelIndex& corrente, const QModelIndex& precedente)
{
    QTableView::currentChanged(corrente, precedente);
    // The whole row is lit, not only the current cell.
    viewport()->update();
}

void TabellaElenco::changeEvent(QEvent* evento)
{
    QTableView::changeEvent(evento);
    // Cell, badge and heading fonts fix only some properties and take the rest from the widget's
    // font, so a new family changes the widths even though the pixel sizes stay.
    if (evento->type() == QEvent::FontChange)
        misuraColonne();
}

} // namespace orvek::ui
