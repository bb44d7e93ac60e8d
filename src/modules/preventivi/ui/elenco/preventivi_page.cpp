#include "modules/preventivi/ui/elenco/preventivi_page.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/card.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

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
    auto* nuovo = new ui::Button(QStringLiteral("Nuovo preventivo"), ui::VarianteButton::Primario,
                                 ui::DimensioneButton::Md, intestazione);
    nuovo->setObjectName(QStringLiteral("nuovoPreventivo"));
    nuovo->impostaIconaSinistra(ui::Simbolo::Piu);
    intestazione->aggiungiAzione(nuovo);
    m_colonna->addWidget(intestazione);

    m_carta = new ui::Card(this);
    m_carta->setObjectName(QStringLiteral("cartaPreventivi"));
    // As tall as its rows, up to the room the page has.
    m_carta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The table reaches the card's sides; its headings and rows carry their own margins.
    m_carta->contenuto()->setContentsMargins(1, 4, 1, 8);
    m_tabella = new TabellaPreventivi(m_carta);
    m_carta->contenuto()->addWidget(m_tabella);
    m_carta->hide();
    m_colonna->addWidget(m_carta);
    m_colonna->addStretch(1);

    m_dialogo = new NuovoPreventivo(this);

    connect(nuovo, &QPushButton::clicked, m_dialogo, &NuovoPreventivo::apri);
    connect(m_tabella, &TabellaPreventivi::apri, this, [](const QString& id) {
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(id));
    });
    connect(m_query, &Sottoscrizione::cambiato, this, &PreventiviPage::disegna);
    disegna();
}

void PreventiviPage::mostraRegione(Stato stato, QWidget* regione)
{
    delete m_avviso;
    m_avviso = regione;
    m_stato = stato;
    // The address of the rows tells a new answer from the shown one only while the table shows
    // them: once it is hidden the cache may free that answer and put a later one at its address.
    if (stato != Stato::Tabella)
        m_righeMostrate = nullptr;
    m_carta->setVisible(stato == Stato::Tabella);
    if (regione)
        m_colonna->insertWidget(1, regione);
}

void PreventiviPage::disegna()
{
    // A failed read takes the place of the list, even over an earlier answer.
    if (m_query->inCaricamento()) {
        if (m_stato != Stato::Caricamento)
            mostraRegione(Stato::Caricamento,
                          ui::seguiLettura(new ui::Scheletro(4, this), m_query));
        return;
    }
    if (const std::exception_ptr errore = m_query->errore()) {
        if (m_stato != Stato::Errore || errore != m_erroreMostrato) {
            m_erroreMostrato = errore;
            mostraRegione(Stato::Errore, new ui::ErroreRichiesta(errore, this));
        }
        return;
    }
    m_erroreMostrato = nullptr;
    const auto* righe = m_query->dati();
    if (!righe)
        return;
    if (righe->isEmpty()) {
        if (m_stato != Stato::Vuoto)
            mostraRegione(
                Stato::Vuoto,
                new ui::NessunDato(QStringLiteral("Nessun preventivo"),
                                   QStringLiteral("Le offerte create compariranno qui, con il loro "
                                                  "stato di avanzamento."),
                                   nullptr, this));
        return;
    }
    if (righe != m_righeMostrate) {
        m_righeMostrate = righe;
        // A refresh in the background keeps the reader where they were.
        const int posizione = m_tabella->verticalScrollBar()->value();
        m_tabella->modello()->impostaPreventivi(*righe);
        m_tabella->verticalScrollBar()->setValue(posizione);
    }
    // Shown once filled, so that the card takes its rows' height at its first layout.
    if (m_stato != Stato::Tabella)
        mostraRegione(Stato::Tabella, nullptr);
}

} // namespace orvek::preventivi
