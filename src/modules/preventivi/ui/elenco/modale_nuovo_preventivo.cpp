/*
 * Runs the dialog that creates a quote, with an existing customer or a new one. Opening resets the
 * form and enables the two queries, whose change signals refill the selects; closing disables them
 * and resets again. Confirming validates the form and starts a coroutine that stores the customer
 * if needed, then the quote, and finally navigates to it. That coroutine can outlast the form it
 * was started from, so it carries the value of a counter that each reset increases, and touches
 * the form only while the two still match.
 */
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/data/letture.h"
#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/ui/elenco/gruppo_modulo.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvek::preventivi {

namespace {

const QString SEGNAPOSTO_CARICAMENTO = QStringLiteral("Caricamento…");
const QString SEGNAPOSTO_CLIENTE = QStringLiteral("Seleziona un committente…");

// The hint suggests a numeric keyboard but does not restrict what can be typed, so the text still
// has to go through validaModulo().
ui::Input* decimale(const QString& etichetta, QWidget* genitore)
{
    auto* input = new ui::Input(etichetta, genitore);
    input->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

// Changing a field takes its message away.
void togliErroreAlCambio(ui::Input* campo, QObject* contesto)
{
    QObject::connect(campo->campo(), &QLineEdit::textChanged, contesto,
                     [campo] { campo->impostaErrore({}); });
}

} // namespace

// Both queries are created disabled; apri() enables them and chiudi() disables them again.
NuovoPreventivo::NuovoPreventivo(QWidget* genitore)
    : ui::Modal(QStringLiteral("Nuovo preventivo"), genitore),
      m_clienti(queryClient().usa(
          this, anagrafica::chiaveClienti(), [] { return anagrafica::elencoClienti(); }, false)),
      m_cantieri(cantieri::leggiCantieri(this, false))
{
    setObjectName(QStringLiteral("modaleNuovoPreventivo"));
    impostaDescrizione(QStringLiteral("Il numero progressivo viene assegnato al salvataggio."));
    QWidget* corpo = contenuto()->parentWidget();

    // A hidden holder at the top of the body keeps the place for a failed save, so
    // mostraFallimento() can add and remove its box without disturbing the order of the fields.
    m_sedeErrore = new QWidget(corpo);
    auto* sede = new QVBoxLayout(m_sedeErrore);
    sede->setContentsMargins(0, 0, 0, 0);
    m_sedeErrore->hide();
    contenuto()->addWidget(m_sedeErrore);

    // Customer: the select with its button, or the new customer's group.
    m_sceltaCliente = new QWidget(corpo);
    auto* rigaCliente = new QHBoxLayout(m_sceltaCliente);
    rigaCliente->setContentsMargins(0, 0, 0, 0);
    rigaCliente->setSpacing(8);
    m_cliente =
        new ui::Select(QStringLiteral("Committente"), {}, SEGNAPOSTO_CARICAMENTO, m_sceltaCliente);
    rigaCliente->addWidget(m_cliente, 1, Qt::AlignTop);
    auto* nuovo = new ui::Button(QStringLiteral("Nuovo committente"), ui::VarianteButton::Fantasma,
                                 ui::DimensioneButton::Md, m_sceltaCliente);
    nuovo->setObjectName(QStringLiteral("nuovoCommittente"));
    // Level with the select, below its label.
    m_cliente->etichettaWidget()->ensurePolished();
    auto* colonnaNuovo = new QVBoxLayout;
    // The top margin equals the label's height plus the gap under it: with a label of 18 pixels
    // and a spacing of 6, the button starts at 24, where the select's box does. The label is
    // polished beforehand because its size hint depends on the styled font.
    colonnaNuovo->setContentsMargins(
        0, m_cliente->etichettaWidget()->sizeHint().height() + m_cliente->layout()->spacing(), 0,
        0);
    colonnaNuovo->addWidget(nuovo);
    colonnaNuovo->addStretch(1);
    rigaCliente->addLayout(colonnaNuovo);
    contenuto()->addWidget(m_sceltaCliente);

    // Added right after the customer select and hidden, so that when mostraNuovoCliente() swaps
    // the two, one appears where the other was.
    m_gruppoCliente = new GruppoNuovoCliente(corpo);
    m_gruppoCliente->hide();
    contenuto()->addWidget(m_gruppoCliente);

    m_oggetto = new ui::Textarea(QStringLiteral("Oggetto dell’offerta"), corpo);
    m_oggetto->campo()->setPlaceholderText(
        QStringLiteral("Es. Rifacimento copertura e lattoneria — villetta via Roma 12"));
    m_oggetto->impostaAltezza(ui::Textarea::ALTEZZA_MINIMA);
    contenuto()->addWidget(m_oggetto);

    m_cantiere = new ui::Select(QStringLiteral("Cantiere di riferimento"), {},
                                QStringLiteral("Nessuno — verrà assegnato più avanti"), corpo);
    contenuto()->addWidget(m_cantiere);

    auto* date = new QHBoxLayout;
    date->setSpacing(16);
    m_emissione = new ui::InputData(QStringLiteral("Data emissione"), corpo);
    m_validita = new ui::InputData(QStringLiteral("Valida fino al"), corpo);
    date->addWidget(m_emissione, 1, Qt::AlignTop);
    date->addWidget(m_validita, 1, Qt::AlignTop);
    contenuto()->addLayout(date);

    auto* parametri = new GruppoModulo(
        QStringLiteral("Parametri di calcolo"),
        QStringLiteral("Restano congelati sul preventivo: se domani il costo orario aziendale "
                       "cambia, quest’offerta non cambia importo."),
        corpo);
    QGridLayout* campiParametri = parametri->griglia();
    m_costoOrario = decimale(QStringLiteral("Costo orario manodopera (€/h)"), parametri);
    m_ricarico = decimale(QStringLiteral("Ricarico (%)"), parametri);
    m_sconto = decimale(QStringLiteral("Sconto (%)"), parametri);
    // The select offers the entries of ALIQUOTE in their order, each with its value and its label.
    std::vector<ui::OpzioneSelect> aliquote;
    for (const auto& a : ALIQUOTE)
        aliquote.push_back({a.valore.toString(), a.etichetta.toString()});
    m_iva = new ui::Select(QStringLiteral("Aliquota IVA"), aliquote, {}, parametri);
    campiParametri->addWidget(m_costoOrario, 0, 0, Qt::AlignTop);
    campiParametri->addWidget(m_ricarico, 0, 1, Qt::AlignTop);
    campiParametri->addWidget(m_sconto, 1, 0, Qt::AlignTop);
    campiParametri->addWidget(m_iva, 1, 1, Qt::AlignTop);
    contenuto()->addWidget(parametri);

    m_condizioni = new ui::Textarea(QStringLiteral("Condizioni di pagamento"), corpo);
    m_condizioni->campo()->setPlaceholderText(
        QStringLiteral("Es. 30% alla firma, 40% a metà lavori, saldo alla consegna."));
    m_condizioni->impostaAltezza(ui::Textarea::ALTEZZA_MINIMA);
    contenuto()->addWidget(m_condizioni);
    // Room the body has beyond its fields stays below them, not between them.
    contenuto()->addStretch(1);

    auto* annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                                   ui::DimensioneButton::Md, this);
    annulla->setObjectName(QStringLiteral("annullaNuovoPreventivo"));
    m_crea = new ui::Button(QStringLiteral("Crea e compila"), ui::VarianteButton::Primario,
                            ui::DimensioneButton::Md, this);
    m_crea->setObjectName(QStringLiteral("creaPreventivo"));
    aggiungiAzione(annulla);
    aggiungiAzione(m_crea);

