/*
 * Runs the page of one quote: reads it through a query, shows it in a set of cards and turns what
 * the cards ask for into writes. Query and session signals lead to disegna(), which chooses
 * between waiting or error, not found and content, and builds the body once there is a quote to
 * show. aggiorna() then stores the quote with its totals and passes them on to the cards. The
 * writes are static coroutines that set a busy mark, wait, and check that the page still exists
 * before touching it; new figures come back through the query, not from the write.
 */
#include "modules/preventivi/ui/editor/preventivo_editor.h"

#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/domain/stato_preventivo.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"
#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "modules/preventivi/ui/editor/blocco_totali.h"
#include "modules/preventivi/ui/editor/card_committente.h"
#include "modules/preventivi/ui/editor/card_contratto.h"
#include "modules/preventivi/ui/editor/card_documento.h"
#include "modules/preventivi/ui/editor/card_oggetto_note.h"
#include "modules/preventivi/ui/editor/card_parametri.h"
#include "modules/preventivi/ui/editor/modale_cronologia.h"
#include "modules/preventivi/ui/editor/testata_editor.h"
#include "modules/preventivi/ui/pdf/esporta_pdf.h"
#include "modules/preventivi/ui/voci/card_voci.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stati.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <qcoro/qcorotimer.h>

namespace orvek::preventivi {

using namespace editor;

namespace {

// Maps item ids to descriptions for the history dialog. If an id came twice, the later item would
// win, because insert() replaces the value.
QHash<QString, QString> descrizioniVoci(const PreventivoDettaglio& preventivo)
{
    QHash<QString, QString> descrizioni;
    for (const auto& voce : preventivo.voci)
        descrizioni.insert(voce.id, voce.descrizione);
    return descrizioni;
}

} // namespace

PreventivoEditor::PreventivoEditor(const QString& id, QWidget* genitore)
    : QWidget(genitore), m_id(id),
      m_query(
          queryClient().usa(this, chiavePreventivo(id), [id] { return dettaglioPreventivo(id); })),
      // Read now for the item insertion, while the quote is still loading.
      m_listino(queryClient().usa(this, chiaveListino(), [] { return elencoListino(); })),
      m_colonna(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("preventivoEditor"));
    setAccessibleName(QStringLiteral("Preventivo"));

    m_colonna->setContentsMargins(0, 0, 0, 0);
    m_colonna->setSpacing(24);
    m_avviso = new AvvisoPagina(this);
    m_colonna->addWidget(m_avviso);
    // Under the notice, above the stretch.
    m_lettura.emplace(this, m_colonna, 1);
    m_colonna->addStretch(1);

    // Both signals report later changes only, so disegna() is also called once by hand below to
    // draw whatever state the query is in now. The session counts too, because the owner sees more
    // than the others.
    connect(m_query, &Sottoscrizione::cambiato, this, &PreventivoEditor::disegna);
    connect(&useAuth(), &StatoSessione::cambiato, this, &PreventivoEditor::disegna);
    disegna();
}

PreventivoEditor::~PreventivoEditor()
{
    // Tearing the page down takes the focus from its fields: that is no "leaving the field",
    // and nothing may be saved from a page that is going away.
    if (m_oggettoNote)
        m_oggettoNote->disconnect(this);
    // Both cards are null until a quote has been shown, hence the tests. The child widgets are
    // destroyed by the base class after this body has run, so the connections have to be cut here.
    if (m_parametri)
        m_parametri->disconnect(this);
}

// False also while the body has not been built, when there are no columns yet.
bool PreventivoEditor::colonneAffiancate() const
{
    return m_colonne && m_colonne->direction() == QBoxLayout::LeftToRight;
}

void PreventivoEditor::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    orientaColonne();
}

