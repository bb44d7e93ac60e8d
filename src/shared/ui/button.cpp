/*
 * Paints a push button in two layers: the stylesheet draws background and border, then the code
 * draws ring or icons and label. The size hint and the layout share larghezzaContenuto, so the
 * room asked for matches the room used. Variant, size and busy state reach the stylesheet as
 * dynamic properties set by aggiornaAspetto. While busy, a timer requests repaints, and the mouse
 * and key handlers refuse presses even if the button gets enabled meanwhile.
 */
#include "shared/ui/button.h"

#include "shared/ui/accessibilita.h"
#include "shared/ui/anello.h"
#include "shared/ui/icone.h"
#include "shared/ui/palette.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QtMath>

namespace orvek::ui {

namespace {

constexpr int LATO_ICONA = 16;

QString nomeVariante(VarianteButton v)
{
    switch (v) {
    case VarianteButton::Primario:
        return QStringLiteral("primario");
    case VarianteButton::Secondario:
        return QStringLiteral("secondario");
    case VarianteButton::Fantasma:
        return QStringLiteral("fantasma");
    case VarianteButton::Pericolo:
        return QStringLiteral("pericolo");
    case VarianteButton::Scuro:
        return QStringLiteral("scuro");
    }
    return {};
}

QString nomeDimensione(DimensioneButton d)
{
    switch (d) {
    case DimensioneButton::Sm:
        return QStringLiteral("sm");
    case DimensioneButton::Md:
        return QStringLiteral("md");
    case DimensioneButton::Lg:
        return QStringLiteral("lg");
    }
    return {};
}

// Height, side padding, label size and the gap between an icon and the label.
struct Misure {
    int altezza, lato, testo, stacco;
};

Misure misure(DimensioneButton d)
{
    switch (d) {
    case DimensioneButton::Sm:
        return {32, 12, 14, 6};
    case DimensioneButton::Md:
        return {40, 16, 14, 8};
    case DimensioneButton::Lg:
        return {48, 24, 16, 8};
    }
    return {40, 16, 14, 8};
}

// The stylesheet's border, transparent on every variant but the dark one.
constexpr int BORDO = 1;

bool tastoDiPressione(const QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

} // namespace

Button::Button(const QString& etichetta, QWidget* genitore)
    : Button(etichetta, VarianteButton::Primario, DimensioneButton::Md, genitore)
{}

Button::Button(const QString& etichetta, VarianteButton variante, DimensioneButton dimensione,
               QWidget* genitore)
    : QPushButton(etichetta, genitore), m_variante(variante), m_dimensione(dimensione)
{
    installaAccessibilita();
    // An ordinary push button: never the default button of a dialog unless told so.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(LATO_ICONA, LATO_ICONA));
    // Ticks about 60 times a second and only asks for a repaint; the angle comes from m_tempo, so
    // a late tick does not slow the ring.
    m_giro.setInterval(16);
    connect(&m_giro, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    aggiornaAspetto();
}

void Button::impostaIconaSinistra(const QIcon& icona)
{
    // Both members are replaced together: a leftover symbol would win over the new icon in
    // disegnaIcona.
    m_sinistra = {icona, std::nullopt};
    updateGeometry();
    update();
}

void Button::impostaIconaSinistra(Simbolo simbolo)
{
    m_sinistra = {QIcon(), simbolo};
    updateGeometry();
    update();
}

void Button::impostaIconaDestra(const QIcon& icona)
{
    m_destra = {icona, std::nullopt};
    updateGeometry();
    update();
}

void Button::impostaIconaDestra(Simbolo simbolo)
{
    m_destra = {QIcon(), simbolo};
    updateGeometry();
    update();
}

void Button::impostaInCaricamento(bool inCaricamento)
{
    // A repeated call must stop here: a second start would save the busy button's disabled flag as
    // the one to restore.
    if (inCaricamento == m_inCaricamento)
        return;
    // Changed before setEnabled, because changeEvent runs inside that call and reads it.
    m_inCaricamento = inCaricamento;
    if (inCaricamento) {
        m_abilitatoPrima = isEnabled();
        setEnabled(false);
        m_tempo.start();
        m_giro.start();
    } else {
        m_giro.stop();
        setEnabled(m_abilitatoPrima);
    }
    // Set before the event goes out, as assistive technology takes the busy state from this
    // property.
    setProperty("occupato", inCaricamento);
    setAccessibleDescription(inCaricamento ? QStringLiteral("In caricamento") : QString());
    QAccessible::State cambiato;
    // The flag names the state that changed, not its new value, so it is true on entering and on
    // leaving.
    cambiato.busy = true;
    QAccessibleStateChangeEvent evento(this, cambiato);
    QAccessible::updateAccessibility(&evento);
    aggiornaAspetto();
}

QColor Button::coloreTesto() const
{
    const bool attivo = isEnabled() && !m_inCaricamento;
    QColor colore = NOTTE_900;
    switch (m_variante) {
    case VarianteButton::Primario:
    case VarianteButton::Fantasma:
        colore = NOTTE_900;
        break;
    case VarianteButton::Secondario:
    case VarianteButton::Pericolo:
        colore = BIANCO;
        break;
    case VarianteButton::Scuro:
        colore = underMouse() && attivo ? BIANCO : NOTTE_100;
        break;
    }
    // Disabled and busy buttons are drawn at half opacity, as the stylesheet does the rest.
    return attivo ? colore : conOpacita(colore, 0.5);
}

// The ring uses the left slot, so a button without a left icon asks for more width when it turns
// busy.
bool Button::haIconaSinistra() const
{
    return m_inCaricamento || m_sinistra.presente() || !icon().isNull();
}

int Button::larghezzaTesto() const
{
    // Rounded up: the rounded integer advance can be a fraction short, and the label would
    // then lose its last letter to an ellipsis.
    return qCeil(QFontMetricsF(font()).horizontalAdvance(text()));
}

int Button::larghezzaContenuto() const
{
    // Icon, label, icon: the size's gap between any two that are there.
    const auto m = misure(m_dimensione);
    int larghezza = 0;
    int pezzi = 0;
    // The gap goes before each piece but the first. At Md, a left icon and a 50 px label give 16 +
    // (50 + 8) = 74.
    const auto aggiungi = [&](int l) { larghezza += l + (pezzi++ > 0 ? m.stacco : 0); };
    if (haIconaSinistra())
        aggiungi(LATO_ICONA);
    if (!text().isEmpty())
        aggiungi(larghezzaTesto());
    if (m_destra.presente())
        aggiungi(LATO_ICONA);
    return larghezza;
}

QSize Button::sizeHint() const
{
    // The stylesheet's font must be in place before the label is measured.
    ensurePolished();
    const auto m = misure(m_dimensione);
    // With those 74 px of content, Md asks for 2 * (1 + 16) + 74 = 108 by 40.
    return {2 * (BORDO + m.lato) + larghezzaContenuto(), m.altezza};
}

// At the hinted 108 px the inner area is 74 wide from x = 17: the left icon sits at 17, the label
// starts at 17 + 16 + 8 = 41 and fine is 91, which leaves the label its 50 px.
Button::Disposizione Button::disponi() const
{
    const auto m = misure(m_dimensione);
    const QRect dentro = rect().adjusted(BORDO + m.lato, 0, -(BORDO + m.lato), 0);
    // Centred like the label of any push button; when too narrow the label gives way.
    int x = dentro.left() + qMax(0, (dentro.width() - larghezzaContenuto()) / 2);
    const int yIcona = (height() - LATO_ICONA) / 2;
    const bool conTesto = !text().isEmpty();
    Disposizione d;
    if (haIconaSinistra()) {
        d.sinistra = QRect(x, yIcona, LATO_ICONA, LATO_ICONA);
        x += LATO_ICONA + m.stacco;
    }
    int fine = dentro.right() + 1;
    if (m_destra.presente()) {
        const int dopoTesto = conTesto ? x + larghezzaTesto() + m.stacco : x;
        // In a narrow button the right icon stops at the inner edge and the label shrinks; at
        // worst its width becomes 0 and paintEvent skips it.
        const int xDestra = qMin(dopoTesto, fine - LATO_ICONA);
        d.destra = QRect(xDestra, yIcona, LATO_ICONA, LATO_ICONA);
        fine = xDestra - m.stacco;
    }
    if (conTesto)
        d.testo = QRect(x, 0, qMax(0, fine - x), height());
    return d;
}

void Button::disegnaIcona(QPainter& pittore, const Icona& icona, const QRect& area,
                          const QColor& colore) const
{
    if (icona.simbolo) {
        // The colour from coloreTesto already carries the half opacity, so the painter's is left
        // alone; the ready-made icons below need it set.
        pittore.drawPixmap(area.topLeft(),
                           pixmapSimbolo(*icona.simbolo, colore, LATO_ICONA, devicePixelRatioF()));
        return;
    }
    pittore.save();
    if (!isEnabled() || m_inCaricamento)
        pittore.setOpacity(0.5);
    icona.icona.paint(&pittore, area);
    pittore.restore();
}

void Button::paintEvent(QPaintEvent*)
{
    QStylePainter pittore(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    opzione.text.clear();
    opzione.icon = QIcon();
    // Background and border from the stylesheet, for the current state.
    pittore.drawControl(QStyle::CE_PushButtonBevel, opzione);

    const Disposizione d = disponi();
    const QColor colore = coloreTesto();
    // The order sets who gets the one left slot: the ring, then the icon from
    // impostaIconaSinistra, then the plain QPushButton icon.
    if (m_inCaricamento)
        disegnaAnello(pittore, QRectF(d.sinistra), colore, angoloAnello(m_tempo));
    else if (m_sinistra.presente())
        disegnaIcona(pittore, m_sinistra, d.sinistra, colore);
    else if (!icon().isNull())
        disegnaIcona(pittore, {icon(), std::nullopt}, d.sinistra, colore);
    if (m_destra.presente())
        disegnaIcona(pittore, m_destra, d.destra, colore);
    if (!text().isEmpty() && d.testo.width() > 0) {
        pittore.setFont(font());
        pittore.setPen(colore);
        pittore.drawText(d.testo, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(text(), Qt::ElideRight, d.testo.width()));
    }
}

// Qt asks this before it reacts to a mouse press, so a busy button ignores clicks even when its
// enabled flag is true.
bool Button::hitButton(const QPoint& punto) const
{
    return !m_inCaricamento && QPushButton::hitButton(punto);
}

// A button enabled while busy still receives keys. Accepting the key without calling the base
// class prevents the press and keeps the key from going on to the parent, where Enter could press
// a dialog's default button.
void Button::keyPressEvent(QKeyEvent* evento)
{
    if (m_inCaricamento && tastoDiPressione(evento)) {
        evento->accept();
        return;
    }
    QPushButton::keyPressEvent(evento);
}

void Button::keyReleaseEvent(QKeyEvent* evento)
{
    if (m_inCaricamento && tastoDiPressione(evento)) {
        evento->accept();
        return;
    }
    QPushButton::keyReleaseEvent(evento);
}

void Button::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::EnabledChange) {
        // Enabling a busy button is remembered for later; the button itself stays unusable.
        if (m_inCaricamento && isEnabled())
            m_abilitatoPrima = true;
        setCursor(isEnabled() && !m_inCaricamento ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    }
    QPushButton::changeEvent(evento);
}

// The properties must be set before the unpolish and polish, which make the stylesheet match its
// selectors against the new values.
void Button::aggiornaAspetto()
{
    setProperty("variante", nomeVariante(m_variante));
    setProperty("dimensione", nomeDimensione(m_dimensione));
    setProperty("inCaricamento", m_inCaricamento);
    setFixedHeight(misure(m_dimensione).altezza);
    // changeEvent does not cover a button enabled while busy: when it leaves that state its flag
    // stays true, yet the cursor must change back.
    setCursor(isEnabled() && !m_inCaricamento ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    style()->unpolish(this);
    style()->polish(this);
    updateGeometry();
    update();
}

} // namespace orvek::ui
