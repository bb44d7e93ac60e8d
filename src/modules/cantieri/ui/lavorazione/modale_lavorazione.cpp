/*
 * Edits one work item of the board in a modal dialog, with its assignees checked against their
 * documents. apri() copies the card into the fields and switches on the personnel query; each
 * answer of that query runs aggiornaPersonale(), which rebuilds the two assignee selects and then
 * aggiornaBlocco(), the gate on the save button. salva() and elimina() both end in the coroutine
 * esegui(), which closes the dialog on success and shows the error in it on failure. The chosen
 * ids live in m_idResponsabile and m_idSubappaltatore, not in the selects, and m_giro ties a
 * running write to the opening that started it.
 */
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/casi/ore_lavorazione.h"
#include "modules/cantieri/domain/conformita.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// The work-item dialog.
const ui::RegoleStile stile{
    "cantieri/lavorazione",
    "QLabel#bloccoAssegnazione { font-size: 13px; font-weight: 500; color: @s100; }\n"};

const QString NESSUNO = QStringLiteral("Nessuno");

// Blank text means no value: "  " gives nullopt, while " abc " gives "abc". Used for the
// description and the verification notes, so that clearing a field clears the stored value instead
// of saving an empty string.
std::optional<QString> testoOpzionale(const QString& testo)
{
    const QString pulito = testo.trimmed();
    if (pulito.isEmpty())
        return std::nullopt;
    return pulito;
}

// Unlike testoOpzionale(), it does not trim: the string comes from a date field, and an empty one
// is what apri() puts there for a missing date.
std::optional<QString> dataOpzionale(const QString& iso)
{
    if (iso.isEmpty())
        return std::nullopt;
    return iso;
}

// Reduces the documents of an employee or of a subcontractor to the one form the compliance rules
// take. It is a template because the two list types share no base here, just a "documenti" member
// with the same three fields.
template <typename Titolare> std::vector<DocumentoPersona> documentiDi(const Titolare& titolare)
{
    std::vector<DocumentoPersona> documenti;
    for (const auto& d : titolare.documenti)
        documenti.push_back({d.id, d.tipo, d.data_scadenza});
    return documenti;
}

// Judges the employee as of today, from scratch at each call, so the answer can change overnight
// with no new data. The roles come from the caller: none for the marks in the list, the role of
// the assignment in bloccato().
bool bloccaDipendente(const anagrafica::DipendenteElenco& d, const QStringList& ruoli)
{
    return valutaPersonaCantiere(
               {d.id, d.cognome + u' ' + d.nome, GenerePersona::Dipendente, ruoli, documentiDi(d)},
               oggiIso())
        .bloccaAccesso;
}

bool bloccaSubappaltatore(const anagrafica::SubappaltatoreElenco& s, const QStringList& ruoli)
{
    return valutaPersonaCantiere(
               {s.id, s.ragione_sociale, GenerePersona::Subappaltatore, ruoli, documentiDi(s)},
               oggiIso())
        .bloccaAccesso;
}

// The hint merely suggests a numeric keyboard to input methods that honour it; it does not stop
// other text from being typed. The text becomes a number in modifiche(), through oreDaTesto().
ui::Input* campoOre(const QString& etichetta, QWidget* genitore)
{
    auto* input = new ui::Input(etichetta, genitore);
    input->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

} // namespace

