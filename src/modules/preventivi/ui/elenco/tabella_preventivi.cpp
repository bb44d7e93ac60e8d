#include "modules/preventivi/ui/elenco/tabella_preventivi.h"

#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace orvek::preventivi {

namespace {

using Colonna = ModelloPreventivi::Colonna;

constexpr int ALTEZZA_BADGE = 20;
constexpr int MARGINE_BADGE = 8;
constexpr int LATO_ICONA = 16;
constexpr int DISTANZA_ICONA = 8;

QFont carattere(const QFont& base, int pixel, QFont::Weight peso = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixel);
    f.setWeight(peso);
    return f;
}

// Rounded up, with a pixel to spare: a text exactly as wide as its room would be cut.
int larghezzaTesto(const QFontMetricsF& metriche, const QString& testo)
{
    return static_cast<int>(std::ceil(metriche.horizontalAdvance(testo))) + 1;
}

// The fonts of the table derived from the view's own, built once: rows are drawn many times a
// second while scrolling.
struct Caratteri {
    explicit Caratteri(const QFont& b)
        : base(b), celle{ModelloPreventivi::fontNumero(),
                         carattere(b, 14, QFont::Medium),
                         carattere(b, 14),
                         carattere(b, 14),
                         carattere(b, 14, QFont::DemiBold),
                         carattere(b, 14)},
          badge(carattere(b, 12, QFont::Medium)), metricheBadge(badge),
          intestazione(carattere(b, 12, QFont::DemiBold))
    {
        intestazione.setCapitalization(QFont::AllUppercase);
        intestazione.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        for (const QFont& f : celle)
            metriche.emplace_back(f);
    }

    // What a badge with this text needs, pill padding included.
    int larghezzaBadge(const QString& testo) const
    {
        auto trovata = larghezzeBadge.constFind(testo);
        if (trovata == larghezzeBadge.cend())
            trovata = larghezzeBadge.insert(testo, larghezzaTesto(metricheBadge, testo) +
                                                       2 * MARGINE_BADGE);
        return *trovata;
    }

    QFont base;
    std::array<QFont, ModelloPreventivi::NUMERO_COLONNE> celle;
    std::vector<QFontMetricsF> metriche;
    QFont badge;
    QFontMetricsF metricheBadge;
    QFont intestazione;
    mutable QHash<QString, int> larghezzeBadge;
};

// One set per font, kept for the life of the program: a table and its headings can be in
// different fonts, and the set handed out for one must stay valid while the other is measured.
// The tables use a handful of fonts, the first one almost always.
const Caratteri& caratteri(const QFont& base)
{
    static std::vector<std::unique_ptr<Caratteri>> perCarattere;
    for (const auto& c : perCarattere) {
        if (c->base == base)
            return *c;
    }
    return *perCarattere.emplace_back(std::make_unique<Caratteri>(base));
}

QColor coloreCella(int colonna)
{
    return colonna == Colonna::Oggetto || colonna == Colonna::Emissione ? ui::CEMENTO_600
                                                                        : ui::NOTTE_900;
}

struct GeometriaStato {
    QRect badge;
    QRect icona;
};

GeometriaStato geometriaStato(const QRect& cella, const QString& testo, bool contratto,
                              const QFont& base)
{
    const int larghezza = caratteri(base).larghezzaBadge(testo);
    const QRect badge(cella.left() + TabellaPreventivi::MARGINE_CELLA,
                      cella.top() + (cella.height() - ALTEZZA_BADGE) / 2, larghezza, ALTEZZA_BADGE);
    QRect icona;
    if (contratto)
        icona = QRect(badge.right() + 1 + DISTANZA_ICONA,
                      cella.top() + (cella.height() - LATO_ICONA) / 2, LATO_ICONA, LATO_ICONA);
    return {badge, icona};
}

