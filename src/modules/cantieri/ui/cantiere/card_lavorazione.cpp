/*
 * Paints one work item as a card and turns mouse, keyboard and menu gestures into signals; the
 * item itself is not changed here. disponi() works out the rectangles for a width, and both the
 * size hints and paintEvent() use them, so the height asked for is the height painted. A left
 * press followed by enough movement leads to trascina(), which blocks until the drop and carries
 * the item's id as text. Both menus take their move entries from aggiungiSpostamenti() and are
 * shown by mostraMenu().
 */
#include "modules/cantieri/ui/cantiere/card_lavorazione.h"

#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/lib/formato.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

namespace orvek::cantieri {

namespace {

// Pixels. An icon of 12 in a row of 16 is drawn with (16 - 12) / 2 = 2 above and below.
constexpr int SPAZIO = 6;
constexpr int ICONA = 12;
constexpr int ALTEZZA_META = 16;

// disponi() must measure the title and the description with the size and weight paintEvent() draws
// them with, or the lines would break elsewhere and leave their rectangles.
QFont carattere(const QFont& base, int pixel, QFont::Weight peso = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixel);
    f.setWeight(peso);
    return f;
}

// The height of a text wrapped at `larghezza`; a text that fits is not laid out line by line.
int altezzaTesto(const QFontMetrics& metriche, const QString& testo, int larghezza)
{
    if (metriche.horizontalAdvance(testo) <= larghezza)
        return metriche.height();
    // The large height leaves only the width as a limit, so the result is the full wrapped height.
    return metriche.boundingRect(QRect(0, 0, larghezza, 100000), Qt::TextWordWrap, testo).height();
}

} // namespace