// Builds the empty form once; apri() refills it for each item. The personnel query starts disabled
// and is switched on by apri().
ModaleLavorazione::ModaleLavorazione(QString cantiereId, QWidget* genitore)
    : ui::Modal(QStringLiteral("Lavorazione"), genitore), m_cantiereId(std::move(cantiereId)),
      m_personale(anagrafica::leggiPersonale(this, false))
{
    setObjectName(QStringLiteral("modaleLavorazione"));
    impostaLarghezza(ui::LarghezzaModal::Md);
    // contenuto() is a layout, so its parent widget is the real owner of the fields. Creating them
    // there avoids parenting them to the dialog first and moving them afterwards.
    QWidget* corpo = contenuto()->parentWidget();

    m_messaggi = new QWidget(corpo);
    auto* messaggi = new QVBoxLayout(m_messaggi);
    messaggi->setContentsMargins(0, 0, 0, 0);
    messaggi->setSpacing(8);
    // Hidden while it holds nothing, because a box layout skips hidden widgets and so leaves no
    // empty gap above the title. mostraErrore() and mostraMessaggio() decide when it shows.
    m_messaggi->hide();
    contenuto()->addWidget(m_messaggi);

    // Deleting loses the item's hours and notes for good: the footer's button only asks.
    m_conferma = new ui::PannelloConferma(
        QStringLiteral("Eliminare la lavorazione?"),
        QStringLiteral("La lavorazione verrà eliminata con le sue date, le ore e le note. "
                       "L’operazione non si può annullare."),
        QStringLiteral("Elimina definitivamente"), ui::Simbolo::Cestino, corpo);
    m_conferma->setObjectName(QStringLiteral("confermaEliminaLavorazione"));
    m_conferma->hide();
    contenuto()->addWidget(m_conferma);

    m_titolo = new ui::Input(QStringLiteral("Titolo"), corpo);
    m_titolo->setObjectName(QStringLiteral("titoloLavorazione"));
    contenuto()->addWidget(m_titolo);

    m_descrizione = new ui::Textarea(QStringLiteral("Descrizione"), corpo);
    m_descrizione->impostaAltezza(ui::Textarea::ALTEZZA_MINIMA);
    contenuto()->addWidget(m_descrizione);

    // The option values are the aTesto() form of each phase; modifiche() turns the chosen one back
    // with daTesto(), so both ends must keep using the same pair.
    std::vector<ui::OpzioneSelect> fasi;
    for (const FaseLavorazione fase : FASI)
        fasi.push_back({aTesto(fase), etichettaFase(fase)});
    m_fase = new ui::Select(QStringLiteral("Fase costruttiva"), fasi, {}, corpo);
    contenuto()->addWidget(m_fase);

    auto* date = new QHBoxLayout;
    date->setSpacing(16);
    m_inizio = new ui::InputData(QStringLiteral("Inizio previsto"), corpo);
    m_fine = new ui::InputData(QStringLiteral("Fine prevista"), corpo);
    m_fineEffettiva = new ui::InputData(QStringLiteral("Fine effettiva"), corpo);
    for (auto* campo : {m_inizio, m_fine, m_fineEffettiva})
        date->addWidget(campo, 1, Qt::AlignTop);
    contenuto()->addLayout(date);

    auto* ore = new QHBoxLayout;
    ore->setSpacing(16);
    m_oreStimate = campoOre(QStringLiteral("Ore stimate"), corpo);
    m_oreEffettive = campoOre(QStringLiteral("Ore effettive"), corpo);
    m_oreEffettive->impostaSuggerimento(
        QStringLiteral("Alimentano lo scostamento sulle lavorazioni concluse."));
    ore->addWidget(m_oreStimate, 1, Qt::AlignTop);
    ore->addWidget(m_oreEffettive, 1, Qt::AlignTop);
    contenuto()->addLayout(ore);

    auto* assegnazioni = new QHBoxLayout;
    assegnazioni->setSpacing(16);
    // Both selects start without options: aggiornaPersonale() fills them, and an empty id stands
    // for nobody.
    m_responsabile = new ui::Select(QStringLiteral("Responsabile interno"), {}, NESSUNO, corpo);
    m_subappaltatore =
        new ui::Select(QStringLiteral("Affidata a subappaltatore"), {}, NESSUNO, corpo);
    assegnazioni->addWidget(m_responsabile, 1, Qt::AlignTop);
    assegnazioni->addWidget(m_subappaltatore, 1, Qt::AlignTop);
    contenuto()->addLayout(assegnazioni);

    m_blocco = new QLabel(MESSAGGIO_ASSEGNAZIONE_BLOCCATA, corpo);
    m_blocco->setObjectName(QStringLiteral("bloccoAssegnazione"));
    m_blocco->setWordWrap(true);
    m_blocco->hide();
    contenuto()->addWidget(m_blocco);

    m_approvata = new ui::Badge(QStringLiteral("Approvata dal Direttore Lavori"),
                                ui::TonoBadge::Valido, corpo);
    contenuto()->addWidget(m_approvata, 0, Qt::AlignLeft);
    m_noteVerifica = new ui::Textarea(QStringLiteral("Esito della verifica"), corpo);
    m_noteVerifica->impostaAltezza(ui::Textarea::ALTEZZA_MINIMA);
    m_noteVerifica->impostaSuggerimento(
        QStringLiteral("Annotazioni del Direttore dei Lavori sul rilascio della fase."));
    contenuto()->addWidget(m_noteVerifica);
    contenuto()->addStretch(1);

    // Delete at the far left, the others at the right: one row that fills the footer.
    auto* azioni = new QWidget(this);
    azioni->setObjectName(QStringLiteral("azioniLavorazione"));
    auto* riga = new QHBoxLayout(azioni);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(8);
    m_elimina = new ui::Button(QStringLiteral("Elimina"), ui::VarianteButton::Pericolo,
                               ui::DimensioneButton::Md, azioni);
    m_elimina->setObjectName(QStringLiteral("eliminaLavorazione"));
    m_elimina->impostaIconaSinistra(ui::Simbolo::Cestino);
    auto* annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                                   ui::DimensioneButton::Md, azioni);
    annulla->setObjectName(QStringLiteral("annullaLavorazione"));
    m_salva = new ui::Button(QStringLiteral("Salva"), ui::VarianteButton::Primario,
                             ui::DimensioneButton::Md, azioni);
    m_salva->setObjectName(QStringLiteral("salvaLavorazione"));
    riga->addWidget(m_elimina);
    riga->addStretch(1);
    riga->addWidget(annulla);
    riga->addWidget(m_salva);
    // The row must be in the footer before the next step, since the footer's layout is reached
    // through the row's parent widget.
    aggiungiAzione(azioni);
    // The footer keeps its actions to the right with a leading stretch: this row takes it all.
    if (auto* piede = qobject_cast<QBoxLayout*>(azioni->parentWidget()->layout())) {
        piede->setStretch(0, 0);
        piede->setStretchFactor(azioni, 1);
    }

    connect(this, &ui::Modal::onChiudi, this, &ModaleLavorazione::chiudi);
    connect(annulla, &QPushButton::clicked, this, &ModaleLavorazione::chiudi);
    // salva() repeats the checks behind the button's enabled state, so it can be reached from here
    // without relying on that state.
    impostaAzionePrincipale(m_salva, [this] { salva(); });
    connect(m_elimina, &QPushButton::clicked, this, &ModaleLavorazione::chiediEliminazione);
    connect(m_conferma, &ui::PannelloConferma::confermato, this, &ModaleLavorazione::elimina);
    connect(m_personale, &Sottoscrizione::cambiato, this, &ModaleLavorazione::aggiornaPersonale);
    connect(m_titolo->campo(), &QLineEdit::textChanged, this, &ModaleLavorazione::aggiornaBlocco);
    connect(m_responsabile->campo(), &QComboBox::currentIndexChanged, this, [this] {
        // Replacing the options moves the current index and fires this signal too. Without the
        // flag, a rebuild in aggiornaPersonale() would overwrite the remembered id with whatever
        // the select holds halfway through.
        if (!m_riempimento)
            m_idResponsabile = m_responsabile->valore();
        aggiornaBlocco();
    });
    connect(m_subappaltatore->campo(), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_riempimento)
            m_idSubappaltatore = m_subappaltatore->valore();
        aggiornaBlocco();
    });
    // The title is still empty at this point, so this leaves the save button disabled until apri()
    // fills the form.
    aggiornaBlocco();
}