    connect(this, &ui::Modal::onChiudi, this, &NuovoPreventivo::chiudi);
    connect(annulla, &QPushButton::clicked, this, &NuovoPreventivo::chiudi);
    // The first callback creates the quote; the second only shows the messages for the form as it
    // stands and stores nothing.
    impostaAzionePrincipale(
        m_crea, [this] { creaECompila(); },
        [this] { mostraErrori(validaModulo(modulo(), m_nuovoCliente)); });
    connect(nuovo, &QPushButton::clicked, this, [this] { mostraNuovoCliente(true); });
    connect(m_gruppoCliente, &GruppoNuovoCliente::sceltaEsistente, this,
            [this] { mostraNuovoCliente(false); });
    connect(m_clienti, &Sottoscrizione::cambiato, this, &NuovoPreventivo::aggiornaClienti);
    connect(m_cantieri, &Sottoscrizione::cambiato, this, &NuovoPreventivo::aggiornaCantieri);

    // Refilling the options can change the current index as well. Without the flag, a list that
    // arrives late would wipe a validation message the user has not dealt with yet.
    connect(m_cliente->campo(), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_riempimento)
            m_cliente->impostaErrore({});
    });
    connect(m_oggetto->campo(), &QPlainTextEdit::textChanged, this,
            [this] { m_oggetto->impostaErrore({}); });
    // The date fields say at each key whether they hold a day.
    togliErroreAlCambio(m_costoOrario, this);
    togliErroreAlCambio(m_ricarico, this);
    togliErroreAlCambio(m_sconto, this);

    // Comes last because it writes to nearly every widget created above. It also gives the dialog
    // the same starting state that each later opening has.
    azzera();
}

