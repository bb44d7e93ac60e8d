/*
 * Runs the dialog that creates a site or edits an existing one, depending on whether an id is
 * given. Customers, staff and either the site list or the site itself come from subscriptions that
 * apri switches on and chiudi switches off; their changes refill parts of the form. Saving reads
 * the form, checks it, converts it and hands it to a coroutine, which closes the dialog on success
 * or shows the failure. Each reset advances m_giro, so that the answer to a save from an earlier
 * opening is ignored.
 */
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/domain/cantiere.h"
#include "modules/cantieri/domain/conformita.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stati.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// Both suffixes begin with a space because they are appended straight to a name, and one entry can
// carry both.
const QString NON_ATTIVO = QStringLiteral(" (non attivo)");
const QString DOCUMENTI_NON_OK = QStringLiteral(" (documenti non ok)");

// The layout has no parent yet: it gets one when the caller adds it to the content, which must
// happen or it leaks.
QHBoxLayout* riga()
{
    auto* r = new QHBoxLayout;
    r->setSpacing(16);
    return r;
}

} // namespace

// The dialog lives on the heap under finestra and goes away after its first closing. deleteLater
// is needed because chiusa is emitted from inside chiudi, while the dialog's own code is still
// running.
void apriModaleCantiere(QWidget* finestra, std::optional<QString> idCantiere)
{
    auto* dialogo = new ModaleCantiere(std::move(idCantiere), finestra);
    QObject::connect(dialogo, &ModaleCantiere::chiusa, dialogo, &QObject::deleteLater);
    dialogo->apri();
}

// The base class comes first, so the title reads idCantiere before it is moved into m_id. The role
// is looked up once, here: it decides whether costruisci makes the amount field.
ModaleCantiere::ModaleCantiere(std::optional<QString> idCantiere, QWidget* genitore)
    : ui::Modal(idCantiere ? QStringLiteral("Modifica cantiere") : QStringLiteral("Nuovo cantiere"),
                genitore),
      m_id(std::move(idCantiere)),
      m_vedeImporto(useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato})),
      m_clienti(queryClient().usa(
          this, anagrafica::chiaveClienti(), [] { return anagrafica::elencoClienti(); }, false)),
      m_personale(anagrafica::leggiPersonale(this, false))
{
    setObjectName(QStringLiteral("modaleCantiere"));
    impostaLarghezza(ui::LarghezzaModal::Md);
    // Just one of the two subscriptions is made, so later code tests the pointer before using it.
    // Editing needs the stored site; a new site needs the existing codes to propose the next one.
    if (m_id) {
        m_dettaglio = leggiCantiere(this, *m_id, false);
        connect(m_dettaglio, &Sottoscrizione::cambiato, this, &ModaleCantiere::compilaDaCantiere);
    } else {
        m_cantieri = leggiCantieri(this, false);
        connect(m_cantieri, &Sottoscrizione::cambiato, this, &ModaleCantiere::aggiornaCodice);
    }
    // The fields must exist before azzera, which writes to them.
    costruisci();
    connect(m_clienti, &Sottoscrizione::cambiato, this, &ModaleCantiere::aggiornaClienti);
    connect(m_personale, &Sottoscrizione::cambiato, this, &ModaleCantiere::aggiornaPersonale);
    azzera();
}

