/*
 * Ties the items table, the insertion bar and the item dialog to the data layer. The quote comes
 * in through impostaPreventivo and is kept as last read; user actions start a write from that copy
 * and never change it, so the table shows a result when the next read is handed in. The writes run
 * as coroutines that may outlive the card, and their failures leave through erroreScrittura. Only
 * the dialog saves and reports its own edits.
 */
#include "modules/preventivi/ui/voci/card_voci.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/stato_preventivo.h"
#include "modules/preventivi/ui/voci/azioni_voce.h"
#include "modules/preventivi/ui/voci/barra_inserimento.h"
#include "modules/preventivi/ui/voci/modello_voci.h"
#include "modules/preventivi/ui/voci/modifica_voce.h"
#include "modules/preventivi/ui/voci/tabella_voci.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace orvek::preventivi {

namespace {

// Stands as the description of a new lump-sum item until the user rewrites it in the dialog opened
// after the insert.
const QString VOCE_A_CORPO = QStringLiteral("Nuova lavorazione (descrivi il lavoro)");

// The result points into the list passed in, so it holds only while that list lives unchanged; it
// is null when no item has the id.
const VoceDettaglio* trovaVoce(const QList<VoceDettaglio>& voci, const QString& id)
{
    const auto trovata = std::find_if(voci.cbegin(), voci.cend(),
                                      [&id](const VoceDettaglio& voce) { return voce.id == id; });
    return trovata == voci.cend() ? nullptr : &*trovata;
}

} // namespace

CardVoci::CardVoci(QWidget* genitore) : ui::Card(QStringLiteral("Voci di capitolato"), genitore)
{
    setObjectName(QStringLiteral("cardVoci"));
    m_modello = new ModelloVoci(this);
    m_tabella = new TabellaVoci(m_modello, this);
    connect(m_tabella, &TabellaVoci::azioniCreate, this, &CardVoci::collegaAzioni);
    contenuto()->addWidget(m_tabella);

    m_barra = new BarraInserimento(this);
    // Hidden until impostaPreventivo brings a quote whose state allows changes.
    m_barra->hide();
    contenuto()->addSpacing(4);
    contenuto()->addWidget(m_barra);
    connect(m_barra, &BarraInserimento::aggiungiRichiesto, this, &CardVoci::aggiungiDaListino);
    connect(m_barra, &BarraInserimento::aCorpoRichiesto, this, &CardVoci::aggiungiACorpo);

    m_dialogo = new ModificaVoce(this);

    m_listino = queryClient().usa(this, chiaveListino(), [] { return elencoListino(); });
    connect(m_listino, &Sottoscrizione::cambiato, this, &CardVoci::aggiornaListino);
    // Covers a price list already at hand when the card is built; later ones come through
    // cambiato.
    aggiornaListino();
}

void CardVoci::impostaPreventivo(const PreventivoDettaglio& preventivo)
{
    // Another quote: the item being edited belonged to the old one.
    if (m_preventivo && m_preventivo->id != preventivo.id)
        m_dialogo->chiudi();
    m_preventivo = preventivo;
    const bool modificabile = eModificabile(preventivo.stato);
    // The state decides both the model's actions column and the bar's visibility, so the two ways
    // of changing a quote appear and vanish together.
    m_modello->imposta(preventivo.voci, parametriPreventivo(preventivo), modificabile);
    m_barra->setVisible(modificabile);
}

void CardVoci::aggiornaListino()
{
    // While there is no data the bar keeps the options it has.
    if (const auto* listino = m_listino->dati())
        m_barra->impostaListino(*listino);
}

void CardVoci::collegaAzioni(int riga, AzioniVoce* azioni)
{
    // The handlers capture the item's id and not its row, because a row number may belong to
    // another item once the quote has been read again.
    const QString id = m_modello->voci().at(riga).id;
    connect(azioni, &AzioniVoce::sposta, this,
            [this, id](Direzione direzione) { sposta(id, direzione); });
    connect(azioni, &AzioniVoce::modifica, this, [this, id] { modifica(id); });
    connect(azioni, &AzioniVoce::elimina, this, [this, id] { elimina(id); });
}

int CardVoci::prossimoOrdine() const
{
    // Orders 1, 2 and 5 give 6: a gap left in the sequence is not filled, and the new item goes
    // last. With no items the result is 1.
    int massimo = 0;
    if (m_preventivo) {
        for (const auto& voce : m_preventivo->voci)
            massimo = std::max(massimo, voce.ordine);
    }
    return massimo + 1;
}

