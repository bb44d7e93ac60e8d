/*
 * Paints a whole card in one widget, whose buttons are rectangles and not child widgets.
 * disposizione measures the texts for a width and font and caches the header pieces, the heights
 * and the list of controls; painting, mouse, keyboard and assistive technology all read that list.
 * A control's position in it is the key they share: the pencil is 0, the documents follow,
 * "Aggiungi documento" is last, and m_fuoco, m_sopra and m_premuto hold such positions. Mouse,
 * keys and accessible actions all end in premi, which emits the signal for the control.
 */
#include "modules/anagrafica/ui/personale/scheda_anagrafica.h"

#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>

namespace orvek::anagrafica {

namespace {

constexpr int PADDING = 20;
// Left, top, right, bottom: room around the panel for the shadow, which paintEvent spreads by up
// to 1.5 pixels at the sides and 2.5 below.
constexpr QMargins OMBRA{2, 1, 2, 4};
constexpr int RAGGIO = 12;
constexpr int LATO_ICONA = 40;
// Holds one line of contacts, 42 + 20 = 62 pixels; disposizione adds RIGA_CONTATTI for each
// further line.
constexpr int ALTEZZA_TESTA = 64;
constexpr int ALTEZZA_BADGE = 22;
constexpr int LATO_MODIFICA = 28;
constexpr int SPAZIO_BADGE = 6;
constexpr int RIGA_CHECKLIST = 26;
constexpr int RIGA_DOCUMENTO = 44;
constexpr int RIGA_DOCUMENTO_DOPPIA = 66;
constexpr int RIGA_CONTATTI = 20;
// Where the contacts' first line starts under the title and subtitle.
constexpr int Y_CONTATTI = 42;
constexpr int RIGA_AGGIUNGI = 40;
constexpr int SPAZIO_RIGHE = 6;

// Sizes are in pixels because the row heights around the texts are fixed in pixels too.
QFont carattere(const QFont& base, int pixel, QFont::Weight peso = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixel);
    f.setWeight(peso);
    return f;
}

// Starts from the system's fixed-width font, so unlike carattere it does not follow the widget's
// font.
QFont mono(int pixel)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixel);
    return f;
}

// Nine pixels on each side of the text, which disegnaBadge centres: a text of 60 gives a pill of
// 78. The layout uses the same function to reserve the room.
int larghezzaBadge(const QFontMetrics& m, const QString& testo)
{
    return m.horizontalAdvance(testo) + 18;
}

// A pill as the kit's Badge draws it, its right edge at `destra`.
int disegnaBadge(QPainter& p, const QFont& f, int destra, int y, const QString& testo,
                 ui::TonoBadge tono, bool daSinistra = false)
{
    const QFontMetrics m(f);
    const int larghezza = larghezzaBadge(m, testo);
    // With `daSinistra` the value in `destra` is the left edge instead. For 300 and a width of 78
    // the pill starts at 222, or at 300 with the flag. The width is returned so that the caller
    // can place what comes next.
    const QRect area(daSinistra ? destra : destra - larghezza, y, larghezza, ALTEZZA_BADGE);
    const ui::ColoriBadge colori = ui::coloriBadge(tono);
    p.setPen(Qt::NoPen);
    p.setBrush(colori.sfondo);
    p.drawRoundedRect(area, ALTEZZA_BADGE / 2.0, ALTEZZA_BADGE / 2.0);
    p.setPen(colori.testo);
    p.setFont(f);
    p.drawText(area, Qt::AlignCenter, testo);
    return larghezza;
}

struct Badge {
    QString testo;
    ui::TonoBadge tono;
};

// Used by both the painter and the accessible description, so that the two say the same. The
// documentation state is always there; a count appears only above zero.
std::vector<Badge> badgeTesta(const ContenutoScheda& c)
{
    std::vector<Badge> b;
    b.push_back(
        {c.statoDocumentazione(), c.inRegola ? ui::TonoBadge::Valido : ui::TonoBadge::Scaduto});
    if (c.scaduti > 0)
        b.push_back({QStringLiteral("%1 scaduti").arg(c.scaduti), ui::TonoBadge::Scaduto});
    if (c.inScadenza > 0)
        b.push_back({QStringLiteral("%1 in scadenza").arg(c.inScadenza), ui::TonoBadge::Scadenza});
    return b;
}

// The spoken name of a row that exists only as paint. It carries what the eye gets from the whole
// row, in the form "type n. number, scadenza date, relative expiry, Blocca il cantiere", without
// the number or the warning where the row has none.
QString nomeRiga(const RigaDocumento& r)
{
    QString nome = r.etichetta;
    if (!r.numero.isEmpty())
        nome += QStringLiteral(" n. ") + r.numero;
    nome += QStringLiteral(", scadenza ") + r.data + QStringLiteral(", ") + r.scadenzaRelativa;
    if (r.bloccaCantiere)
        nome += QStringLiteral(", Blocca il cantiere");
    return nome;
}

} // namespace

