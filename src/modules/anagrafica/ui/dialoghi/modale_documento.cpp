/*
 * Builds the dialog that creates, edits and deletes one document of an employee or a
 * subcontractor, with its attached scan. apri fills the form from the target, and salva checks the
 * dates and hands the result of dati to the create or update call. Loading an address, storing a
 * scan, drawing the preview, opening the original and deleting are static coroutines that hold the
 * dialog through a QPointer. After waiting, they touch it only if it still exists and giro() is
 * the number they started with. m_fileId, m_nomeMostrato and m_indirizzo describe the attachment,
 * and impostaIndirizzo turns them into what the window shows.
 */
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"

#include "modules/anagrafica/domain/scadenze.h"
#include "modules/anagrafica/ui/dialoghi/file_documento.h"
#include "modules/anagrafica/ui/dialoghi/zona_anteprima.h"
#include "shared/lib/conversioni.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"
#include "shell/dialoghi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvek::anagrafica {

namespace {

// The document dialog: its preview and drop zone, evaluation strip and attachment row.
const ui::RegoleStile stile{
    "anagrafica/documento",
    "QFrame#zonaAnteprima { background: @c50; border: 2px dashed @c300; border-radius: 12px; }\n"
    "QFrame#zonaAnteprima[trascinamento=\"true\"] { background: @k50; border: 3px solid @k500; }\n"
    "QLabel#titoloAnteprima { font-size: 11px; font-weight: 600; color: @c500; }\n"
    "QLabel#anteprimaVuota { font-size: 13px; color: @c500; }\n"
    "QWidget#strisciaValutazione { background: @c50; border: 1px solid @c200; border-radius: 8px; "
    "}\n"
    "QLabel#testoStriscia { font-size: 13px; color: @n900; }\n"
    "QLabel#avvisoStriscia { font-size: 13px; font-weight: 600; color: @s100; }\n"
    "QLabel#etichettaAllegato { font-size: 14px; font-weight: 500; color: @n800; }\n"
    "QLabel#nomeFileAllegato { font-size: 13px; color: @c600; }\n"
    "QLabel#ultimaModificaDocumento { font-size: 12px; color: @c500; }\n"};

// Stands in for the file name when an existing document is opened, because apri sets only the file
// id. apriFileOriginale compares against this text, so the label and the comparison must keep
// using the same constant.
const QString NOME_ALLEGATO_SALVATO = QStringLiteral("Allegato salvato");
const QString BUCKET_DOCUMENTI = QStringLiteral("documenti");

// There is no default case, so a compiler that checks switches over enums can report a state left
// out here. Scaduto leaves through the break and shares the final return, which also serves a
// value outside the enum.
ui::TonoBadge tonoValidita(StatoValidita stato)
{
    switch (stato) {
    case StatoValidita::Valido:
        return ui::TonoBadge::Valido;
    case StatoValidita::InScadenza:
        return ui::TonoBadge::Scadenza;
    case StatoValidita::Scaduto:
        break;
    }
    return ui::TonoBadge::Scaduto;
}

// Has the same shape as tonoValidita, and aggiornaStriscia calls both with the same state: a new
// state needs a case in each, or the badge would read "Scaduto".
QString parolaValidita(StatoValidita stato)
{
    switch (stato) {
    case StatoValidita::Valido:
        return QStringLiteral("Valido");
    case StatoValidita::InScadenza:
        return QStringLiteral("In scadenza");
    case StatoValidita::Scaduto:
        break;
    }
    return QStringLiteral("Scaduto");
}

} // namespace

