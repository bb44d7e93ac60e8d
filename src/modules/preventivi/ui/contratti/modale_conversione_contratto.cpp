/*
 * Runs the dialog that turns a quote into a contract: apri and aggiorna fill the form from the
 * quote, genera gathers the fields and awaits the write. A Conversione record, held in m_inSospeso
 * and shared with the running write, remembers how far an attempt got. Once its inserito flag is
 * set the form is locked with its figures, and another press goes on with that record instead of
 * making a new one. Success drops the record, announces the contract's number if there is one and
 * closes the dialog.
 */
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"

#include "modules/preventivi/data/conversione_contratto.h"
#include "modules/preventivi/domain/conversioni.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace orvek::preventivi {

namespace {

// The conversion dialog.
const ui::RegoleStile stile{"preventivi/contratto",
                            "QLabel#imponibileProposto { font-size: 14px; color: @c600; }\n"};

const QString PAGAMENTO_PREDEFINITO =
    QStringLiteral("30% alla firma, 40% a SAL intermedio, 30% a collaudo.");
// Below a cent the typed amount is the proposal.
constexpr double TOLLERANZA = 0.009;

// A text area as tall as `righe` lines of its text (the kit keeps a floor under it).
void impostaRighe(ui::Textarea* area, int righe)
{
    QPlainTextEdit* campo = area->campo();
    // Applies the stylesheet's font now; without it the metrics below could be those of the
    // default font and the height would be off.
    campo->ensurePolished();
    // Padding and border on both sides plus the document's own margin. With a document margin of 4
    // that is 16 + 2 + 8 = 26 pixels, so two lines of 20 pixels give a height of 66.
    const int margini = 2 * 8 + 2 * 1 + 2 * qRound(campo->document()->documentMargin());
    area->impostaAltezza(righe * campo->fontMetrics().lineSpacing() + margini);
}

// The hints steer on-screen keyboards and do not keep letters out, so the text still has to be
// parsed when it is read.
ui::Input* inputNumerico(const QString& etichetta, const QString& nome, Qt::InputMethodHints tipo,
                         QWidget* genitore)
{
    auto* input = new ui::Input(etichetta, genitore);
    input->setObjectName(nome);
    input->campo()->setInputMethodHints(tipo);
    return input;
}

} // namespace