void ModaleLavorazione::apri(const LavorazioneBoard& lavorazione)
{
    // Cuts off a write still running from an earlier opening: esegui() compares its own copy of
    // the number with this one and leaves if they differ.
    ++m_giro;
    // Set before aggiornaPersonale() runs, because that takes the assignees' names from here when
    // the list cannot supply them.
    m_lavorazione = lavorazione;
    mostraErrore(m_erroreSalva, nullptr, false, {});
    mostraErrore(m_erroreElimina, nullptr, true, {});
    mostraMessaggio({});
    m_conferma->hide();
    // The busy states are cleared here because a write cut off by m_giro returns without touching
    // the dialog; its spinner would otherwise still be turning on the next item.
    m_conferma->impostaInCorso(false);
    m_salva->impostaInCaricamento(false);
    m_elimina->impostaInCaricamento(false);

    impostaDescrizione(
        QStringLiteral("Stato attuale: %1 — si cambia trascinando la card sulla board.")
            .arg(etichettaStatoLavorazione(lavorazione.stato)));
    m_titolo->impostaTesto(lavorazione.titolo);
    m_descrizione->impostaTesto(lavorazione.descrizione.value_or(QString()));
    m_fase->impostaValore(aTesto(lavorazione.fase));
    m_inizio->impostaIso(lavorazione.data_inizio_prevista.value_or(QString()));
    m_fine->impostaIso(lavorazione.data_fine_prevista.value_or(QString()));
    m_fineEffettiva->impostaIso(lavorazione.data_fine_effettiva.value_or(QString()));
    m_oreStimate->impostaTesto(testoOre(lavorazione.ore_stimate));
    m_oreEffettive->impostaTesto(testoOre(lavorazione.ore_effettive));
    // The plain id wins; if it is missing, the id of the person embedded in the card is used, and
    // if that is missing too the string stays empty, which means nobody.
    m_idResponsabile = lavorazione.responsabile_id.value_or(
        lavorazione.responsabile ? lavorazione.responsabile->id : QString());
    m_idSubappaltatore = lavorazione.subappaltatore_id.value_or(
        lavorazione.subappaltatore ? lavorazione.subappaltatore->id : QString());
    // Filled even when the field is hidden below, since modifiche() reads it whatever the status:
    // skipping it would save the notes of the previously opened item onto this one.
    m_noteVerifica->impostaTesto(lavorazione.note_verifica.value_or(QString()));
    const bool approvata = lavorazione.stato == StatoLavorazione::Approvato;
    m_approvata->setVisible(approvata);
    m_noteVerifica->setVisible(approvata);

    m_personale->impostaAbilitata(true);
    // Called at once rather than waiting for the query's signal: the list may already be there,
    // and if not the selects can show the names the card carries.
    aggiornaPersonale();
    impostaAperta(true);
    m_titolo->campo()->setFocus();
}