// --- Assistive technology ---------------------------------------------------------------------

class ControlloAccessibile : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Keeps the card and a position, not a copy of the control, so that name and rectangle follow
    // the current layout each time they are asked for.
    ControlloAccessibile(SchedaAnagrafica* scheda, int indice) : m_scheda(scheda), m_indice(indice)
    {}

    // Assistive technology may hold on to this object after the card is gone, or with a position
    // that the list does not have; the other methods check this before indexing.
    bool isValid() const override
    {
        return m_scheda && m_indice < static_cast<int>(m_scheda->controlli().size());
    }
    // A painted control has no QObject of its own; Qt finds this interface through the id it was
    // registered with.
    QObject* object() const override { return nullptr; }
    // Without an object Qt cannot work out the window by itself, so the card's is given.
    QWindow* window() const override
    {
        return m_scheda ? m_scheda->window()->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_scheda ? QAccessible::queryAccessibleInterface(m_scheda.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return m_scheda->controlli()[static_cast<std::size_t>(m_indice)].nome;
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The layout is in the card's coordinates, while accessibility expects screen coordinates.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect area = m_scheda->controlli()[static_cast<std::size_t>(m_indice)].area;
        return QRect(m_scheda->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        // m_fuoco keeps its value when the card loses the keyboard, so the card's own focus has to
        // be checked as well.
        s.focused = m_scheda && m_scheda->hasFocus() && m_scheda->m_fuoco == m_indice;
        s.invisible = !m_scheda || !m_scheda->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        // The cast matters: with two base classes the action part lies at another address than
        // `this`, and the caller takes the untyped pointer as exactly that part.
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Goes through premi like a click, so the signals are the same.
    void doAction(const QString& azione) override
    {
        if (azione == pressAction() && isValid())
            m_scheda->premi(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null by itself when the card is destroyed, which the methods above test for.
    QPointer<SchedaAnagrafica> m_scheda;
    int m_indice;
};

// Presents the card as a group with one child per control. The children are made when first asked
// for and remembered by id in the card, and their positions are those of controlli().
class SchedaAccessibile : public QAccessibleWidget {
public:
    explicit SchedaAccessibile(SchedaAnagrafica* scheda)
        : QAccessibleWidget(scheda, QAccessible::Grouping)
    {}
    SchedaAnagrafica* scheda() const { return static_cast<SchedaAnagrafica*>(widget()); }

    int childCount() const override { return static_cast<int>(scheda()->controlli().size()); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        // The same child must come back as the same object, because indexOfChild compares
        // addresses. The id is looked up again each time since Qt may have dropped the interface;
        // in that case a new one is registered and replaces the old id.
        auto& ids = scheda()->m_idAccessibili;
        if (const auto trovato = ids.constFind(i); trovato != ids.cend())
            if (auto* iface = QAccessible::accessibleInterface(*trovato))
                return iface;
        auto* iface = new ControlloAccessibile(scheda(), i);
        // Registering hands the object to Qt's accessibility cache; the card's destructor asks
        // that cache to delete it.
        ids.insert(i, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface* figlio) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == figlio)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int f = scheda()->m_fuoco;
        // No child has the focus unless the card itself has it.
        return scheda()->hasFocus() && f >= 0 ? child(f) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates, the reverse of what ControlloAccessibile::rect
        // does.
        const int i = scheda()->controlloIn(scheda()->mapFromGlobal(QPoint(x, y)));
        return i >= 0 ? child(i) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const ContenutoScheda& c = scheda()->contenuto();
        if (t == QAccessible::Name)
            return c.titolo;
        // Reads out the parts that are only painted. The document rows are left out, because each
        // is a child with its own name.
        if (t == QAccessible::Description) {
            QStringList parti{c.sottotitolo};
            // The contacts as the card shows them, each named.
            if (c.telefono)
                parti << QStringLiteral("Telefono ") + *c.telefono;
            if (c.secondoContatto)
                parti << (c.genere == GenereIntestatario::Dipendente
                              ? QStringLiteral("Email ")
                              : QStringLiteral("Referente ")) +
                             *c.secondoContatto;
            if (!c.dettaglio.isEmpty())
                parti << c.dettaglio;
            for (const Badge& b : badgeTesta(c))
                parti << b.testo;
            for (const RigaChecklist& r : c.checklist)
                parti << r.etichetta + QStringLiteral(": ") + r.stato;
            return parti.join(QStringLiteral(". "));
        }
        return QAccessibleWidget::text(t);
    }
};

namespace {

// Qt offers each installed factory the class name and the object; a null answer lets it go on to
// the others.
QAccessibleInterface* fabbricaScheda(const QString& classe, QObject* oggetto)
{
    if (classe == QLatin1String(SchedaAnagrafica::staticMetaObject.className()))
        if (auto* scheda = qobject_cast<SchedaAnagrafica*>(oggetto))
            return new SchedaAccessibile(scheda);
    return nullptr;
}

} // namespace

// --- The card ---------------------------------------------------------------------------------

SchedaAnagrafica::SchedaAnagrafica(ContenutoScheda contenuto, QWidget* genitore)
    : QWidget(genitore), m_contenuto(std::move(contenuto))
{
    // A static local runs its initialiser once, so the first card installs the factory and later
    // ones do not add it again.
    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(fabbricaScheda);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);
    setObjectName(QStringLiteral("schedaAnagrafica"));
    setAccessibleName(m_contenuto.titolo);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and neither the hover colour
    // nor the hand cursor would work.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Measured at 520, the width sizeHint gives, so that the two numbers of the hint belong
    // together. Only the height is kept; the layout itself is dropped on the next line.
    m_altezza = disposizione(520).altezza;
    m_disposizione = {};
}

SchedaAnagrafica::~SchedaAnagrafica()
{
    // Qt may already have deleted some of these, hence the lookup before each deletion.
    for (const unsigned id : std::as_const(m_idAccessibili))
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
}

// Lays the card out from top to bottom, with `y` as the running position. There is a single cached
// layout, keyed by width and font, and the result refers to it: a call with another width
// overwrites what an earlier reference points to. A finished layout has at least the pencil and
// the add row, so an empty list of controls means that nothing has been computed.
const SchedaAnagrafica::Disposizione& SchedaAnagrafica::disposizione(int larghezza) const
{
    Disposizione& d = m_disposizione;
    if (d.larghezza == larghezza && d.carattere == font() && !d.controlli.empty())
        return d;
    d = Disposizione{};
    d.larghezza = larghezza;
    d.carattere = font();
    // The height is not known yet, so an ample one stands in; only left, top and right are used.
    // QRect::right is the last pixel inside, hence the + 1 below, which paintEvent does not need
    // with its QRectF. At a width of 520 both get 22 and 498.
    const QRect pannello = QRect(0, 0, larghezza, 100000).marginsRemoved(OMBRA);
    const int sinistra = pannello.left() + PADDING;
    const int destra = pannello.right() + 1 - PADDING;
    const int interno = destra - sinistra;

    // The pencil at the top right; the badges on a row of their own under the header, so that
    // every card reads the same way and names and contacts keep the header's width.
    int y = pannello.top() + PADDING;
    const QRect modifica(destra - LATO_MODIFICA, y, LATO_MODIFICA, LATO_MODIFICA);

    // Contacts and detail, each whole on the line where it fits; one alone too long for a
    // line is the only text elided.
    const int xTesto = sinistra + LATO_ICONA + 14;
    // Stops short of the pencil, but leaves the text at least 40 pixels on a very narrow card. At
    // 520 the text runs from 76 to 462.
    const int limiteTesto = std::max(xTesto + 40, destra - LATO_MODIFICA - 8);
    const QFontMetrics mTesto(carattere(font(), 13));
    const QFontMetrics mForte(carattere(font(), 13, QFont::DemiBold));
    std::vector<PezzoTesta> pezzi;
    if (m_contenuto.telefono)
        pezzi.push_back({ui::Simbolo::Telefono, *m_contenuto.telefono, false, {}});
    if (m_contenuto.secondoContatto)
        pezzi.push_back({ui::Simbolo::Busta, *m_contenuto.secondoContatto, false, {}});
    if (!m_contenuto.dettaglio.isEmpty())
        pezzi.push_back({std::nullopt, m_contenuto.dettaglio, true, {}});
    int x = xTesto;
    int yRiga = y + Y_CONTATTI;
    for (PezzoTesta& pezzo : pezzi) {
        // An icon of 13 pixels and a gap of 5; paintEvent moves the text by the same 18.
        const int icona = pezzo.simbolo ? 18 : 0;
        // Two pixels over the rounded advance, or the eliding may still cut the last letters.
        const int larghezza =
            icona + (pezzo.forte ? mForte : mTesto).horizontalAdvance(pezzo.testo) + 2;
        // A piece already at the start of a line stays there, since a new line would give it no
        // more room. With a limit of 462, widths of 150, 200 and 90 go to 76 and 242, then the
        // third would end at 548 and starts a second line.
        if (x > xTesto && x + larghezza > limiteTesto) {
            x = xTesto;
            yRiga += RIGA_CONTATTI;
        }
        // The cut to the limit is what makes paintEvent elide a piece too long for a whole line.
        pezzo.area = QRect(x, yRiga, std::min(larghezza, limiteTesto - x), RIGA_CONTATTI);
        x += pezzo.area.width() + 16;
    }
    // Even without contacts the header keeps the room of one line. Two lines give a header of 64 +
    // 20 = 84.
    const int righeContatti = pezzi.empty() ? 1 : (yRiga - y - Y_CONTATTI) / RIGA_CONTATTI + 1;
    d.testa = std::move(pezzi);
    d.altezzaTesta = ALTEZZA_TESTA + (righeContatti - 1) * RIGA_CONTATTI;
    // Ten pixels above the badges and 16 below them; paintEvent places the badges with the same
    // ten.
    y += d.altezzaTesta + 10 + ALTEZZA_BADGE + 16;
    // Must stay first: paintEvent takes position 0 as the pencil and starts the rows from 1. The
    // -1 says that no document belongs to it.
    d.controlli.push_back(
        {TipoControllo::Modifica, -1, QStringLiteral("Modifica ") + m_contenuto.titolo, modifica});

    d.yChecklist = y;
    // Top margin, heading, gap, rows, bottom margin. Four rows take 42 + 104 = 146 pixels;
    // paintEvent repeats 12 + 16 + 6 to find the first row.
    d.altezzaChecklist =
        12 + 16 + 6 + static_cast<int>(m_contenuto.checklist.size()) * RIGA_CHECKLIST + 8;
    y += d.altezzaChecklist + 12;

    // These have to be the fonts paintEvent draws the rows with, or a row judged to fit would not.
    const QFontMetrics mBadge(carattere(font(), 12, QFont::DemiBold));
    const QFontMetrics mEtichetta(carattere(font(), 13, QFont::DemiBold));
    const QFontMetrics mNumero(mono(12));
    const QFontMetrics mRelativa(carattere(font(), 12));
    for (int i = 0; i < m_contenuto.documenti.size(); ++i) {
        const RigaDocumento& r = m_contenuto.documenti[i];
        // Type, number and warning on the left of the expiry and its date badge.
        const int destraRiga = 12 + mRelativa.horizontalAdvance(r.scadenzaRelativa) + 10 +
                               larghezzaBadge(mBadge, r.data) + 11;
        int sinistraRiga = 12 + mEtichetta.horizontalAdvance(r.etichetta) + 10;
        if (!r.numero.isEmpty())
            sinistraRiga += mNumero.horizontalAdvance(r.numero) + 10;
        if (r.bloccaCantiere)
            sinistraRiga += larghezzaBadge(mBadge, QStringLiteral("Blocca il cantiere")) + 10;
        // Only a number or a warning can move to a second line, so a long type alone stays on one
        // and is elided. With 476 pixels inside, 300 on the left and 200 on the right make 500,
        // and the row becomes 66 high.
        const bool doppia =
            (!r.numero.isEmpty() || r.bloccaCantiere) && sinistraRiga + destraRiga > interno;
        const int altezza = doppia ? RIGA_DOCUMENTO_DOPPIA : RIGA_DOCUMENTO;
        // `i` is the position in documenti, one less than the position among the controls.
        d.controlli.push_back({TipoControllo::Documento, i, nomeRiga(r),
                               QRect(sinistra, y, interno, altezza), doppia});
        y += altezza + SPAZIO_RIGHE;
    }
    d.controlli.push_back({TipoControllo::Aggiungi, -1, QStringLiteral("Aggiungi documento"),
                           QRect(sinistra, y, interno, RIGA_AGGIUNGI)});
    // Total for one line of contacts, four checklist rows and two single-line documents: the
    // checklist starts at 133, the documents at 291, the add row at 391, and the card is 455 high.
    y += RIGA_AGGIUNGI + PADDING + OMBRA.bottom();
    d.altezza = y;
    return d;
}

// Always for the current width, so a layout computed for another width is replaced here first. The
// reference is good until the next layout.
const std::vector<SchedaAnagrafica::Controllo>& SchedaAnagrafica::controlli() const
{
    return disposizione(width()).controlli;
}

QSize SchedaAnagrafica::sizeHint() const
{
    return {520, m_altezza};
}

QSize SchedaAnagrafica::minimumSizeHint() const
{
    return {360, m_altezza};
}

const std::vector<SchedaAnagrafica::PezzoTesta>& SchedaAnagrafica::testa() const
{
    return disposizione(width()).testa;
}

// A parent layout may try several widths; each replaces the cached layout, and the next reader at
// the real width computes it again.
int SchedaAnagrafica::heightForWidth(int larghezza) const
{
    return disposizione(larghezza).altezza;
}

void SchedaAnagrafica::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // Texts measured in another font: the height asked for changes too.
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        updateGeometry();
}

void SchedaAnagrafica::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // Prepares the layout for the new width at once, so the paint that follows finds it in the
    // cache.
    disposizione(width());
}