// Lateness is worked out once, here, so a card stays as it was on the day it was given. An
// approved item is not late, nor is one due today; one due yesterday and not approved is.
CardLavorazione::CardLavorazione(LavorazioneBoard lavorazione, const QString& oggiIso,
                                 QWidget* genitore)
    : QWidget(genitore), m_lavorazione(std::move(lavorazione))
{
    setObjectName(QStringLiteral("cardLavorazione"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The card draws its own focus outline.
    setProperty("anelloFuoco", false);
    // The fixed vertical policy holds the card at the height of sizeHint(), which is measured to
    // fit its text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_inRitardo = m_lavorazione.stato != StatoLavorazione::Approvato &&
                  m_lavorazione.data_fine_prevista && *m_lavorazione.data_fine_prevista < oggiIso;
    setToolTip(QStringLiteral("Doppio clic per aprire il dettaglio"));
    // arg() with three values fills the places in one pass, so a title that itself contains %2 is
    // left as written.
    QString nome = QStringLiteral("%1, %2, %3")
                       .arg(m_lavorazione.titolo, etichettaFase(m_lavorazione.fase),
                            etichettaStatoLavorazione(m_lavorazione.stato));
    if (m_inRitardo)
        nome += QStringLiteral(", in ritardo");
    setAccessibleName(nome);
    // Comes after m_inRitardo is set, because the description mentions lateness too.
    setAccessibleDescription(descrizioneAccessibile());
}

QString CardLavorazione::descrizioneAccessibile() const
{
    // The card's lines as sentences, then the keys.
    QStringList frasi;
    if (m_lavorazione.descrizione && !m_lavorazione.descrizione->trimmed().isEmpty())
        frasi << m_lavorazione.descrizione->trimmed();
    if (m_lavorazione.responsabile) {
        const auto& r = *m_lavorazione.responsabile;
        frasi << QStringLiteral("Responsabile: %1").arg((r.nome + u' ' + r.cognome).trimmed());
    }
    if (m_lavorazione.subappaltatore)
        frasi << QStringLiteral("Subappaltatore: %1")
                     .arg(m_lavorazione.subappaltatore->ragione_sociale);
    // Without an estimate the hours are left out, even if some were worked; with one, missing
    // worked hours count as 0.
    if (m_lavorazione.ore_stimate)
        frasi << QStringLiteral("Ore: %1 svolte su %2 stimate")
                     .arg(numero(m_lavorazione.ore_effettive.value_or(0)),
                          numero(m_lavorazione.ore_stimate));
    if (m_lavorazione.data_fine_prevista) {
        QString fine =
            QStringLiteral("Fine prevista: %1").arg(orvek::data(m_lavorazione.data_fine_prevista));
        if (m_inRitardo)
            fine += QStringLiteral(", in ritardo");
        frasi << fine;
    }
    frasi << QStringLiteral("Invio apre il dettaglio; Ctrl+Maiusc+M la sposta in un’altra "
                            "colonna; il tasto Menu o Maiusc+F10 apre le azioni");
    return frasi.join(QStringLiteral(". ")) + u'.';
}

// Accepting a ShortcutOverride makes Qt deliver the key as a normal key press, which then reaches
// keyPressEvent(). The keys tested here must stay the same as the ones handled there for the
// menus.
bool CardLavorazione::event(QEvent* evento)
{
    // The card's own keys come before any shortcut of the window.
    if (evento->type() == QEvent::ShortcutOverride) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool azioni =
            tasto->key() == Qt::Key_Menu ||
            (tasto->key() == Qt::Key_F10 && tasto->modifiers() == Qt::ShiftModifier);
        if (tasto->keyCombination() == SCORCIATOIA_SPOSTA || azioni) {
            evento->accept();
            return true;
        }
    }
    return QWidget::event(evento);
}

// A first name "Anna" with a surname starting with V gives "Anna V."; without a surname the first
// name stands alone.
QString CardLavorazione::testoAssegnatario() const
{
    if (!m_lavorazione.responsabile)
        return {};
    const auto& r = *m_lavorazione.responsabile;
    return r.cognome.isEmpty() ? r.nome : r.nome + u' ' + r.cognome.left(1) + u'.';
}

// An empty result tells paintEvent() to draw no clock and to reserve no room for the hours.
QString CardLavorazione::testoOre() const
{
    if (!m_lavorazione.ore_stimate)
        return {};
    return QStringLiteral("%1/%2 h").arg(numero(m_lavorazione.ore_effettive.value_or(0)),
                                         numero(m_lavorazione.ore_stimate));
}

QString CardLavorazione::testoFine() const
{
    if (!m_lavorazione.data_fine_prevista)
        return {};
    const QString fine = QStringLiteral("fine ") + orvek::data(m_lavorazione.data_fine_prevista);
    return m_inRitardo ? QStringLiteral("⚠ ") + fine : fine;
}

// Stacks the parts from top to bottom, with y as the next free line. A part the item lacks adds no
// height and keeps an empty rectangle. Results are kept by width, because layout and painting ask
// for the same few widths again and again.
CardLavorazione::Disposizione CardLavorazione::disponi(int larghezza) const
{
    for (const auto& [misurata, disposizione] : std::as_const(m_disposizioni)) {
        if (misurata == larghezza)
            return disposizione;
    }
    Disposizione d;
    // Text gets at least 40 pixels even on a narrower card, so wrapping never works with a zero or
    // negative width.
    const int interna = std::max(40, larghezza - 2 * MARGINE);
    int y = MARGINE;
    const QFontMetrics fase(carattere(font(), 11, QFont::Medium));
    d.fase = QRect(MARGINE, y, interna, fase.height());
    y += d.fase.height() + 4;
    const QFontMetrics titolo(carattere(font(), 14, QFont::Medium));
    const QRect t =
        titolo.boundingRect(QRect(0, 0, interna, 100000), Qt::TextWordWrap, m_lavorazione.titolo);
    d.titolo = QRect(MARGINE, y, interna, t.height());
    y += d.titolo.height();
    if (m_lavorazione.descrizione) {
        const QFontMetrics descrizione(carattere(font(), 12));
        const int altezza = altezzaTesto(descrizione, *m_lavorazione.descrizione, interna);
        y += 4;
        d.descrizione = QRect(MARGINE, y, interna, altezza);
        y += altezza;
    }
    // These are the three things paintEvent() can put in this row; a new one there needs its
    // condition here, or the row may have no rectangle.
    if (m_lavorazione.responsabile || m_lavorazione.subappaltatore || m_lavorazione.ore_stimate) {
        y += SPAZIO + 2;
        d.meta = QRect(MARGINE, y, interna, ALTEZZA_META);
        y += ALTEZZA_META;
    }
    if (m_lavorazione.data_fine_prevista) {
        // Measured in medium weight whether or not the item is late, so lateness does not change
        // the height.
        const QFontMetrics fine(carattere(font(), 12, QFont::Medium));
        y += SPAZIO;
        d.fine = QRect(MARGINE, y, interna, fine.height());
        y += fine.height();
    }
    d.altezza = y + MARGINE;
    // At most four widths are kept; a fifth pushes out the oldest.
    if (m_disposizioni.size() >= 4)
        m_disposizioni.removeFirst();
    m_disposizioni.append({larghezza, d});
    return d;
}

int CardLavorazione::heightForWidth(int larghezza) const
{
    return disponi(larghezza).altezza;
}

// The preferred width is fixed, but the height belongs to the width the card has now: at 180 wide
// it answers 240 by the height of the text wrapped for 180. A card with no width yet is measured
// at 240.
QSize CardLavorazione::sizeHint() const
{
    const int larghezza = width() > 0 ? width() : 240;
    return {240, heightForWidth(larghezza)};
}

QSize CardLavorazione::minimumSizeHint() const
{
    return {120, heightForWidth(width() > 0 ? width() : 240)};
}

void CardLavorazione::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_trascinata)
        p.setOpacity(0.4);
    const Disposizione d = disponi(width());
    // Half a pixel inwards, a 1-pixel outline falls on whole pixels and stays sharp and inside the
    // card.
    const QRectF bordo = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(bordo, 8, 8);
    p.fillPath(forma, ui::BIANCO);
    p.setPen(QPen(hasFocus() ? ui::CANTIERE_500 : ui::CEMENTO_200, hasFocus() ? 2 : 1));
    p.drawPath(forma);

    p.setFont(carattere(font(), 11, QFont::Medium));
    p.setPen(ui::CANTIERE_700);
    p.drawText(d.fase, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(etichettaFase(m_lavorazione.fase), Qt::ElideRight,
                                          d.fase.width()));

    p.setFont(carattere(font(), 14, QFont::Medium));
    p.setPen(ui::NOTTE_900);
    p.drawText(d.titolo, Qt::TextWordWrap, m_lavorazione.titolo);

    if (m_lavorazione.descrizione) {
        p.setFont(carattere(font(), 12));
        p.setPen(ui::CEMENTO_600);
        p.drawText(d.descrizione, Qt::TextWordWrap, *m_lavorazione.descrizione);
    }

    if (!d.meta.isEmpty()) {
        p.setFont(carattere(font(), 12));
        const QFontMetrics fm = p.fontMetrics();
        // x is the running left edge of the row: both lambdas below draw at it and then move it
        // on.
        int x = d.meta.left();
        const int fineRiga = d.meta.right();
        const auto icona = [&](ui::Simbolo simbolo) {
            p.drawPixmap(x, d.meta.top() + (d.meta.height() - ICONA) / 2,
                         ui::pixmapSimbolo(simbolo, ui::CEMENTO_500, ICONA, devicePixelRatioF()));
            x += ICONA + 4;
        };
        // Cuts the text with an ellipsis to `massimo` pixels; a negative width, when the row is
        // already full, counts as 0.
        const auto testo = [&](const QString& t, int massimo) {
            const QString tagliato = fm.elidedText(t, Qt::ElideRight, std::max(0, massimo));
            p.setPen(ui::CEMENTO_600);
            p.drawText(QRect(x, d.meta.top(), fm.horizontalAdvance(tagliato), d.meta.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, tagliato);
            x += fm.horizontalAdvance(tagliato) + 10;
        };
        const QString ore = testoOre();
        // Room kept at the end of the row so that long names are cut before the hours are. Hours
        // 40 pixels wide reserve 12 + 4 + 40 + 10 = 66.
        const int spazioOre = ore.isEmpty() ? 0 : ICONA + 4 + fm.horizontalAdvance(ore) + 10;
        if (m_lavorazione.responsabile) {
            // Drawn before the width for the name is computed, as it moves x past the icon.
            icona(ui::Simbolo::Persona);
            testo(testoAssegnatario(), fineRiga - x - spazioOre);
        }
        if (m_lavorazione.subappaltatore)
            testo(m_lavorazione.subappaltatore->ragione_sociale, fineRiga - x - spazioOre);
        if (!ore.isEmpty()) {
            icona(ui::Simbolo::Orologio);
            testo(ore, fineRiga - x);
        }
    }

    if (!d.fine.isEmpty()) {
        p.setFont(carattere(font(), 12, m_inRitardo ? QFont::Medium : QFont::Normal));
        p.setPen(m_inRitardo ? ui::SCADUTO : ui::CEMENTO_500);
        p.drawText(d.fine, Qt::AlignLeft | Qt::AlignVCenter, testoFine());
    }
}

