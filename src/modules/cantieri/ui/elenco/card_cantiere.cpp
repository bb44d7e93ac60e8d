/*
 * Turns a site record into ready-made texts and paints them as a clickable card. vistaCardCantiere
 * does all the choosing and formatting, so the widget works only from the resulting view.
 * geometria computes the rectangles from the current width and fonts; size hints, resizeEvent and
 * paintEvent all call it, which keeps measuring and drawing in step. Only the progress bar is a
 * child widget, the rest is painted. A click, or Enter through keyPressEvent, goes to the site's
 * page.
 */
#include "modules/cantieri/ui/elenco/card_cantiere.h"

#include "modules/cantieri/domain/cantiere.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/elementi.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

namespace orvek::cantieri {

namespace {

constexpr int MARGINE = 20;
constexpr int RAGGIO = 12;
// Room below and beside the panel for its shadow.
constexpr QMargins OMBRA{1, 1, 1, 3};
constexpr int ALTEZZA_BADGE = 22;
constexpr int LATO_TRIANGOLO = 12;

// There is no default case, so a compiler can warn when a new state is left out; the last return
// covers values outside the enumeration.
ui::TonoBadge tonoStato(StatoCantiere stato)
{
    switch (stato) {
    case StatoCantiere::Pianificato:
        return ui::TonoBadge::Neutro;
    case StatoCantiere::InCorso:
        return ui::TonoBadge::Info;
    case StatoCantiere::Sospeso:
        return ui::TonoBadge::Scadenza;
    case StatoCantiere::Completato:
        return ui::TonoBadge::Valido;
    }
    return ui::TonoBadge::Neutro;
}

// Sizes are in pixels, like the distances in geometria, and replace whatever size the base font
// carries.
QFont carattere(const QFont& base, int pixel, QFont::Weight peso = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixel);
    f.setWeight(peso);
    return f;
}

QFont monospaziato(int pixel)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixel);
    return f;
}

// The one set of fonts for both geometria and paintEvent: a text measured in one font and drawn in
// another would no longer fit its rectangle.
struct Caratteri {
    QFont codice, nome, committente, badge, avanzamento, percentuale, etichetta, valore;

    explicit Caratteri(const QFont& base)
        : codice(monospaziato(12)), nome(carattere(base, 16, QFont::DemiBold)),
          committente(carattere(base, 14)), badge(carattere(base, 12, QFont::Medium)),
          avanzamento(carattere(base, 13)), percentuale(carattere(base, 13, QFont::DemiBold)),
          etichetta(carattere(base, 12)), valore(carattere(base, 14, QFont::Medium))
    {}
};

int alto(const QFont& f)
{
    return QFontMetrics(f).height();
}

// The 20 is the 10 pixels of padding that disegnaBadge leaves on each side; the icon adds its 12
// and a gap of 4. A 50-pixel text gives 70 without the icon and 86 with it. Change these numbers
// together with those in disegnaBadge.
int larghezzaBadge(const QFont& f, const QString& testo, bool conIcona)
{
    return QFontMetrics(f).horizontalAdvance(testo) + 20 + (conIcona ? LATO_TRIANGOLO + 4 : 0);
}

void disegnaBadge(QPainter& p, const QRect& r, const QString& testo, ui::TonoBadge tono,
                  const QFont& f, bool conIcona)
{
    const ui::ColoriBadge colori = ui::coloriBadge(tono);
    QPainterPath pillola;
    // A radius of half the height makes the ends full half circles.
    pillola.addRoundedRect(QRectF(r), r.height() / 2.0, r.height() / 2.0);
    p.fillPath(pillola, colori.sfondo);
    QRect area = r.adjusted(10, 0, -10, 0);
    if (conIcona) {
        // QRect's centre rounds down on an even height, hence the 1 added. For a badge at y 21, 22
        // high, the centre is 31 and the icon starts at 26, leaving 5 pixels above and 5 below.
        const QRect icona(area.left(), r.center().y() - LATO_TRIANGOLO / 2 + 1, LATO_TRIANGOLO,
                          LATO_TRIANGOLO);
        // The pixmap is requested at the device's pixel ratio so that it stays sharp on scaled
        // screens.
        p.drawPixmap(icona, ui::pixmapSimbolo(ui::Simbolo::Triangolo, colori.testo, LATO_TRIANGOLO,
                                              p.device()->devicePixelRatioF()));
        // right() is the icon's last pixel, so 5 more leaves the gap of 4 that larghezzaBadge
        // counted.
        area.setLeft(icona.right() + 5);
    }
    p.setFont(f);
    p.setPen(colori.testo);
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, testo);
}

} // namespace