void ModaleCantiere::costruisci()
{
    QWidget* corpo = contenuto()->parentWidget();

    // Holds the validation message and the failure, and is hidden while there is neither. Being
    // first in the content, it shows above the fields.
    m_sedeErrori = new QWidget(corpo);
    auto* sede = new QVBoxLayout(m_sedeErrori);
    sede->setContentsMargins(0, 0, 0, 0);
    sede->setSpacing(8);
    m_sedeErrori->hide();
    contenuto()->addWidget(m_sedeErrori);

    auto* r1 = riga();
    m_codice = new ui::Input(QStringLiteral("Codice"), corpo);
    m_denominazione = new ui::Input(QStringLiteral("Denominazione"), corpo);
    m_denominazione->campo()->setPlaceholderText(
        QStringLiteral("Villa bifamiliare, rifacimento facciate…"));
    r1->addWidget(m_codice, 1, Qt::AlignTop);
    r1->addWidget(m_denominazione, 2, Qt::AlignTop);
    contenuto()->addLayout(r1);

    auto* r2 = riga();
    m_cliente = new ui::Select(QStringLiteral("Committente"), {}, QStringLiteral("Nessuno"), corpo);
    // The value of each choice is the state's text form, which modulo turns back into a state.
    std::vector<ui::OpzioneSelect> stati;
    for (const StatoCantiere stato : STATI_CANTIERE)
        stati.push_back({aTesto(stato), etichettaStatoCantiere(stato)});
    m_stato = new ui::Select(QStringLiteral("Stato"), stati, {}, corpo);
    r2->addWidget(m_cliente, 1, Qt::AlignTop);
    r2->addWidget(m_stato, 1, Qt::AlignTop);
    contenuto()->addLayout(r2);

    auto* r3 = riga();
    m_indirizzo = new ui::Input(QStringLiteral("Indirizzo"), corpo);
    m_comune = new ui::Input(QStringLiteral("Comune"), corpo);
    m_provincia = new ui::Input(QStringLiteral("Prov."), corpo);
    m_provincia->campo()->setMaxLength(2);
    m_provincia->setFixedWidth(72);
    r3->addWidget(m_indirizzo, 2, Qt::AlignTop);
    r3->addWidget(m_comune, 1, Qt::AlignTop);
    r3->addWidget(m_provincia, 0, Qt::AlignTop);
    contenuto()->addLayout(r3);

    auto* r4 = riga();
    m_inizio = new ui::InputData(QStringLiteral("Data inizio"), corpo);
    m_fine = new ui::InputData(QStringLiteral("Fine prevista"), corpo);
    r4->addWidget(m_inizio, 1, Qt::AlignTop);
    r4->addWidget(m_fine, 1, Qt::AlignTop);
    contenuto()->addLayout(r4);

    auto* r5 = riga();
    m_responsabile = new ui::Select(QStringLiteral("Capocantiere responsabile"), {},
                                    QStringLiteral("Non assegnato"), corpo);
    m_direttore = new ui::Input(QStringLiteral("Direttore dei Lavori"), corpo);
    m_direttore->campo()->setPlaceholderText(QStringLiteral("Arch. / Ing. / Geom."));
    r5->addWidget(m_responsabile, 1, Qt::AlignTop);
    r5->addWidget(m_direttore, 1, Qt::AlignTop);
    contenuto()->addLayout(r5);

    // Money stays with the office.
    if (m_vedeImporto) {
        // For other roles there is no field, and the code that reads or writes it tests the
        // pointer first.
        m_importo = new ui::Input(QStringLiteral("Importo contrattuale (€)"), corpo);
        m_importo->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        m_importo->campo()->setPlaceholderText(QStringLiteral("0,00"));
        contenuto()->addWidget(m_importo);
    }

    m_note = new ui::Textarea(QStringLiteral("Note"), corpo);
    m_note->impostaAltezza(ui::Textarea::ALTEZZA_MINIMA);
    contenuto()->addWidget(m_note);
    contenuto()->addStretch(1);

    auto* annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                                   ui::DimensioneButton::Md, this);
    annulla->setObjectName(QStringLiteral("annullaCantiere"));
    m_salva = new ui::Button(QStringLiteral("Salva"), ui::VarianteButton::Primario,
                             ui::DimensioneButton::Md, this);
    m_salva->setObjectName(QStringLiteral("salvaCantiere"));
    aggiungiAzione(annulla);
    aggiungiAzione(m_salva);

    // The frame's close request and the cancel button both end in chiudi, so the subscriptions are
    // switched off and the form is reset either way.
    connect(this, &ui::Modal::onChiudi, this, &ModaleCantiere::chiudi);
    connect(annulla, &QPushButton::clicked, this, &ModaleCantiere::chiudi);
    impostaAzionePrincipale(m_salva, [this] { salva(); });
    connect(m_responsabile->campo(), &QComboBox::currentIndexChanged, this,
            &ModaleCantiere::valutaCapocantiere);
    // Two letters, upper case as they are typed.
    connect(m_provincia->campo(), &QLineEdit::textEdited, this, [this](const QString& testo) {
        // setText does not emit textEdited, so this handler is not entered again by its own
        // correction.
        const QString maiuscolo = testo.toUpper();
        if (maiuscolo == testo)
            return;
        // setText sends the cursor to the end. Putting it back lets the user go on typing where
        // they were, for example before an existing letter.
        const int cursore = m_provincia->campo()->cursorPosition();
        m_provincia->campo()->setText(maiuscolo);
        m_provincia->campo()->setCursorPosition(cursore);
    });
}