void CardLavorazione::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton) {
        m_premuta = true;
        m_inizioPressione = evento->position().toPoint();
    }
    QWidget::mousePressEvent(evento);
}

void CardLavorazione::mouseMoveEvent(QMouseEvent* evento)
{
    // Small movements stay part of a click. The distance is the sum of both axes: 6 across and 4
    // down count as 10 against the platform's threshold.
    if (m_premuta && (evento->buttons() & Qt::LeftButton) &&
        (evento->position().toPoint() - m_inizioPressione).manhattanLength() >=
            QApplication::startDragDistance()) {
        // Cleared before the drag, whose own event loop may take the button release, so that a
        // later move does not start a second one.
        m_premuta = false;
        trascina();
        return;
    }
    QWidget::mouseMoveEvent(evento);
}

// trascinamentoIniziato() and trascinamentoFinito() bracket the drag, and the board holds back new
// answers in between. If the card is destroyed during the drag, the closing signal is not sent.
void CardLavorazione::trascina()
{
    QPointer<CardLavorazione> io(this);
    auto* drag = new QDrag(this);
    auto* dati = new QMimeData;
    dati->setText(m_lavorazione.id);
    drag->setMimeData(dati);
    // Grabbed before m_trascinata is set, so the picture under the pointer is at full strength
    // while the card left behind is faded.
    drag->setPixmap(grab());
    drag->setHotSpot(m_inizioPressione);
    m_trascinata = true;
    update();
    Q_EMIT trascinamentoIniziato();
    // exec() returns only when the drag ends and handles events meanwhile, so the card may be gone
    // by then; the guard must be checked before any member is touched.
    drag->exec(Qt::MoveAction);
    if (!io)
        return;
    m_trascinata = false;
    update();
    Q_EMIT trascinamentoFinito();
}