// Builds the widgets once and connects them; the values, the type options and the visibility that
// depends on the document are set by apri at each opening.
ModaleDocumento::ModaleDocumento(QWidget* genitore)
    : ModaleAnagrafica(QStringLiteral("Nuovo documento"), QStringLiteral("modaleDocumento"),
                       genitore)
{
    impostaLarghezza(ui::LarghezzaModal::Lg);
    // The widget that carries the content layout, used as the parent of the form widgets so that
    // Qt deletes them together with the dialog.
    QWidget* corpo = contenuto()->parentWidget();

    m_conferma = new ui::PannelloConferma(
        QStringLiteral("Eliminare questo documento?"),
        QStringLiteral("Il documento esce dall’elenco e dalla checklist; il file allegato resta "
                       "in archivio."),
        QStringLiteral("Elimina documento"), ui::Simbolo::Cestino, corpo);
    m_conferma->setObjectName(QStringLiteral("confermaEliminazioneDocumento"));
    m_conferma->hide();
    // Above the form, under the message boxes.
    contenuto()->insertWidget(contenuto()->count() - 1, m_conferma);

    auto* colonne = new QHBoxLayout;
    colonne->setSpacing(20);
    auto* sinistra = new QVBoxLayout;
    sinistra->setSpacing(14);
    colonne->addLayout(sinistra, 1);

    m_tipo = new ui::Select(QStringLiteral("Tipo di documento"), {}, {}, corpo);
    sinistra->addWidget(m_tipo);

    auto* quattro = new QGridLayout;
    quattro->setHorizontalSpacing(16);
    quattro->setVerticalSpacing(12);
    m_numero = new ui::Input(QStringLiteral("Numero / protocollo"), corpo);
    m_ente = new ui::Input(QStringLiteral("Ente di rilascio"), corpo);
    m_ente->campo()->setPlaceholderText(QStringLiteral("INPS, INAIL, medico competente…"));
    m_emissione = new ui::InputData(QStringLiteral("Data emissione"), corpo);
    m_scadenza = new ui::InputData(QStringLiteral("Data scadenza"), corpo);
    quattro->addWidget(m_numero, 0, 0, Qt::AlignTop);
    quattro->addWidget(m_ente, 0, 1, Qt::AlignTop);
    quattro->addWidget(m_emissione, 1, 0, Qt::AlignTop);
    quattro->addWidget(m_scadenza, 1, 1, Qt::AlignTop);
    quattro->setColumnStretch(0, 1);
    quattro->setColumnStretch(1, 1);
    sinistra->addLayout(quattro);

    // The strip stays hidden until aggiornaStriscia finds an expiry date to evaluate.
    m_striscia = new QWidget(corpo);
    m_striscia->setObjectName(QStringLiteral("strisciaValutazione"));
    // Lets a plain QWidget paint the background and border that the style sheet gives to
    // strisciaValutazione.
    m_striscia->setAttribute(Qt::WA_StyledBackground);
    auto* rigaStriscia = new QHBoxLayout(m_striscia);
    rigaStriscia->setContentsMargins(12, 8, 12, 8);
    rigaStriscia->setSpacing(8);
    m_badge = new ui::Badge({}, ui::TonoBadge::Valido, m_striscia);
    m_testoStriscia = new QLabel(m_striscia);
    m_testoStriscia->setObjectName(QStringLiteral("testoStriscia"));
    m_avviso = new QLabel(QStringLiteral(" · impedisce l’accesso al cantiere"), m_striscia);
    m_avviso->setObjectName(QStringLiteral("avvisoStriscia"));
    // The words wrap rather than widen the dialog past the preview.
    m_avviso->setWordWrap(true);
    rigaStriscia->addWidget(m_badge, 0, Qt::AlignTop);
    rigaStriscia->addWidget(m_testoStriscia, 0);
    rigaStriscia->addWidget(m_avviso, 1);
    m_striscia->hide();
    sinistra->addWidget(m_striscia);

    auto* etichettaAllegato = new QLabel(QStringLiteral("Scansione / foto del documento"), corpo);
    etichettaAllegato->setObjectName(QStringLiteral("etichettaAllegato"));
    sinistra->addWidget(etichettaAllegato);
    auto* rigaAllegato = new QHBoxLayout;
    rigaAllegato->setSpacing(10);
    m_allega = new ui::Button(QStringLiteral("Allega file"), ui::VarianteButton::Fantasma,
                              ui::DimensioneButton::Sm, corpo);
    m_allega->setObjectName(QStringLiteral("allegaFile"));
    m_allega->impostaIconaSinistra(ui::Simbolo::Graffetta);
    m_nomeFile = new QLabel(corpo);
    m_nomeFile->setObjectName(QStringLiteral("nomeFileAllegato"));
    m_nomeFile->setTextInteractionFlags(Qt::NoTextInteraction);
    m_apriOriginale = new ui::Button(QStringLiteral("Apri originale"), ui::VarianteButton::Fantasma,
                                     ui::DimensioneButton::Sm, corpo);
    m_apriOriginale->setObjectName(QStringLiteral("apriOriginale"));
    m_apriOriginale->impostaIconaSinistra(ui::Simbolo::ApriEsterno);
    m_apriOriginale->hide();
    rigaAllegato->addWidget(m_allega);
    rigaAllegato->addWidget(m_nomeFile, 1);
    rigaAllegato->addWidget(m_apriOriginale);
    sinistra->addLayout(rigaAllegato);
    sinistra->addStretch(1);

    m_zona = new ZonaAnteprima(corpo);
    colonne->addWidget(m_zona, 0, Qt::AlignTop);
    contenuto()->addLayout(colonne);

    m_note = new ui::Textarea(QStringLiteral("Note"), corpo);
    // Three rows of text.
    m_note->impostaAltezza(m_note->campo()->fontMetrics().lineSpacing() * 3 + 18);
    contenuto()->addWidget(m_note);

    m_ultimaModifica = new QLabel(corpo);
    m_ultimaModifica->setObjectName(QStringLiteral("ultimaModificaDocumento"));
    m_ultimaModifica->hide();
    contenuto()->addWidget(m_ultimaModifica);

    m_elimina = new ui::Button(QStringLiteral("Elimina"), ui::VarianteButton::Pericolo,
                               ui::DimensioneButton::Md, this);
    m_elimina->setObjectName(QStringLiteral("eliminaDocumento"));
    m_elimina->impostaIconaSinistra(ui::Simbolo::Cestino);
    m_elimina->hide();
    aggiungiAzioneSinistra(m_elimina);

    // The type list starts empty, because the option labels depend on the kind of holder, which is
    // known only when apri runs.
    std::vector<ui::OpzioneSelect> nessuna;
    m_tipo->impostaOpzioni(nessuna);
    // The combo box also emits this signal when code changes its selection, so m_riempimento keeps
    // aggiornaTipo from running while apri is still filling the form.
    connect(m_tipo->campo(), &QComboBox::currentIndexChanged, this, [this] {
        if (!m_riempimento)
            aggiornaTipo();
    });
    // Guarded like the type: setting the date from apri would otherwise evaluate it before the
    // form is complete.
    connect(m_scadenza->campo(), &QLineEdit::textChanged, this, [this] {
        if (!m_riempimento)
            aggiornaStriscia();
    });
    connect(m_allega, &QPushButton::clicked, this, &ModaleDocumento::scegliFile);
    connect(m_apriOriginale, &QPushButton::clicked, this, &ModaleDocumento::apriFileOriginale);
    connect(m_zona, &ZonaAnteprima::apriRichiesto, this, &ModaleDocumento::apriFileOriginale);
    connect(m_zona, &ZonaAnteprima::fileLasciato, this, &ModaleDocumento::caricaFile);
    connect(m_elimina, &QPushButton::clicked, this, &ModaleDocumento::chiediEliminazione);
    // Deletion starts only here, after the confirmation. Marking the panel as in progress also
    // makes chiediEliminazione ignore further clicks until elimina ends.
    connect(m_conferma, &ui::PannelloConferma::confermato, this, [this] {
        if (!m_bersaglio.documento)
            return;
        mostraErroreEliminazione(nullptr);
        m_conferma->impostaInCorso(true);
        m_elimina->impostaInCaricamento(true);
        elimina(QPointer<ModaleDocumento>(this), giro(), m_bersaglio.documento->id);
    });
}