// The subscriptions are switched on before the form is filled, because aggiornaCodice and
// compilaDaCantiere return at once when theirs is off. The direct calls use data already at hand
// instead of waiting for a change signal.
void ModaleCantiere::apri()
{
    azzera();
    m_clienti->impostaAbilitata(true);
    m_personale->impostaAbilitata(true);
    if (m_cantieri)
        m_cantieri->impostaAbilitata(true);
    if (m_dettaglio)
        m_dettaglio->impostaAbilitata(true);
    aggiornaClienti();
    aggiornaPersonale();
    if (m_cantieri)
        aggiornaCodice();
    if (m_dettaglio)
        compilaDaCantiere();
    impostaAperta(true);
    m_denominazione->campo()->setFocus(Qt::PopupFocusReason);
}

void ModaleCantiere::chiudi()
{
    // Read before the switches below, which would make the answer false. A second call finds the
    // dialog closed and the subscription off, and does not emit chiusa again.
    const bool eraAperta = aperta() || m_clienti->abilitata();
    m_clienti->impostaAbilitata(false);
    m_personale->impostaAbilitata(false);
    if (m_cantieri)
        m_cantieri->impostaAbilitata(false);
    if (m_dettaglio)
        m_dettaglio->impostaAbilitata(false);
    // Also advances m_giro, so a save still under way no longer touches the form when its answer
    // comes.
    azzera();
    impostaAperta(false);
    if (eraAperta)
        Q_EMIT chiusa();
}

// Brings the form back to the state of a new site. The constructor, apri and chiudi all use it, so
// a field added to the form must be cleared here too.
void ModaleCantiere::azzera()
{
    // invia keeps the number it started with and compares it with this one after the wait.
    ++m_giro;
    m_compilato = false;
    m_clienteConservato.reset();
    m_responsabileConservato.reset();
    m_importoCaricato.reset();
    // With no codes known yet, this is the first proposal for the current year, whose number is
    // the first four characters of the ISO date. aggiornaCodice later compares the field with it.
    m_codiceProposto = prossimoCodiceCantiere({}, oggiIso().left(4).toInt());
    // When editing, the code stays blank until the stored one arrives.
    m_codice->impostaTesto(m_id ? QString() : m_codiceProposto);
    m_denominazione->impostaTesto({});
    m_cliente->impostaValore({});
    m_stato->impostaValore(aTesto(StatoCantiere::Pianificato));
    m_indirizzo->impostaTesto({});
    m_comune->impostaTesto({});
    m_provincia->impostaTesto({});
    m_inizio->impostaIso({});
    m_fine->impostaIso({});
    m_responsabile->impostaValore({});
    m_direttore->impostaTesto({});
    if (m_importo)
        m_importo->impostaTesto({});
    m_note->impostaTesto({});
    mostraValidazione(std::nullopt);
    mostraFallimento(nullptr);
    // Cleared before valutaCapocantiere, which ends by working out whether "Salva" is enabled and
    // reads this flag.
    m_occupato = false;
    m_salva->impostaInCaricamento(false);
    valutaCapocantiere();
}

