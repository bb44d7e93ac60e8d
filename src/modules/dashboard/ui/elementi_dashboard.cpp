#include "modules/dashboard/ui/elementi_dashboard.h"

#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace orvek::dashboard {

EtichettaTroncata::EtichettaTroncata(const QString& testo, QWidget* genitore)
    : QLabel(testo, genitore)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize EtichettaTroncata::minimumSizeHint() const
{
    const QMargins margini = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + margini.left() + margini.right(),
            QLabel::minimumSizeHint().height()};
}

QString EtichettaTroncata::testoMostrato() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void EtichettaTroncata::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    style()->drawItemText(&pittore, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), testoMostrato(), foregroundRole());
}

void EtichettaTroncata::resizeEvent(QResizeEvent* evento)
{
    QLabel::resizeEvent(evento);
    setToolTip(testoMostrato() == text() ? QString() : text());
}

RigaPulsante::RigaPulsante(QWidget* genitore) : QAbstractButton(genitore)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RigaPulsante::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath sagoma;
    sagoma.addRoundedRect(area, 8, 8);
    if (isDown())
        pittore.fillPath(sagoma, ui::CEMENTO_100);
    else if (underMouse())
        pittore.fillPath(sagoma, ui::CEMENTO_50);
    if (hasFocus()) {
        pittore.setPen(QPen(ui::CANTIERE_500, 2));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawRoundedRect(area, 8, 8);
    }
}

BarraAvanzamento::BarraAvanzamento(int percentuale, const QColor& colore, QWidget* genitore)
    : QWidget(genitore), m_percentuale(std::clamp(percentuale, 0, 100)), m_colore(colore)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::number(m_percentuale) + u'%');
}

void BarraAvanzamento::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(Qt::NoPen);
    const QRectF binario(rect());
    const qreal raggio = binario.height() / 2;
    pittore.setBrush(ui::CEMENTO_200);
    pittore.drawRoundedRect(binario, raggio, raggio);
    if (m_percentuale <= 0)
        return;
    QRectF pieno = binario;
    pieno.setWidth(binario.width() * m_percentuale / 100.0);
    pittore.setBrush(m_colore);
    pittore.drawRoundedRect(pieno, raggio, raggio);
}

ui::Button* azioneConFreccia(const QString& testo, QWidget* genitore)
{
    constexpr int LATO = 16;
    // The label-to-icon gap of a small button, kept inside the icon: the style's own gap is
    // thinner than that.
    constexpr int STACCO = 6;
    auto* azione =
        new ui::Button(testo, ui::VarianteButton::Fantasma, ui::DimensioneButton::Sm, genitore);
    QIcon freccia;
    for (const qreal scala : {1.0, 2.0}) {
        QPixmap pm(QSize(STACCO + LATO, LATO) * scala);
        pm.setDevicePixelRatio(scala);
        pm.fill(Qt::transparent);
        QPainter pittore(&pm);
        pittore.drawPixmap(STACCO, 0,
                           ui::pixmapSimbolo(ui::Simbolo::Freccia, ui::NOTTE_900, LATO, scala));
        pittore.end();
        freccia.addPixmap(pm);
    }
    azione->setIconSize(QSize(STACCO + LATO, LATO));
    azione->impostaIconaSinistra(freccia);
    // The kit's button puts its icon first; right to left moves the arrow after the label.
    azione->setLayoutDirection(Qt::RightToLeft);
    azione->setAccessibleName(testo);
    return azione;
}

QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(nomeOggetto);
    return l;
}

} // namespace orvek::dashboard