// Resets the dialog for a new target, which may follow an earlier one in the same window.
// nuovaApertura comes first, and the number read from giro() after it is the one given to the
// address lookup at the end.
void ModaleDocumento::apri(const BersaglioDocumento& bersaglio)
{
    nuovaApertura();
    m_bersaglio = bersaglio;
    const std::optional<DocumentoElenco>& d = m_bersaglio.documento;
    const GenereIntestatario genere = m_bersaglio.intestatario.genere;

    // From here to the matching false, the signals of the fields are ignored. Without it, the
    // title and the strip could be computed from the new type and the previous document's date;
    // aggiornaTipo brings both up to date once, further down.
    m_riempimento = true;
    std::vector<ui::OpzioneSelect> opzioni;
    // Each option carries the text form of the type as its value, which tipo() converts back, and
    // a label that may vary with the kind of holder.
    for (const auto& [tipo, etichetta] : ETICHETTE_TIPO_DOCUMENTO)
        opzioni.push_back({aTesto(tipo), etichettaOpzioneTipo(tipo, genere)});
    m_tipo->impostaOpzioni(opzioni);
    // An existing document keeps its own type, while a new one starts from the default for the
    // holder. The options must already be in place for the value to be selected.
    m_tipo->impostaValore(aTesto(d ? d->tipo : tipoPredefinito(genere)));
    // Fields the document does not have are written as empty text rather than skipped, so that
    // nothing typed in an earlier opening remains.
    m_numero->impostaTesto(d ? d->numero.value_or(QString()) : QString());
    m_ente->impostaTesto(d ? d->ente_rilascio.value_or(QString()) : QString());
    m_emissione->impostaIso(d ? d->data_emissione.value_or(QString()) : QString());
    m_scadenza->impostaIso(d ? d->data_scadenza : QString());
    m_note->impostaTesto(d ? d->note.value_or(QString()) : QString());
    m_riempimento = false;

    impostaDescrizione(m_bersaglio.intestatario.nome);
    const QString ultima =
        d ? ultimaModifica(d->ultima_modifica.autore, d->ultima_modifica.quando) : QString();
    m_ultimaModifica->setText(ultima);
    m_ultimaModifica->setVisible(!ultima.isEmpty());
    m_elimina->setVisible(d.has_value());
    m_elimina->impostaInCaricamento(false);
    m_conferma->hide();
    m_conferma->impostaInCorso(false);
    // A carica left over from an earlier opening returns without clearing its flags, so they are
    // cleared here. Otherwise caricaFile would refuse every file and salva would wait for an
    // upload that no longer reports back.
    m_caricamento = false;
    m_salvaDopoCaricamento = false;
    m_allega->impostaInCaricamento(false);
    m_fileId = d ? d->file_id : std::nullopt;
    // Must be set before impostaIndirizzo, which reads it for the label and the button. With a
    // file id the row shows "Allegato salvato" and "Sostituisci"; without one it shows "Nessun
    // file allegato" and "Allega file".
    m_nomeMostrato = m_fileId ? std::optional(NOME_ALLEGATO_SALVATO) : std::nullopt;
    // Empties the preview left by the previous document; the address of the stored file is only
    // looked up after the dialog is open.
    impostaIndirizzo(std::nullopt);
    aggiornaTipo();
    impostaAperta(true);
    m_tipo->campo()->setFocus(Qt::OtherFocusReason);
    if (m_fileId)
        cercaIndirizzo(QPointer<ModaleDocumento>(this), giro(), *m_fileId);
}

