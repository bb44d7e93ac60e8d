/*
 * Paints pill-shaped toggle buttons and keeps a row of them in step with one chosen value. The
 * group's m_valore is the authority: a click toggles the chip by itself, then scelto passes the
 * new value to impostaValore, and allinea resets each chip's checked state from it before the
 * signal goes out. The group also filters its chips' events, to move the focus with the keys and
 * to keep a single chip reachable by Tab.
 */
#include "shared/ui/chip.h"

#include "shared/ui/accessibilita.h"
#include "shared/ui/flow_layout.h"
#include "shared/ui/palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvek::ui {

namespace {

constexpr int LATO = 12;
// Dynamic property that ties a chip to its value in the group.
constexpr const char* VALORE = "valoreChip";

// Shared by sizeHint and paintEvent, so the text is measured in the font it is drawn in.
QFont carattereChip(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    return f;
}

// The leading space separates count from label. A count of 0 still gives " 0"; only an absent
// count gives nothing.
QString testoConteggio(std::optional<int> conteggio)
{
    return conteggio ? QStringLiteral(" ") + QString::number(*conteggio) : QString();
}

int larghezza(const QFontMetricsF& metriche, const QString& testo)
{
    // Rounded up, so a fraction of a pixel never cuts the text: 30.2 becomes 31.
    return static_cast<int>(std::ceil(metriche.horizontalAdvance(testo)));
}

} // namespace

Chip::Chip(const QString& etichetta, QWidget* genitore) : QAbstractButton(genitore)
{
    installaAccessibilita();
    setText(etichetta);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the chip but a mouse click does not focus it. In a group, allinea and
    // spostaFuoco then change this policy.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The ring follows the pill's round ends.
    setProperty("raggioFuoco", ALTEZZA / 2);
    aggiornaNome();
}

void Chip::impostaConteggio(std::optional<int> conteggio)
{
    if (conteggio == m_conteggio)
        return;
    m_conteggio = conteggio;
    aggiornaNome();
    // The count is part of the width, so the layout has to ask for sizeHint again.
    updateGeometry();
    update();
}

void Chip::aggiornaNome()
{
    // Read as it is shown: "Fondamenta 3".
    setAccessibleName(text() + testoConteggio(m_conteggio));
}