void ModaleCantiere::compilaDaCantiere()
{
    // Written once: a later refresh of the site never overwrites what the user is typing.
    if (m_compilato || !m_dettaglio || !m_dettaglio->abilitata())
        return;
    // There are two levels here: a null pointer means no data so far, an empty optional means an
    // answer without a site. With no data and no error the site is still loading, and "Salva"
    // stays off because m_compilato is false.
    const auto* dettaglio = m_dettaglio->dati();
    if (!dettaglio) {
        if (const std::exception_ptr errore = m_dettaglio->errore())
            mostraFallimento(errore, ui::OperazioneRichiesta::Lettura);
        return;
    }
    if (!dettaglio->has_value()) {
        mostraFallimento(std::make_exception_ptr(Errore(QStringLiteral("Cantiere non trovato."))),
                         ui::OperazioneRichiesta::Lettura);
        return;
    }
    const CantiereDettaglio& cantiere = **dettaglio;
    m_compilato = true;
    // Removes the message of an earlier failed reading once the site has arrived.
    mostraFallimento(nullptr);
    const ModuloCantiere m = moduloDaCantiere(cantiere);
    // The stored customer and foreman are noted before the two lists are rebuilt, so that each is
    // among the choices even when no longer active. The values are selected after that, when their
    // entries exist.
    if (cantiere.cliente)
        m_clienteConservato = Conservato{cantiere.cliente->id, cantiere.cliente->ragione_sociale};
    if (cantiere.responsabile)
        m_responsabileConservato =
            Conservato{cantiere.responsabile->id, nomeDipendente(*cantiere.responsabile)};
    // Kept for users without the amount field: salva sends it back in place of the empty text.
    m_importoCaricato = cantiere.importo_contrattuale;
    aggiornaClienti();
    aggiornaPersonale();
    m_codice->impostaTesto(m.codice);
    m_denominazione->impostaTesto(m.denominazione);
    m_cliente->impostaValore(m.clienteId);
    m_stato->impostaValore(aTesto(m.stato));
    m_indirizzo->impostaTesto(m.indirizzo);
    m_comune->impostaTesto(m.comune);
    m_provincia->impostaTesto(m.provincia);
    m_inizio->impostaIso(m.dataInizio);
    m_fine->impostaIso(m.dataFinePrevista);
    m_responsabile->impostaValore(m.responsabileId);
    m_direttore->impostaTesto(m.direttoreLavori);
    if (m_importo)
        m_importo->impostaTesto(m.importo);
    m_note->impostaTesto(m.note);
    valutaCapocantiere();
}

// Rebuilds the choices from the customers at hand. A stored customer missing from the loaded list
// is added at the end with " (non attivo)". Before the list arrives the name is added without the
// suffix, since nothing is known about it yet.
void ModaleCantiere::aggiornaClienti()
{
    std::vector<ui::OpzioneSelect> opzioni;
    bool conservatoPresente = false;
    if (const auto* clienti = m_clienti->dati()) {
        for (const auto& c : *clienti) {
            opzioni.push_back({c.id, c.ragione_sociale});
            conservatoPresente =
                conservatoPresente || (m_clienteConservato && c.id == m_clienteConservato->id);
        }
    }
    // The list holds the active customers only: the stored one stays a choice.
    if (m_clienteConservato && !conservatoPresente)
        opzioni.push_back(
            {m_clienteConservato->id,
             m_clienteConservato->nome + (m_clienti->dati() ? NON_ATTIVO : QString())});
    m_cliente->impostaOpzioni(opzioni);
}

// Offers the active staff and marks those whose documents block access. Unlike the customers, this
// list also holds inactive people, so the stored foreman can be found there and assessed even when
// not active.
void ModaleCantiere::aggiornaPersonale()
{
    const QString oggi = oggiIso();
    std::vector<ui::OpzioneSelect> opzioni;
    bool conservatoAttivo = false;
    const anagrafica::DipendenteElenco* conservato = nullptr;
    if (const auto* personale = m_personale->dati()) {
        for (const auto& d : personale->dipendenti) {
            const bool eConservato =
                m_responsabileConservato && d.id == m_responsabileConservato->id;
            // Remembered before inactive people are skipped, so the stored foreman's documents can
            // still be checked below. The pointer refers to the subscription's data and is used
            // within this call alone.
            if (eConservato && !conservato)
                conservato = &d;
            if (!d.attivo)
                continue;
            conservatoAttivo = conservatoAttivo || eConservato;
            // No role is passed here, while valutaCapocantiere passes the foreman's. The two
            // answers can differ, so an entry without the suffix may still be refused once chosen.
            opzioni.push_back(
                {d.id, nomeDipendente(d) +
                           (accessoBloccato(d, {}, oggi) ? DOCUMENTI_NON_OK : QString())});
        }
    }
    // The stored foreman, when not among the active, gets an entry of their own: the bare name
    // before the list is loaded, then the name with " (non attivo)", followed by " (documenti non
    // ok)" if access is blocked as well.
    if (m_responsabileConservato && !conservatoAttivo) {
        QString etichetta = m_responsabileConservato->nome;
        if (m_personale->dati())
            etichetta += NON_ATTIVO;
        if (conservato && accessoBloccato(*conservato, {}, oggi))
            etichetta += DOCUMENTI_NON_OK;
        opzioni.push_back({m_responsabileConservato->id, etichetta});
    }
    // Refilling the combo box changes its index, which would run valutaCapocantiere on a
    // half-filled list. The signal is held back and the check runs once, at the end.
    const QSignalBlocker silenzio(m_responsabile->campo());
    m_responsabile->impostaOpzioni(opzioni);
    valutaCapocantiere();
}