// Reads the selection back from the text value that apri gave to the option, so the combo box is
// the only place where the chosen type is held.
TipoDocumento ModaleDocumento::tipo() const
{
    return daTestoOPredefinito<TipoDocumento>(m_tipo->valore());
}

// Brings everything that depends on the chosen type into line: title, hint under the notes, expiry
// strip and accessible name of the picture. The title of an existing document follows the
// selection even before it is saved, while a new one keeps a fixed title.
void ModaleDocumento::aggiornaTipo()
{
    const TipoDocumento t = tipo();
    if (m_bersaglio.documento)
        impostaTitolo(etichettaTipoDocumento(t));
    else
        impostaTitolo(QStringLiteral("Nuovo documento"));
    m_note->impostaSuggerimento(suggerimentoNote(t));
    // The evaluation takes the type as well as the date, so a change of type alone can change the
    // badge and the warning.
    aggiornaStriscia();
    // The alternative text of the picture names the type.
    if (m_zona->modo() == ZonaAnteprima::Modo::Immagine)
        m_zona->immagine()->setAccessibleName(QStringLiteral("Anteprima ") +
                                              etichettaTipoDocumento(t));
}

// Recomputes the strip from the current type, the expiry date and today's date. It runs when the
// type or the date changes and once at each opening, so an open dialog does not follow the passing
// of midnight by itself.
void ModaleDocumento::aggiornaStriscia()
{
    const QString scadenza = m_scadenza->iso();
    m_striscia->setVisible(!scadenza.isEmpty());
    if (scadenza.isEmpty())
        return;
    const TipoDocumento t = tipo();
    const ValutazioneScadenza v = valutaScadenza(t, scadenza, oggiIso());
    m_badge->setText(parolaValidita(v.stato));
    m_badge->impostaTono(tonoValidita(v.stato));
    m_testoStriscia->setText(orvek::data(scadenza) + QStringLiteral(" — ") +
                             scadenzaRelativa(scadenza));
    // Both conditions are needed: an expired document that is not blocking shows the "Scaduto"
    // badge without the warning, and a blocking one that is only about to expire shows "In
    // scadenza" without it.
    m_avviso->setVisible(v.stato == StatoValidita::Scaduto && v.bloccante);
}