// Needs no widget: the day and the permission come in as arguments, so the same input gives the
// same view. Missing customer and foreman get a replacement text, while a missing town is simply
// left out.
VistaCardCantiere vistaCardCantiere(const CantiereElenco& c, const QString& oggiIso,
                                    bool vedeImporto)
{
    const Avanzamento avanzamento = calcolaAvanzamento(c.lavorazioni, oggiIso);
    VistaCardCantiere v;
    v.id = c.id;
    v.codice = c.codice;
    v.denominazione = c.denominazione;
    v.committente =
        c.cliente ? c.cliente->ragione_sociale : QStringLiteral("Committente non assegnato");
    if (c.comune)
        v.committente += QStringLiteral(" · ") + *c.comune;
    v.stato = etichettaStatoCantiere(c.stato);
    v.tonoStato = tonoStato(c.stato);
    // ritardo stays empty when nothing is late, and that emptiness is what geometria and
    // paintEvent test to leave the badge out.
    v.inRitardo = avanzamento.inRitardo > 0;
    if (v.inRitardo)
        v.ritardo = QString::number(avanzamento.inRitardo) + QStringLiteral(" in ritardo");
    v.lavorazioni = QStringLiteral("%1 di %2 lavorazioni approvate")
                        .arg(avanzamento.approvate)
                        .arg(avanzamento.totale);
    v.percentuale = avanzamento.percentuale;
    v.etichette[0] = QStringLiteral("Inizio");
    v.valori[0] = data(c.data_inizio);
    v.etichette[1] = QStringLiteral("Fine prevista");
    v.valori[1] = data(c.data_fine_prevista);
    // The third column depends on the permission: without it the amount never enters the view, so
    // neither the painting nor the accessible description can show it.
    if (vedeImporto) {
        v.etichette[2] = QStringLiteral("Importo");
        v.valori[2] = euro(c.importo_contrattuale);
    } else {
        v.etichette[2] = QStringLiteral("Responsabile");
        v.valori[2] = c.responsabile ? c.responsabile->nome + u' ' + c.responsabile->cognome
                                     : QStringLiteral("—");
    }
    return v;
}

// Positions of the card's parts in widget coordinates, worked out afresh at each call and never
// stored, so there is nothing to invalidate when the width or font changes.
struct CardCantiere::Geometria {
    QRectF pannello;
    QRect codice, nome, committente;
    QRect badgeStato, badgeRitardo;
    QRect avanzamento, barra;
    int linea = 0;
    QRect etichette[3], valori[3];
    int altezza = 0;
};