// Proposes the next code for a new site from the codes in use. Until the list is loaded it works
// with no codes, as azzera does.
void ModaleCantiere::aggiornaCodice()
{
    if (!m_cantieri || !m_cantieri->abilitata())
        return;
    QStringList codici;
    if (const auto* cantieri = m_cantieri->dati()) {
        codici.reserve(cantieri->size());
        for (const auto& c : *cantieri)
            codici << c.codice;
    }
    const QString proposto = prossimoCodiceCantiere(codici, oggiIso().left(4).toInt());
    // Only a code the user has not typed follows the list.
    if (m_codice->testo() == m_codiceProposto)
        m_codice->impostaTesto(proposto);
    // Recorded even when the field was not changed. If the proposal goes from P1 to P2, a field
    // still showing P1 follows, while a typed code stays, and the next comparison is made with P2.
    m_codiceProposto = proposto;
}

// Leaves the name of a blocked foreman in m_bloccato, or nothing. With no one chosen, no staff
// list yet or an id not found in it, nobody counts as blocked; aggiornaPersonale calls this again
// when the list arrives.
void ModaleCantiere::valutaCapocantiere()
{
    m_bloccato.reset();
    const QString id = m_responsabile->valore();
    if (!id.isEmpty()) {
        if (const auto* personale = m_personale->dati()) {
            for (const auto& d : personale->dipendenti) {
                if (d.id != id)
                    continue;
                if (accessoBloccato(d, {RUOLO_CAPOCANTIERE.toString()}, oggiIso()))
                    m_bloccato = nomeDipendente(d);
                break;
            }
        }
    }
    // Says why "Salva" is off, where the choice is made.
    m_responsabile->impostaErrore(m_bloccato ? messaggioCapocantiereBloccato(*m_bloccato)
                                             : QString());
    // Comes after m_bloccato has its new value, since the button depends on it.
    aggiornaSalva();
}

void ModaleCantiere::aggiornaSalva()
{
    // An existing site is saved only once its values are in the form: an empty form would
    // overwrite them.
    const bool pronto = !m_id || m_compilato;
    // Missing or wrong fields do not switch the button off: controllaModulo reports them when the
    // user saves.
    m_salva->setEnabled(pronto && !m_bloccato && !m_occupato);
}

// Takes the fields as they stand, with no checks. A state text that cannot be read back becomes
// Pianificato, and a missing amount field gives an empty text.
ModuloCantiere ModaleCantiere::modulo() const
{
    return {.codice = m_codice->testo(),
            .denominazione = m_denominazione->testo(),
            .clienteId = m_cliente->valore(),
            .stato = daTesto<StatoCantiere>(m_stato->valore()).value_or(StatoCantiere::Pianificato),
            .indirizzo = m_indirizzo->testo(),
            .comune = m_comune->testo(),
            .provincia = m_provincia->testo(),
            .dataInizio = m_inizio->iso(),
            .dataFinePrevista = m_fine->iso(),
            .importo = m_importo ? m_importo->testo() : QString(),
            .responsabileId = m_responsabile->valore(),
            .direttoreLavori = m_direttore->testo(),
            .note = m_note->testo()};
}