// Sets the address and redraws the attachment row and the preview from it. Callers update
// m_nomeMostrato first, because it is read here. A name without an address is a valid state: the
// button says "Sostituisci" and the name is shown, but the preview is empty and "Apri originale"
// is hidden.
void ModaleDocumento::impostaIndirizzo(std::optional<QUrl> indirizzo)
{
    m_indirizzo = std::move(indirizzo);
    m_allega->setText(m_nomeMostrato ? QStringLiteral("Sostituisci")
                                     : QStringLiteral("Allega file"));
    m_nomeFile->setText(m_nomeMostrato.value_or(QStringLiteral("Nessun file allegato")));
    m_apriOriginale->setVisible(m_indirizzo.has_value());
    if (!m_indirizzo) {
        m_zona->mostraVuota();
        return;
    }
    // The address and the shown name together decide between picture and PDF; whatever is not
    // recognised as a picture is treated as a PDF.
    const bool immagine = anteprimaImmagine(m_indirizzo->toString(), m_nomeMostrato);
    if (immagine)
        m_zona->mostraImmagine(QStringLiteral("Anteprima ") + etichettaTipoDocumento(tipo()));
    else
        m_zona->mostraPdf();
    // The zone is already in the right mode but still without a drawing, which disegna delivers
    // later. The address is passed along so that disegna can tell whether it is still the current
    // one.
    disegna(QPointer<ModaleDocumento>(this), giro(), *m_indirizzo, !immagine);
}

// Collects the form as it stands, without checking it; salva does the checks. Exactly one of the
// two holder ids is filled, by the kind of holder: for an employee dipendente_id has the id and
// subappaltatore_id is empty, and for a subcontractor the reverse.
DatiDocumento ModaleDocumento::dati() const
{
    const bool dipendente = m_bersaglio.intestatario.genere == GenereIntestatario::Dipendente;
    const QString& id = m_bersaglio.intestatario.id;
    return DatiDocumento{
        .tipo = tipo(),
        .dipendente_id = dipendente ? std::optional(id) : std::nullopt,
        .subappaltatore_id = dipendente ? std::nullopt : std::optional(id),
        .numero = vuoto(m_numero->testo()),
        .ente_rilascio = vuoto(m_ente->testo()),
        .data_emissione = vuoto(m_emissione->iso()),
        .data_scadenza = m_scadenza->iso(),
        .file_id = m_fileId,
        .note = vuoto(m_note->testo()),
    };
}

// Saves in three steps: wait for a running upload, check the dates, then write. It can run twice
// for one click, since carica calls it again when the upload it was waiting for succeeds.
void ModaleDocumento::salva()
{
    // A scan still on its way would be left off the document: the save waits for it.
    if (m_caricamento) {
        m_salvaDopoCaricamento = true;
        pulsanteSalva()->impostaInCaricamento(true);
        return;
    }
    // The form is read only now, after any wait, so the new file id and whatever was typed during
    // the upload are included.
    const DatiDocumento d = dati();
    if (const auto motivo =
            motivoDateDocumento(d.data_emissione.value_or(QString()), d.data_scadenza)) {
        // With no expiry date only that field is marked; otherwise both dates are marked, since
        // the problem concerns one in relation to the other or either of them.
        if (d.data_scadenza.isEmpty())
            rifiuta(*motivo, {m_scadenza});
        else
            rifiuta(*motivo, {m_scadenza, m_emissione});
        return;
    }
    // The presence of a document in the target decides between update and create; both receive the
    // same data.
    salvaCon(m_bersaglio.documento ? aggiornaDocumento(queryClient(), m_bersaglio.documento->id, d)
                                   : creaDocumento(queryClient(), d));
}