// Also advances m_giro, so a write still running when the dialog closes goes on to its end but no
// longer reports here.
void ModaleLavorazione::chiudi()
{
    // Every way of closing lands here, sometimes twice for one closing.
    ++m_giro;
    m_personale->impostaAbilitata(false);
    // Remembered before the reset so that chiusa() is emitted once per closing. A second call,
    // even one made from within impostaAperta(), finds no item and stays silent.
    const bool eraAperta = m_lavorazione.has_value();
    m_lavorazione.reset();
    impostaAperta(false);
    if (eraAperta)
        Q_EMIT chiusa();
}

// Rebuilds both selects from the personnel list while keeping the current assignees selected, even
// if they are inactive or not in the list. It runs on opening and at each change of the query.
void ModaleLavorazione::aggiornaPersonale()
{
    const anagrafica::Personale* personale = m_personale->dati();
    std::vector<ui::OpzioneSelect> dipendenti;
    std::vector<ui::OpzioneSelect> subappaltatori;
    // True when nothing is left to look for: either nobody is assigned or the assignee has been
    // given an option. If it is still false after the loops, an option is added by hand.
    bool responsabileTra = m_idResponsabile.isEmpty();
    bool subappaltatoreTra = m_idSubappaltatore.isEmpty();
    if (personale) {
        for (const auto& d : personale->dipendenti) {
            const QString nome = d.cognome + u' ' + d.nome;
            // The mark is just a warning in the list and is judged without a role; the refusal to
            // save comes from bloccato(), which passes the role.
            const QString segno = bloccaDipendente(d, {}) ? SEGNO_DOCUMENTI_NON_OK : QString();
            if (d.attivo) {
                dipendenti.push_back({d.id, nome + segno});
                responsabileTra = responsabileTra || d.id == m_idResponsabile;
            } else if (d.id == m_idResponsabile) {
                // Kept on the item, so shown: an empty select would claim nobody is in charge.
                dipendenti.push_back({d.id, nome + QStringLiteral(" (non attivo)") + segno});
                responsabileTra = true;
            }
        }
        for (const auto& s : personale->subappaltatori) {
            const QString segno = bloccaSubappaltatore(s, {}) ? SEGNO_DOCUMENTI_NON_OK : QString();
            if (s.attivo) {
                subappaltatori.push_back({s.id, s.ragione_sociale + segno});
                subappaltatoreTra = subappaltatoreTra || s.id == m_idSubappaltatore;
            } else if (s.id == m_idSubappaltatore) {
                subappaltatori.push_back(
                    {s.id, s.ragione_sociale + QStringLiteral(" (non attivo)") + segno});
                subappaltatoreTra = true;
            }
        }
    }
    // Until the list arrives, or when it lacks them, the assignees show by the card's names.
    if (!responsabileTra) {
        // The bare id is the last resort. With id "a1" chosen and no list yet, the option reads as
        // the card's name if the card's person is also "a1"; if the user has since picked someone
        // else, it reads "a1".
        QString nome = m_idResponsabile;
        if (m_lavorazione && m_lavorazione->responsabile &&
            m_lavorazione->responsabile->id == m_idResponsabile)
            nome = m_lavorazione->responsabile->cognome + u' ' + m_lavorazione->responsabile->nome;
        dipendenti.insert(dipendenti.begin(), {m_idResponsabile, nome});
    }
    if (!subappaltatoreTra) {
        QString nome = m_idSubappaltatore;
        if (m_lavorazione && m_lavorazione->subappaltatore &&
            m_lavorazione->subappaltatore->id == m_idSubappaltatore)
            nome = m_lavorazione->subappaltatore->ragione_sociale;
        subappaltatori.insert(subappaltatori.begin(), {m_idSubappaltatore, nome});
    }
    // Covers all four calls below, because both the new options and the restored value can move
    // the index. The remembered ids are the source here and must come through unchanged.
    m_riempimento = true;
    m_responsabile->impostaOpzioni(dipendenti);
    m_responsabile->impostaValore(m_idResponsabile);
    m_subappaltatore->impostaOpzioni(subappaltatori);
    m_subappaltatore->impostaValore(m_idSubappaltatore);
    m_riempimento = false;
    // Needed even though the selects' signals also call it: new documents may change the verdict
    // on an assignee while the index stays where it was, and then no signal fires.
    aggiornaBlocco();
}