QSize Chip::sizeHint() const
{
    const QFontMetricsF metriche(carattereChip(font()));
    // A text 50.3 px wide gives 51 + 2 * 12 = 75 px.
    return {larghezza(metriche, text() + testoConteggio(m_conteggio)) + 2 * LATO, ALTEZZA};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        pittore.setOpacity(0.5);
    const bool scelto = isChecked();
    const bool sotto = isEnabled() && underMouse();
    QColor sfondo = scelto ? NOTTE_900 : BIANCO;
    // Pressed wins over hover, and a disabled chip shows no hover because sotto is false for it.
    if (isDown())
        sfondo = scelto ? NOTTE_950 : CEMENTO_100;
    else if (sotto)
        sfondo = scelto ? NOTTE_800 : CEMENTO_50;
    const QRectF sagoma = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal raggio = sagoma.height() / 2;
    pittore.setPen(QPen(scelto ? NOTTE_900 : (sotto ? CEMENTO_400 : CEMENTO_300), 1));
    pittore.setBrush(sfondo);
    pittore.drawRoundedRect(sagoma, raggio, raggio);

    const QFont carattere = carattereChip(font());
    const QFontMetricsF metriche(carattere);
    pittore.setFont(carattere);
    const QRect area = rect().adjusted(LATO, 0, -LATO, 0);
    pittore.setPen(scelto ? BIANCO : (sotto ? NOTTE_900 : CEMENTO_600));
    pittore.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (m_conteggio) {
        pittore.setPen(CEMENTO_400);
        // The count has its own colour, so it is drawn separately, starting where the label's
        // measured width ends.
        pittore.drawText(area.adjusted(larghezza(metriche, text()), 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         testoConteggio(m_conteggio));
    }
}

void Chip::keyPressEvent(QKeyEvent* evento)
{
    // Space is the button's own; Enter presses it too, as it presses a Button.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && isEnabled() &&
        !evento->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}

void Chip::changeEvent(QEvent* evento)
{
    QAbstractButton::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        updateGeometry();
}

GruppoChip::GruppoChip(const QString& etichetta, QWidget* genitore)
    : QWidget(genitore), m_riga(new FlowLayout(this))
{
    installaAccessibilita();
    setAccessibleName(etichetta);
    // The chips go on to a new line where the row ends.
    if (!etichetta.isEmpty()) {
        m_etichetta = new QLabel(etichetta.toUpper(), this);
        m_etichetta->setObjectName(QStringLiteral("etichettaGruppoChip"));
        // The row carries the name; the label only shows it.
        m_etichetta->setAccessibleName(etichetta);
        m_riga->addWidget(m_etichetta);
    }
}

Chip* GruppoChip::aggiungi(const QString& valore, const QString& etichetta,
                           std::optional<int> conteggio)
{
    auto* chip = new Chip(etichetta, this);
    chip->setProperty(VALORE, valore);
    chip->impostaConteggio(conteggio);
    chip->installEventFilter(this);
    // clicked, not toggled: allinea calls setChecked, which emits toggled and would lead back
    // here.
    connect(chip, &QAbstractButton::clicked, this, [this, chip] { scelto(chip); });
    m_riga->addWidget(chip);
    m_chip.append(chip);
    // The value may have been set before its chip existed; the new chip takes its checked state
    // and focus policy here.
    allinea();
    return chip;
}

void GruppoChip::svuota()
{
    // The list is emptied before the deletions, so events sent while a chip goes away find no chip
    // of the row in it.
    const QList<Chip*> vecchi = std::exchange(m_chip, {});
    for (Chip* chip : vecchi)
        delete chip;
}

// The first chip with that value, or null when the row has none.
Chip* GruppoChip::chipDi(const QString& valore) const
{
    for (Chip* chip : m_chip) {
        if (chip->property(VALORE).toString() == valore)
            return chip;
    }
    return nullptr;
}

void GruppoChip::impostaValore(const QString& valore)
{
    // allinea runs even when the value is the same, since a press may have toggled a chip. The
    // value is stored before the signal, so a slot that calls valore() reads the new one. A value
    // without a chip is kept and leaves every chip unchecked.
    const bool cambiato = valore != m_valore;
    m_valore = valore;
    allinea();
    if (cambiato)
        Q_EMIT valoreCambiato(m_valore);
}

void GruppoChip::scelto(Chip* chip)
{
    // With "a" chosen, pressing "a" gives the empty value and pressing "b" gives "b". Pressing the
    // empty value's chip while it is chosen changes nothing and emits nothing, but allinea checks
    // it again.
    const QString valore = chip->property(VALORE).toString();
    // The chosen chip, pressed again, lets go of its choice.
    impostaValore(valore == m_valore ? QString() : valore);
}

void GruppoChip::allinea()
{
    // The press toggled the chip on its own: every chip shows the group's value again.
    for (Chip* chip : std::as_const(m_chip))
        chip->setChecked(chip->property(VALORE).toString() == m_valore);
    Chip* stop = fermata();
    for (Chip* chip : std::as_const(m_chip))
        chip->setFocusPolicy(chip == stop ? Qt::TabFocus : Qt::NoFocus);
}

// The chip that Tab stops on: the focused one, else the chosen one, else the first, so a row with
// chips always has a stop. Null only when the row is empty.
Chip* GruppoChip::fermata() const
{
    for (Chip* chip : m_chip) {
        if (chip->hasFocus())
            return chip;
    }
    if (Chip* scelto = chipDi(m_valore))
        return scelto;
    return m_chip.isEmpty() ? nullptr : m_chip.first();
}

// Moves the focus and the Tab stop together; the chosen value does not change until the chip is
// pressed.
void GruppoChip::spostaFuoco(Chip* verso)
{
    if (!verso)
        return;
    for (Chip* chip : std::as_const(m_chip))
        chip->setFocusPolicy(chip == verso ? Qt::TabFocus : Qt::NoFocus);
    verso->setFocus(Qt::OtherFocusReason);
}

bool GruppoChip::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* chip = qobject_cast<Chip*>(oggetto);
    if (!chip || !m_chip.contains(chip))
        return QWidget::eventFilter(oggetto, evento);
    if (evento->type() == QEvent::FocusOut)
        // Leaving the row: Tab comes back on the chosen chip. The focus has already moved, so a
        // chip of the row that took it stays the stop.
        allinea();
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    // The check above proves that the row holds this chip, so the list is not empty and the
    // indices are valid. The arrows wrap: of three chips, Right on index 2 goes to 0 and Left on 0
    // goes to 2.
    const qsizetype qui = m_chip.indexOf(chip);
    const qsizetype ultimo = m_chip.size() - 1;
    switch (tasto->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        spostaFuoco(m_chip.at(qui > 0 ? qui - 1 : ultimo));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        spostaFuoco(m_chip.at(qui < ultimo ? qui + 1 : 0));
        return true;
    case Qt::Key_Home:
        spostaFuoco(m_chip.first());
        return true;
    case Qt::Key_End:
        spostaFuoco(m_chip.last());
        return true;
    default:
        // Other keys, Space and Enter among them, go on to the chip's own keyPressEvent.
        return false;
    }
}

} // namespace orvek::ui
