/*
 * Builds a panel as one column: a header row that stays hidden until a title or an action is
 * added, and a body whose layout callers fill. Child widgets hold the header and content, while
 * paintEvent draws the shadow, white ground and border beneath them. The same OMBRA margins inset
 * the column and the painted panel, so the two stay aligned.
 */
#include "shared/ui/card.h"

#include "shared/ui/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvek::ui {

namespace {

constexpr int RAGGIO = 12;
// Room around the panel for the shadow: 1 px down with 3 px blur at most.
constexpr QMargins OMBRA{2, 1, 2, 4};

} // namespace

Card::Card(QWidget* genitore) : QFrame(genitore)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(OMBRA);
    colonna->setSpacing(0);

    m_testa = new QWidget(this);
    m_testa->setObjectName(QStringLiteral("testaCard"));
    m_testa->setAttribute(Qt::WA_StyledBackground);
    m_rigaTesta = new QHBoxLayout(m_testa);
    m_rigaTesta->setContentsMargins(20, 14, 20, 14);
    m_rigaTesta->setSpacing(8);
    // The stretch keeps the actions at the right; a title goes in before it, at index 0.
    m_rigaTesta->addStretch(1);
    m_azioni = new QHBoxLayout;
    m_azioni->setSpacing(8);
    m_rigaTesta->addLayout(m_azioni);
    m_testa->hide();
    colonna->addWidget(m_testa);

    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("corpoCard"));
    m_contenuto = new QVBoxLayout(corpo);
    m_contenuto->setContentsMargins(20, 20, 20, 20);
    m_contenuto->setSpacing(12);
    colonna->addWidget(corpo, 1);
}

Card::Card(const QString& titolo, QWidget* genitore) : Card(genitore)
{
    impostaTitolo(titolo);
}

void Card::impostaTitolo(const QString& titolo)
{
    // Inserting the label in the header's layout gives it its parent. The accessible name keeps
    // the original case.
    auto* etichetta = new QLabel(titolo.toUpper());
    etichetta->setObjectName(QStringLiteral("titoloCard"));
    etichetta->setAccessibleName(titolo);
    impostaTitolo(etichetta);
}

void Card::impostaTitolo(QWidget* titolo)
{
    // The previous title is deleted, so pointers kept to it end here.
    delete m_titolo;
    m_titolo = titolo;
    m_rigaTesta->insertWidget(0, titolo);
    mostraTesta();
}

void Card::aggiungiAzione(QWidget* azione)
{
    m_azioni->addWidget(azione);
    mostraTesta();
}

void Card::mostraTesta()
{
    m_testa->show();
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QRectF pannello = QRectF(rect()).marginsRemoved(QMarginsF(OMBRA));
    // Two soft layers of notte-900, about 6 % and 10 %, one pixel down.
    const struct {
        qreal giu, sfocatura, opacita;
    } strati[] = {{1, 2, 0.06}, {1, 3, 0.10}};
    for (const auto& strato : strati) {
        // Each layer is a stack of growing shapes that share its opacity, so the shadow fades
        // outwards. At i = 3 the shape reaches 1.5 px to each side, 2.5 px below the panel and
        // level with its top, inside OMBRA.
        for (int i = 1; i <= static_cast<int>(strato.sfocatura); ++i) {
            QPainterPath p;
            p.addRoundedRect(pannello.translated(0, strato.giu)
                                 .adjusted(-i / 2.0, -i / 2.0 + 0.5, i / 2.0, i / 2.0),
                             RAGGIO + i / 2.0, RAGGIO + i / 2.0);
            pittore.fillPath(p, conOpacita(NOTTE_900, strato.opacita / strato.sfocatura));
        }
    }
    QPainterPath sagoma;
    // Half a pixel in, so the 1 px border falls on whole pixels.
    sagoma.addRoundedRect(pannello.adjusted(0.5, 0.5, -0.5, -0.5), RAGGIO, RAGGIO);
    pittore.fillPath(sagoma, BIANCO);
    pittore.setPen(QPen(CEMENTO_300, 1));
    pittore.drawPath(sagoma);
}

} // namespace orvek::ui