// Does nothing unless the direction really changes, so a resize on the same side of the limit
// costs no new layout. With the limit at 900, a width of 899 stacks the columns and 900 puts them
// side by side, with the side column at 340.
void PreventivoEditor::orientaColonne()
{
    if (!m_colonne)
        return;
    const bool affiancate = width() >= LARGHEZZA_AFFIANCATE;
    const auto verso = affiancate ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_colonne->direction() == verso)
        return;
    m_colonne->setDirection(verso);
    if (affiancate) {
        m_laterale->setFixedWidth(LARGHEZZA_LATERALE);
    } else {
        // setFixedWidth() had set both the minimum and the maximum, so both must be released, or
        // the stacked side column would stay 340 wide.
        m_laterale->setMinimumWidth(0);
        m_laterale->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Decides what the page shows. The order matters: waiting and errors come first, then a missing
// quote, and only after that may the answer be dereferenced and the body built.
void PreventivoEditor::disegna()
{
    // A failed read takes the place of the page, even over an earlier answer; what was typed
    // stays in the hidden fields until the quote is read again.
    if (m_lettura->attesaOErrore(m_query, 6))
        return;
    // Two levels of absence: a null pointer means there is no answer, an empty optional means the
    // answer holds no quote. Both end in the not-found message.
    const std::optional<PreventivoDettaglio>* dati = m_query->dati();
    if (!dati || !dati->has_value()) {
        m_lettura->mostraNonTrovato(QStringLiteral("Preventivo non trovato."));
        return;
    }
    // m_corpo doubles as the mark that the body exists, so the widgets and their connections are
    // made only once.
    if (!m_corpo)
        costruisciCorpo();
    // A signal that changes none of this (a background read starting) leaves the fields and
    // their focus alone.
    const bool titolare = useAuth().haRuolo({Ruolo::Titolare});
    // The answer is compared by address, not by content. The fields are also filled again when the
    // content was hidden behind a wait or an error, and when the user gains or loses the owner
    // role.
    if (!m_lettura->contenutoMostrato() || dati != m_datiMostrati || titolare != m_titolare) {
        m_datiMostrati = dati;
        m_titolare = titolare;
        aggiorna(**dati);
    }
    // Shown after aggiorna(), so the cards never appear with nothing in them.
    m_lettura->mostraContenuto();
}

// Builds the widgets and connects their requests to this page, without any data: aggiorna() fills
// them. It must run before aggiorna(), which uses the cards without testing for null.
void PreventivoEditor::costruisciCorpo()
{
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("corpoPreventivo"));
    auto* colonna = new QVBoxLayout(m_corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(24);

    m_testata = new TestataEditor(m_corpo);
    connect(m_testata, &TestataEditor::tornaAllElenco, this,
            [] { navigazione::router().vai(navigazione::PERCORSI::PREVENTIVI); });
    // The flag is tested here because another request could arrive while an earlier change is
    // still waiting for its answer.
    connect(m_testata, &TestataEditor::cambiaStato, this, [this](StatoPreventivo stato) {
        if (m_cambioInCorso)
            return;
        // An approved quote can no longer be changed: that one is asked first.
        if (stato == StatoPreventivo::Approvato)
            chiediApprovazione();
        else
            cambiaStato(this, m_id, stato);
    });
    // The stored quote is needed for its subject, from which the title of the copy is made.
    connect(m_testata, &TestataEditor::duplica, this, [this] {
        if (!m_duplicazioneInCorso && m_preventivo)
            duplica(this, m_id, m_preventivo->oggetto);
    });
    connect(m_testata, &TestataEditor::apriCronologia, this, &PreventivoEditor::apriCronologia);
    connect(m_testata, &TestataEditor::esportaPdf, this, [this] {
        if (!m_esportazioneInCorso && m_preventivo)
            esportaPdf(this, *m_preventivo, m_calcolati);
    });
    colonna->addWidget(m_testata);

    m_confermaApprovazione = new ui::PannelloConferma(
        QStringLiteral("Approvare il preventivo?"),
        QStringLiteral("Dopo l’approvazione il preventivo non si può più modificare: voci, "
                       "parametri, oggetto e note restano come sono ora. Resta possibile "
                       "duplicarlo, esportarlo in PDF e convertirlo in contratto."),
        QStringLiteral("Approva"), ui::Simbolo::Conferma, m_corpo);
    m_confermaApprovazione->setObjectName(QStringLiteral("confermaApprovazione"));
    m_confermaApprovazione->pulsante()->setObjectName(QStringLiteral("confermaApprova"));
    m_confermaApprovazione->conAnnulla();
    m_confermaApprovazione->hide();
    // The flag is tested again at the answer, since another change of state may have started while
    // the question was open.
    connect(m_confermaApprovazione, &ui::PannelloConferma::confermato, this, [this] {
        m_confermaApprovazione->hide();
        if (!m_cambioInCorso)
            cambiaStato(this, m_id, StatoPreventivo::Approvato);
    });
    // The panel had the focus and is now hidden, so the focus is handed to the header.
    connect(m_confermaApprovazione, &ui::PannelloConferma::annullato, this, [this] {
        m_confermaApprovazione->hide();
        m_testata->setFocus();
    });
    colonna->addWidget(m_confermaApprovazione);

    m_contratto = new CardContratto(m_corpo);
    connect(m_contratto, &CardContratto::converti, this, &PreventivoEditor::apriConversione);
    colonna->addWidget(m_contratto);

    m_oggettoNote = new CardOggettoNote(m_corpo);
    connect(m_oggettoNote, &CardOggettoNote::salva, this,
            [this](const ModificheParametri& modifiche) { salva(this, m_id, modifiche); });
    colonna->addWidget(m_oggettoNote);

    // Starts stacked, which is the state orientaColonne() takes for granted: on a narrow page it
    // finds the direction already right and returns without touching the side column.
    m_colonne = new QBoxLayout(QBoxLayout::TopToBottom);
    m_colonne->setSpacing(24);
    m_voci = new CardVoci(m_corpo);
    // With the Ignored policy the width the items card would like has no weight: it takes what is
    // left and cannot push the page wider than its window.
    m_voci->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(m_voci, &CardVoci::erroreScrittura, this, &PreventivoEditor::scritturaFallita);
    m_colonne->addWidget(m_voci, 1, Qt::AlignTop);

    m_laterale = new QWidget(m_corpo);
    m_laterale->setObjectName(QStringLiteral("colonnaLaterale"));
    auto* laterale = new QVBoxLayout(m_laterale);
    laterale->setContentsMargins(0, 0, 0, 0);
    laterale->setSpacing(24);
    m_committente = new CardCommittente(m_laterale);
    laterale->addWidget(m_committente);
    m_parametri = new CardParametri(m_laterale);
    connect(m_parametri, &CardParametri::salva, this,
            [this](const ModificheParametri& modifiche) { salva(this, m_id, modifiche); });
    laterale->addWidget(m_parametri);
    m_totali = new BloccoTotali(m_laterale);
    laterale->addWidget(m_totali);
    m_documento = new CardDocumento(m_laterale);
    laterale->addWidget(m_documento);
    laterale->addStretch(1);
    m_colonne->addWidget(m_laterale, 0, Qt::AlignTop);
    colonna->addLayout(m_colonne);
    // No resize need follow the building of the body, so the present width is applied at once.
    orientaColonne();

    // Deleting uses two panels that take each other's place: this one offers the step, the next
    // one asks for the final answer. chiediEliminazione() swaps them.
    m_eliminazione = new ui::PannelloConferma(
        QStringLiteral("Elimina preventivo"),
        QStringLiteral("La bozza e tutte le sue voci vengono rimosse. Non è reversibile."),
        QStringLiteral("Elimina"), ui::Simbolo::Cestino, m_corpo);
    m_eliminazione->setObjectName(QStringLiteral("pannelloElimina"));
    m_eliminazione->pulsante()->setObjectName(QStringLiteral("eliminaPreventivo"));
    // The panel's button asks the question; only its answer deletes.
    connect(m_eliminazione, &ui::PannelloConferma::confermato, this,
            [this] { chiediEliminazione(true); });
    colonna->addWidget(m_eliminazione);
    m_confermaEliminazione = new ui::PannelloConferma(
        QStringLiteral("Eliminare la bozza?"),
        QStringLiteral("Il preventivo e tutte le sue voci vengono rimossi per sempre."),
        QStringLiteral("Elimina definitivamente"), ui::Simbolo::Cestino, m_corpo);
    m_confermaEliminazione->setObjectName(QStringLiteral("confermaEliminazione"));
    m_confermaEliminazione->pulsante()->setObjectName(QStringLiteral("confermaElimina"));
    m_confermaEliminazione->conAnnulla();
    m_confermaEliminazione->hide();
    // The flag keeps a repeated confirmation from sending a second deletion while the first is
    // still running.
    connect(m_confermaEliminazione, &ui::PannelloConferma::confermato, this, [this] {
        if (!m_eliminazioneInCorso)
            elimina(this, m_id);
    });
    connect(m_confermaEliminazione, &ui::PannelloConferma::annullato, this,
            [this] { chiediEliminazione(false); });
    colonna->addWidget(m_confermaEliminazione);

    m_conversione = new ModaleConversioneContratto(this);
    // The dialog only reports that it wants to close; closing it is up to this handler. It is kept
    // and opened again later, unlike the history dialog.
    connect(m_conversione, &ui::Modal::onChiudi, m_conversione,
            [dialogo = m_conversione] { dialogo->impostaAperta(false); });
    connect(m_conversione, &ModaleConversioneContratto::contrattoCreato, this, [this] {
        // The contract list is where the user goes next: the quote is refreshed on the way,
        // without waiting.
        queryClient().invalida(chiavePreventivo(m_id));
        queryClient().invalida(chiaveCronologia(m_id));
        queryClient().invalida(chiavePreventivi());
        navigazione::router().vai(navigazione::PERCORSI::CONTRATTI);
    });

    // Index 1 is right below the notice, which holds index 0, and above the final stretch.
    m_colonna->insertWidget(1, m_corpo);
    m_lettura->impostaContenuto(m_corpo);
}

// Passes a newly read quote to the cards. The quote and its totals are stored first, because
// methods called from here and later button clicks read the members and not the argument.
void PreventivoEditor::aggiorna(const PreventivoDettaglio& preventivo)
{
    m_preventivo = preventivo;
    m_calcolati = calcolaTotali(vociCalcolabili(preventivo.voci), parametriPreventivo(preventivo));
    const TotaliPreventivo& totali = m_calcolati;
    const bool modificabile = eModificabile(preventivo.stato);

    m_testata->imposta(preventivo);
    m_testata->impostaCronologiaVisibile(m_titolare);
    // The role is checked when the dialog opens, but it can change while the dialog is up, so the
    // check is made again at each redraw.
    if (m_cronologia && !m_titolare)
        m_cronologia->impostaAperta(false);
    if (m_cronologia)
        m_cronologia->impostaDescrizioniVoci(descrizioniVoci(preventivo));
    // The contract card gets the reasons that stand in the way of a conversion, worked out from
    // the state, the number of items, an existing contract and the taxable amount just computed.
    m_contratto->imposta(motiviNonConvertibile({.stato = preventivo.stato,
                                                .numeroVoci = totali.numeroVoci,
                                                .haGiaContratto = preventivo.contratto.has_value(),
                                                .imponibile = totali.imponibile}),
                         totali.imponibile);
    m_oggettoNote->setVisible(modificabile);
    m_oggettoNote->imposta(preventivo);
    m_voci->impostaPreventivo(preventivo);
    m_committente->imposta(preventivo);
    m_parametri->imposta(preventivo);
    // Not set directly from the state: a save still in progress must keep the parameters disabled
    // even if the quote is redrawn in the meantime.
    aggiornaParametriAbilitati();
    m_totali->imposta(totali, preventivo, m_titolare);
    m_documento->imposta(preventivo);
    // A question about a state the quote has left, after someone else's change, is moot.
    const bool bozza = preventivo.stato == StatoPreventivo::Bozza;
    // While a deletion is running its panel stays, even if the quote turns out to have left the
    // draft state, because elimina() still has to report on it.
    if (!bozza && !m_eliminazioneInCorso)
        m_confermaEliminazione->hide();
    // isHidden() and not !isVisible(): during the first drawing the body itself is not on screen
    // yet, and isVisible() would be false for a panel nobody has hidden. A draft with its question
    // open keeps this first panel out of sight.
    m_eliminazione->setVisible(bozza && m_confermaEliminazione->isHidden());
    if (preventivo.stato != StatoPreventivo::Inviato)
        m_confermaApprovazione->hide();
    // apri() gave the dialog the quote and amount of an earlier reading, so an open one is brought
    // up to date.
    if (m_conversione->aperta())
        m_conversione->aggiorna(preventivo, totali.imponibile);
}

ModaleCronologia* PreventivoEditor::cronologia() const
{
    return m_cronologia;
}

// The role is tested here as well as in the visibility of the button, so the dialog cannot open
// for anyone but the owner, whatever sent the request.
void PreventivoEditor::apriCronologia()
{
    if (!m_preventivo || !useAuth().haRuolo({Ruolo::Titolare}))
        return;
    if (!m_cronologia) {
        m_cronologia =
            new ModaleCronologia(m_id, m_preventivo->numero, descrizioniVoci(*m_preventivo), this);
        // Made at each opening and gone at closing: the history is read only while shown.
        connect(m_cronologia, &ui::Modal::onChiudi, this, [this] {
            if (m_cronologia) {
                m_cronologia->impostaAperta(false);
                // The dialog is the sender of the signal being handled, so it must not be deleted
                // on the spot. As deleteLater() leaves it alive for a while, the pointer is
                // cleared by hand, and the next opening makes a new dialog.
                m_cronologia->deleteLater();
                m_cronologia = nullptr;
            }
        });
    }
    m_cronologia->impostaAperta(true);
}

// The parameters can be edited only if the state allows it and no save is waiting. Saves are
// counted because the subject and the parameters can be saved at the same time: with two running,
// the first to end takes the count from 2 to 1 and the fields stay disabled until it reaches 0.
void PreventivoEditor::aggiornaParametriAbilitati()
{
    if (m_parametri && m_preventivo)
        m_parametri->impostaAbilitati(eModificabile(m_preventivo->stato) &&
                                      m_salvataggiInCorso == 0);
}

void PreventivoEditor::apriConversione()
{
    if (m_preventivo)
        m_conversione->apri(*m_preventivo, m_calcolati.imponibile);
}

// The button is focused only after the panel is shown, so the question can be answered from the
// keyboard.
void PreventivoEditor::chiediApprovazione()
{
    m_confermaApprovazione->show();
    m_confermaApprovazione->pulsante()->setFocus(Qt::OtherFocusReason);
}

// Swaps the offer to delete and its question, and moves the focus to the one now shown. It does
// nothing during a deletion, so that the panel in use cannot be taken away; elimina() must
// therefore clear its flag before calling it.
void PreventivoEditor::chiediEliminazione(bool chiedi)
{
    if (m_eliminazioneInCorso)
        return;
    m_confermaEliminazione->setVisible(chiedi);
    m_eliminazione->setVisible(!chiedi);
    if (chiedi)
        m_confermaEliminazione->pulsante()->setFocus(Qt::OtherFocusReason);
    else
        m_eliminazione->pulsante()->setFocus(Qt::OtherFocusReason);
}

// Shows the error and nothing more, which suits a failure that wrote nothing, such as the PDF
// export.
void PreventivoEditor::segnala(const std::exception_ptr& errore)
{
    m_avviso->mostraErrore(errore);
}

void PreventivoEditor::scritturaFallita(const std::exception_ptr& errore)
{
    segnala(errore);
    rileggiDopoIlRifiuto(queryClient(), m_id);
}

// The page is held by QPointer and the id by value, because both are used across the wait: a plain
// pointer or a reference could outlive what it points to. A QCoro task starts at once, so the flag
// is set before the caller goes on. On success nothing is drawn here.
QCoro::Task<void> PreventivoEditor::cambiaStato(QPointer<PreventivoEditor> io, QString id,
                                                StatoPreventivo stato)
{
    io->m_cambioInCorso = true;
    io->m_testata->impostaCambioInCorso(true);
    auto scrittura = esitoDi(cambiaStatoPreventivo(queryClient(), id, stato));
    const auto esito = co_await scrittura;
    // The user may have left the page during the wait; the write itself is not undone by that.
    if (!io)
        co_return;
    io->m_cambioInCorso = false;
    io->m_testata->impostaCambioInCorso(false);
    if (!esito)
        io->scritturaFallita(esito.errore);
}

// Saves for both the subject and notes card and the parameters card. There is no test for a save
// already running: several may overlap, and the counter keeps track of them.
QCoro::Task<void> PreventivoEditor::salva(QPointer<PreventivoEditor> io, QString id,
                                          ModificheParametri modifiche)
{
    ++io->m_salvataggiInCorso;
    io->aggiornaParametriAbilitati();
    auto scrittura = esitoDi(aggiornaParametri(queryClient(), id, modifiche));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    // Lowered on failure as well as on success, otherwise the parameters would stay disabled for
    // good.
    --io->m_salvataggiInCorso;
    io->aggiornaParametriAbilitati();
    if (!esito)
        io->scritturaFallita(esito.errore);
}

QCoro::Task<void> PreventivoEditor::duplica(QPointer<PreventivoEditor> io, QString id,
                                            QString oggetto)
{
    io->m_duplicazioneInCorso = true;
    io->m_testata->impostaDuplicazioneInCorso(true);
    // Today's date, so the copy is numbered in the current year.
    auto scrittura = esitoDi(
        duplicaPreventivo(queryClient(), id, oggetto + QStringLiteral(" (copia)"), oggiIso()));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    io->m_duplicazioneInCorso = false;
    io->m_testata->impostaDuplicazioneInCorso(false);
    // A failure keeps the user on this quote. The page moves to the copy only if the answer really
    // contains one, since its id is needed for the path.
    if (!esito)
        io->scritturaFallita(esito.errore);
    else if (const auto& copia = *esito.valore)
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(copia->id));
}