// Draws every cell itself: texts in the list's fonts and colours, the state badge with the
// contract icon, the row under the pointer lit, a line between rows.
class DelegatoPreventivi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override
    {
        const auto* vista = qobject_cast<const TabellaPreventivi*>(opzione.widget);
        const QRect cella = opzione.rect;
        const int riga = indice.row();
        pittore->save();
        const bool corrente = vista && vista->hasFocus() && vista->currentIndex().row() == riga;
        if ((vista && vista->rigaSopra() == riga) || corrente)
            pittore->fillRect(cella, ui::CEMENTO_50);
        // The keyboard's row: a cantiere-500 mark at its start.
        if (corrente && indice.column() == 0)
            pittore->fillRect(QRect(cella.left(), cella.top(), 3, cella.height()),
                              ui::CANTIERE_500);
        if (riga > 0)
            pittore->fillRect(QRect(cella.left(), cella.top(), cella.width(), 1), ui::CEMENTO_200);

        const int colonna = indice.column();
        const QString testo = indice.data().toString();
        if (colonna == Colonna::Stato) {
            disegnaStato(pittore, opzione, indice, testo);
        } else {
            const Caratteri& c = caratteri(opzione.font);
            const QRect area = cella.adjusted(TabellaPreventivi::MARGINE_CELLA, 0,
                                              -TabellaPreventivi::MARGINE_CELLA, 0);
            pittore->setFont(c.celle[static_cast<std::size_t>(colonna)]);
            pittore->setPen(coloreCella(colonna));
            const auto allineamento =
                Qt::AlignVCenter |
                (colonna == Colonna::Imponibile ? Qt::AlignRight : Qt::AlignLeft);
            pittore->drawText(area, allineamento,
                              c.metriche[static_cast<std::size_t>(colonna)].elidedText(
                                  testo, Qt::ElideRight, area.width()));
        }
        pittore->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        const auto& metriche =
            caratteri(opzione.font).metriche[static_cast<std::size_t>(indice.column())];
        return {larghezzaTesto(metriche, indice.data().toString()) +
                    2 * TabellaPreventivi::MARGINE_CELLA,
                TabellaPreventivi::ALTEZZA_RIGA};
    }

    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista,
                   const QStyleOptionViewItem& opzione, const QModelIndex& indice) override
    {
        if (evento->type() != QEvent::ToolTip || !indice.isValid())
            return QStyledItemDelegate::helpEvent(evento, vista, opzione, indice);
        QString suggerimento;
        QRect area;
        if (indice.column() == Colonna::Stato) {
            const QVariant contratto = indice.data(ModelloPreventivi::RuoloContratto);
            area = geometriaStato(opzione.rect, indice.data().toString(), contratto.isValid(),
                                  opzione.font)
                       .icona;
            if (contratto.isValid() && area.contains(evento->pos()))
                suggerimento = descrizioneContratto(contratto.toString());
        } else if (indice.column() == Colonna::Oggetto) {
            // The whole subject, only when the cell cuts it.
            area = opzione.rect;
            const QString testo = indice.data().toString();
            const int spazio = area.width() - 2 * TabellaPreventivi::MARGINE_CELLA;
            if (caratteri(opzione.font)
                    .metriche[Colonna::Oggetto]
                    .elidedText(testo, Qt::ElideRight, spazio) != testo)
                suggerimento = testo;
        }
        if (suggerimento.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(evento->globalPos(), suggerimento, vista->viewport(), area);
        return true;
    }

private:
    static void disegnaStato(QPainter* pittore, const QStyleOptionViewItem& opzione,
                             const QModelIndex& indice, const QString& testo)
    {
        const bool contratto = indice.data(ModelloPreventivi::RuoloContratto).isValid();
        const GeometriaStato g = geometriaStato(opzione.rect, testo, contratto, opzione.font);
        const auto [sfondo, colore] = ui::coloriBadge(
            static_cast<ui::TonoBadge>(indice.data(ModelloPreventivi::RuoloTono).toInt()));
        pittore->setRenderHint(QPainter::Antialiasing);
        QPainterPath pillola;
        pillola.addRoundedRect(QRectF(g.badge), ALTEZZA_BADGE / 2.0, ALTEZZA_BADGE / 2.0);
        pittore->fillPath(pillola, sfondo);
        pittore->setFont(caratteri(opzione.font).badge);
        pittore->setPen(colore);
        pittore->drawText(g.badge, Qt::AlignCenter, testo);
        if (contratto) {
            const qreal scala = pittore->device()->devicePixelRatioF();
            pittore->drawPixmap(
                g.icona.topLeft(),
                ui::pixmapSimbolo(ui::Simbolo::Contratti, ui::VALIDO, LATO_ICONA, scala));
        }
    }
};