// The areas do not overlap, so the first hit is the one. Gaps, header texts and the checklist give
// -1.
int SchedaAnagrafica::controlloIn(const QPoint& punto) const
{
    const auto& c = controlli();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].area.contains(punto))
            return static_cast<int>(i);
    return -1;
}

void SchedaAnagrafica::premi(int i)
{
    const auto& c = controlli();
    // Also takes in -1, for a key pressed while no control has the focus.
    if (i < 0 || i >= static_cast<int>(c.size()))
        return;
    switch (c[static_cast<std::size_t>(i)].tipo) {
    case TipoControllo::Modifica:
        Q_EMIT modifica();
        break;
    case TipoControllo::Documento:
        // Sends the position among the documents, not the one among the controls.
        Q_EMIT apriDocumento(c[static_cast<std::size_t>(i)].indice);
        break;
    case TipoControllo::Aggiungi:
        Q_EMIT aggiungiDocumento();
        break;
    }
}

// Moves the focus within the card. Qt sees no change, as the widget keeps the keyboard, so both
// the repaint and the announcement have to be made here.
void SchedaAnagrafica::impostaFuoco(int i)
{
    if (m_fuoco == i)
        return;
    m_fuoco = i;
    update();
    annunciaFuoco();
}

void SchedaAnagrafica::annunciaFuoco()
{
    // Skips the event when the card does not have the keyboard or no assistive technology is
    // listening.
    if (!hasFocus() || m_fuoco < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent evento(this, QAccessible::Focus);
    // The control's position serves as the child number, which SchedaAccessibile::child resolves.
    evento.setChild(m_fuoco);
    QAccessible::updateAccessibility(&evento);
}

void SchedaAnagrafica::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    const int quanti = static_cast<int>(controlli().size());
    // Shift+Tab enters from the end: with two documents there are four controls and it starts on
    // 3. Tab starts on 0. Any other reason, such as the window becoming active again, returns to
    // the control that had the focus before.
    if (evento->reason() == Qt::BacktabFocusReason)
        m_fuoco = quanti - 1;
    else if (evento->reason() == Qt::TabFocusReason || m_fuoco < 0)
        m_fuoco = 0;
    update();
    annunciaFuoco();
}