ModaleConversioneContratto::ModaleConversioneContratto(QWidget* genitore)
    : ui::Modal(QStringLiteral("Conferma contratto"), genitore)
{
    setObjectName(QStringLiteral("modaleConversioneContratto"));
    impostaDescrizione(
        QStringLiteral("Verifica e, se serve, rinegozia il prezzo a corpo prima di congelarlo."));

    // An empty place above the form, which mostraErrore fills and clears without moving the other
    // widgets' order.
    m_postoErrore = new QVBoxLayout;
    m_postoErrore->setContentsMargins(0, 0, 0, 0);
    contenuto()->addLayout(m_postoErrore);

    m_proposta = new QLabel(this);
    m_proposta->setObjectName(QStringLiteral("imponibileProposto"));
    m_proposta->setTextFormat(Qt::RichText);
    m_proposta->setWordWrap(true);
    contenuto()->addWidget(m_proposta);

    m_modulo = new QWidget(this);
    m_modulo->setObjectName(QStringLiteral("moduloContratto"));
    auto* colonna = new QVBoxLayout(m_modulo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);

    m_importo =
        inputNumerico(QStringLiteral("Importo contrattuale a corpo (€)"),
                      QStringLiteral("importoContratto"), Qt::ImhFormattedNumbersOnly, m_modulo);
    m_oneri = inputNumerico(QStringLiteral("Oneri sicurezza (€)"), QStringLiteral("oneriContratto"),
                            Qt::ImhFormattedNumbersOnly, m_modulo);
    m_oneri->impostaSuggerimento(
        QStringLiteral("Obbligatori in contratto (art. 26 D.Lgs. 81/2008)"));
    m_durata = inputNumerico(QStringLiteral("Durata stimata (giorni)"),
                             QStringLiteral("durataContratto"), Qt::ImhDigitsOnly, m_modulo);
    m_inizio = new ui::InputData(QStringLiteral("Data inizio prevista"), m_modulo);
    m_inizio->setObjectName(QStringLiteral("inizioContratto"));
    m_fine = new ui::InputData(QStringLiteral("Data fine prevista"), m_modulo);
    m_fine->setObjectName(QStringLiteral("fineContratto"));

    // Two per line, equal halves.
    auto* griglia = new QGridLayout;
    griglia->setHorizontalSpacing(16);
    griglia->setVerticalSpacing(16);
    // Index i goes to row i / 2 and column i % 2: m_durata, at 2, opens the second row and m_fine,
    // at 4, stands alone on the third. The order of this array is the order on screen.
    QWidget* const campi[] = {m_importo, m_oneri, m_durata, m_inizio, m_fine};
    for (int i = 0; i < 5; ++i)
        griglia->addWidget(campi[i], i / 2, i % 2, Qt::AlignTop);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(1, 1);
    colonna->addLayout(griglia);

    m_pagamento = new ui::Textarea(QStringLiteral("Modalità di pagamento"), m_modulo);
    m_pagamento->setObjectName(QStringLiteral("pagamentoContratto"));
    m_clausole = new ui::Textarea(QStringLiteral("Clausole (opzionale)"), m_modulo);
    m_clausole->setObjectName(QStringLiteral("clausoleContratto"));
    m_clausole->impostaSuggerimento(
        QStringLiteral("Se vuoto, il PDF usa un testo base su varianti, sicurezza e garanzie."));
    m_note = new ui::Textarea(QStringLiteral("Note"), m_modulo);
    m_note->setObjectName(QStringLiteral("noteContratto"));
    for (auto [area, righe] : {std::pair{m_pagamento, 2}, {m_clausole, 3}, {m_note, 2}}) {
        impostaRighe(area, righe);
        colonna->addWidget(area);
    }
    contenuto()->addWidget(m_modulo);

    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Md, this);
    m_annulla->setObjectName(QStringLiteral("annullaContratto"));
    m_genera = new ui::Button(QStringLiteral("Genera contratto"), ui::VarianteButton::Primario,
                              ui::DimensioneButton::Md, this);
    m_genera->setObjectName(QStringLiteral("generaContratto"));
    aggiungiAzione(m_annulla);
    aggiungiAzione(m_genera);

    connect(m_importo->campo(), &QLineEdit::textChanged, this,
            &ModaleConversioneContratto::aggiornaDifferenza);
    // Cancel and the dialog's own closing both pass through chiusa, so the reading it may have to
    // start is not skipped by either way out.
    connect(m_annulla, &QPushButton::clicked, this, &ModaleConversioneContratto::chiusa);
    connect(this, &ui::Modal::onChiudi, this, &ModaleConversioneContratto::chiusa);
    impostaAzionePrincipale(m_genera, [this] { genera(); });
}

ModaleConversioneContratto::~ModaleConversioneContratto() = default;

// Opening again on the same quote keeps a pending conversion: if its contract is stored, the form
// comes back locked and the next press goes on from there. The record of another quote has to be
// dropped before compila, which reads it to decide whether to fill the fields.
void ModaleConversioneContratto::apri(const PreventivoDettaglio& preventivo,
                                      double imponibileProposto)
{
    // A stored contract of another quote has had its refresh when the dialog closed.
    if (m_inSospeso && m_inSospeso->contratto.preventivo_id != preventivo.id)
        m_inSospeso.reset();
    mostraErrore(nullptr);
    compila(preventivo, imponibileProposto);
    impostaAperta(true);
}

