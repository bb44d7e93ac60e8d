/*
 * Builds the staff page: a heading with the "new" button, two tabs, a list of cards per tab, and
 * the dialogs that the button and the cards open. A change in the query and a change in the
 * session both lead to disegna, which compares the answer, the role and the day with those the
 * cards were built from and rebuilds them if one differs. Switching tab builds nothing:
 * cambiaScheda shows one list and hides the other. The cards' edit handlers look people up by
 * index in m_personale, so that copy and the cards have to be replaced together.
 */
#include "modules/anagrafica/ui/personale/anagrafica_page.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"
#include "modules/anagrafica/ui/personale/scheda_anagrafica.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/schede.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvek::anagrafica {

namespace {

// Two columns of cards, filled in turn, each as tall as its own cards: a long card does not
// leave a hole beside it.
QWidget* colonneDiSchede(const QList<SchedaAnagrafica*>& schede, const QString& nome)
{
    // Starts without a parent; costruisciSchede gives it one by adding it to a layout. The cards,
    // placed through the inner layouts, become direct children of this widget, which is where
    // schedeDi searches.
    auto* elenco = new QWidget;
    elenco->setObjectName(nome);
    auto* riga = new QHBoxLayout(elenco);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(20);
    QVBoxLayout* colonne[2];
    for (auto*& colonna : colonne) {
        colonna = new QVBoxLayout;
        colonna->setSpacing(16);
        riga->addLayout(colonna, 1);
    }
    // Even positions go left and odd ones right: five cards give 0, 2, 4 and 1, 3.
    for (int i = 0; i < schede.size(); ++i)
        colonne[i % 2]->addWidget(schede[i]);
    // The stretch takes the spare height of the shorter column, so its cards stay at the top.
    for (auto* colonna : colonne)
        colonna->addStretch(1);
    return elenco;
}

} // namespace

AnagraficaPage::AnagraficaPage(QWidget* genitore)
    : QWidget(genitore), m_query(leggiPersonale(this)), m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("anagraficaPage"));
    setAccessibleName(QStringLiteral("Personale e subappalti"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(20);

    auto* intestazione = new ui::Intestazione(
        ui::iconaSimbolo(ui::Simbolo::Personale, ui::CANTIERE_500, 22),
        QStringLiteral("Personale e subappalti"),
        QStringLiteral("Anagrafiche, checklist documenti obbligatori (tesserino, visite, DURC) e "
                       "scadenze."),
        this);
    m_nuovo = new ui::Button(QStringLiteral("Nuovo dipendente"), ui::VarianteButton::Primario,
                             ui::DimensioneButton::Md, intestazione);
    m_nuovo->setObjectName(QStringLiteral("nuovaPersona"));
    m_nuovo->impostaIconaSinistra(ui::Simbolo::Piu);
    intestazione->aggiungiAzione(m_nuovo);
    m_colonna->addWidget(intestazione);

    m_schede = new ui::BarraSchede(QStringLiteral("Sezioni anagrafica"), this);
    // Added in the order of the Scheda values, since the tab index is compared with them
    // elsewhere.
    m_schede->aggiungi(QStringLiteral("Dipendenti"));
    m_schede->aggiungi(QStringLiteral("Subappaltatori"));
    m_colonna->addWidget(m_schede);

    m_elenchi = new QWidget(this);
    auto* elenchi = new QVBoxLayout(m_elenchi);
    elenchi->setContentsMargins(0, 0, 0, 0);
    m_colonna->addWidget(m_elenchi);
    // Needs m_colonna and m_elenchi to exist, hence an optional filled here and not in the
    // initialiser list.
    m_lettura.emplace(this, m_colonna, 2, m_elenchi);
    m_colonna->addStretch(1);

    m_dialogoDipendente = new ModaleDipendente(this);
    m_dialogoSubappaltatore = new ModaleSubappaltatore(this);
    m_dialogoDocumento = new ModaleDocumento(this);

    // The tab is read at the click, so one connection serves both.
    connect(m_nuovo, &QPushButton::clicked, this, [this] {
        if (m_schede->corrente() == Subappaltatori)
            m_dialogoSubappaltatore->apriNuovo();
        else
            m_dialogoDipendente->apriNuovo();
    });
    connect(m_schede, &ui::BarraSchede::correnteCambiata, this, &AnagraficaPage::cambiaScheda);
    connect(m_query, &Sottoscrizione::cambiato, this, &AnagraficaPage::disegna);
    // The role decides whether the hourly cost is on the cards, so a session change has to reach
    // disegna too.
    connect(&useAuth(), &StatoSessione::cambiato, this, &AnagraficaPage::disegna);
    // The signals tell only of later changes; this call draws the state the query is already in.
    disegna();
}

// Before the first answer both lists are null, and only the button's label changes.
void AnagraficaPage::cambiaScheda(int indice)
{
    m_nuovo->setText(indice == Subappaltatori ? QStringLiteral("Nuovo subappaltatore")
                                              : QStringLiteral("Nuovo dipendente"));
    m_nuovo->updateGeometry();
    // Hidden, a list takes no room: the page is as tall as the tab shown.
    if (m_elencoDipendenti)
        m_elencoDipendenti->setVisible(indice == Dipendenti);
    if (m_elencoSubappaltatori)
        m_elencoSubappaltatori->setVisible(indice == Subappaltatori);
}

QList<SchedaAnagrafica*> AnagraficaPage::schedeDi(Scheda scheda) const
{
    QWidget* elenco = scheda == Dipendenti ? m_elencoDipendenti : m_elencoSubappaltatori;
    if (!elenco)
        return {};
    QList<SchedaAnagrafica*> trovate =
        elenco->findChildren<SchedaAnagrafica*>(Qt::FindDirectChildrenOnly);
    // In the list's order, not the columns'.
    std::sort(trovate.begin(), trovate.end(), [](SchedaAnagrafica* a, SchedaAnagrafica* b) {
        return a->property("posizione").toInt() < b->property("posizione").toInt();
    });
    return trovate;
}

void AnagraficaPage::disegna()
{
    // While the region is waiting or shows an error, the cards already built are left as they are.
    if (m_lettura->attesaOErrore(m_query, 4))
        return;
    const Personale* personale = m_query->dati();
    if (!personale)
        return;
    const bool costo = useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato});
    const QString oggi = oggiIso();
    // Signals can arrive with nothing new for the cards, and a rebuild would throw away their
    // focus and hover. The answer is compared by address alone; the day counts because states such
    // as "in scadenza" depend on it, so the first signal after midnight rebuilds even with the
    // same answer.
    if (!m_lettura->contenutoMostrato() || personale != m_mostrato || costo != m_costoMostrato ||
        oggi != m_oggiMostrato) {
        m_mostrato = personale;
        m_costoMostrato = costo;
        m_oggiMostrato = oggi;
        // The handlers read this copy long after the call, so they do not depend on how long the
        // query keeps its answer.
        m_personale = *personale;
        costruisciSchede();
    }
    m_lettura->mostraContenuto();
}

