#include "shared/ui/button.h"

#include "shared/ui/accessibilita.h"
#include "shared/ui/anello.h"
#include "shared/ui/icone.h"
#include "shared/ui/palette.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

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

int altezza(DimensioneButton d)
{
    switch (d) {
    case DimensioneButton::Sm:
        return 32;
    case DimensioneButton::Md:
        return 40;
    case DimensioneButton::Lg:
        return 48;
    }
    return 40;
}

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
    installaStatoOccupato();
    // An ordinary push button: never the default button of a dialog unless told so.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(LATO_ICONA, LATO_ICONA));
    m_giro.setInterval(16);
    connect(&m_giro, &QTimer::timeout, this, &Button::aggiornaIcona);
    aggiornaAspetto();
}

void Button::impostaVariante(VarianteButton variante)
{
    m_variante = variante;
    aggiornaAspetto();
}

void Button::impostaDimensione(DimensioneButton dimensione)
{
    m_dimensione = dimensione;
    aggiornaAspetto();
}

void Button::impostaIconaSinistra(const QIcon& icona)
{
    m_iconaSinistra = icona;
    aggiornaIcona();
}

void Button::impostaInCaricamento(bool inCaricamento)
{
    if (inCaricamento == m_inCaricamento)
        return;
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
    setProperty("occupato", inCaricamento);
    setAccessibleDescription(inCaricamento ? QStringLiteral("In caricamento") : QString());
    QAccessible::State cambiato;
    cambiato.busy = true;
    QAccessibleStateChangeEvent evento(this, cambiato);
    QAccessible::updateAccessibility(&evento);
    aggiornaAspetto();
}

QColor Button::coloreTesto() const
{
    switch (m_variante) {
    case VarianteButton::Primario:
    case VarianteButton::Fantasma:
        return NOTTE_900;
    case VarianteButton::Secondario:
    case VarianteButton::Pericolo:
        return BIANCO;
    case VarianteButton::Scuro:
        return underMouse() && isEnabled() ? BIANCO : NOTTE_100;
    }
    return NOTTE_900;
}

bool Button::hitButton(const QPoint& punto) const
{
    return !m_inCaricamento && QPushButton::hitButton(punto);
}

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

void Button::aggiornaAspetto()
{
    setProperty("variante", nomeVariante(m_variante));
    setProperty("dimensione", nomeDimensione(m_dimensione));
    setProperty("inCaricamento", m_inCaricamento);
    setFixedHeight(altezza(m_dimensione));
    setCursor(isEnabled() && !m_inCaricamento ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    style()->unpolish(this);
    style()->polish(this);
    aggiornaIcona();
}

void Button::aggiornaIcona()
{
    if (!m_inCaricamento) {
        setIcon(m_iconaSinistra);
        return;
    }
    // A busy button is drawn at half opacity, ring included. The ring is redrawn as the icon: it
    // then sits exactly where the left icon would be.
    const qreal scala = devicePixelRatioF();
    QPixmap pm(QSize(LATO_ICONA, LATO_ICONA) * scala);
    pm.setDevicePixelRatio(scala);
    pm.fill(Qt::transparent);
    {
        QPainter pittore(&pm);
        disegnaAnello(pittore, QRectF(0, 0, LATO_ICONA, LATO_ICONA), conOpacita(coloreTesto(), 0.5),
                      angoloAnello(m_tempo));
    }
    QIcon anello;
    anello.addPixmap(pm, QIcon::Normal);
    anello.addPixmap(pm, QIcon::Disabled);
    setIcon(anello);
}

} // namespace orvek::ui