void ModaleConversioneContratto::aggiorna(const PreventivoDettaglio& preventivo,
                                          double imponibileProposto)
{
    // A read that brings nothing new keeps what the user has typed.
    const bool cambiato = preventivo.id != m_preventivo.id ||
                          preventivo.condizioni_pagamento != m_preventivo.condizioni_pagamento ||
                          imponibileProposto != m_proposto;
    // The id, the payment terms and the proposal decide, being what the form takes from the quote.
    // In the other case the quote is still replaced, because datiDelModulo reads the customer and
    // the site from it.
    if (cambiato)
        compila(preventivo, imponibileProposto);
    else
        m_preventivo = preventivo;
}

void ModaleConversioneContratto::compila(const PreventivoDettaglio& preventivo,
                                         double imponibileProposto)
{
    m_preventivo = preventivo;
    m_proposto = imponibileProposto;
    m_proposta->setText(QStringLiteral("Imponibile dal preventivo: <span style=\"font-weight: 600;"
                                       " color: %1;\">%2</span> (IVA e oneri finanziari esclusi).")
                            .arg(ui::NOTTE_900.name(), euro(imponibileProposto).toHtmlEscaped()));
    aggiornaBlocco();
    // The stored contract keeps the figures it was stored with.
    if (m_inSospeso && m_inSospeso->inserito) {
        // The amount stays, but the proposal it is compared with may have changed.
        aggiornaDifferenza();
        return;
    }
    // From here on whatever was typed is overwritten, which is why aggiorna comes here only on a
    // real change.
    m_importo->impostaTesto(testo(imponibileProposto));
    m_oneri->impostaTesto(QStringLiteral("0"));
    m_durata->impostaTesto(QStringLiteral("90"));
    m_inizio->impostaIso(oggiIso());
    m_fine->impostaIso(QString());
    // The standard terms step in when the quote has none; terms that are present but empty are
    // kept as they are.
    m_pagamento->impostaTesto(preventivo.condizioni_pagamento.value_or(PAGAMENTO_PREDEFINITO));
    m_clausole->impostaTesto(QString());
    m_note->impostaTesto(QString());
    // Called by hand because textChanged stays silent when the amount's text is the same as
    // before, even if the proposal differs.
    aggiornaDifferenza();
}

void ModaleConversioneContratto::aggiornaDifferenza()
{
    const double differenza = numerico(m_importo->testo()) - m_proposto;
    // The limit lies just under a cent so that a one-cent change still counts: 1000.01 minus 1000
    // may come out a little below 0.01 as a double. Against a proposal of 1000, 1000.005
    // coincides, 1100 is shown with a "+" and 900 with the minus of the number itself.
    if (std::abs(differenza) > TOLLERANZA) {
        // A negative difference brings its own minus sign.
        m_importo->impostaSuggerimento(QStringLiteral("Differenza rispetto al preventivo: ") +
                                       (differenza > 0 ? QStringLiteral("+") : QString()) +
                                       euro(differenza));
    } else {
        m_importo->impostaSuggerimento(QStringLiteral("Coincide con il preventivo"));
    }
}

void ModaleConversioneContratto::mostraErrore(std::exception_ptr errore)
{
    // The old notice goes first, so a null `errore` just clears the place and two errors do not
    // stand together.
    delete m_errore;
    if (errore) {
        m_errore = new ui::ErroreRichiesta(errore, ui::OperazioneRichiesta::Salvataggio, this);
        m_errore->setObjectName(QStringLiteral("erroreContratto"));
        m_postoErrore->addWidget(m_errore);
    }
}

// The lock is worked out from m_inSospeso, so this has to be called again after that record
// changes. The two buttons lie outside m_modulo and stay usable, which lets the user retry or
// cancel.
void ModaleConversioneContratto::aggiornaBlocco()
{
    // Once the contract is stored its figures are final: only the site amount is left to send.
    m_modulo->setEnabled(!(m_inSospeso && m_inSospeso->inserito));
}

