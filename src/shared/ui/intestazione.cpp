/*
 * Builds a page header as one row: a painted icon square, a column with title and description,
 * then the actions. The text column takes the spare width, which pushes the actions to the right
 * edge. The actions row starts empty and aggiungiAzione() fills it from left to right.
 */
#include "shared/ui/intestazione.h"

#include "shared/ui/icone.h"
#include "shared/ui/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvek::ui {

namespace {

// 44 px notte-900 square with the icon redrawn in cantiere-500.
class QuadratoIcona : public QWidget {
public:
    QuadratoIcona(const QIcon& icona, QWidget* genitore) : QWidget(genitore), m_icona(icona)
    {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(NOTTE_900);
        pittore.drawRoundedRect(QRectF(rect()), 10, 10);
        // The offset of 11 centres a 22 px icon in 44 px, as (44 - 22) / 2. Tinting at paint time
        // follows the density of the current screen; a null icon leaves the square plain.
        if (!m_icona.isNull())
            pittore.drawPixmap(11, 11, tinta(m_icona, CANTIERE_500, 22, devicePixelRatioF()));
    }

private:
    QIcon m_icona;
};

} // namespace

Intestazione::Intestazione(const QIcon& icona, const QString& titolo, const QString& descrizione,
                           QWidget* genitore)
    : QWidget(genitore)
{
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(16);
    riga->addWidget(new QuadratoIcona(icona, this), 0, Qt::AlignVCenter);

    auto* testi = new QVBoxLayout;
    testi->setSpacing(2);
    m_titolo = new QLabel(titolo, this);
    m_titolo->setObjectName(QStringLiteral("titoloIntestazione"));
    m_titolo->setAccessibleName(titolo);
    auto* descrizioneLabel = new QLabel(descrizione, this);
    descrizioneLabel->setObjectName(QStringLiteral("descrizioneIntestazione"));
    descrizioneLabel->setWordWrap(true);
    // A hidden label takes no room or spacing in the layout, so a title without description is
    // centred alone.
    descrizioneLabel->setVisible(!descrizione.isEmpty());
    testi->addWidget(m_titolo);
    testi->addWidget(descrizioneLabel);
    riga->addLayout(testi, 1);
    riga->setAlignment(testi, Qt::AlignVCenter);

    m_azioni = new QHBoxLayout;
    m_azioni->setSpacing(8);
    riga->addLayout(m_azioni);
}

void Intestazione::aggiungiAzione(QWidget* azione)
{
    // The layout makes this header the parent of the widget, which is then destroyed with it.
    m_azioni->addWidget(azione);
}

} // namespace orvek::ui