void CardLavorazione::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton) {
        // The button is still down at this point; without this, a slight movement would start a
        // drag just as the detail opens.
        m_premuta = false;
        Q_EMIT apriDettaglio(m_lavorazione.id);
        return;
    }
    QWidget::mouseDoubleClickEvent(evento);
}

// Return and the keypad's Enter are separate keys in Qt, so both are tested. Keys not handled go
// to the base class, which lets them pass on to the parent.
void CardLavorazione::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Q_EMIT apriDettaglio(m_lavorazione.id);
        return;
    }
    if (evento->keyCombination() == SCORCIATOIA_SPOSTA) {
        apriMenuSposta();
        return;
    }
    if (evento->key() == Qt::Key_Menu ||
        (evento->key() == Qt::Key_F10 && evento->modifiers() == Qt::ShiftModifier)) {
        apriMenuAzioni();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// The item's own column is skipped, so a move to where it already stands is not offered. The
// entries only ask through a signal; the card stays put until it is drawn again.
void CardLavorazione::aggiungiSpostamenti(QMenu* menu)
{
    for (const StatoLavorazione colonna : COLONNE) {
        if (colonna == m_lavorazione.stato)
            continue;
        QAction* azione = menu->addAction(etichettaStatoLavorazione(colonna));
        azione->setData(aTesto(colonna));
        connect(azione, &QAction::triggered, this,
                [this, colonna] { Q_EMIT spostamentoRichiesto(m_lavorazione.id, colonna); });
    }
}

// A menu still present is deleted first, so a card has one at a time. popup() returns at once, so
// the caller receives the menu still open; it deletes itself when closed.
QMenu* CardLavorazione::mostraMenu(QMenu* menu, const QPoint& dove)
{
    delete m_menu;
    m_menu = menu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(dove);
    return menu;
}

QMenu* CardLavorazione::apriMenuSposta()
{
    auto* menu = new QMenu(QStringLiteral("Sposta in…"), this);
    menu->setObjectName(QStringLiteral("menuSposta"));
    menu->setAccessibleName(QStringLiteral("Sposta in…"));
    aggiungiSpostamenti(menu);
    // Opened from the keyboard, the menu has no pointer position to use and is placed at the
    // card's left margin, halfway down.
    return mostraMenu(menu, mapToGlobal(QPoint(MARGINE, height() / 2)));
}

// Only a mouse request carries a useful position; for the others, no point is passed and the menu
// is placed on the card itself.
void CardLavorazione::contextMenuEvent(QContextMenuEvent* evento)
{
    apriMenuAzioni(evento->reason() == QContextMenuEvent::Mouse
                       ? std::optional<QPoint>(evento->globalPos())
                       : std::nullopt);
}

QMenu* CardLavorazione::apriMenuAzioni(std::optional<QPoint> dove)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuCard"));
    menu->setAccessibleName(m_lavorazione.titolo);
    QAction* apri = menu->addAction(QStringLiteral("Apri dettaglio"));
    connect(apri, &QAction::triggered, this, [this] { Q_EMIT apriDettaglio(m_lavorazione.id); });
    QMenu* sposta = menu->addMenu(QStringLiteral("Sposta in…"));
    sposta->setObjectName(QStringLiteral("menuSposta"));
    aggiungiSpostamenti(sposta);
    return mostraMenu(menu, dove.value_or(mapToGlobal(QPoint(MARGINE, height() / 2))));
}

// The outline's colour and thickness depend on hasFocus(), so the card must be painted again when
// focus arrives, and likewise when it leaves.
void CardLavorazione::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    update();
}

void CardLavorazione::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    update();
}

} // namespace orvek::cantieri