DatiNuovoContratto ModaleConversioneContratto::datiDelModulo() const
{
    DatiNuovoContratto contratto;
    contratto.preventivo_id = m_preventivo.id;
    contratto.cliente_id = m_preventivo.cliente.id;
    // A quote without a site leaves cantiere_id as it was made.
    if (m_preventivo.cantiere)
        contratto.cantiere_id = m_preventivo.cantiere->id;
    contratto.importo = numerico(m_importo->testo());
    contratto.oneri_sicurezza = numerico(m_oneri->testo());
    // The signature date is the day of the press; the form has no field for it.
    contratto.data_firma = oggiIso();
    contratto.data_inizio = vuoto(m_inizio->iso());
    contratto.data_fine = vuoto(m_fine->iso());
    contratto.durata_giorni = durataGiorni(m_durata->testo());
    contratto.modalita_pagamento = vuoto(m_pagamento->testo());
    contratto.clausole = vuoto(m_clausole->testo());
    contratto.note = vuoto(m_note->testo());
    return contratto;
}

QCoro::Task<void> ModaleConversioneContratto::genera()
{
    // One write at a time: a press while another is awaited does nothing.
    if (m_inCorso)
        co_return;
    QPointer<ModaleConversioneContratto> io(this);
    // After a failure that stored nothing, the record is made anew from the fields, which the user
    // may have corrected. With the contract stored, the same record is handed over again, its flag
    // still set, and the fields are not read.
    if (!m_inSospeso || !m_inSospeso->inserito) {
        m_inSospeso = std::make_shared<Conversione>();
        m_inSospeso->contratto = datiDelModulo();
    }
    // The write owns its copy: it runs to its end even when the dialog goes away.
    const std::shared_ptr<Conversione> conversione = m_inSospeso;
    m_inCorso = true;
    mostraErrore(nullptr);
    m_genera->impostaInCaricamento(true);

    auto scrittura = esitoDi(completaConversione(queryClient(), conversione));
    const auto esito = co_await scrittura;
    if (!io)
        co_return;
    // Put back before the outcome is looked at, so that a failure leaves the dialog ready for
    // another press.
    m_inCorso = false;
    m_genera->impostaInCaricamento(false);
    if (!esito) {
        // The write shares the record and may have stored the contract before failing, so the lock
        // is worked out again.
        aggiornaBlocco();
        // The fields may have just been locked: the focus stays on the one thing left to do.
        if (!m_modulo->isEnabled())
            m_genera->setFocus();
        mostraErrore(esito.errore);
        co_return;
    }
    // `conversione` still holds the record, so its number can be read below. With m_inSospeso
    // empty, a later pass through chiusa asks for no further reading.
    m_inSospeso.reset();
    aggiornaBlocco();
    if (conversione->numeroCreato)
        Q_EMIT contrattoCreato(*conversione->numeroCreato);
    // A slot connected to contrattoCreato may have destroyed the dialog, hence a second check
    // after the signal.
    if (io)
        impostaAperta(false);
}

void ModaleConversioneContratto::chiusa()
{
    impostaAperta(false);
    // A contract stored without its site amount: the quote must still learn it has one, so
    // that it is not offered for conversion again. Once per stored contract.
    if (!m_inCorso && m_inSospeso && m_inSospeso->inserito && !m_inSospeso->riletta) {
        // Marked before the reading starts and not taken back if it fails, so closing the dialog
        // again does not repeat it.
        m_inSospeso->riletta = true;
        // The lambda captures nothing and takes the contract by value: the copy lives in the
        // coroutine's frame and outlasts both the dialog and the record. A capture would be lost
        // with the temporary lambda at the first suspension.
        [](DatiNuovoContratto contratto) -> QCoro::Task<void> {
            // A failure is left alone: the cache keeps its last answers and the next read will
            // show the contract.
            auto rilettura = esitoDi(rileggiDopoConversione(queryClient(), contratto));
            co_await rilettura;
        }(m_inSospeso->contratto);
    }
}

} // namespace orvek::preventivi