// Asks for a file and passes it to caricaFile. Closing the chooser without a choice gives no value
// and changes nothing, while an error from it is shown as a message.
void ModaleDocumento::scegliFile()
{
    if (m_caricamento)
        return;
    std::optional<QString> scelto;
    try {
        scelto = shell::Dialoghi::apriFile(this, QStringLiteral("Allega scansione o foto"),
                                           shell::FILTRO_IMMAGINI_PDF);
    } catch (const Errore& e) {
        mostraMessaggio(e.messaggio(), ui::OperazioneRichiesta::Apertura);
        return;
    }
    if (scelto)
        caricaFile(*scelto);
}

// Common entry for chosen and dropped files. One upload runs at a time: a file that arrives during
// another is ignored, not queued.
void ModaleDocumento::caricaFile(const QString& percorso)
{
    if (m_caricamento)
        return;
    carica(QPointer<ModaleDocumento>(this), giro(), percorso);
}

void ModaleDocumento::apriFileOriginale()
{
    if (!m_indirizzo)
        return;
    // The placeholder is not a real file name, so an empty name is passed on in its stead.
    QString nome = m_nomeMostrato.value_or(QString());
    if (nome == NOME_ALLEGATO_SALVATO)
        nome.clear();
    apriOriginale(QPointer<ModaleDocumento>(this), giro(), *m_indirizzo, nome);
}

// Works as a toggle: a first click shows the confirmation and moves the focus to its button, a
// second one hides it. It does nothing for a new document or while a deletion is running.
void ModaleDocumento::chiediEliminazione()
{
    if (!m_bersaglio.documento || m_conferma->inCorso())
        return;
    m_conferma->setVisible(!m_conferma->isVisible());
    if (m_conferma->isVisible())
        m_conferma->pulsante()->setFocus(Qt::OtherFocusReason);
}

// Finds the address of the file already attached when the dialog opens. The parameters are taken
// by value so that they live in the coroutine while it waits, when the caller's variables may be
// gone.
QCoro::Task<void> ModaleDocumento::cercaIndirizzo(QPointer<ModaleDocumento> io, quint64 giro,
                                                  QString fileId)
{
    auto archivio = archivioAttivo();
    if (!archivio)
        co_return;
    auto richiesta = esitoDi(archivio->url(fileId));
    // During this wait the user may attach another file. carica then changes m_fileId, and the
    // comparison below keeps the old file's address from replacing the new preview.
    const auto indirizzo = co_await richiesta;
    // A failure leaves the dialog without a preview, and nothing more.
    if (!io || io->giro() != giro || !indirizzo || io->m_fileId != fileId)
        co_return;
    io->impostaIndirizzo(*indirizzo.valore);
}

// Reads the file, stores it and asks for its address, collecting the outcome in local variables,
// and applies it to the dialog in one go at the end. A failure at one step skips the later ones.
QCoro::Task<void> ModaleDocumento::carica(QPointer<ModaleDocumento> io, quint64 giro,
                                          QString percorso)
{
    // The task starts running at the call, so up to the first co_await the dialog is surely alive
    // and needs no check. Setting the flag here closes the way to a second upload before control
    // returns to the window.
    io->m_caricamento = true;
    io->m_allega->impostaInCaricamento(true);
    io->mostraMessaggio({});
    auto archivio = archivioAttivo();
    // An error and a stored file can both be present: the upload succeeded but its address could
    // not be had. The file is then attached without a preview, the message is shown and a waiting
    // save does not go on.
    std::exception_ptr errore;
    std::optional<FileArchiviato> archiviato;
    std::optional<QUrl> indirizzo;
    auto lettura = esitoDi(leggiScansione(percorso));
    auto letto = co_await lettura;
    // Leaves the flags as they are, because by now they belong to another opening, which apri has
    // prepared.
    if (!io || io->giro() != giro)
        co_return;
    if (!letto) {
        errore = letto.errore;
    } else if (!archivio) {
        errore = std::make_exception_ptr(Errore(MESSAGGIO_CARICAMENTO_FALLITO));
    } else {
        // From here to the next check only local variables are used, so the two waits need no
        // check of the dialog between them.
        auto caricamento = esitoDi(archivio->carica(std::move(*letto.valore), BUCKET_DOCUMENTI));
        auto esito = co_await caricamento;
        if (!esito) {
            errore = esito.errore;
        } else {
            archiviato = *esito.valore;
            auto richiesta = esitoDi(archivio->url(archiviato->id));
            auto url = co_await richiesta;
            if (url)
                indirizzo = *url.valore;
            else
                errore = url.errore;
        }
    }
    if (!io || io->giro() != giro)
        co_return;
    // The stored file is the document's from now on, even when its address could not be had;
    // a file that was not stored leaves the one still attached, and its preview, as they were.
    if (archiviato) {
        io->m_fileId = archiviato->id;
        io->m_nomeMostrato = archiviato->nome;
        io->impostaIndirizzo(indirizzo);
    }
    if (errore) {
        // An error without a text of its own would give an empty message, so the general one takes
        // its place.
        const QString testo = messaggioDi(errore, MESSAGGIO_CARICAMENTO_FALLITO);
        io->mostraMessaggio(testo.isEmpty() ? MESSAGGIO_CARICAMENTO_FALLITO : testo,
                            ui::OperazioneRichiesta::Caricamento);
    }
    // Must be cleared before the salva below: with the flag still set, salva would only note the
    // request again, and no upload would be left to resume it.
    io->m_caricamento = false;
    io->m_allega->impostaInCaricamento(false);
    // A save pressed meanwhile goes on with the stored scan, or stops at the failure shown.
    if (io->m_salvaDopoCaricamento) {
        // Cleared before the save resumes, so that one click leads to one save and a later upload
        // does not start another.
        io->m_salvaDopoCaricamento = false;
        io->pulsanteSalva()->impostaInCaricamento(false);
        if (!errore)
            io->salva();
    }
}