void AnagraficaPage::costruisciSchede()
{
    // Thousands of expiry dates, few distinct days: each local midnight is asked once.
    const MemoriaMezzanotti memoria;
    m_schede->impostaConteggio(Dipendenti, static_cast<int>(m_personale.dipendenti.size()));
    m_schede->impostaConteggio(Subappaltatori, static_cast<int>(m_personale.subappaltatori.size()));

    QList<SchedaAnagrafica*> dipendenti;
    dipendenti.reserve(m_personale.dipendenti.size());
    for (int i = 0; i < m_personale.dipendenti.size(); ++i) {
        const DipendenteElenco& d = m_personale.dipendenti[i];
        auto* scheda =
            new SchedaAnagrafica(contenutoDipendente(d, m_oggiMostrato, m_costoMostrato));
        scheda->setProperty("posizione", i);
        // Captures the position, not a reference into the list: the person is looked up at the
        // click, and the check covers an index past the end.
        connect(scheda, &SchedaAnagrafica::modifica, this, [this, i] {
            if (i < m_personale.dipendenti.size())
                m_dialogoDipendente->apriModifica(m_personale.dipendenti[i]);
        });
        dipendenti << scheda;
    }
    QList<SchedaAnagrafica*> subappaltatori;
    subappaltatori.reserve(m_personale.subappaltatori.size());
    for (int i = 0; i < m_personale.subappaltatori.size(); ++i) {
        const SubappaltatoreElenco& s = m_personale.subappaltatori[i];
        auto* scheda = new SchedaAnagrafica(contenutoSubappaltatore(s, m_oggiMostrato));
        scheda->setProperty("posizione", i);
        connect(scheda, &SchedaAnagrafica::modifica, this, [this, i] {
            if (i < m_personale.subappaltatori.size())
                m_dialogoSubappaltatore->apriModifica(m_personale.subappaltatori[i]);
        });
        subappaltatori << scheda;
    }
    for (SchedaAnagrafica* scheda : dipendenti + subappaltatori) {
        // The index counts within the card's own documents, which are in urgency order, so it must
        // not be used on the list in m_personale.
        connect(scheda, &SchedaAnagrafica::apriDocumento, this, [this, scheda](int indice) {
            const ContenutoScheda& c = scheda->contenuto();
            m_dialogoDocumento->apri(
                {c.documenti[indice].documento, {c.genere, c.id, c.nomeIntestatario}});
        });
        // The holder is given without a document, which is how the dialog is asked for a new one.
        connect(scheda, &SchedaAnagrafica::aggiungiDocumento, this, [this, scheda] {
            const ContenutoScheda& c = scheda->contenuto();
            m_dialogoDocumento->apri({std::nullopt, {c.genere, c.id, c.nomeIntestatario}});
        });
    }

    // The new lists both start visible, so the current tab is applied again once they are in
    // place.
    const int corrente = m_schede->corrente();
    // Deleting a list deletes its cards with it and takes it out of the layout. The first time
    // both pointers are null and nothing happens.
    delete m_elencoDipendenti;
    delete m_elencoSubappaltatori;
    m_elencoDipendenti = colonneDiSchede(dipendenti, QStringLiteral("elencoDipendenti"));
    m_elencoSubappaltatori =
        colonneDiSchede(subappaltatori, QStringLiteral("elencoSubappaltatori"));
    m_elenchi->layout()->addWidget(m_elencoDipendenti);
    m_elenchi->layout()->addWidget(m_elencoSubappaltatori);
    cambiaScheda(corrente);
}

} // namespace orvek::anagrafica