void SchedaAnagrafica::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    // Only the ring goes away; m_fuoco is kept for when the focus returns.
    update();
}

bool SchedaAnagrafica::focusNextPrevChild(bool avanti)
{
    // Tab walks the card's controls before leaving it.
    const int prossimo = m_fuoco + (avanti ? 1 : -1);
    // With four controls, Tab on 3 gives 4 and Shift+Tab on 0 gives -1: both fall outside, and the
    // base class moves on to another widget.
    if (hasFocus() && prossimo >= 0 && prossimo < static_cast<int>(controlli().size())) {
        impostaFuoco(prossimo);
        return true;
    }
    return QWidget::focusNextPrevChild(avanti);
}

void SchedaAnagrafica::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        premi(m_fuoco);
        return;
    // The arrows stop at the first and last control, and the key is used up there, so they never
    // leave the card as Tab does.
    case Qt::Key_Down:
        if (m_fuoco + 1 < static_cast<int>(controlli().size()))
            impostaFuoco(m_fuoco + 1);
        return;
    case Qt::Key_Up:
        if (m_fuoco > 0)
            impostaFuoco(m_fuoco - 1);
        return;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void SchedaAnagrafica::mouseMoveEvent(QMouseEvent* evento)
{
    const int sopra = controlloIn(evento->position().toPoint());
    // Repaints when the pointer passes to another control, not at each movement.
    if (sopra != m_sopra) {
        m_sopra = sopra;
        setCursor(sopra >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SchedaAnagrafica::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(evento);
    // The press only notes the control and gives it the focus; the action waits for the release.
    m_premuto = controlloIn(evento->position().toPoint());
    if (m_premuto >= 0) {
        m_fuoco = m_premuto;
        update();
    }
}

void SchedaAnagrafica::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(evento);
    const int rilasciato = controlloIn(evento->position().toPoint());
    // Cleared before acting, so that a press counts once. Pressing on control 2 and letting go on
    // 3 does nothing, which leaves a way to change one's mind.
    const int premuto = std::exchange(m_premuto, -1);
    if (rilasciato >= 0 && rilasciato == premuto)
        premi(rilasciato);
}

void SchedaAnagrafica::leaveEvent(QEvent* evento)
{
    QWidget::leaveEvent(evento);
    // No move event arrives once the pointer is outside, so the highlight has to be removed here.
    if (m_sopra >= 0) {
        m_sopra = -1;
        unsetCursor();
        update();
    }
}

void SchedaAnagrafica::paintEvent(QPaintEvent*)
{
    // The areas used below are the ones the mouse is tested against; text and boxes drawn here
    // must keep to the measures in disposizione.
    const Disposizione& d = disposizione(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The kit's card: a soft shadow, white, a thin border.
    const QRectF pannello = QRectF(rect()).marginsRemoved(QMarginsF(OMBRA));
    // Three faint shapes, each half a pixel larger than the last, overlap: the shadow is darkest
    // near the panel and fades outwards.
    for (int i = 1; i <= 3; ++i) {
        QPainterPath ombra;
        ombra.addRoundedRect(
            pannello.translated(0, 1).adjusted(-i / 2.0, -i / 2.0 + 0.5, i / 2.0, i / 2.0),
            RAGGIO + i / 2.0, RAGGIO + i / 2.0);
        p.fillPath(ombra, ui::conOpacita(ui::NOTTE_900, 0.05));
    }
    QPainterPath sagoma;
    // Half a pixel inwards puts a one-pixel line on whole pixels, so the border is sharp.
    sagoma.addRoundedRect(pannello.adjusted(0.5, 0.5, -0.5, -0.5), RAGGIO, RAGGIO);
    p.fillPath(sagoma, ui::BIANCO);
    p.setPen(QPen(ui::CEMENTO_300, 1));
    p.drawPath(sagoma);

    const int sinistra = static_cast<int>(pannello.left()) + PADDING;
    const int destra = static_cast<int>(pannello.right()) - PADDING;
    const int interno = destra - sinistra;
    const ContenutoScheda& c = m_contenuto;
    const bool fuocoVisibile = hasFocus();
    // Whether the control is under the pointer, and whether to draw its focus ring, in this order.
    const auto statoControllo = [&](std::size_t i) {
        return std::pair{static_cast<int>(i) == m_sopra,
                         fuocoVisibile && static_cast<int>(i) == m_fuoco};
    };
    // Clears the brush first, so that the ring does not paint over the control it surrounds.
    const auto anello = [&p](const QRect& area, qreal raggio) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ui::CANTIERE_500, 2));
        p.drawRoundedRect(QRectF(area).adjusted(-1, -1, 1, 1), raggio, raggio);
    };

    // Header: the kind's icon, the title, the subtitle, contacts and the detail.
    int y = static_cast<int>(pannello.top()) + PADDING;
    const QRect icona(sinistra, y, LATO_ICONA, LATO_ICONA);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::NOTTE_900);
    p.drawRoundedRect(icona, 10, 10);
    const ui::Simbolo simbolo =
        c.genere == GenereIntestatario::Dipendente ? ui::Simbolo::Personale : ui::Simbolo::Edificio;
    // QRect::center rounds down on an even side: 19 in a side of 40, so 19 - 10 + 1 leaves ten
    // pixels on both sides of the icon. The pencil below does the same with 28 and 14.
    p.drawPixmap(icona.center() - QPoint(10, 10) + QPoint(1, 1),
                 ui::pixmapSimbolo(simbolo, ui::CANTIERE_500, 20, devicePixelRatioF()));

    const QFont fBadge = carattere(font(), 12, QFont::DemiBold);
    const std::vector<Badge> badge = badgeTesta(c);
    const int xTesto = sinistra + LATO_ICONA + 14;
    const int limiteTesto = destra - LATO_MODIFICA - 8;
    const int larghezzaTesto = std::max(40, limiteTesto - xTesto);

    const QFont fTitolo = carattere(font(), 16, QFont::DemiBold);
    p.setFont(fTitolo);
    p.setPen(ui::NOTTE_900);
    p.drawText(QRect(xTesto, y - 2, larghezzaTesto, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fTitolo).elidedText(c.titolo, Qt::ElideRight, larghezzaTesto));
    const QFont fTesto = carattere(font(), 13);
    p.setFont(fTesto);
    p.setPen(ui::CEMENTO_500);
    p.drawText(QRect(xTesto, y + 20, larghezzaTesto, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fTesto).elidedText(c.sottotitolo, Qt::ElideRight, larghezzaTesto));
    const QFontMetrics mTesto(fTesto);

    for (const PezzoTesta& pezzo : d.testa) {
        QRect area = pezzo.area;
        // The area covers icon and text together; once the icon is drawn, the text gets what is
        // left.
        if (pezzo.simbolo) {
            p.drawPixmap(
                area.left(), area.top() + 3,
                ui::pixmapSimbolo(*pezzo.simbolo, ui::CEMENTO_500, 13, devicePixelRatioF()));
            area.setLeft(area.left() + 18);
        }
        const QFont f = pezzo.forte ? carattere(font(), 13, QFont::DemiBold) : fTesto;
        p.setFont(f);
        p.setPen(pezzo.forte ? ui::NOTTE_900 : ui::CEMENTO_600);
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(pezzo.testo, Qt::ElideRight, area.width()));
    }

    // The pencil, then the badges.
    const std::size_t iModifica = 0;
    const QRect modifica = d.controlli[iModifica].area;
    {
        const auto [sopra, fuoco] = statoControllo(iModifica);
        if (sopra) {
            p.setPen(Qt::NoPen);
            p.setBrush(ui::CEMENTO_100);
            p.drawRoundedRect(modifica, 6, 6);
        }
        p.drawPixmap(modifica.center() - QPoint(7, 7) + QPoint(1, 1),
                     ui::pixmapSimbolo(ui::Simbolo::Matita, sopra ? ui::NOTTE_900 : ui::CEMENTO_500,
                                       14, devicePixelRatioF()));
        if (fuoco)
            anello(modifica, 6);
    }
    // Each badge returns its width, which moves the next: after one of 150 at 22 the second starts
    // at 178.
    int xBadge = sinistra;
    const int yBadge = y + d.altezzaTesta + 10;
    for (const Badge& b : badge)
        xBadge += disegnaBadge(p, fBadge, xBadge, yBadge, b.testo, b.tono, true) + SPAZIO_BADGE;

    // The checklist box.
    const QRect box(sinistra, d.yChecklist, interno, d.altezzaChecklist);
    p.setPen(QPen(ui::CEMENTO_200, 1));
    p.setBrush(ui::CEMENTO_50);
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont fIntestazione = carattere(font(), 11, QFont::DemiBold);
    fIntestazione.setCapitalization(QFont::AllUppercase);
    fIntestazione.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.setFont(fIntestazione);
    p.setPen(ui::CEMENTO_500);
    p.drawText(QRect(box.left() + 12, box.top() + 12, box.width() - 24, 16),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Checklist documenti obbligatori"));
    int yRiga = box.top() + 12 + 16 + 6;
    for (const RigaChecklist& r : c.checklist) {
        p.setFont(fTesto);
        p.setPen(ui::NOTTE_900);
        // Leaves 120 pixels less than the box, for the margins and the state's badge on the right.
        p.drawText(QRect(box.left() + 12, yRiga, box.width() - 120, RIGA_CHECKLIST),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   mTesto.elidedText(r.etichetta, Qt::ElideRight, box.width() - 120));
        // QRect::right is the last pixel inside, so 11 here gives the same margin as the 12 on the
        // left.
        disegnaBadge(p, fBadge, box.right() - 11, yRiga + (RIGA_CHECKLIST - ALTEZZA_BADGE) / 2,
                     r.stato, r.tono);
        yRiga += RIGA_CHECKLIST;
    }

    // One row per document, then "Aggiungi documento".
    const QFont fEtichetta = carattere(font(), 13, QFont::DemiBold);
    const QFont fNumero = mono(12);
    const QFont fRelativa = carattere(font(), 12);
    for (std::size_t i = 1; i < d.controlli.size(); ++i) {
        const Controllo& controllo = d.controlli[i];
        const QRect area = controllo.area;
        const auto [sopra, fuoco] = statoControllo(i);
        if (controllo.tipo == TipoControllo::Aggiungi) {
            QPen tratteggio(sopra ? ui::CANTIERE_500 : ui::CEMENTO_300, 1, Qt::DashLine);
            p.setPen(tratteggio);
            p.setBrush(sopra ? ui::CANTIERE_50 : ui::BIANCO);
            p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            const QString testo = QStringLiteral("Aggiungi documento");
            // Icon, gap and text are centred as one group, the icon and its gap taking 20.
            const int larghezza = QFontMetrics(fEtichetta).horizontalAdvance(testo) + 20;
            const int xPiu = area.center().x() - larghezza / 2;
            p.drawPixmap(
                xPiu, area.center().y() - 6,
                ui::pixmapSimbolo(ui::Simbolo::Piu, ui::CEMENTO_600, 13, devicePixelRatioF()));
            p.setFont(fEtichetta);
            p.setPen(ui::CEMENTO_600);
            p.drawText(QRect(xPiu + 20, area.top(), larghezza, area.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, testo);
            if (fuoco)
                anello(area, 8);
            continue;
        }
        // By the control's own index: position 1 among the controls is document 0.
        const RigaDocumento& r = c.documenti[controllo.indice];
        p.setPen(QPen(ui::CEMENTO_200, 1));
        p.setBrush(sopra ? ui::CEMENTO_50 : ui::BIANCO);
        p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

        // A row of two lines: the first as a row of one, the number and warning under it.
        const QRect prima = controllo.dueRighe ? QRect(area.left(), area.top() + 2, area.width(),
                                                       RIGA_DOCUMENTO - 6)
                                               : area;
        // Right: the date badge, the relative expiry before it.
        const int yB = prima.top() + (prima.height() - ALTEZZA_BADGE) / 2;
        const int lData = disegnaBadge(p, fBadge, area.right() - 11, yB, r.data, r.tono);
        const QFontMetrics mRelativa(fRelativa);
        const int lRelativa = mRelativa.horizontalAdvance(r.scadenzaRelativa);
        // Worked back from the right edge. With the edge at 497, a badge of 88 and a text of 70,
        // the expiry starts at 497 - 11 - 88 - 10 - 70 = 318.
        const int xRelativa = area.right() - 11 - lData - 10 - lRelativa;
        // In a row 66 high the second line starts 35 pixels down and is 24 high, just enough for a
        // badge of 22.
        const int ySeconda = prima.bottom() - 4;
        const int altezzaSeconda = area.bottom() - 6 - ySeconda;
        p.setFont(fRelativa);
        p.setPen(ui::CEMENTO_600);
        // On two lines the relative expiry goes under its date when number and warning leave it
        // room there, so that the type has its line.
        const QString blocca = QStringLiteral("Blocca il cantiere");
        // Both widths include the gap that follows and are zero when the part is absent, so they
        // can simply be added up.
        const int lBloccaSotto =
            r.bloccaCantiere ? anagrafica::larghezzaBadge(QFontMetrics(fBadge), blocca) + 10 : 0;
        const int lNumeroSotto =
            r.numero.isEmpty() ? 0 : QFontMetrics(fNumero).horizontalAdvance(r.numero) + 10;
        // The 24 is the margin on both sides. With 90 for the number, 140 for the warning and 70
        // for the expiry the sum is 324, which fits in 476.
        const bool relativaSotto =
            controllo.dueRighe && 24 + lNumeroSotto + lBloccaSotto + lRelativa <= area.width();
        if (relativaSotto)
            p.drawText(QRect(area.right() - 11 - lRelativa, ySeconda, lRelativa, altezzaSeconda),
                       Qt::AlignLeft | Qt::AlignVCenter, r.scadenzaRelativa);
        else
            p.drawText(QRect(xRelativa, prima.top(), lRelativa, prima.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, r.scadenzaRelativa);

        if (controllo.dueRighe) {
            const QFontMetrics mEtichetta(fEtichetta);
            // With the expiry below, the type may run up to the date badge; otherwise it stops
            // before the expiry.
            const int limite = relativaSotto ? area.right() - 11 - lData - 12 : xRelativa - 12;
            p.setFont(fEtichetta);
            p.setPen(ui::NOTTE_900);
            p.drawText(
                QRect(area.left() + 12, prima.top(), limite - area.left() - 12, prima.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                mEtichetta.elidedText(r.etichetta, Qt::ElideRight,
                                      std::max(0, limite - area.left() - 12)));
            int xN = area.left() + 12;
            // The second line ends before the expiry if that is on it, or else at the row's
            // margin.
            const int fine = relativaSotto ? area.right() - 11 - lRelativa - 10 : area.right() - 11;
            if (!r.numero.isEmpty()) {
                const QFontMetrics mNumero(fNumero);
                const QString numero = mNumero.elidedText(r.numero, Qt::ElideRight, fine - xN);
                p.setFont(fNumero);
                p.setPen(ui::CEMENTO_500);
                p.drawText(QRect(xN, ySeconda, fine - xN, altezzaSeconda),
                           Qt::AlignLeft | Qt::AlignVCenter, numero);
                xN += mNumero.horizontalAdvance(numero) + 10;
            }
            if (r.bloccaCantiere) {
                // The warning is not shortened: if the number leaves too little room it is pulled
                // left. With an end of 400 and a badge of 130, a start of 300 becomes 270.
                xN = std::min(xN, fine - anagrafica::larghezzaBadge(QFontMetrics(fBadge), blocca));
                disegnaBadge(p, fBadge, xN, ySeconda + (altezzaSeconda - ALTEZZA_BADGE) / 2, blocca,
                             ui::TonoBadge::Scaduto, true);
            }
            if (fuoco)
                anello(area, 8);
            continue;
        }

        // Left: the type, its number, the site warning; the warning keeps its room, the
        // number gives way first, then the type.
        int xS = area.left() + 12;
        const int lBlocca = lBloccaSotto;
        // The warning's room is taken off before the type and number are measured. Rows that have
        // either part get here only if disposizione found that they fit, so the type is cut mainly
        // when it stands alone.
        const int limite = xRelativa - 12 - lBlocca;
        const QFontMetrics mEtichetta(fEtichetta);
        const QString etichetta =
            mEtichetta.elidedText(r.etichetta, Qt::ElideRight, std::max(0, limite - xS));
        p.setFont(fEtichetta);
        p.setPen(ui::NOTTE_900);
        p.drawText(QRect(xS, area.top(), std::max(0, limite - xS), area.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, etichetta);
        xS += mEtichetta.horizontalAdvance(etichetta) + 10;
        // With 40 pixels or less left, the number is not drawn at all.
        if (!r.numero.isEmpty() && limite - xS > 40) {
            const QFontMetrics mNumero(fNumero);
            const QString numero = mNumero.elidedText(r.numero, Qt::ElideRight, limite - xS);
            p.setFont(fNumero);
            p.setPen(ui::CEMENTO_500);
            p.drawText(QRect(xS, area.top(), limite - xS, area.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, numero);
            xS += mNumero.horizontalAdvance(numero) + 10;
        }
        // The limit already excludes the badge and its gap of ten, so starting no later than
        // limite + 10 makes it end at least 12 pixels before the expiry.
        if (r.bloccaCantiere)
            disegnaBadge(p, fBadge, std::min(xS, limite + 10), yB, blocca, ui::TonoBadge::Scaduto,
                         true);
        if (fuoco)
            anello(area, 8);
    }
}

} // namespace orvek::anagrafica
