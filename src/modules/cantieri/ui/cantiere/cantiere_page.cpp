/*
 * Shows one site as a page: a header above three tabs, both built on the first answer that holds a
 * site. The site read drives disegna(), which chooses between waiting, not found and content,
 * while the personnel read and the session only refresh the header. One tab body exists at a time,
 * deleted and built again at each change of tab. The board is the one body given its data from
 * here, and m_datiBoard records which answer it was last given.
 */
#include "modules/cantieri/ui/cantiere/cantiere_page.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/casi/conformita_cantiere.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "modules/cantieri/ui/cantiere/testata_cantiere.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "modules/cantieri/ui/squadra/squadra_conformita.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/card.h"
#include "shared/ui/schede.h"
#include "shared/ui/stati.h"

#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// The order must follow CantierePage::Scheda, because mostraScheda() compares the tab's index with
// that enum.
const QString SCHEDE[] = {QStringLiteral("Board lavorazioni"),
                          QStringLiteral("Giornale dei lavori"),
                          QStringLiteral("Squadra e conformità")};

// The braces fill each row by position, so their order has to match the fields of
// LavorazioneAvanzamento.
std::vector<LavorazioneAvanzamento> avanzamentoDi(const QList<LavorazioneBoard>& lavorazioni)
{
    std::vector<LavorazioneAvanzamento> righe;
    righe.reserve(static_cast<std::size_t>(lavorazioni.size()));
    for (const auto& l : lavorazioni)
        righe.push_back(
            {l.stato, l.data_fine_prevista, l.data_fine_effettiva, l.ore_stimate, l.ore_effettive});
    return righe;
}

} // namespace

// m_id is declared before m_query, so it already holds the moved id when the read is created from
// it.
CantierePage::CantierePage(QString id, QWidget* genitore)
    : QWidget(genitore), m_id(std::move(id)), m_query(leggiCantiere(this, m_id)),
      m_personale(anagrafica::leggiPersonale(this, false)), m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("cantierePage"));
    setAccessibleName(QStringLiteral("Cantiere"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);
    m_lettura.emplace(this, m_colonna, 0);
    // The stretch stays last and takes the spare height; the body is later inserted at 0, above
    // it.
    m_colonna->addStretch(1);

    connect(m_query, &Sottoscrizione::cambiato, this, &CantierePage::disegna);
    // The personnel list and the role change only the header.
    connect(m_personale, &Sottoscrizione::cambiato, this, &CantierePage::aggiornaTestata);
    connect(&useAuth(), &StatoSessione::cambiato, this, &CantierePage::aggiornaTestata);
    disegna();
}

void CantierePage::disegna()
{
    if (m_lettura->attesaOErrore(m_query, 6))
        return;
    // Two kinds of absence: a null pointer means there is no answer, an empty optional is an
    // answer without a site.
    const std::optional<CantiereDettaglio>* dati = m_query->dati();
    if (!dati || !dati->has_value()) {
        m_lettura->mostraNonTrovato(QStringLiteral("Cantiere non trovato."));
        return;
    }
    m_personale->impostaAbilitata(true);
    if (!m_corpo)
        costruisciCorpo();
    aggiornaTestata();
    // The board is drawn again only for a new answer, not for every signal of the read.
    if (m_board && dati != m_datiBoard) {
        // The answer a board was built with does not come through here again, because
        // mostraScheda() has already recorded it in m_datiBoard.
        m_datiBoard = dati;
        m_board->impostaLavorazioni((*dati)->lavorazioni);
    }
    m_lettura->mostraContenuto();
}

void CantierePage::costruisciCorpo()
{
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("corpoCantiere"));
    auto* colonna = new QVBoxLayout(m_corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(24);

    m_testata = new TestataCantiere(m_corpo);
    connect(m_testata, &TestataCantiere::tornaAllElenco, this,
            [] { navigazione::router().vai(navigazione::PERCORSI::CANTIERI); });
    connect(m_testata, &TestataCantiere::modifica, this, [this] {
        Q_EMIT modificaCantiereRichiesta(m_id);
        apriModaleCantiere(window(), m_id);
    });
    colonna->addWidget(m_testata);

    auto* sezioni = new QVBoxLayout;
    sezioni->setSpacing(16);
    m_schede = new ui::BarraSchede(QStringLiteral("Sezioni del cantiere"), m_corpo);
    m_schede->setObjectName(QStringLiteral("schedeCantiere"));
    for (const QString& scheda : SCHEDE)
        m_schede->aggiungi(scheda);
    sezioni->addWidget(m_schede);
    m_sedeScheda = new QVBoxLayout;
    sezioni->addLayout(m_sedeScheda);
    colonna->addLayout(sezioni);
    // Connected once the tabs are in and m_sedeScheda exists, so adding them cannot ask for a body
    // too early; the call at the end of this method opens the first one.
    connect(m_schede, &ui::BarraSchede::correnteCambiata, this, &CantierePage::mostraScheda);

    m_colonna->insertWidget(0, m_corpo);
    m_lettura->impostaContenuto(m_corpo);
    mostraScheda(m_schede->corrente());
}

// Deleting the old body also clears m_board when the board was showing, so on the other tabs
// board() is null and disegna() leaves the board alone.
void CantierePage::mostraScheda(int indice)
{
    // Each visit to a tab starts it afresh.
    delete m_contenutoScheda;
    if (indice == static_cast<int>(Scheda::Board)) {
        m_board = new BoardKanban(m_id, m_corpo);
        // Filled from the answer already held, since coming back to this tab brings no new signal
        // from the read.
        m_datiBoard = m_query->dati();
        if (m_datiBoard && m_datiBoard->has_value())
            m_board->impostaLavorazioni((*m_datiBoard)->lavorazioni);
        // Past midnight the header's lateness is measured again with the board's.
        connect(m_board, &BoardKanban::giornoCambiato, this, &CantierePage::aggiornaTestata);
        m_contenutoScheda = m_board;
    } else if (indice == static_cast<int>(Scheda::Giornale)) {
        m_contenutoScheda = new GiornaleLavori(m_id, m_corpo);
    } else {
        m_contenutoScheda = new SquadraConformita(m_id, m_corpo);
    }
    m_sedeScheda->addWidget(m_contenutoScheda);
}

// The personnel and session signals can arrive before the body is built or the site is read; the
// call then does nothing.
void CantierePage::aggiornaTestata()
{
    const std::optional<CantiereDettaglio>* dati = m_query->dati();
    if (!m_testata || !dati || !dati->has_value())
        return;
    const CantiereDettaglio& cantiere = **dati;
    setAccessibleName(QStringLiteral("Cantiere ") + cantiere.denominazione);
    // Read once, so that progress and compliance are measured against the same day.
    const QString oggi = oggiIso();
    const bool ufficio = useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato});
    m_testata->aggiorna(cantiere, calcolaAvanzamento(avanzamentoDi(cantiere.lavorazioni), oggi),
                        conformitaDi(cantiere, m_personale->dati(), oggi), ufficio);
}

} // namespace orvek::cantieri