// Small upper-case headings in cemento-500 over a cemento-200 line.
class IntestazioneTabella : public QHeaderView {
public:
    explicit IntestazioneTabella(QWidget* genitore) : QHeaderView(Qt::Horizontal, genitore)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setFixedHeight(TabellaPreventivi::ALTEZZA_INTESTAZIONE);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QHeaderView::paintEvent(evento);
        QPainter pittore(viewport());
        pittore.fillRect(QRect(0, height() - 1, viewport()->width(), 1), ui::CEMENTO_200);
    }

    void paintSection(QPainter* pittore, const QRect& area, int sezione) const override
    {
        if (!model())
            return;
        pittore->save();
        pittore->setFont(caratteri(font()).intestazione);
        pittore->setPen(ui::CEMENTO_500);
        const auto allineamento = model()
                                      ->headerData(sezione, Qt::Horizontal, Qt::TextAlignmentRole)
                                      .value<Qt::Alignment>();
        pittore->drawText(area.adjusted(TabellaPreventivi::MARGINE_CELLA, 0,
                                        -TabellaPreventivi::MARGINE_CELLA, 0),
                          allineamento, model()->headerData(sezione, Qt::Horizontal).toString());
        pittore->restore();
    }

    QSize sectionSizeFromContents(int sezione) const override
    {
        const QString testo =
            model() ? model()->headerData(sezione, Qt::Horizontal).toString() : QString();
        return {larghezzaTesto(QFontMetricsF(caratteri(font()).intestazione), testo) +
                    2 * TabellaPreventivi::MARGINE_CELLA,
                TabellaPreventivi::ALTEZZA_INTESTAZIONE};
    }
};

} // namespace