// Looks at the employee first, so when both assignees are blocked it is the employee's name that
// comes back. Inactive people are judged like the others, since they can remain assigned.
std::optional<QString> ModaleLavorazione::bloccato() const
{
    const anagrafica::Personale* personale = m_personale->dati();
    if (!personale)
        return std::nullopt;
    if (!m_idResponsabile.isEmpty()) {
        for (const auto& d : personale->dipendenti) {
            // The id is compared first, so the documents are evaluated for the chosen person and
            // not for the whole list.
            if (d.id == m_idResponsabile &&
                bloccaDipendente(d, {RUOLO_RESPONSABILE_LAVORAZIONE.toString()}))
                return d.cognome + u' ' + d.nome;
        }
    }
    if (!m_idSubappaltatore.isEmpty()) {
        for (const auto& s : personale->subappaltatori) {
            if (s.id == m_idSubappaltatore &&
                bloccaSubappaltatore(s, {RUOLO_SUBAPPALTO.toString()}))
                return s.ragione_sociale;
        }
    }
    return std::nullopt;
}

// The one place that sets the save button's enabled state from the form: it needs an assignment
// that is not blocked and a title that is more than spaces. Whatever changes one of these must
// lead here.
void ModaleLavorazione::aggiornaBlocco()
{
    const bool bloccata = bloccato().has_value();
    m_blocco->setVisible(bloccata);
    m_salva->setEnabled(!bloccata && !m_titolo->testo().trimmed().isEmpty());
}