void CardVoci::aggiungiDaListino()
{
    // The busy check matters because m_preventivo lacks the first item until the next read: a
    // second insert started meanwhile would get the same order number.
    if (!m_preventivo || m_barra->aggiungi()->inCaricamento())
        return;
    const QString scelta = m_barra->scelta();
    if (scelta.isEmpty())
        return;
    // This local list keeps the entry found below alive to the end of the method. Missing data
    // counts as an empty list and ends in the same "not found" error.
    const QList<ListinoRiga> listino =
        m_listino->dati() ? *m_listino->dati() : QList<ListinoRiga>();
    const auto entrata = std::find_if(listino.cbegin(), listino.cend(),
                                      [&scelta](const ListinoRiga& r) { return r.id == scelta; });
    if (entrata == listino.cend()) {
        Q_EMIT erroreScrittura(
            std::make_exception_ptr(Errore(QStringLiteral("Voce di listino non trovata."))));
        return;
    }
    NuovaVoce nuova;
    nuova.preventivo_id = m_preventivo->id;
    nuova.listino_voce_id = entrata->id;
    nuova.ordine = prossimoOrdine();
    nuova.descrizione = entrata->descrizione;
    nuova.unita_misura = entrata->unita_misura;
    nuova.costo_unitario_materiale = entrata->costo_unitario_materiale;
    nuova.ore_manodopera_unitarie = entrata->ore_manodopera_unitarie;
    nuova.quantita = BarraInserimento::quantitaDa(m_barra->testoQuantita());

    m_barra->impostaAggiuntaInCorso(true);
    // The lambda captures nothing on purpose: the closure is gone at the end of this statement,
    // while its parameters live in the coroutine's frame until the write ends. The QPointer turns
    // null if the card is destroyed during the wait, hence the test before each use.
    [](QPointer<CardVoci> io, NuovaVoce nuova) -> QCoro::Task<void> {
        auto scrittura = esitoDi(aggiungiVoce(queryClient(), std::move(nuova)));
        const auto esito = co_await scrittura;
        if (!io)
            co_return;
        // Cleared before the outcome is looked at, so the button comes back after a failure too.
        io->m_barra->impostaAggiuntaInCorso(false);
        if (!esito) {
            Q_EMIT io->erroreScrittura(esito.errore);
            co_return;
        }
        // Reached on success alone: after a failure the choice and the quantity stay for another
        // try.
        io->m_barra->azzera();
    }(QPointer<CardVoci>(this), std::move(nuova));
}

void CardVoci::aggiungiACorpo()
{
    if (!m_preventivo || m_barra->aCorpo()->inCaricamento())
        return;
    NuovaVoce nuova;
    nuova.preventivo_id = m_preventivo->id;
    nuova.ordine = prossimoOrdine();
    nuova.descrizione = VOCE_A_CORPO;
    nuova.unita_misura = UnitaMisura::Corpo;
    nuova.quantita = 1;

    m_barra->impostaACorpoInCorso(true);
    [](QPointer<CardVoci> io, NuovaVoce nuova) -> QCoro::Task<void> {
        // Copied first, because nuova is moved into the write on the next line and the id is
        // needed again for the read and the dialog.
        const QString preventivoId = nuova.preventivo_id;
        auto scrittura = esitoDi(aggiungiVoce(queryClient(), std::move(nuova)));
        const auto scritta = co_await scrittura;
        const std::optional<QString> id = scritta ? *scritta.valore : std::nullopt;
        // The new item is opened from a fresh read of its own, whatever the cache holds by now;
        // the write's refresh has already ended.
        Esito<std::optional<PreventivoDettaglio>> letto;
        if (id && io) {
            auto lettura = esitoDi(dettaglioPreventivo(preventivoId));
            letto = co_await lettura;
        }
        // Tested again because the card may also have been destroyed during the second wait.
        if (!io)
            co_return;
        io->m_barra->impostaACorpoInCorso(false);
        if (!scritta || !letto) {
            // One failure is reported: the write's if it failed, otherwise the read's.
            Q_EMIT io->erroreScrittura(!scritta ? scritta.errore : letto.errore);
            co_return;
        }
        if (!id || !letto.valore || !*letto.valore)
            co_return;
        // The item may already be missing from the fresh read, for instance if deleted meanwhile;
        // then no dialog opens.
        if (const VoceDettaglio* voce = trovaVoce((*letto.valore)->voci, *id))
            io->m_dialogo->apri(preventivoId, *voce);
    }(QPointer<CardVoci>(this), std::move(nuova));
}

void CardVoci::sposta(const QString& id, Direzione direzione)
{
    if (!m_preventivo)
        return;
    // The items are handed over as they stand at the click, so a read arriving during the write
    // cannot change the list being worked on. Success needs no step here, since the new order
    // comes with the next impostaPreventivo.
    [](QPointer<CardVoci> io, QString preventivoId, QList<VoceDettaglio> voci, QString id,
       Direzione direzione) -> QCoro::Task<void> {
        auto scrittura =
            esitoDi(spostaVoce(queryClient(), preventivoId, std::move(voci), id, direzione));
        const auto esito = co_await scrittura;
        if (io && !esito)
            Q_EMIT io->erroreScrittura(esito.errore);
    }(QPointer<CardVoci>(this), m_preventivo->id, m_preventivo->voci, id, direzione);
}

void CardVoci::elimina(const QString& id)
{
    if (!m_preventivo)
        return;
    [](QPointer<CardVoci> io, QString preventivoId, QString id) -> QCoro::Task<void> {
        auto scrittura = esitoDi(eliminaVoce(queryClient(), preventivoId, id));
        const auto esito = co_await scrittura;
        if (io && !esito)
            Q_EMIT io->erroreScrittura(esito.errore);
    }(QPointer<CardVoci>(this), m_preventivo->id, id);
}

void CardVoci::modifica(const QString& id)
{
    if (!m_preventivo)
        return;
    // Opens from the items already held, without a read. An id no longer among them opens nothing.
    if (const VoceDettaglio* voce = trovaVoce(m_preventivo->voci, id))
        m_dialogo->apri(m_preventivo->id, *voce);
}

} // namespace orvek::preventivi
