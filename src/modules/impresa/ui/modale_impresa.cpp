/*
 * Shows the firm's data in a dialog, which the owner can edit and the other roles can only read.
 * apri clears the form and enables the read; each change of the subscription runs aggiorna, which
 * shows the skeleton, an error or the form, and fills the fields once per opening. salva checks
 * the fields, gathers them into DatiImpresa and starts a coroutine that closes the dialog on
 * success. The counter m_giro goes up at each opening and closing, so that a logo or a save
 * finishing late can tell that its form is gone.
 */
#include "modules/impresa/ui/modale_impresa.h"

#include "modules/impresa/casi/salvataggio_impresa.h"
#include "modules/impresa/data/letture.h"
#include "modules/impresa/domain/controlli.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stati.h"
#include "shell/dialoghi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <variant>

namespace orvek::impresa {

namespace {

const QString FILTRO_LOGO = QStringLiteral("Immagini (*.png *.jpg *.jpeg)");
// The 2 MB repeats the limit enforced by leggiFileLogo: the two change together.
const QString NOTA_LOGO = QStringLiteral(
    "PNG o JPEG, al massimo 2 MB: compare in alto a sinistra su preventivi e contratti.");
// In logical pixels; mostraLogo multiplies it by the screen's ratio.
const QSize LATO_ANTEPRIMA(168, 56);

// Fills the check of the fields that accept any text, so that verificaCampo can call it without
// testing for null.
std::optional<QString> nessunControllo(const QString&)
{
    return std::nullopt;
}

// Blank text becomes an empty optional, which the save writes as null.
std::optional<QString> pieno(const QString& testo)
{
    const QString t = testo.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Also drops the spaces inside the text: "IT60 X054" becomes "IT60X054". Meant for codes, where
// spaces only help reading; names and addresses go through pieno, which keeps them.
std::optional<QString> pienoCompatto(const QString& testo, bool maiuscolo)
{
    const QString t = maiuscolo ? senzaSpazi(testo).toUpper() : senzaSpazi(testo);
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A style sheet rule that depends on a dynamic property is not evaluated again when the property
// changes; polishing the widget anew applies it.
void ripulisci(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

// Each call makes a new dialog that deletes itself when closed. The deletion is deferred because
// chiusa is emitted from inside chiudi, which must still return through the object.
void apriModaleImpresa(QWidget* finestra)
{
    auto* dialogo = new ModaleImpresa(finestra);
    QObject::connect(dialogo, &ModaleImpresa::chiusa, dialogo, &QObject::deleteLater);
    dialogo->apri();
}

ModaleImpresa::ModaleImpresa(QWidget* genitore)
    : ui::Modal(QStringLiteral("Dati dell'impresa"), genitore),
      m_modificabile(useAuth().haRuolo({Ruolo::Titolare})),
      m_lettura(queryClient().usa(
          this, chiaveImpresa(), [] { return datiImpresa(); }, false))
{
    setObjectName(QStringLiteral("modaleImpresa"));
    impostaLarghezza(ui::LarghezzaModal::Md);
    impostaDescrizione(
        m_modificabile
            ? QStringLiteral("Compaiono come intestazione su preventivi e contratti.")
            : QStringLiteral("Compaiono come intestazione su preventivi e contratti. Solo il "
                             "titolare può modificarli."));
    // The widgets come before the connection, since aggiorna uses them without testing that they
    // exist.
    costruisci();
    connect(m_lettura, &Sottoscrizione::cambiato, this, &ModaleImpresa::aggiorna);
}

ModaleImpresa::~ModaleImpresa()
{
    // The dialog is hidden by its base's destructor, after the fields' list is gone: a field
    // losing the focus then must not reach for it.
    for (const Voce& voce : m_voci)
        voce.input->campo()->disconnect(this);
}

void ModaleImpresa::costruisci()
{
    QWidget* corpo = contenuto()->parentWidget();

    // One place above the form for both kinds of error: a read error is inserted at the top, a
    // save error is added at the bottom.
    auto* sede = new QWidget(corpo);
    m_sedeErrori = new QVBoxLayout(sede);
    m_sedeErrori->setContentsMargins(0, 0, 0, 0);
    m_sedeErrori->setSpacing(8);
    contenuto()->addWidget(sede);

    m_scheletro = ui::seguiLettura(new ui::Scheletro(6, corpo), m_lettura);
    contenuto()->addWidget(m_scheletro);

    m_modulo = new QWidget(corpo);
    auto* griglia = new QGridLayout(m_modulo);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setHorizontalSpacing(16);
    griglia->setVerticalSpacing(12);
    for (int c = 0; c < 4; ++c)
        griglia->setColumnStretch(c, 1);
    contenuto()->addWidget(m_modulo);

    // Creates a field and records it in m_voci. The name given here is what compila matches to
    // find the value, the label is what dalModulo searches for, and the order of the calls decides
    // which wrong field gets the focus first.
    const auto nuovo = [this](const char* campo, const QString& etichetta,
                              std::optional<QString> (*controllo)(const QString&)) {
        auto* input = new ui::Input(etichetta, m_modulo);
        input->setObjectName(QStringLiteral("impresa_") + QString::fromLatin1(campo));
        m_voci.push_back({campo, input, controllo});
        return input;
    };
    auto* ragione =
        nuovo("ragione_sociale", QStringLiteral("Ragione sociale"), erroreRagioneSociale);
    ragione->campo()->setPlaceholderText(QStringLiteral("Rossi Costruzioni S.r.l."));
    auto* indirizzo = nuovo("indirizzo", QStringLiteral("Indirizzo"), nessunControllo);
    auto* cap = nuovo("cap", QStringLiteral("CAP"), erroreCap);
    cap->campo()->setMaxLength(5);
    auto* citta = nuovo("citta", QStringLiteral("Comune"), nessunControllo);
    auto* provincia = nuovo("provincia", QStringLiteral("Prov."), erroreProvincia);
    provincia->campo()->setMaxLength(2);
    auto* partitaIva = nuovo("partita_iva", QStringLiteral("Partita IVA"), errorePartitaIva);
    partitaIva->campo()->setPlaceholderText(QStringLiteral("11 cifre"));
    auto* codiceFiscale =
        nuovo("codice_fiscale", QStringLiteral("Codice fiscale"), erroreCodiceFiscale);
    auto* telefono = nuovo("telefono", QStringLiteral("Telefono"), nessunControllo);
    auto* email = nuovo("email", QStringLiteral("E-mail"), erroreEmail);
    email->campo()->setPlaceholderText(QStringLiteral("info@impresa.it"));
    auto* pec = nuovo("pec", QStringLiteral("PEC"), errorePec);
    pec->campo()->setPlaceholderText(QStringLiteral("impresa@pec.it"));
    auto* iban = nuovo("iban", QStringLiteral("IBAN"), erroreIban);
    iban->campo()->setPlaceholderText(QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    iban->impostaSuggerimento(
        QStringLiteral("Compare nelle condizioni di pagamento dei preventivi."));

    // Four equal columns: the short CAP and province take one beside a field of three, and the
    // other pairs take two each.
    griglia->addWidget(ragione, 0, 0, 1, 4, Qt::AlignTop);
    griglia->addWidget(indirizzo, 1, 0, 1, 3, Qt::AlignTop);
    griglia->addWidget(cap, 1, 3, Qt::AlignTop);
    griglia->addWidget(citta, 2, 0, 1, 3, Qt::AlignTop);
    griglia->addWidget(provincia, 2, 3, Qt::AlignTop);
    griglia->addWidget(partitaIva, 3, 0, 1, 2, Qt::AlignTop);
    griglia->addWidget(codiceFiscale, 3, 2, 1, 2, Qt::AlignTop);
    griglia->addWidget(telefono, 4, 0, 1, 2, Qt::AlignTop);
    griglia->addWidget(email, 4, 2, 1, 2, Qt::AlignTop);
    griglia->addWidget(pec, 5, 0, 1, 2, Qt::AlignTop);
    griglia->addWidget(iban, 5, 2, 1, 2, Qt::AlignTop);

    // The logo: its preview, the two actions and a line under them.
    auto* etichettaLogo = new QLabel(QStringLiteral("Logo"), m_modulo);
    etichettaLogo->setObjectName(QStringLiteral("etichettaCampo"));
    m_anteprimaLogo = new QLabel(m_modulo);
    m_anteprimaLogo->setObjectName(QStringLiteral("anteprimaLogoImpresa"));
    m_anteprimaLogo->setFixedSize(LATO_ANTEPRIMA);
    m_anteprimaLogo->setAlignment(Qt::AlignCenter);
    m_anteprimaLogo->setAccessibleName(QStringLiteral("Logo dell’impresa"));
    m_sceltaLogo = new ui::Button(QStringLiteral("Scegli logo…"), ui::VarianteButton::Secondario,
                                  ui::DimensioneButton::Sm, m_modulo);
    m_sceltaLogo->setObjectName(QStringLiteral("scegliLogoImpresa"));
    m_rimozioneLogo = new ui::Button(QStringLiteral("Rimuovi logo"), ui::VarianteButton::Fantasma,
                                     ui::DimensioneButton::Sm, m_modulo);
    m_rimozioneLogo->setObjectName(QStringLiteral("rimuoviLogoImpresa"));
    m_notaLogo = new QLabel(NOTA_LOGO, m_modulo);
    m_notaLogo->setObjectName(QStringLiteral("notaCampo"));
    m_notaLogo->setWordWrap(true);
    auto* rigaLogo = new QHBoxLayout;
    rigaLogo->setSpacing(12);
    rigaLogo->addWidget(m_anteprimaLogo);
    rigaLogo->addWidget(m_sceltaLogo, 0, Qt::AlignVCenter);
    rigaLogo->addWidget(m_rimozioneLogo, 0, Qt::AlignVCenter);
    rigaLogo->addStretch(1);
    auto* colonnaLogo = new QVBoxLayout;
    colonnaLogo->setSpacing(6);
    colonnaLogo->addWidget(etichettaLogo);
    colonnaLogo->addLayout(rigaLogo);
    colonnaLogo->addWidget(m_notaLogo);
    griglia->addLayout(colonnaLogo, 6, 0, 1, 4);

    for (const Voce& voce : m_voci) {
        voce.input->setEnabled(m_modificabile);
        // The handlers keep the field's name and look its entry up again when they run, so they
        // hold no reference into m_voci.
        QLineEdit* linea = voce.input->campo();
        // A message shows once the field is left, and goes as soon as the text is right.
        connect(linea, &QLineEdit::editingFinished, this, [this, campo = voce.campo] {
            for (const Voce& v : m_voci) {
                if (v.campo == campo)
                    verificaCampo(v);
            }
        });
        connect(linea, &QLineEdit::textEdited, this, [this, campo = voce.campo] {
            for (const Voce& v : m_voci) {
                if (v.campo == campo && !v.input->errore().isEmpty())
                    verificaCampo(v);
            }
        });
    }
    // textEdited is emitted for the user's typing and not for setText, so the replacement does not
    // call this handler again. setText moves the cursor to the end, hence its position is put
    // back.
    connect(provincia->campo(), &QLineEdit::textEdited, this, [provincia](const QString& testo) {
        const QString maiuscolo = testo.toUpper();
        if (maiuscolo == testo)
            return;
        const int cursore = provincia->campo()->cursorPosition();
        provincia->campo()->setText(maiuscolo);
        provincia->campo()->setCursorPosition(cursore);
    });
    m_sceltaLogo->setVisible(m_modificabile);
    m_rimozioneLogo->setVisible(m_modificabile);
    m_notaLogo->setVisible(m_modificabile);
    connect(m_sceltaLogo, &QPushButton::clicked, this, &ModaleImpresa::scegliLogo);
    connect(m_rimozioneLogo, &QPushButton::clicked, this, &ModaleImpresa::rimuoviLogo);

    m_chiudi = new ui::Button(m_modificabile ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"),
                              m_modificabile ? ui::VarianteButton::Fantasma
                                             : ui::VarianteButton::Secondario,
                              ui::DimensioneButton::Md, this);
    m_chiudi->setObjectName(QStringLiteral("chiudiImpresa"));
    aggiungiAzione(m_chiudi);
    connect(m_chiudi, &QPushButton::clicked, this, &ModaleImpresa::chiudi);
    // The other roles see the data and nothing to save.
    if (m_modificabile) {
        // m_salva is created only for those who may edit, which is why aggiorna tests it before
        // use.
        m_salva = new ui::Button(QStringLiteral("Salva"), ui::VarianteButton::Primario,
                                 ui::DimensioneButton::Md, this);
        m_salva->setObjectName(QStringLiteral("salvaImpresa"));
        aggiungiAzione(m_salva);
        impostaAzionePrincipale(m_salva, [this] { salva(); });
    }
    // A close request coming from the base dialog takes the same path as the button, so the read
    // is switched off and chiusa is emitted in both cases.
    connect(this, &ui::Modal::onChiudi, this, &ModaleImpresa::chiudi);
    mostraLogo();
}

// Finds a field by its visible label, or gives null. dalModulo uses the result without a test, so
// a label changed in costruisci must change there too.
ui::Input* ModaleImpresa::campo(const QString& etichetta) const
{
    for (const Voce& voce : m_voci) {
        if (voce.input->etichetta() == etichetta)
            return voce.input;
    }
    return nullptr;
}

void ModaleImpresa::apri()
{
    // Answers still pending from an earlier opening carry the old number and are dropped.
    ++m_giro;
    // Must be cleared before aggiorna runs below, or the form just emptied would not be filled
    // again.
    m_compilato = false;
    m_id.reset();
    m_logoFileId.reset();
    m_logo = {};
    m_nuovoLogo.reset();
    for (const Voce& voce : m_voci) {
        voce.input->impostaTesto({});
        voce.input->impostaErrore({});
    }
    mostraErroreSalvataggio(nullptr);
    mostraLogo();
    m_lettura->impostaAbilitata(true);
    // Data the subscription already holds fill the form now, without waiting for its next signal.
    aggiorna();
    impostaAperta(true);
    // A reader's fields are disabled and cannot take the focus, so it goes to the close button.
    if (m_modificabile)
        m_voci.front().input->campo()->setFocus(Qt::PopupFocusReason);
    else
        m_chiudi->setFocus(Qt::PopupFocusReason);
}

void ModaleImpresa::chiudi()
{
    // Taken before the two calls below change the answer: a second chiudi finds the dialog closed
    // and the read disabled, and does not emit chiusa again.
    const bool eraAperta = aperta() || m_lettura->abilitata();
    // A save or a logo read still running will find another number and leave the form alone.
    ++m_giro;
    m_lettura->impostaAbilitata(false);
    impostaAperta(false);
    if (eraAperta)
        Q_EMIT chiusa();
}

void ModaleImpresa::aggiorna()
{
    // The skeleton is for the first load only: a re-read with data present leaves the form in
    // view.
    const bool caricamento = m_lettura->inCaricamento() && !m_lettura->haDati();
    m_scheletro->setVisible(caricamento);
    m_modulo->setVisible(!caricamento);

    // The old message goes first, so that repeated calls never pile up more than one.
    delete m_erroreLettura;
    // A failed re-read stays silent while earlier data are there to show.
    if (!m_lettura->haDati() && m_lettura->errore()) {
        m_erroreLettura =
            new ui::ErroreRichiesta(m_lettura->errore(), ui::OperazioneRichiesta::Lettura, this);
        m_erroreLettura->setObjectName(QStringLiteral("erroreLetturaImpresa"));
        m_sedeErrori->insertWidget(0, m_erroreLettura);
    }
    // Later answers do not overwrite what is being typed.
    if (m_lettura->haDati() && !m_compilato) {
        // The read can succeed and still hold an empty optional, when the backend has no row.
        // m_compilato then stays false, so a later answer with a row can still fill the form.
        if (const auto& impresa = *m_lettura->dati()) {
            compila(*impresa);
            m_compilato = true;
        } else if (m_modificabile) {
            m_erroreLettura =
                new ui::ErroreRichiesta(std::make_exception_ptr(Errore(QStringLiteral(
                                            "Il backend non ha la riga dei dati dell’impresa: "
                                            "applica le migrazioni del progetto."))),
                                        ui::OperazioneRichiesta::Lettura, this);
            m_erroreLettura->setObjectName(QStringLiteral("erroreLetturaImpresa"));
            m_sedeErrori->insertWidget(0, m_erroreLettura);
        }
    }
    // The update addresses the row by its id, so there is nothing to save to until compila has set
    // it.
    if (m_salva)
        m_salva->setEnabled(m_id.has_value());
    m_sceltaLogo->setEnabled(m_id.has_value());
}

void ModaleImpresa::compila(const Impresa& impresa)
{
    m_id = impresa.id;
    // Picks the value for a field's name. An unmatched name leaves membro null and gives an empty
    // text, so a field added in costruisci needs its own branch here or it shows blank and is
    // saved as empty.
    const auto valore = [&impresa](const char* campo) -> QString {
        const QString nome = QString::fromLatin1(campo);
        if (nome == u"ragione_sociale")
            return impresa.ragione_sociale;
        const std::optional<QString>* membro = nullptr;
        if (nome == u"indirizzo")
            membro = &impresa.indirizzo;
        else if (nome == u"cap")
            membro = &impresa.cap;
        else if (nome == u"citta")
            membro = &impresa.citta;
        else if (nome == u"provincia")
            membro = &impresa.provincia;
        else if (nome == u"partita_iva")
            membro = &impresa.partita_iva;
        else if (nome == u"codice_fiscale")
            membro = &impresa.codice_fiscale;
        else if (nome == u"telefono")
            membro = &impresa.telefono;
        else if (nome == u"email")
            membro = &impresa.email;
        else if (nome == u"pec")
            membro = &impresa.pec;
        else if (nome == u"iban")
            return impresa.iban ? ibanPerLettura(*impresa.iban) : QString();
        return membro && *membro ? **membro : QString();
    };
    for (const Voce& voce : m_voci)
        voce.input->impostaTesto(valore(voce.campo));
    // Set before leggiLogo starts, because its answer is accepted only while this id is still the
    // same.
    m_logoFileId = impresa.logo_file_id;
    if (m_logoFileId && !m_logoFileId->isEmpty())
        leggiLogo(this, m_giro, *m_logoFileId);
    mostraLogo();
}

bool ModaleImpresa::verificaCampo(const Voce& voce)
{
    // No message becomes an empty text, which clears the one shown before.
    const auto errore = voce.controllo(voce.input->testo());
    voce.input->impostaErrore(errore.value_or(QString()));
    return !errore;
}

bool ModaleImpresa::verifica()
{
    ui::Input* primo = nullptr;
    for (const Voce& voce : m_voci) {
        // verificaCampo stands first in the condition on purpose: with the operands swapped,
        // checking would stop at the first wrong field and the later ones would show no message.
        if (!verificaCampo(voce) && !primo)
            primo = voce.input;
    }
    if (primo)
        primo->campo()->setFocus(Qt::OtherFocusReason);
    return !primo;
}

// Cleans the texts as the checks did, so that what is stored is what was judged: the codes lose
// their spaces, and the tax code, IBAN and province become capitals. The VAT number needs no
// capitals, being digits only.
DatiImpresa ModaleImpresa::dalModulo() const
{
    DatiImpresa d;
    const auto testo = [this](const QString& etichetta) { return campo(etichetta)->testo(); };
    d.ragione_sociale = testo(QStringLiteral("Ragione sociale")).trimmed();
    d.indirizzo = pieno(testo(QStringLiteral("Indirizzo")));
    d.cap = pieno(testo(QStringLiteral("CAP")));
    d.citta = pieno(testo(QStringLiteral("Comune")));
    const auto provincia = pieno(testo(QStringLiteral("Prov.")));
    d.provincia = provincia ? std::optional<QString>(provincia->toUpper()) : std::nullopt;
    d.partita_iva = pienoCompatto(testo(QStringLiteral("Partita IVA")), false);
    d.codice_fiscale = pienoCompatto(testo(QStringLiteral("Codice fiscale")), true);
    d.telefono = pieno(testo(QStringLiteral("Telefono")));
    d.email = pieno(testo(QStringLiteral("E-mail")));
    d.pec = pieno(testo(QStringLiteral("PEC")));
    d.iban = pienoCompatto(testo(QStringLiteral("IBAN")), true);
    // The id of the logo already stored, or nothing after rimuoviLogo. When a new file was chosen,
    // salvaImpresa puts the uploaded file's id in its place.
    d.logo_file_id = m_logoFileId;
    return d;
}

void ModaleImpresa::scegliLogo()
{
    const auto percorso =
        shell::Dialoghi::apriFile(this, QStringLiteral("Scegli il logo dell’impresa"), FILTRO_LOGO);
    // The choice was cancelled: the logo and the note stay as they were.
    if (!percorso)
        return;
    const auto letto = leggiFileLogo(*percorso);
    // A refused file changes only the note, and a logo chosen earlier remains the one to save.
    if (const auto* messaggio = std::get_if<QString>(&letto)) {
        m_notaLogo->setText(*messaggio);
        m_notaLogo->setProperty("errore", true);
        m_notaLogo->setVisible(true);
        ripulisci(m_notaLogo);
        return;
    }
    // Only kept in memory for now; the upload happens when the form is saved.
    m_nuovoLogo = std::get<FileDaCaricare>(letto);
    // leggiFileLogo has already decoded these same bytes, so a picture is expected here.
    m_logo = QImage::fromData(m_nuovoLogo->contenuto);
    m_notaLogo->setText(NOTA_LOGO);
    m_notaLogo->setProperty("errore", false);
    ripulisci(m_notaLogo);
    mostraLogo();
}

// Clears the chosen file, the stored id and the preview. Dropping the id also makes a logo read
// still under way discard its answer. The row changes only with the next save, which writes the id
// as null.
void ModaleImpresa::rimuoviLogo()
{
    m_nuovoLogo.reset();
    m_logoFileId.reset();
    m_logo = {};
    mostraLogo();
}

void ModaleImpresa::mostraLogo()
{
    if (m_logo.isNull()) {
        m_anteprimaLogo->setPixmap({});
        m_anteprimaLogo->setText(QStringLiteral("Nessun logo"));
        m_anteprimaLogo->setAccessibleDescription(QStringLiteral("Nessun logo"));
    } else {
        // Scaled in physical pixels and then marked with the ratio, to stay sharp on dense
        // screens: at ratio 2 the picture fits in 336×112 pixels and takes at most 168×56 on
        // screen. Proportions are kept, so a 400×400 logo at ratio 1 becomes 56×56.
        const qreal scala = devicePixelRatioF();
        QPixmap immagine = QPixmap::fromImage(
            m_logo.scaled(LATO_ANTEPRIMA * scala, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        immagine.setDevicePixelRatio(scala);
        m_anteprimaLogo->setPixmap(immagine);
        m_anteprimaLogo->setAccessibleDescription(QStringLiteral("Logo scelto"));
    }
    // A stored logo counts even when its picture is not loaded, so one that cannot be read can
    // still be removed.
    const bool haLogo = !m_logo.isNull() || (m_logoFileId && !m_logoFileId->isEmpty());
    m_rimozioneLogo->setEnabled(haLogo);
}

// Replaces the message of the previous attempt; a null error only takes it away.
void ModaleImpresa::mostraErroreSalvataggio(std::exception_ptr errore)
{
    delete m_erroreSalvataggio;
    if (!errore)
        return;
    m_erroreSalvataggio =
        new ui::ErroreRichiesta(errore, ui::OperazioneRichiesta::Salvataggio, this);
    m_erroreSalvataggio->setObjectName(QStringLiteral("erroreSalvataggioImpresa"));
    m_sedeErrori->addWidget(m_erroreSalvataggio);
}

void ModaleImpresa::salva()
{
    // While a save is under way the button is in its loading state, and a second request is
    // ignored.
    if (!m_modificabile || !m_id || (m_salva && m_salva->inCaricamento()))
        return;
    if (!verifica())
        return;
    // m_nuovoLogo is copied, not moved, so the chosen file is still there for another try after a
    // failure.
    attendiSalvataggio(this, m_giro, *m_id, dalModulo(), m_nuovoLogo);
}

// Reaches the dialog only through io, which becomes null if the dialog is destroyed while the
// bytes are on their way.
QCoro::Task<void> ModaleImpresa::leggiLogo(QPointer<ModaleImpresa> io, quint64 giro, QString fileId)
{
    auto lettura = esitoDi(contenutoLogo(fileId));
    const auto esito = co_await lettura;
    // Beyond a closed or reopened dialog, the answer is also dropped when a new file was chosen
    // meanwhile or the stored logo was removed: it would cover the user's later choice.
    if (!io || io->m_giro != giro || io->m_nuovoLogo || io->m_logoFileId != fileId)
        co_return;
    if (!esito) {
        // Only the preview's text changes. m_logoFileId stays, so saving the form keeps the logo
        // that could not be shown.
        io->m_anteprimaLogo->setText(QStringLiteral("Logo non disponibile"));
        co_return;
    }
    io->m_logo = QImage::fromData(*esito.valore);
    io->mostraLogo();
}

QCoro::Task<void> ModaleImpresa::attendiSalvataggio(QPointer<ModaleImpresa> io, quint64 giro,
                                                    QString id, DatiImpresa dati,
                                                    std::optional<FileDaCaricare> nuovoLogo)
{
    // io needs no test up to the first co_await: salva passes a live dialog, and a QCoro task
    // starts running at once.
    io->mostraErroreSalvataggio(nullptr);
    io->m_salva->impostaInCaricamento(true);
    // esitoDi turns an exception into a result to inspect, so a failed upload or update comes back
    // here and the button can be released.
    auto scrittura = esitoDi(salvaImpresa(std::move(id), std::move(dati), std::move(nuovoLogo)));
    const auto esito = co_await scrittura;
    // Closed meanwhile: the form is not ours any more.
    if (!io || io->m_giro != giro)
        co_return;
    io->m_salva->impostaInCaricamento(false);
    if (!esito) {
        // The dialog stays open with everything typed, ready for another attempt.
        io->mostraErroreSalvataggio(esito.errore);
        co_return;
    }
    io->chiudi();
}

} // namespace orvek::impresa