ModificheLavorazione ModaleLavorazione::modifiche() const
{
    const auto id = [](const QString& valore) -> std::optional<QString> {
        if (valore.isEmpty())
            return std::nullopt;
        return valore;
    };
    ModificheLavorazione m;
    m.titolo = m_titolo->testo().trimmed();
    m.descrizione = testoOpzionale(m_descrizione->testo());
    // A value that daTesto() does not recognise, including an empty select, is saved as Rustico,
    // because the phase is not optional.
    m.fase = daTesto<FaseLavorazione>(m_fase->valore()).value_or(FaseLavorazione::Rustico);
    m.data_inizio_prevista = dataOpzionale(m_inizio->iso());
    m.data_fine_prevista = dataOpzionale(m_fine->iso());
    m.data_fine_effettiva = dataOpzionale(m_fineEffettiva->iso());
    m.ore_stimate = oreDaTesto(m_oreStimate->testo());
    m.ore_effettive = oreDaTesto(m_oreEffettive->testo());
    // Taken from the remembered ids, which hold the user's choice even while the selects are being
    // refilled. An empty id becomes nullopt, that is, nobody assigned.
    m.responsabile_id = id(m_idResponsabile);
    m.subappaltatore_id = id(m_idSubappaltatore);
    m.note_verifica = testoOpzionale(m_noteVerifica->testo());
    return m;
}

void ModaleLavorazione::salva()
{
    // One write at a time: a save is refused while another save or a delete is under way, and when
    // no item is open.
    if (!m_lavorazione || m_salva->inCaricamento() || m_elimina->inCaricamento() ||
        m_conferma->inCorso())
        return;
    // Judged again at the moment of saving, because the verdict depends on today's date and may
    // have changed since the button was last updated.
    if (bloccato()) {
        mostraMessaggio(MESSAGGIO_SALVA_BLOCCATO);
        return;
    }
    if (m_titolo->testo().trimmed().isEmpty())
        return;
    mostraMessaggio({});
    mostraErrore(m_erroreSalva, nullptr, false, {});
    m_salva->impostaInCaricamento(true);
    // modifiche() is a snapshot handed over by value: what the user types while the write runs is
    // not part of it.
    esegui(QPointer<ModaleLavorazione>(this), m_giro, false, m_cantiereId, m_lavorazione->id,
           modifiche());
}

void ModaleLavorazione::chiediEliminazione()
{
    if (!m_lavorazione || m_conferma->inCorso())
        return;
    // Works as a toggle: a second click on the footer's button withdraws the question.
    m_conferma->setVisible(!m_conferma->isVisible());
    if (m_conferma->isVisible())
        m_conferma->pulsante()->setFocus();
}