TabellaPreventivi::TabellaPreventivi(QWidget* genitore)
    : QTableView(genitore), m_modello(new ModelloPreventivi(this))
{
    setObjectName(QStringLiteral("tabellaPreventivi"));
    setAccessibleName(QStringLiteral("Elenco dei preventivi"));
    setHorizontalHeader(new IntestazioneTabella(this));
    setModel(m_modello);
    setItemDelegate(new DelegatoPreventivi(this));

    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The card's white shows through; only the lit row is painted.
    viewport()->setAutoFillBackground(false);
    horizontalHeader()->viewport()->setAutoFillBackground(false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(ALTEZZA_RIGA);
    verticalHeader()->setDefaultSectionSize(ALTEZZA_RIGA);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(40);
    horizontalHeader()->setStretchLastSection(false);

    connect(m_modello, &QAbstractItemModel::modelReset, this, [this] {
        m_rigaSopra = -1;
        misuraColonne();
        updateGeometry();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            Q_EMIT apri(indice.data(ModelloPreventivi::RuoloId).toString());
    });
    // The sideways bar takes height: the hint must count it.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
    misuraColonne();
}

void TabellaPreventivi::misuraColonne()
{
    const QFont base = font();
    const Caratteri& c = caratteri(base);
    for (int colonna = 0; colonna < ModelloPreventivi::NUMERO_COLONNE; ++colonna)
        m_larghezze[static_cast<std::size_t>(colonna)] =
            horizontalHeader()->sectionSizeHint(colonna);
    const auto allarga = [this](int colonna, int testo) {
        auto& l = m_larghezze[static_cast<std::size_t>(colonna)];
        l = std::max(l, testo + 2 * MARGINE_CELLA);
    };
    // Each distinct text once: customers, states and dates repeat over many rows.
    std::array<QSet<QString>, ModelloPreventivi::NUMERO_COLONNE> visti;
    std::array<int, ModelloPreventivi::NUMERO_COLONNE> massimi{};
    const int righe = m_modello->rowCount();
    for (int r = 0; r < righe; ++r) {
        const auto& riga = m_modello->riga(r);
        const std::pair<int, const QString*> testi[] = {{Colonna::Numero, &riga.numero},
                                                        {Colonna::Committente, &riga.committente},
                                                        {Colonna::Emissione, &riga.emissione},
                                                        {Colonna::Imponibile, &riga.imponibile}};
        for (const auto& [colonna, testo] : testi) {
            auto& insieme = visti[static_cast<std::size_t>(colonna)];
            if (insieme.contains(*testo))
                continue;
            insieme.insert(*testo);
            auto& massimo = massimi[static_cast<std::size_t>(colonna)];
            massimo = std::max(
                massimo, larghezzaTesto(c.metriche[static_cast<std::size_t>(colonna)], *testo));
        }
        // The state column: badge, and the icon when there is a contract.
        const QString chiaveStato = riga.stato + (riga.contratto ? QStringLiteral("+") : QString());
        auto& stati = visti[Colonna::Stato];
        if (!stati.contains(chiaveStato)) {
            stati.insert(chiaveStato);
            const auto g = geometriaStato(QRect(0, 0, 0, ALTEZZA_RIGA), riga.stato,
                                          riga.contratto.has_value(), base);
            massimi[Colonna::Stato] =
                std::max(massimi[Colonna::Stato],
                         (riga.contratto ? g.icona.right() : g.badge.right()) + 1 - MARGINE_CELLA);
        }
    }
    for (int colonna = 0; colonna < ModelloPreventivi::NUMERO_COLONNE; ++colonna) {
        if (colonna != Colonna::Oggetto)
            allarga(colonna, massimi[static_cast<std::size_t>(colonna)]);
    }
    m_larghezze[Colonna::Oggetto] = MINIMO_OGGETTO;
    distribuisci();
}

void TabellaPreventivi::distribuisci()
{
    const int fisse = std::accumulate(m_larghezze.cbegin(), m_larghezze.cend(), 0) -
                      m_larghezze[Colonna::Oggetto];
    for (int colonna = 0; colonna < ModelloPreventivi::NUMERO_COLONNE; ++colonna) {
        const int larghezza = colonna == Colonna::Oggetto
                                  ? std::max(MINIMO_OGGETTO, viewport()->width() - fisse)
                                  : m_larghezze[static_cast<std::size_t>(colonna)];
        if (horizontalHeader()->sectionSize(colonna) != larghezza)
            horizontalHeader()->resizeSection(colonna, larghezza);
    }
}

QRect TabellaPreventivi::areaContratto(int riga) const
{
    const QModelIndex indice = m_modello->index(riga, Colonna::Stato);
    if (!indice.isValid() || !m_modello->riga(riga).contratto)
        return {};
    return geometriaStato(visualRect(indice), m_modello->riga(riga).stato, true, font()).icona;
}

QSize TabellaPreventivi::sizeHint() const
{
    const int larghezza = std::accumulate(m_larghezze.cbegin(), m_larghezze.cend(), 0);
    int altezza = ALTEZZA_INTESTAZIONE + m_modello->rowCount() * ALTEZZA_RIGA + 2 * frameWidth();
    // The sideways bar shows when the columns do not fit.
    if (larghezza > viewport()->width())
        altezza += horizontalScrollBar()->sizeHint().height();
    return {larghezza + 2 * frameWidth(), altezza};
}

QSize TabellaPreventivi::minimumSizeHint() const
{
    // The headings and a few rows always show.
    const int righe = std::min(m_modello->rowCount(), 3);
    return {MINIMO_OGGETTO, ALTEZZA_INTESTAZIONE + righe * ALTEZZA_RIGA + 2 * frameWidth()};
}

void TabellaPreventivi::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    distribuisci();
}

void TabellaPreventivi::impostaRigaSopra(int riga)
{
    if (riga == m_rigaSopra)
        return;
    m_rigaSopra = riga;
    viewport()->update();
}

void TabellaPreventivi::mouseMoveEvent(QMouseEvent* evento)
{
    QTableView::mouseMoveEvent(evento);
    impostaRigaSopra(rowAt(evento->position().toPoint().y()));
}

void TabellaPreventivi::leaveEvent(QEvent* evento)
{
    QTableView::leaveEvent(evento);
    impostaRigaSopra(-1);
}

void TabellaPreventivi::keyPressEvent(QKeyEvent* evento)
{
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        Q_EMIT apri(currentIndex().data(ModelloPreventivi::RuoloId).toString());
        return;
    }
    QTableView::keyPressEvent(evento);
}

void TabellaPreventivi::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    if (!currentIndex().isValid() && m_modello->rowCount() > 0)
        setCurrentIndex(m_modello->index(0, 0));
    viewport()->update();
}

void TabellaPreventivi::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    viewport()->update();
}

} // namespace orvek::preventivi