// The reset comes first, so the selects are filled on a clean form. They are then filled directly
// once, so that the loading text, or data the queries already hold, shows without waiting for a
// change signal.
void NuovoPreventivo::apri()
{
    azzera();
    m_clienti->impostaAbilitata(true);
    m_cantieri->impostaAbilitata(true);
    aggiornaClienti();
    aggiornaCantieri();
    impostaAperta(true);
}

// Each step can be repeated: a second call disables what is already disabled and resets an already
// empty form. The reset also cuts a running creation off from the form.
void NuovoPreventivo::chiudi()
{
    // Any way of closing lands here, sometimes twice for one closing.
    m_clienti->impostaAbilitata(false);
    m_cantieri->impostaAbilitata(false);
    azzera();
    impostaAperta(false);
}

void NuovoPreventivo::azzera()
{
    // A creation under way is not stopped by this. It runs to its end, but finds that its number
    // no longer matches and leaves the fields, the button and the messages alone.
    ++m_giro;
    const ModuloPreventivo iniziale = moduloIniziale(oggiIso());
    mostraNuovoCliente(false);
    // Otherwise a customer left pending by a failed attempt would be selected in a later,
    // unrelated form as soon as the list held it.
    m_clienteDaScegliere.reset();
    m_riempimento = true;
    m_cliente->impostaValore(iniziale.clienteId);
    m_cantiere->impostaValore(iniziale.cantiereId);
    m_iva->impostaValore(iniziale.iva);
    m_riempimento = false;
    m_oggetto->impostaTesto(iniziale.oggetto);
    m_emissione->impostaIso(iniziale.dataEmissione);
    m_validita->impostaIso(iniziale.dataValidita);
    m_costoOrario->impostaTesto(iniziale.costoOrario);
    m_ricarico->impostaTesto(iniziale.ricarico);
    m_sconto->impostaTesto(iniziale.sconto);
    m_condizioni->impostaTesto(iniziale.condizioni);
    // Messages go after the fields have been filled, so that any raised by the new texts are
    // removed too.
    mostraErrori({});
    mostraFallimento(nullptr);
    impostaOccupato(false);
}

ModuloPreventivo NuovoPreventivo::modulo() const
{
    // While the new-customer group is shown, clienteId is just what the hidden select holds;
    // crea() replaces it with the id of the customer it stores.
    return {.clienteId = m_cliente->valore(),
            .cantiereId = m_cantiere->valore(),
            .oggetto = m_oggetto->testo(),
            .dataEmissione = m_emissione->iso(),
            .dataValidita = m_validita->iso(),
            .costoOrario = m_costoOrario->testo(),
            .ricarico = m_ricarico->testo(),
            .sconto = m_sconto->testo(),
            .iva = m_iva->valore(),
            .condizioni = m_condizioni->testo()};
}

std::optional<anagrafica::DatiCliente> NuovoPreventivo::datiNuovoCliente() const
{
    // Null tells crea() to skip the customer step and use the one chosen in the select.
    if (!m_nuovoCliente)
        return std::nullopt;
    return m_gruppoCliente->dati();
}

