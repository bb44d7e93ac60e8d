#include "modules/preventivi/ui/voci/azioni_voce.h"

#include "shared/ui/palette.h"

#include <QHBoxLayout>
#include <QPainter>

namespace orvek::preventivi {

namespace {

constexpr int LATO_SIMBOLO = 16;

} // namespace

BottoneIcona::BottoneIcona(ui::Simbolo simbolo, const QString& nomeAccessibile,
                           const QString& suggerimento, QWidget* genitore)
    : QToolButton(genitore), m_simbolo(simbolo)
{
    setAccessibleName(nomeAccessibile);
    setToolTip(suggerimento);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

QSize BottoneIcona::sizeHint() const
{
    return {AzioniVoce::LATO_BOTTONE, AzioniVoce::LATO_BOTTONE};
}

void BottoneIcona::enterEvent(QEnterEvent* evento)
{
    QToolButton::enterEvent(evento);
    update();
}

void BottoneIcona::leaveEvent(QEvent* evento)
{
    QToolButton::leaveEvent(evento);
    update();
}

void BottoneIcona::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const bool attivo = isEnabled();
    const bool pericolo = m_simbolo == ui::Simbolo::Cestino;
    if (attivo && (underMouse() || isDown())) {
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(isDown() ? ui::CEMENTO_300 : ui::CEMENTO_200);
        pittore.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    if (hasFocus()) {
        pittore.setPen(QPen(ui::CANTIERE_500, 2));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
    QColor colore = ui::CEMENTO_600;
    if (!attivo)
        colore = ui::CEMENTO_300;
    else if (pericolo && underMouse())
        colore = ui::SCADUTO;
    else if (underMouse())
        colore = ui::NOTTE_900;
    const qreal scala = devicePixelRatioF();
    const QPixmap simbolo = ui::pixmapSimbolo(m_simbolo, colore, LATO_SIMBOLO, scala);
    const int margine = (AzioniVoce::LATO_BOTTONE - LATO_SIMBOLO) / 2;
    pittore.drawPixmap(QRect(margine, margine, LATO_SIMBOLO, LATO_SIMBOLO), simbolo);
}

AzioniVoce::AzioniVoce(const QString& descrizione, bool prima, bool ultima, QWidget* genitore)
    : QWidget(genitore)
{
    setObjectName(QStringLiteral("azioniVoce"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(STACCO);

    const auto aggiungi = [this, riga, &descrizione](ui::Simbolo simbolo, const QString& parola,
                                                     const char* nome) {
        auto* bottone =
            new BottoneIcona(simbolo, parola + QLatin1Char(' ') + descrizione, parola, this);
        bottone->setObjectName(QLatin1String(nome));
        riga->addWidget(bottone, 0, Qt::AlignTop);
        return bottone;
    };
    auto* su = aggiungi(ui::Simbolo::Su, QStringLiteral("Sposta su"), "spostaSu");
    auto* giu = aggiungi(ui::Simbolo::Giu, QStringLiteral("Sposta giù"), "spostaGiu");
    auto* matita = aggiungi(ui::Simbolo::Matita, QStringLiteral("Modifica"), "modificaVoce");
    auto* cestino = aggiungi(ui::Simbolo::Cestino, QStringLiteral("Elimina"), "eliminaVoce");
    riga->addStretch(1);
    su->setEnabled(!prima);
    giu->setEnabled(!ultima);

    connect(su, &QToolButton::clicked, this, [this] { Q_EMIT sposta(Direzione::Su); });
    connect(giu, &QToolButton::clicked, this, [this] { Q_EMIT sposta(Direzione::Giu); });
    connect(matita, &QToolButton::clicked, this, &AzioniVoce::modifica);
    connect(cestino, &QToolButton::clicked, this, &AzioniVoce::elimina);
}

int AzioniVoce::larghezza()
{
    return 4 * LATO_BOTTONE + 3 * STACCO;
}

} // namespace orvek::preventivi