// Replaces the message under the failure, or removes it when given nothing. Deleting the old one
// first keeps a single message on screen.
void ModaleCantiere::mostraValidazione(const std::optional<QString>& messaggio)
{
    delete m_validazione;
    if (messaggio) {
        // The text is wrapped in an exception so that the same widget can show both checks and
        // failures.
        m_validazione = new ui::ErroreRichiesta(std::make_exception_ptr(Errore(*messaggio)),
                                                ui::OperazioneRichiesta::Controllo, m_sedeErrori);
        m_validazione->setObjectName(QStringLiteral("validazioneCantiere"));
        m_sedeErrori->layout()->addWidget(m_validazione);
    }
    // The area stays visible while either message is there, so clearing one does not hide the
    // other.
    m_sedeErrori->setVisible(m_errore || m_validazione);
}

// A null errore just removes the message. The operation tells the widget whether reading or saving
// failed.
void ModaleCantiere::mostraFallimento(std::exception_ptr errore, ui::OperazioneRichiesta operazione)
{
    delete m_errore;
    if (errore) {
        m_errore = new ui::ErroreRichiesta(errore, operazione, m_sedeErrori);
        m_errore->setObjectName(QStringLiteral("erroreSalvataggioCantiere"));
        // Above the validation message.
        static_cast<QVBoxLayout*>(m_sedeErrori->layout())->insertWidget(0, m_errore);
    }
    m_sedeErrori->setVisible(m_errore || m_validazione);
}

// The flag is set first because aggiornaSalva reads it.
void ModaleCantiere::impostaOccupato(bool occupato)
{
    m_occupato = occupato;
    m_salva->impostaInCaricamento(occupato);
    aggiornaSalva();
}

// Checks, converts and sends the form. A call while a save is running, or while the button is off,
// does nothing, so one form is not sent twice.
void ModaleCantiere::salva()
{
    if (m_occupato || !m_salva->isEnabled())
        return;
    const ModuloCantiere corrente = modulo();
    // The form's own errors come first; a blocked foreman is reported when the rest is in order.
    std::optional<QString> messaggio = controllaModulo(corrente);
    if (!messaggio && m_bloccato)
        messaggio = messaggioCapocantiereBloccato(*m_bloccato);
    // Called without a message too, to clear the one left by an earlier attempt.
    mostraValidazione(messaggio);
    if (messaggio)
        return;
    DatiCantiere dati = datiDaModulo(corrente);
    // Without the field the stored amount goes back untouched (a new site has none).
    if (!m_importo)
        dati.importo_contrattuale = m_importoCaricato;
    mostraFallimento(nullptr);
    impostaOccupato(true);
    // The task is not awaited: salva returns when invia first suspends, and the rest runs once the
    // answer is there. The current round number goes along to recognise a late answer.
    invia(QPointer<ModaleCantiere>(this), m_giro, m_id, std::move(dati));
}

// Takes its arguments by value because the dialog, and the members they came from, may be gone
// when it resumes. For the same reason it reaches the dialog just through the guarded pointer.
QCoro::Task<void> ModaleCantiere::invia(QPointer<ModaleCantiere> io, quint64 giro,
                                        std::optional<QString> id, DatiCantiere dati)
{
    // An id means updating that site, no id means creating one. A failure comes back inside the
    // outcome and is tested below.
    auto scrittura =
        esitoDi(id ? aggiornaCantiere(queryClient(), *id, std::move(dati), formaDellaSessione())
                   : creaCantiere(queryClient(), std::move(dati)));
    const auto esito = co_await scrittura;
    // The pointer is null if the dialog was destroyed during the wait; the number differs if it
    // was closed or opened again. In both cases the answer is dropped without touching the form,
    // but the write is not cancelled.
    if (!io || io->m_giro != giro)
        co_return;
    if (!esito) {
        // The typed values stay in the form and "Salva" comes back, so the user can try again.
        io->impostaOccupato(false);
        io->mostraFallimento(esito.errore);
        co_return;
    }
    // Closing also clears the busy state through azzera, so it needs no separate reset here.
    io->chiudi();
}

} // namespace orvek::cantieri
