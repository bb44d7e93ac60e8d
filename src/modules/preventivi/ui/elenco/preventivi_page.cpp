#include "modules/preventivi/ui/elenco/preventivi_page.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/stato_preventivo.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/card.h"
#include "shared/ui/chip.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvek::preventivi {

PreventiviPage::PreventiviPage(QWidget* genitore)
    : QWidget(genitore),
      m_query(queryClient().usa(this, chiavePreventivi(), [] { return elencoPreventivi(); })),
      m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("preventiviPage"));
    setAccessibleName(QStringLiteral("Preventivi e contratti"));
    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);

    auto* intestazione = new ui::Intestazione(
        ui::iconaSimbolo(ui::Simbolo::Preventivi, ui::CANTIERE_500, 22),
        QStringLiteral("Preventivi e contratti"),
        QStringLiteral("Offerte al committente, dallo stato di bozza alla firma del contratto."),
        this);
    m_esporta = pulsanteEsportaCsv(intestazione);
    m_esporta->setEnabled(false);
    intestazione->aggiungiAzione(m_esporta);
    auto* nuovo = new ui::Button(QStringLiteral("Nuovo preventivo"), ui::VarianteButton::Primario,
                                 ui::DimensioneButton::Md, intestazione);
    nuovo->setObjectName(QStringLiteral("nuovoPreventivo"));
    nuovo->impostaIconaSinistra(ui::Simbolo::Piu);
    intestazione->aggiungiAzione(nuovo);
    m_colonna->addWidget(intestazione);

    m_avviso = new AvvisoPagina(this);
    m_colonna->addWidget(m_avviso);

    // Search and state, over the table and over the empty result alike.
    m_barra = new QWidget(this);
    m_barra->setObjectName(QStringLiteral("barraRicerca"));
    auto* barra = new QHBoxLayout(m_barra);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(24);
    m_ricerca = new CampoRicerca(QStringLiteral("Cerca tra i preventivi"), m_barra);
    m_ricerca->setMaximumWidth(420);
    barra->addWidget(m_ricerca, 1, Qt::AlignBottom);
    m_filtroStato = new ui::GruppoChip(QStringLiteral("Stato"), m_barra);
    m_filtroStato->setObjectName(QStringLiteral("filtroStato"));
    m_filtroStato->aggiungi(QString(), QStringLiteral("Tutti"));
    for (const auto& [stato, tono] : TONO_STATO)
        m_filtroStato->aggiungi(aTesto(stato), etichettaStato(stato), 0);
    // In line with the field, not with its label.
    barra->addWidget(m_filtroStato, 0, Qt::AlignBottom);
    barra->addStretch(1);
    m_colonna->addWidget(m_barra);

    m_carta = new ui::Card(this);
    m_carta->setObjectName(QStringLiteral("cartaPreventivi"));
    // As tall as its rows, up to the room the page has.
    m_carta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The table reaches the card's sides; its headings and rows carry their own margins.
    m_carta->contenuto()->setContentsMargins(1, 4, 1, 8);
    m_tabella = new TabellaPreventivi(m_carta);
    m_carta->contenuto()->addWidget(m_tabella);
    m_colonna->addWidget(m_carta);
    // Where the skeleton, the error and the notices stand: in the card's place, under the search.
    m_lettura.emplace(this, m_colonna, m_colonna->indexOf(m_carta), m_carta);
    m_lettura->impostaRicerca(m_barra);
    m_colonna->addStretch(1);

    m_dialogo = new NuovoPreventivo(this);

    // The search as it was left: the page is made anew at each visit.
    const RicercaElenco ricordata = ricercaDi(Elenco::Preventivi);
    m_ricerca->impostaTesto(ricordata.testo);
    m_filtroStato->impostaValore(ricordata.stato);
    m_tabella->modello()->impostaFiltro(ricordata.testo, daTesto<StatoPreventivo>(ricordata.stato));

    connect(nuovo, &QPushButton::clicked, m_dialogo, &NuovoPreventivo::apri);
    connect(m_esporta, &QPushButton::clicked, this, [this] {
        preventivi::esportaCsv(this, m_esporta, m_avviso, QStringLiteral("preventivo"),
                               QStringLiteral("preventivi"),
                               [this] { return m_tabella->modello()->righeCsv(); });
    });
    connect(m_ricerca, &CampoRicerca::testoCambiato, this, &PreventiviPage::filtra);
    connect(m_filtroStato, &ui::GruppoChip::valoreCambiato, this, &PreventiviPage::filtra);
    connect(m_tabella, &TabellaPreventivi::apri, this, [](const QString& id) {
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(id));
    });
    connect(m_query, &Sottoscrizione::cambiato, this, &PreventiviPage::disegna);
    disegna();
}

void PreventiviPage::filtra()
{
    RicercaElenco& ricordata = ricercaDi(Elenco::Preventivi);
    ricordata.testo = m_ricerca->testo();
    ricordata.stato = m_filtroStato->valore();
    m_tabella->modello()->impostaFiltro(ricordata.testo, daTesto<StatoPreventivo>(ricordata.stato));
    m_tabella->verticalScrollBar()->setValue(0);
    aggiornaChip();
    disegna();
}

void PreventiviPage::aggiornaChip()
{
    for (const auto& [stato, quanti] : m_tabella->modello()->conteggiPerStato()) {
        if (ui::Chip* chip = m_filtroStato->chipDi(aTesto(stato)))
            chip->impostaConteggio(quanti);
    }
}

void PreventiviPage::disegna()
{
    m_esporta->setEnabled(false);
    // A failed read takes the place of the list, even over an earlier answer.
    if (m_lettura->attesaOErrore(m_query, 4))
        return;
    const auto* righe = m_query->dati();
    if (!righe)
        return;
    if (righe->isEmpty()) {
        m_lettura->mostraVuoto(
            QStringLiteral("Nessun preventivo"),
            QStringLiteral(
                "Le offerte create compariranno qui, con il loro stato di avanzamento."));
        return;
    }
    // The address of the rows tells a new answer from the shown one only while they are shown:
    // once they are not, the cache may free that answer and put a later one at its address.
    if (!m_lettura->risultatiMostrati() || righe != m_righeMostrate) {
        m_righeMostrate = righe;
        // A refresh in the background keeps the reader where they were.
        const int posizione = m_tabella->verticalScrollBar()->value();
        m_tabella->impostaPreventivi(*righe);
        m_tabella->verticalScrollBar()->setValue(posizione);
        aggiornaChip();
    }
    if (m_tabella->modello()->rowCount() == 0) {
        m_lettura->mostraNessunRisultato([this] {
            return avvisoNessunRisultato(
                QStringLiteral("Nessun preventivo corrisponde al testo cercato e allo stato "
                               "scelto. Cambia la ricerca o azzerala per vederli tutti."),
                m_ricerca, this, [this] { m_filtroStato->impostaValore(QString()); });
        });
        return;
    }
    m_esporta->setEnabled(true);
    // Shown once filled, so that the card takes its rows' height at its first layout.
    m_lettura->mostraContenuto();
}

} // namespace orvek::preventivi