QCoro::Task<void> PreventivoEditor::elimina(QPointer<PreventivoEditor> io, QString id)
{
    io->m_eliminazioneInCorso = true;
    io->m_confermaEliminazione->impostaInCorso(true);
    auto scrittura = esitoDi(eliminaPreventivo(queryClient(), id));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    // Cleared before the outcome is looked at: chiediEliminazione() returns early while this flag
    // is set.
    io->m_eliminazioneInCorso = false;
    io->m_confermaEliminazione->impostaInCorso(false);
    if (!esito) {
        // Back to the panel: the question is asked again at the next try.
        io->chiediEliminazione(false);
        io->scritturaFallita(esito.errore);
    } else
        navigazione::router().vai(navigazione::PERCORSI::PREVENTIVI);
}

// The quote and the totals are taken by value, so a new reading during the waits cannot change the
// document halfway or let its figures and items disagree.
QCoro::Task<void> PreventivoEditor::esportaPdf(QPointer<PreventivoEditor> io,
                                               PreventivoDettaglio preventivo,
                                               TotaliPreventivo totali)
{
    io->m_esportazioneInCorso = true;
    io->m_testata->impostaEsportazioneInCorso(true);
    // The save dialog is modal and opens at once: one turn of the event loop first, so that the
    // button is drawn busy behind it.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    if (!io)
        co_return;
    // The error is kept and shown after the try block, so the busy state is cleared by the same
    // lines whether the export works or fails.
    std::exception_ptr errore;
    try {
        auto lettura = impresaPerDocumenti();
        const std::optional<ImpresaPdf> impresa = co_await lettura;
        // Reading the company data is a second wait, so the page is checked again before it is
        // used as the parent of the export.
        if (!io)
            co_return;
        esportaPreventivoPdf(io, preventivo, totali, impresa);
    } catch (...) {
        errore = std::current_exception();
    }
    // The page may have gone while the dialog was open.
    if (!io)
        co_return;
    io->m_esportazioneInCorso = false;
    io->m_testata->impostaEsportazioneInCorso(false);
    if (errore)
        io->segnala(errore);
}

} // namespace orvek::preventivi