void NuovoPreventivo::mostraNuovoCliente(bool mostra)
{
    // Either way the new customer starts, or ends, empty.
    m_gruppoCliente->svuota();
    m_cliente->impostaErrore({});
    // Worked out before the member is overwritten. The focus moves only when the group really
    // appears, not when a call repeats the current mode.
    const bool cambia = mostra != m_nuovoCliente;
    m_nuovoCliente = mostra;
    m_sceltaCliente->setVisible(!mostra);
    m_gruppoCliente->setVisible(mostra);
    if (mostra && cambia)
        m_gruppoCliente->mettiAFuoco();
}

// Runs at each change of the query and by hand. Until the list arrives dati() is null and the
// select has only its placeholder.
void NuovoPreventivo::aggiornaClienti()
{
    std::vector<ui::OpzioneSelect> opzioni;
    if (const auto* clienti = m_clienti->dati()) {
        opzioni.reserve(static_cast<std::size_t>(clienti->size()));
        for (const auto& c : *clienti)
            opzioni.push_back({c.id, c.ragione_sociale});
    }
    m_riempimento = true;
    m_cliente->impostaOpzioni(opzioni);
    // Item 0 is the placeholder. Its text has to be set after the options are replaced, and tells
    // a list still loading from one ready to choose from.
    m_cliente->campo()->setItemText(0, m_clienti->inCaricamento() ? SEGNAPOSTO_CARICAMENTO
                                                                  : SEGNAPOSTO_CLIENTE);
    // findData() gives -1 while the list lacks the customer, and the id then stays pending for a
    // later refresh. Once selected it is forgotten, so further refreshes do not override what the
    // user picks afterwards.
    if (m_clienteDaScegliere && m_cliente->campo()->findData(*m_clienteDaScegliere) >= 0) {
        m_cliente->impostaValore(*m_clienteDaScegliere);
        m_clienteDaScegliere.reset();
    }
    m_riempimento = false;
}

void NuovoPreventivo::aggiornaCantieri()
{
    std::vector<ui::OpzioneSelect> opzioni;
    if (const auto* cantieri = m_cantieri->dati()) {
        opzioni.reserve(static_cast<std::size_t>(cantieri->size()));
        // A site with code "C12" and name "Villetta" reads "C12 — Villetta".
        for (const auto& c : *cantieri)
            opzioni.push_back({c.id, c.codice + QStringLiteral(" — ") + c.denominazione});
    }
    m_riempimento = true;
    m_cantiere->impostaOpzioni(opzioni);
    m_riempimento = false;
}

void NuovoPreventivo::mostraErrori(const ErroriModulo& errori)
{
    // A field without an entry gets an empty message, so one call both shows the new errors and
    // removes the old ones; an empty map clears them all. The new-customer group is not covered
    // here: its messages come from controlla().
    const auto errore = [&errori](CampoModulo campo) {
        const auto trovato = errori.find(campo);
        return trovato == errori.end() ? QString() : trovato->second;
    };
    m_cliente->impostaErrore(errore(CampoModulo::Cliente));
    m_oggetto->impostaErrore(errore(CampoModulo::Oggetto));
    m_emissione->impostaErrore(errore(CampoModulo::DataEmissione));
    m_validita->impostaErrore(errore(CampoModulo::DataValidita));
    m_costoOrario->impostaErrore(errore(CampoModulo::CostoOrario));
    m_ricarico->impostaErrore(errore(CampoModulo::Ricarico));
    m_sconto->impostaErrore(errore(CampoModulo::Sconto));
    m_iva->impostaErrore(errore(CampoModulo::Iva));
}

void NuovoPreventivo::impostaOccupato(bool occupato)
{
    // The button's loading state is the only record that a creation is running; creaECompila()
    // reads it back to refuse a second one.
    m_crea->impostaInCaricamento(occupato);
}

void NuovoPreventivo::mostraFallimento(std::exception_ptr errore)
{
    // Deleting a null pointer does nothing, and the QPointer turns null after the deletion, so
    // repeated calls are fine and at most one error box exists.
    delete m_errore;
    m_sedeErrore->setVisible(errore != nullptr);
    if (!errore)
        return;
    m_errore = new ui::ErroreRichiesta(errore, ui::OperazioneRichiesta::Salvataggio, m_sedeErrore);
    m_errore->setObjectName(QStringLiteral("erroreCreazione"));
    m_sedeErrore->layout()->addWidget(m_errore);
}

