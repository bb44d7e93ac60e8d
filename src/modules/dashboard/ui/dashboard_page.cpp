/*
 * Shows the landing page and keeps it in step with two sources, the dashboard query and the
 * session. A change in either runs disegna, which refreshes the greeting, lets the reading region
 * show a wait or a failure, and otherwise rebuilds the body of regions when the answer, the right
 * to see money or the date differs from the last drawing. regioni builds that body and leaves its
 * pair of cards in m_carte, which orientaCarte turns as the page is resized. m_carte lives inside
 * the body, so the two are always replaced together.
 */
#include "modules/dashboard/ui/dashboard_page.h"

#include "modules/dashboard/data/letture.h"
#include "modules/dashboard/ui/elementi_dashboard.h"
#include "modules/dashboard/ui/elenco_cantieri_attivi.h"
#include "modules/dashboard/ui/elenco_scadenze.h"
#include "modules/dashboard/ui/offerte_in_attesa.h"
#include "modules/dashboard/ui/riepilogo_dashboard.h"
#include "modules/dashboard/ui/sommario_kpi.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/formato.h"
#include "shared/nhost/chiavi.h"
#include "shared/ui/stati.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace orvek::dashboard {

DashboardPage::DashboardPage(QWidget* genitore)
    : QWidget(genitore), m_query(leggiDashboard(this)), m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("dashboardPage"));
    setAccessibleName(QStringLiteral("Dashboard"));

    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);
    auto* saluto = new QVBoxLayout;
    saluto->setSpacing(4);
    m_saluto = etichetta(QString(), QStringLiteral("titoloSaluto"), this);
    m_sottotitolo = etichetta(QString(), QStringLiteral("sottotitoloSaluto"), this);
    m_sottotitolo->setWordWrap(true);
    saluto->addWidget(m_saluto);
    saluto->addWidget(m_sottotitolo);
    m_colonna->addLayout(saluto);
    // Under the greeting, in the regions' place.
    m_lettura.emplace(this, m_colonna, 1);
    m_colonna->addStretch(1);

    // Signals tell only of later changes, so the direct call below draws whatever the query and
    // the session already hold.
    connect(m_query, &Sottoscrizione::cambiato, this, &DashboardPage::disegna);
    connect(&useAuth(), &StatoSessione::cambiato, this, &DashboardPage::disegna);
    disegna();
}

bool DashboardPage::carteAffiancate() const
{
    return m_carte && m_carte->direction() == QBoxLayout::LeftToRight;
}

void DashboardPage::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    orientaCarte();
}

// Does nothing until regioni has made the cards' layout, since resizes can come while the page is
// still waiting. At 975 px the cards are stacked, at 976 px side by side.
void DashboardPage::orientaCarte()
{
    if (!m_carte)
        return;
    const auto verso =
        width() >= LARGHEZZA_AFFIANCATE ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_carte->direction() != verso)
        m_carte->setDirection(verso);
}

void DashboardPage::aggiornaSaluto()
{
    const auto& utente = useAuth().utente();
    m_saluto->setText(QStringLiteral("Bentornato, ") + (utente ? utente->nome : QString()));
    QString sottotitolo;
    if (utente && utente->ruolo)
        sottotitolo = etichettaRuolo(*utente->ruolo) + QStringLiteral(" · ");
    m_sottotitolo->setText(
        sottotitolo + QStringLiteral("Situazione di cantieri, offerte e documentazione a oggi."));
}

void DashboardPage::disegna()
{
    aggiornaSaluto();

    // A failed read takes the place of every region, even over an earlier answer.
    if (m_lettura->attesaOErrore(m_query, 4))
        return;
    const DatiDashboard* dati = m_query->dati();
    if (!dati)
        return;
    // A signal that changes none of this (a background read starting) leaves the rows, their
    // focus and their hover alone.
    const bool vedeEconomia = useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato});
    // The date is part of the comparison below, so the first signal after midnight rebuilds the
    // regions even when the answer is the same. The answer itself is compared by address, not by
    // content.
    const QString oggi = oggiIso();
    if (!m_lettura->contenutoMostrato() || dati != m_datiMostrati ||
        vedeEconomia != m_vedeEconomia || oggi != m_oggi) {
        m_datiMostrati = dati;
        m_vedeEconomia = vedeEconomia;
        m_oggi = oggi;
        // The old body owns this layout, so the pointer is cleared before the delete; orientaCarte
        // and carteAffiancate would otherwise reach a destroyed object. On the first drawing the
        // body is null and the delete does nothing.
        m_carte = nullptr;
        delete m_corpo;
        m_corpo = regioni(*dati, oggi, vedeEconomia);
        // Index 0 is the greeting's layout, so the body goes right below it and above the closing
        // stretch.
        m_colonna->insertWidget(1, m_corpo);
        m_lettura->impostaContenuto(m_corpo);
    }
    m_lettura->mostraContenuto();
}

// Besides returning the body, sets m_carte to the new cards' layout; the caller must have dropped
// the old body first.
QWidget* DashboardPage::regioni(const DatiDashboard& dati, const QString& oggi, bool vedeEconomia)
{
    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("regioniDashboard"));
    auto* colonna = new QVBoxLayout(corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(24);

    colonna->addWidget(new SommarioKpi(calcolaKpi(dati, oggi, vedeEconomia), corpo));

    m_carte = new QBoxLayout(QBoxLayout::TopToBottom);
    m_carte->setSpacing(24);
    for (QWidget* carta :
         {static_cast<QWidget*>(new ElencoScadenze(dati.scadenze, oggi, corpo)),
          static_cast<QWidget*>(new ElencoCantieriAttivi(dati.cantieri, oggi, corpo))}) {
        // Equal halves when side by side, whatever their texts' lengths.
        carta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_carte->addWidget(carta, 1);
    }
    colonna->addLayout(m_carte);
    // A rebuilt body may get no page resize of its own, so the direction is set here from the
    // page's present width.
    orientaCarte();

    if (vedeEconomia)
        colonna->addWidget(new OfferteInAttesa(dati.preventivi, oggi, corpo));
    return corpo;
}

} // namespace orvek::dashboard
