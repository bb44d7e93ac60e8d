/*
 * Builds the page of site cards from one cached query and lays the cards out in one or two
 * columns. The constructor sets up heading, grid and reading region, then draws once; after that
 * each change of the query runs disegna, which picks waiting or error, empty, or cards. disegna
 * rebuilds the cards and hands them to disponi, which resizeEvent also calls so that the column
 * count follows the page width.
 */
#include "modules/cantieri/ui/elenco/cantieri_page.h"

#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/cantieri/ui/elenco/card_cantiere.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvek::cantieri {

CantieriPage::CantieriPage(QWidget* genitore)
    : QWidget(genitore), m_query(leggiCantieri(this)), m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("cantieriPage"));
    setAccessibleName(QStringLiteral("Cantieri"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);

    auto* intestazione = new ui::Intestazione(
        ui::iconaSimbolo(ui::Simbolo::Cantieri, ui::CANTIERE_500, 22), QStringLiteral("Cantieri"),
        QStringLiteral("Avanzamento, giornale, squadra e conformità documentale di cantiere."),
        this);
    // The role is read once, while the page is built; cards get their own role check at each
    // rebuild.
    if (useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato})) {
        auto* nuovo = new ui::Button(QStringLiteral("Nuovo cantiere"), ui::VarianteButton::Primario,
                                     ui::DimensioneButton::Md, intestazione);
        nuovo->setObjectName(QStringLiteral("nuovoCantiere"));
        nuovo->impostaIconaSinistra(ui::Simbolo::Piu);
        intestazione->aggiungiAzione(nuovo);
        connect(nuovo, &QPushButton::clicked, this,
                [this] { apriModaleCantiere(window(), std::nullopt); });
    }
    m_colonna->addWidget(intestazione);

    m_griglia = new QWidget(this);
    m_griglia->setObjectName(QStringLiteral("grigliaCantieri"));
    m_disposizione = new QGridLayout(m_griglia);
    m_disposizione->setContentsMargins(0, 0, 0, 0);
    m_disposizione->setHorizontalSpacing(16);
    m_disposizione->setVerticalSpacing(16);
    m_colonna->addWidget(m_griglia);
    // Must come after the grid and column exist and before the first disegna, which uses the
    // region without checking it.
    m_lettura.emplace(this, m_colonna, 1, m_griglia);
    m_colonna->addStretch(1);

    connect(m_query, &Sottoscrizione::cambiato, this, &CantieriPage::disegna);
    // A query that already holds data may not signal again, so the first drawing cannot wait for
    // the signal.
    disegna();
}

void CantieriPage::disegna()
{
    if (m_lettura->attesaOErrore(m_query, 3))
        return;
    const auto* cantieri = m_query->dati();
    if (!cantieri)
        return;
    if (cantieri->isEmpty()) {
        m_lettura->mostraVuoto(
            QStringLiteral("Nessun cantiere"),
            QStringLiteral("I cantieri aperti compariranno qui con il loro avanzamento."));
        return;
    }
    // Addresses are compared, not contents: the same list already on screen keeps its cards, and
    // with them the keyboard focus.
    if (!m_lettura->contenutoMostrato() || cantieri != m_datiMostrati) {
        m_datiMostrati = cantieri;
        // Deleting a card also takes it out of the grid; the list is cleared at once because
        // resizeEvent reads it.
        qDeleteAll(m_carte);
        m_carte.clear();
        // Today once per drawing: every card is judged against the same day.
        const QString oggi = oggiIso();
        const bool vedeImporto = useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato});
        m_carte.reserve(cantieri->size());
        for (const auto& cantiere : *cantieri)
            m_carte << new CardCantiere(vistaCardCantiere(cantiere, oggi, vedeImporto), m_griglia);
        // Zero matches neither possible column count, so disponi cannot return early and the new
        // cards do get placed.
        m_colonne = 0;
        disponi();
    }
    m_lettura->mostraContenuto();
}

void CantieriPage::disponi()
{
    // At 759 pixels there is one column, at 760 two; a resize that stays on the same side changes
    // nothing.
    const int colonne = width() >= LARGHEZZA_DUE_COLONNE ? 2 : 1;
    if (colonne == m_colonne)
        return;
    m_colonne = colonne;
    // Taking a card out of the layout does not delete it; it stays a child of the grid and is
    // added again below.
    for (CardCantiere* carta : std::as_const(m_carte))
        m_disposizione->removeWidget(carta);
    for (int c = 0; c < 2; ++c)
        m_disposizione->setColumnStretch(c, c < colonne ? 1 : 0);
    // With two columns the card at index 3 lands in row 1, column 1; with one column it lands in
    // row 3.
    for (qsizetype i = 0; i < m_carte.size(); ++i)
        m_disposizione->addWidget(m_carte[i], static_cast<int>(i / colonne),
                                  static_cast<int>(i % colonne), Qt::AlignTop);
    // Keyboard order follows reading order: along a row, then down.
    for (qsizetype i = 1; i < m_carte.size(); ++i)
        setTabOrder(m_carte[i - 1], m_carte[i]);
}

void CantieriPage::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    if (!m_carte.isEmpty())
        disponi();
}

} // namespace orvek::cantieri