void NuovoPreventivo::passaAlCliente(const QString& id)
{
    // The group is emptied and the select returns; the customer is then selected at once if the
    // list has it, or at a later refresh. None of this goes through azzera(), so the counter stays
    // the same and crea() can still report its error on this form.
    mostraNuovoCliente(false);
    m_clienteDaScegliere = id;
    aggiornaClienti();
}

void NuovoPreventivo::creaECompila()
{
    // A second trigger while the first creation is running would store another quote.
    if (m_crea->inCaricamento())
        return;
    const ModuloPreventivo corrente = modulo();
    const ErroriModulo errori = validaModulo(corrente, m_nuovoCliente);
    mostraErrori(errori);
    // Runs even when the form already has errors, so the user sees the messages of the form and of
    // the new customer together.
    const bool clienteAccettabile = !m_nuovoCliente || m_gruppoCliente->controlla();
    if (!errori.empty() || !clienteAccettabile)
        return;
    mostraFallimento(nullptr);
    impostaOccupato(true);
    // A QCoro task starts at once and goes on after the returned object is dropped. The form's
    // values are passed as copies, so what happens to the fields from now on does not change what
    // is written.
    crea(QPointer<NuovoPreventivo>(this), m_giro, corrente, datiNuovoCliente());
}

// Static, with a guarded pointer, because the dialog may be destroyed during any wait; the
// parameters are taken by value so that they live as long as the coroutine.
QCoro::Task<void> NuovoPreventivo::crea(QPointer<NuovoPreventivo> io, quint64 giro,
                                        ModuloPreventivo modulo,
                                        std::optional<anagrafica::DatiCliente> nuovoCliente)
{
    // The customer is stored on its own rather than by the quote's write, so that its id is
    // known even when a later step fails.
    std::optional<QString> clienteCreato;
    std::optional<Preventivo> preventivo;
    std::exception_ptr errore;
    if (nuovoCliente) {
        auto creazione = esitoDi(anagrafica::creaCliente(*nuovoCliente));
        const auto cliente = co_await creazione;
        // There are three outcomes: the call failed and its error is kept; it succeeded but
        // returned no customer, which becomes an error of its own; or the new id is remembered and
        // put into the form's data for the next step.
        if (!cliente) {
            errore = cliente.errore;
        } else if (const std::optional<Cliente>& creato = *cliente.valore; !creato) {
            errore =
                std::make_exception_ptr(Errore(QStringLiteral("Creazione committente fallita.")));
        } else {
            clienteCreato = creato->id;
            modulo.clienteId = creato->id;
        }
    }
    // With an existing customer this is the only write; after a failed customer step it is
    // skipped.
    if (!errore) {
        auto scrittura = esitoDi(creaPreventivo(queryClient(), datiPreventivo(modulo)));
        const auto creato = co_await scrittura;
        if (creato)
            preventivo = *creato.valore;
        else
            errore = creato.errore;
    }
    // Evaluated anew after each wait rather than stored. A creation started at 5 finds at least 6
    // once the dialog has been closed, and more after reopening, so it no longer acts on the form.
    const auto stessoModulo = [&io, giro] { return io && io->m_giro == giro; };

    if (errore) {
        if (clienteCreato) {
            // The customer exists now: the form switches to it, and the list is read again so
            // that the select can show it.
            if (stessoModulo())
                io->passaAlCliente(*clienteCreato);
            // Done even if the form is gone, since the customer is stored either way and the
            // cached list lacks it.
            auto rilettura = queryClient().invalida(anagrafica::chiaveClienti());
            co_await rilettura;
        }
        // Asked again because the dialog may have been closed or destroyed during the re-read.
        // Until here the button stays busy, which holds back a new attempt.
        if (stessoModulo()) {
            io->impostaOccupato(false);
            io->mostraFallimento(errore);
        }
        co_return;
    }
    if (!io)
        co_return;
    // A form that was reset in the meantime belongs to another use and is not closed. The
    // navigation below still takes place, provided the dialog object exists.
    if (stessoModulo())
        io->chiudi();
    if (preventivo)
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(preventivo->id));
}

} // namespace orvek::preventivi
