/*
 * Draws the key figures as tiles in a grid that changes its number of columns with the width. The
 * tiles are made once, in the order of the list, and from then on only moved. Each resize asks
 * colonnePer how many columns fit and hands the answer to disponi, which does nothing if the count
 * is unchanged. m_colonne holds the count in use, starting at 0 so that the first arrangement is
 * always carried out.
 */
#include "modules/dashboard/ui/sommario_kpi.h"

#include "modules/dashboard/ui/elementi_dashboard.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace orvek::dashboard {

// The alarm shows in three places: the icon's colour, the value's "allarme" property read by the
// stylesheet, and the border. The last is drawn at each repaint, which is why the flag is kept as
// a member.
TesseraKpi::TesseraKpi(const Kpi& kpi, QWidget* genitore)
    : QFrame(genitore), m_allarme(kpi.allarme),
      m_icona(
          new ui::VistaSimbolo(kpi.simbolo, kpi.allarme ? ui::SCADUTO : ui::CEMENTO_400, 20, this))
{
    setObjectName(QStringLiteral("tesseraKpi"));
    setAccessibleName(kpi.etichetta);
    setAccessibleDescription(kpi.valore + QStringLiteral(", ") + kpi.dettaglio);
    // Equal columns whatever the length of the values.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(20, 18, 20, 18);
    colonna->setSpacing(6);

    auto* testa = new QHBoxLayout;
    testa->setSpacing(8);
    testa->addWidget(m_icona);
    auto* etichettaKpi = etichetta(kpi.etichetta, QStringLiteral("etichettaKpi"), this);
    // Shown in capitals; the text itself stays as written, for assistive technology too.
    QFont maiuscolo = etichettaKpi->font();
    maiuscolo.setCapitalization(QFont::AllUppercase);
    maiuscolo.setLetterSpacing(QFont::PercentageSpacing, 104);
    etichettaKpi->setFont(maiuscolo);
    testa->addWidget(etichettaKpi, 1);
    colonna->addLayout(testa);

    auto* valore = etichetta(kpi.valore, QStringLiteral("valoreKpi"), this);
    valore->setProperty("allarme", kpi.allarme);
    colonna->addWidget(valore);
    colonna->addStretch(1);

    auto* dettaglio = etichetta(kpi.dettaglio, QStringLiteral("dettaglioKpi"), this);
    dettaglio->setWordWrap(true);
    colonna->addWidget(dettaglio);
}

void TesseraKpi::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    QPainterPath sagoma;
    // The outline is 1 px wide and centred on its path, so the half-pixel inset keeps it whole
    // inside the widget and sharp on the pixel grid.
    sagoma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    pittore.fillPath(sagoma, ui::BIANCO);
    pittore.setPen(QPen(m_allarme ? ui::conOpacita(ui::SCADUTO, 0.4) : ui::CEMENTO_300, 1));
    pittore.drawPath(sagoma);
}

SommarioKpi::SommarioKpi(const QList<Kpi>& kpi, QWidget* genitore)
    : QWidget(genitore), m_griglia(new QGridLayout(this))
{
    setObjectName(QStringLiteral("sommarioKpi"));
    setAccessibleName(QStringLiteral("Indicatori"));
    // In line with the cards below, whose panels sit inside room for their shadow.
    m_griglia->setContentsMargins(2, 0, 2, 0);
    m_griglia->setSpacing(16);
    for (const auto& voce : kpi)
        m_tessere.append(new TesseraKpi(voce, this));
    // Starts with a single row until the first resize gives a real width. An empty list asks for 0
    // columns, which disponi ignores.
    disponi(static_cast<int>(m_tessere.size()));
}

void SommarioKpi::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    disponi(colonnePer(evento->size().width()));
}

int SommarioKpi::colonnePer(int larghezza) const
{
    // Tiles take equal shares and ignore their texts' widths, so the count decides whether a
    // value fits.
    int necessaria = 0;
    for (const auto* tessera : m_tessere)
        necessaria = std::max(necessaria, tessera->minimumSizeHint().width());
    const QMargins margini = m_griglia->contentsMargins();
    const int disponibile = larghezza - margini.left() - margini.right();
    const int tutte = static_cast<int>(m_tessere.size());
    // Tries one full row, then pairs. Four tiles needing 180 px with 16 px gaps want 4 * 180 + 3 *
    // 16 = 768 px; below that, two columns want 376 px, and below that the tiles stack. The first
    // test in the condition keeps a lone tile from being given two columns.
    for (const int n : {tutte, 2}) {
        if (n <= tutte && n * necessaria + (n - 1) * m_griglia->horizontalSpacing() <= disponibile)
            return n;
    }
    return 1;
}

void SommarioKpi::disponi(int colonne)
{
    if (colonne == m_colonne || colonne <= 0)
        return;
    // Removing a tile from the grid leaves it alive as a child of this widget, ready to be placed
    // again.
    for (auto* tessera : std::as_const(m_tessere))
        m_griglia->removeWidget(tessera);
    // A QGridLayout keeps its old columns, so going from 4 to 2 without this reset would leave
    // columns 2 and 3 empty but still taking their share of the width.
    for (int c = 0; c < m_griglia->columnCount(); ++c)
        m_griglia->setColumnStretch(c, 0);
    // Fills row by row: with 2 columns, tile 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
    for (int i = 0; i < m_tessere.size(); ++i)
        m_griglia->addWidget(m_tessere[i], i / colonne, i % colonne);
    for (int c = 0; c < colonne; ++c)
        m_griglia->setColumnStretch(c, 1);
    m_colonne = colonne;
    // Now rather than at the next layout pass, so no frame shows a tile too narrow for its
    // value.
    m_griglia->activate();
}

} // namespace orvek::dashboard