void ModaleLavorazione::elimina()
{
    // Reached through the panel's confirmation. A running save blocks it, so the same item is not
    // updated and deleted at once.
    if (!m_lavorazione || m_salva->inCaricamento())
        return;
    mostraErrore(m_erroreElimina, nullptr, true, {});
    m_conferma->impostaInCorso(true);
    m_elimina->impostaInCaricamento(true);
    // The empty set of changes just fills the parameter; esegui() does not read it when deleting.
    esegui(QPointer<ModaleLavorazione>(this), m_giro, true, m_cantiereId, m_lavorazione->id, {});
}

// Static, with its arguments by value, because the dialog can be destroyed while the write is
// awaited: the coroutine keeps its own copies, and the QPointer turns null instead of dangling.
QCoro::Task<void> ModaleLavorazione::esegui(QPointer<ModaleLavorazione> io, quint64 giro,
                                            bool elimina, QString cantiereId, QString id,
                                            ModificheLavorazione modifiche)
{
    auto scrittura =
        elimina ? esitoDi(eliminaLavorazione(queryClient(), cantiereId, id))
                : esitoDi(aggiornaLavorazione(queryClient(), cantiereId, id, std::move(modifiche)));
    const auto esito = co_await scrittura;
    // The pointer is tested before the number is read through it. A changed number means the
    // dialog was closed or opened again meanwhile, so even a failure is dropped.
    if (!io || io->m_giro != giro)
        co_return;
    if (esito) {
        io->chiudi();
        co_return;
    }
    // The dialog stays open with the fields as typed; ending the busy state of the operation that
    // failed is what allows a new attempt.
    if (elimina) {
        io->m_conferma->impostaInCorso(false);
        io->m_elimina->impostaInCaricamento(false);
        io->mostraErrore(io->m_erroreElimina, esito.errore, true,
                         QStringLiteral("erroreEliminaLavorazione"));
    } else {
        io->m_salva->impostaInCaricamento(false);
        io->mostraErrore(io->m_erroreSalva, esito.errore, false,
                         QStringLiteral("erroreSalvaLavorazione"));
    }
}

void ModaleLavorazione::mostraErrore(QPointer<ui::ErroreRichiesta>& sede, std::exception_ptr errore,
                                     bool eliminazione, const QString& nome)
{
    // Deleting through the QPointer also makes it null, which the visibility test at the end
    // relies on. A null error therefore just removes the old one, the way apri() uses it.
    delete sede;
    if (errore) {
        sede = new ui::ErroreRichiesta(errore,
                                       eliminazione ? ui::OperazioneRichiesta::Eliminazione
                                                    : ui::OperazioneRichiesta::Salvataggio,
                                       m_messaggi);
        sede->setObjectName(nome);
        // Save first, then delete, then the dialog's own message.
        auto* colonna = static_cast<QVBoxLayout*>(m_messaggi->layout());
        // With a save error already at 0, a delete error goes to 1; without one it goes to 0. A
        // save error goes to 0 and pushes the rest down.
        int posizione = 0;
        if (eliminazione && m_erroreSalva)
            posizione = 1;
        colonna->insertWidget(posizione, sede);
    }
    m_messaggi->setVisible(m_erroreSalva || m_erroreElimina || m_messaggio);
}

void ModaleLavorazione::mostraMessaggio(const QString& messaggio)
{
    delete m_messaggio;
    if (!messaggio.isEmpty()) {
        // The text is wrapped in an exception so that it can use the same widget as the request
        // errors. It is appended last, which keeps it below them.
        m_messaggio = new ui::ErroreRichiesta(std::make_exception_ptr(Errore(messaggio)),
                                              ui::OperazioneRichiesta::Controllo, m_messaggi);
        m_messaggio->setObjectName(QStringLiteral("messaggioLavorazione"));
        m_messaggi->layout()->addWidget(m_messaggio);
    }
    m_messaggi->setVisible(m_erroreSalva || m_erroreElimina || m_messaggio);
}

} // namespace orvek::cantieri