// Downloads the file and draws its preview in the zone. A failed download is silent and leaves the
// zone without a drawing. The address is compared after each wait, because a replaced file changes
// it within the same opening, where giro() alone would not tell.
QCoro::Task<void> ModaleDocumento::disegna(QPointer<ModaleDocumento> io, quint64 giro,
                                           QUrl indirizzo, bool pdf)
{
    auto download = esitoDi(scaricaFile(indirizzo));
    const auto contenuto = co_await download;
    if (!io || io->giro() != giro || io->m_indirizzo != indirizzo || !contenuto)
        co_return;
    // The size is in logical pixels and is multiplied by the screen's ratio for drawing. At a
    // ratio of 2 the picture is requested with twice the width and height, and setDevicePixelRatio
    // below makes it take up the original size, only sharper.
    const QSize lato(ZonaAnteprima::LARGHEZZA - 24, ZonaAnteprima::ALTEZZA_IMMAGINE);
    auto disegno = disegnaAnteprima(*contenuto.valore, pdf, lato * io->devicePixelRatioF());
    QImage immagine = co_await disegno;
    if (!io || io->giro() != giro || io->m_indirizzo != indirizzo)
        co_return;
    immagine.setDevicePixelRatio(io->devicePixelRatioF());
    io->m_zona->impostaDisegno(immagine);
}

// Opens the file from its address and keeps the button in its loading state meanwhile; only a
// failure gives a message.
QCoro::Task<void> ModaleDocumento::apriOriginale(QPointer<ModaleDocumento> io, quint64 giro,
                                                 QUrl indirizzo, QString nome)
{
    io->m_apriOriginale->impostaInCaricamento(true);
    // The namespace is required: inside the class the plain name would find this member function
    // and hide the free one.
    auto apertura = esitoDi(anagrafica::apriOriginale(indirizzo, nome));
    const auto esito = co_await apertura;
    if (!io || io->giro() != giro)
        co_return;
    io->m_apriOriginale->impostaInCaricamento(false);
    if (!esito)
        io->mostraMessaggio(esito.messaggio(), ui::OperazioneRichiesta::Apertura);
}

// Deletes the document and closes the dialog on success. On failure the dialog stays open with its
// form intact, the confirmation is hidden and the error is shown, so the user can try again from
// the delete button.
QCoro::Task<void> ModaleDocumento::elimina(QPointer<ModaleDocumento> io, quint64 giro, QString id)
{
    auto eliminazione = esitoDi(eliminaDocumento(queryClient(), id));
    const auto esito = co_await eliminazione;
    if (!io || io->giro() != giro)
        co_return;
    // Both states set when the deletion was confirmed are undone before the outcome is looked at,
    // so neither path leaves them on.
    io->m_elimina->impostaInCaricamento(false);
    io->m_conferma->impostaInCorso(false);
    if (!esito) {
        io->m_conferma->hide();
        io->mostraErroreEliminazione(esito.errore);
        co_return;
    }
    io->chiudi();
}

} // namespace orvek::anagrafica