// The view is moved into m_vista, so the body must read m_vista and not the parameter, which is
// left emptied.
CardCantiere::CardCantiere(VistaCardCantiere vista, QWidget* genitore)
    : QAbstractButton(genitore), m_vista(std::move(vista))
{
    setObjectName(QStringLiteral("cartaCantiere"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint when the pointer enters or leaves; the border colour in paintEvent depends
    // on it.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty("raggioFuoco", RAGGIO);
    setText(m_vista.denominazione);
    setAccessibleName(m_vista.denominazione);
    // Painted text is invisible to assistive technology, so the card's contents are repeated here,
    // in reading order, as one description.
    QStringList descrizione{m_vista.codice, m_vista.committente, m_vista.stato};
    if (!m_vista.ritardo.isEmpty())
        descrizione << m_vista.ritardo;
    descrizione << m_vista.lavorazioni << QString::number(m_vista.percentuale) + u'%';
    for (int i = 0; i < 3; ++i)
        descrizione << m_vista.etichette[i] + QStringLiteral(" ") + m_vista.valori[i];
    setAccessibleDescription(descrizione.join(QStringLiteral(", ")));
    setToolTip(m_vista.codice + QStringLiteral(" — ") + m_vista.denominazione);

    m_barra = new ui::BarraAvanzamento(m_vista.percentuale,
                                       m_vista.inRitardo ? ui::CANTIERE_500 : ui::VALIDO, this);
    m_barra->setObjectName(QStringLiteral("barraCartaCantiere"));
    m_barra->setAccessibleName(QStringLiteral("Avanzamento ") + m_vista.denominazione);
    // Clicks on the bar belong to the card.
    m_barra->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this,
            [this] { navigazione::router().vai(navigazione::DETTAGLIO::cantiere(m_vista.id)); });
}

// Works from top to bottom, with y as the start of the next row. At a width of 420 the content
// runs from 21 to 399, and the three lower columns are 126 apart, each 118 wide to leave a gap of
// 8.
CardCantiere::Geometria CardCantiere::geometria() const
{
    const Caratteri f(font());
    Geometria g;
    g.pannello = QRectF(rect()).marginsRemoved(QMarginsF(OMBRA));
    const int sinistra = OMBRA.left() + MARGINE;
    const int destra = width() - OMBRA.right() - MARGINE;
    int y = OMBRA.top() + MARGINE;

    // Badges at the top right, the state's first.
    int xBadge = destra;
    if (!m_vista.ritardo.isEmpty()) {
        const int l = larghezzaBadge(f.badge, m_vista.ritardo, true);
        g.badgeRitardo = QRect(xBadge - l, y, l, ALTEZZA_BADGE);
        // With a lateness badge 86 wide and content ending at 399, the badge starts at 313 and the
        // state's badge ends 6 pixels before it.
        xBadge -= l + 6;
    }
    const int lStato = larghezzaBadge(f.badge, m_vista.stato, false);
    g.badgeStato = QRect(xBadge - lStato, y, lStato, ALTEZZA_BADGE);
    // Code, name and customer all stop 12 pixels before the state's badge, so wider badges leave
    // them less room and they are elided sooner.
    const int destraTesti = g.badgeStato.left() - 12;

    g.codice = QRect(sinistra, y, destraTesti - sinistra, alto(f.codice));
    // bottom() is the last row inside the rectangle, one less than top plus height, so adding 3
    // leaves 2 free rows. The other steps down the card count the same way.
    y = g.codice.bottom() + 3;
    g.nome = QRect(sinistra, y, destraTesti - sinistra, alto(f.nome));
    y = g.nome.bottom() + 3;
    g.committente = QRect(sinistra, y, destraTesti - sinistra, alto(f.committente));
    // Whichever reaches lower, texts or badge, decides where the progress row starts, so small
    // fonts cannot make them overlap.
    y = std::max(g.committente.bottom(), g.badgeStato.bottom()) + 18;

    g.avanzamento = QRect(sinistra, y, destra - sinistra, alto(f.percentuale));
    y = g.avanzamento.bottom() + 7;
    g.barra = QRect(sinistra, y, destra - sinistra, 6);
    y = g.barra.bottom() + 17;

    g.linea = y;
    y += 15;
    const int colonna = (destra - sinistra) / 3;
    for (int i = 0; i < 3; ++i) {
        const int x = sinistra + i * colonna;
        g.etichette[i] = QRect(x, y, colonna - 8, alto(f.etichetta));
        g.valori[i] = QRect(x, g.etichette[i].bottom() + 3, colonna - 8, alto(f.valore));
    }
    g.altezza = g.valori[0].bottom() + 1 + MARGINE + OMBRA.bottom();
    return g;
}

// The height comes from font heights and fixed gaps and not from the width, so it is right even
// before the card has been laid out. The fixed vertical policy holds the card to it.
QSize CardCantiere::sizeHint() const
{
    return {420, geometria().altezza};
}

QSize CardCantiere::minimumSizeHint() const
{
    return {280, geometria().altezza};
}

void CardCantiere::resizeEvent(QResizeEvent* evento)
{
    QAbstractButton::resizeEvent(evento);
    // The bar is a real child, so it must be moved by hand to the place the painted parts leave
    // for it.
    m_barra->setGeometry(geometria().barra);
}

void CardCantiere::keyPressEvent(QKeyEvent* evento)
{
    // Space is the button's own key; Enter opens the site as well, as on a link.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        // Goes through the same clicked signal as the mouse, so there is a single path to the
        // site's page.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}

void CardCantiere::paintEvent(QPaintEvent*)
{
    const Caratteri f(font());
    const Geometria g = geometria();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The card's shadow, panel and border; the border darkens under the pointer.
    for (int i = 1; i <= 3; ++i) {
        QPainterPath ombra;
        ombra.addRoundedRect(
            g.pannello.translated(0, 1).adjusted(-i / 2.0, -i / 2.0 + 0.5, i / 2.0, i / 2.0),
            RAGGIO + i / 2.0, RAGGIO + i / 2.0);
        p.fillPath(ombra, ui::conOpacita(ui::NOTTE_900, 0.05));
    }
    QPainterPath sagoma;
    // The half-pixel inset centres the 1-pixel border on whole pixels; on the bare edge it would
    // blur over two.
    sagoma.addRoundedRect(g.pannello.adjusted(0.5, 0.5, -0.5, -0.5), RAGGIO, RAGGIO);
    p.fillPath(sagoma, isDown() ? ui::CEMENTO_50 : ui::BIANCO);
    p.setPen(QPen(underMouse() ? ui::CEMENTO_400 : ui::CEMENTO_300, 1));
    p.drawPath(sagoma);

    // Sets font and pen at each call, so the order of the calls does not matter, and shortens with
    // an ellipsis whatever is wider than its rectangle.
    const auto testo = [&p](const QRect& r, const QFont& carattere, const QColor& colore,
                            const QString& t, Qt::Alignment allineamento = Qt::AlignLeft) {
        p.setFont(carattere);
        p.setPen(colore);
        const QString mostrato = QFontMetrics(carattere).elidedText(t, Qt::ElideRight, r.width());
        p.drawText(r, allineamento | Qt::AlignVCenter, mostrato);
    };

    testo(g.codice, f.codice, ui::CEMENTO_500, m_vista.codice);
    testo(g.nome, f.nome, ui::NOTTE_900, m_vista.denominazione);
    testo(g.committente, f.committente, ui::CEMENTO_600, m_vista.committente);
    disegnaBadge(p, g.badgeStato, m_vista.stato, m_vista.tonoStato, f.badge, false);
    // Same condition as in geometria: without lateness the badge's rectangle was never set.
    if (!m_vista.ritardo.isEmpty())
        disegnaBadge(p, g.badgeRitardo, m_vista.ritardo, ui::TonoBadge::Scaduto, f.badge, true);

    // Summary and percentage share one row: the percentage is measured first and the summary gives
    // up that width plus 8. A percentage 34 pixels wide takes 42 from the summary, which is then
    // elided instead of running under it.
    const QString percento = QString::number(m_vista.percentuale) + u'%';
    const int lPercento = QFontMetrics(f.percentuale).horizontalAdvance(percento);
    testo(g.avanzamento.adjusted(0, 0, -lPercento - 8, 0), f.avanzamento, ui::CEMENTO_600,
          m_vista.lavorazioni);
    testo(g.avanzamento, f.percentuale, ui::NOTTE_900, percento, Qt::AlignRight);

    p.setPen(QPen(ui::CEMENTO_200, 1));
    p.drawLine(QPointF(g.pannello.left() + 1, g.linea + 0.5),
               QPointF(g.pannello.right() - 1, g.linea + 0.5));
    for (int i = 0; i < 3; ++i) {
        testo(g.etichette[i], f.etichetta, ui::CEMENTO_500, m_vista.etichette[i]);
        testo(g.valori[i], f.valore, ui::NOTTE_900, m_vista.valori[i]);
    }
}

} // namespace orvek::cantieri
