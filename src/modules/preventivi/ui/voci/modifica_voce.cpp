/*
 * Shows one item in a form, checks it and writes it back. apri fills the fields and starts an
 * opening, chiudi ends it, and m_voce is set just between the two. Both advance m_apertura, the
 * number by which the answer to a save finds out whether it still concerns what is on screen. A
 * successful save closes the dialog; a failed one leaves it open with the typed values and the
 * error on top.
 */
#include "modules/preventivi/ui/voci/modifica_voce.h"

#include "modules/preventivi/domain/conversioni.h"
#include "modules/preventivi/domain/unita_misura.h"
#include "shared/lib/esito.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stati.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace orvek::preventivi {

namespace {

// A text area as tall as `righe` lines of its own text; the user may still drag it taller.
void impostaRighe(ui::Textarea* area, int righe)
{
    QPlainTextEdit* campo = area->campo();
    const QFontMetrics metrica(campo->font());
    // Rounded up so that a fractional margin does not cut the last line. With 2 lines of 17 px and
    // a margin of 4 px the height is 34 + 8 + 16 + 2 = 60 px.
    const int documento = static_cast<int>(std::ceil(campo->document()->documentMargin()));
    // The stylesheet's 8 px padding and 1 px border on each side.
    area->impostaAltezza(righe * metrica.lineSpacing() + 2 * documento + 2 * 8 + 2 * 1);
}

// The inner field is named after the input, so "quantitaVoce" holds "quantitaVoceCampo". The input
// hint merely suggests a keyboard and rejects nothing; the text becomes a number in modifiche.
ui::Input* campoNumerico(const QString& etichetta, const char* nome, QWidget* genitore)
{
    auto* input = new ui::Input(etichetta, genitore);
    input->setObjectName(QLatin1String(nome));
    input->campo()->setObjectName(QLatin1String(nome) + QStringLiteral("Campo"));
    input->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return input;
}

std::vector<ui::OpzioneSelect> opzioniUnita()
{
    std::vector<ui::OpzioneSelect> opzioni;
    for (const auto& [unita, etichetta] : ETICHETTE_UNITA) {
        // The code is the option's value as well as the start of its label. riempi selects by this
        // same text and modifiche turns it back into a unit, so the two must keep using the same
        // conversion.
        const QString codice = aTesto(unita);
        opzioni.push_back(
            {codice, codice + QStringLiteral(" (") + etichetta.toString() + QLatin1Char(')')});
    }
    return opzioni;
}

} // namespace

const QString ModificaVoce::ETICHETTA_MATERIALE = QStringLiteral("Costo materiale unitario (€)");
const QString ModificaVoce::ETICHETTA_MATERIALE_A_CORPO =
    QStringLiteral("Importo a corpo / materiale (€)");
const QString ModificaVoce::SUGGERIMENTO_A_CORPO =
    QStringLiteral("Per lavori a corpo: metti quantità 1 e qui il prezzo totale della voce.");

ModificaVoce::ModificaVoce(QWidget* genitore)
    : ui::Modal(QStringLiteral("Modifica voce di capitolato"), genitore)
{
    setObjectName(QStringLiteral("modificaVoce"));
    impostaDescrizione(
        QStringLiteral("I valori sono copiati dal listino: modificarli qui non tocca il listino."));

    m_descrizione = new ui::Textarea(QStringLiteral("Descrizione"));
    m_descrizione->setObjectName(QStringLiteral("descrizioneVoce"));
    m_descrizione->campo()->setObjectName(QStringLiteral("descrizioneVoceCampo"));
    impostaRighe(m_descrizione, 2);
    contenuto()->addWidget(m_descrizione);

    m_unita = new ui::Select(QStringLiteral("Unità di misura"), opzioniUnita());
    m_unita->setObjectName(QStringLiteral("unitaVoce"));
    m_unita->campo()->setObjectName(QStringLiteral("unitaVoceCampo"));
    m_quantita = campoNumerico(QStringLiteral("Quantità"), "quantitaVoce", this);
    m_materiale = campoNumerico(ETICHETTA_MATERIALE, "materialeVoce", this);
    m_ore = campoNumerico(QStringLiteral("Ore manodopera unitarie"), "oreVoce", this);
    m_ricarico = campoNumerico(QStringLiteral("Ricarico specifico (%)"), "ricaricoVoce", this);
    m_ricarico->impostaSuggerimento(
        QStringLiteral("Vuoto = usa il ricarico di testata. Zero = voce venduta a costo."));

    // Two columns, read row by row in the order of the form.
    auto* griglia = new QGridLayout;
    griglia->setHorizontalSpacing(16);
    griglia->setVerticalSpacing(16);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(1, 1);
    griglia->addWidget(m_unita, 0, 0, Qt::AlignTop);
    griglia->addWidget(m_quantita, 0, 1, Qt::AlignTop);
    griglia->addWidget(m_materiale, 1, 0, Qt::AlignTop);
    griglia->addWidget(m_ore, 1, 1, Qt::AlignTop);
    griglia->addWidget(m_ricarico, 2, 0, Qt::AlignTop);
    contenuto()->addLayout(griglia);

    m_note = new ui::Textarea(QStringLiteral("Note"));
    m_note->setObjectName(QStringLiteral("noteVoce"));
    m_note->campo()->setObjectName(QStringLiteral("noteVoceCampo"));
    m_note->impostaSuggerimento(QStringLiteral("Compaiono anche nel PDF, sotto la descrizione."));
    impostaRighe(m_note, 2);
    contenuto()->addWidget(m_note);

    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma);
    m_annulla->setObjectName(QStringLiteral("annullaVoce"));
    m_salva = new ui::Button(QStringLiteral("Salva"), ui::VarianteButton::Primario);
    m_salva->setObjectName(QStringLiteral("salvaVoce"));
    aggiungiAzione(m_annulla);
    aggiungiAzione(m_salva);

    connect(m_descrizione->campo(), &QPlainTextEdit::textChanged, this,
            &ModificaVoce::aggiornaSalva);
    // The unit changes the meaning of the material cost, so that field's label and hint follow
    // each choice.
    connect(m_unita->campo(), &QComboBox::currentIndexChanged, this,
            &ModificaVoce::aggiornaMateriale);
    connect(m_annulla, &QPushButton::clicked, this, &ModificaVoce::chiudi);
    impostaAzionePrincipale(m_salva, [this] { salva(); });
    // Closing through the window's own means takes the same path as "Annulla", so a save still
    // under way is disowned in both cases.
    connect(this, &ui::Modal::onChiudi, this, &ModificaVoce::chiudi);
    aggiornaMateriale();
    aggiornaSalva();
}

void ModificaVoce::apri(const QString& preventivoId, const VoceDettaglio& voce)
{
    // Makes the answer to an earlier save stale: a save begun at opening 3 finds 4 after a close
    // and 5 after the next opening, and leaves the form alone.
    ++m_apertura;
    m_preventivoId = preventivoId;
    m_voce = voce;
    mostraErrore(nullptr);
    // Ends the busy state a save of the previous item may have left. It has to precede riempi,
    // whose aggiornaSalva does nothing while the button is busy.
    m_salva->impostaInCaricamento(false);
    riempi(voce);
    impostaAperta(true);
    m_descrizione->campo()->setFocus();
}

void ModificaVoce::chiudi()
{
    // No item means the dialog is already closed, so repeated calls are harmless. m_voce is
    // emptied before impostaAperta, and a call arriving during the closing would stop here too.
    if (!m_voce)
        return;
    ++m_apertura;
    m_voce.reset();
    m_salva->impostaInCaricamento(false);
    impostaAperta(false);
}

void ModificaVoce::riempi(const VoceDettaglio& voce)
{
    m_descrizione->impostaTesto(voce.descrizione);
    m_unita->impostaValore(aTesto(voce.unita_misura));
    m_quantita->impostaTesto(testo(voce.quantita));
    m_materiale->impostaTesto(testo(voce.costo_unitario_materiale));
    m_ore->impostaTesto(testo(voce.ore_manodopera_unitarie));
    // An item without its own markup shows a blank field, not 0, because modifiche reads the two
    // differently.
    m_ricarico->impostaTesto(voce.ricarico_percentuale ? testo(*voce.ricarico_percentuale)
                                                       : QString());
    m_note->impostaTesto(voce.note.value_or(QString()));
    // Called outright because the fields signal changes: a second item with the same unit does not
    // move the combo box, yet the label and the button must still be right.
    aggiornaMateriale();
    aggiornaSalva();
}

void ModificaVoce::aggiornaMateriale()
{
    // A lump sum is priced as one piece whose material cost is the whole price.
    const bool aCorpo = m_unita->valore() == aTesto(UnitaMisura::Corpo);
    const QString etichetta = aCorpo ? ETICHETTA_MATERIALE_A_CORPO : ETICHETTA_MATERIALE;
    m_materiale->etichettaWidget()->setText(etichetta);
    // The accessible name is set together with the visible label, so that screen readers announce
    // the meaning the field has now.
    m_materiale->campo()->setAccessibleName(etichetta);
    m_materiale->impostaSuggerimento(aCorpo ? SUGGERIMENTO_A_CORPO : QString());
}

void ModificaVoce::aggiornaSalva()
{
    // Skipped while busy, so whoever ends the busy state and stays open must call this again.
    if (!m_salva->inCaricamento())
        m_salva->setEnabled(!m_descrizione->testo().trimmed().isEmpty());
}

void ModificaVoce::mostraErrore(std::exception_ptr errore)
{
    // Deleting the widget also takes it out of the layout, and deleting null does nothing. The
    // pointer is cleared at once because a null errore, which just removes the old message,
    // returns before a new one is set.
    delete m_errore;
    m_errore = nullptr;
    if (!errore)
        return;
    m_errore = new ui::ErroreRichiesta(errore, ui::OperazioneRichiesta::Salvataggio);
    m_errore->setObjectName(QStringLiteral("erroreVoce"));
    // Position 0 puts the message above the description, at the top of the form.
    contenuto()->insertWidget(0, m_errore);
    m_errore->show();
}

DatiVoce ModificaVoce::modifiche() const
{
    DatiVoce dati;
    // Trimmed as in the checks of aggiornaSalva and salva, so the text written is the one found
    // not empty.
    dati.descrizione = m_descrizione->testo().trimmed();
    dati.unita_misura = daTestoOPredefinito<UnitaMisura>(m_unita->valore());
    // A quantity that reads as 0 is sent as 0, whereas the insertion bar turns it into 1.
    dati.quantita = numerico(m_quantita->testo());
    dati.costo_unitario_materiale = numerico(m_materiale->testo());
    dati.ore_manodopera_unitarie = numerico(m_ore->testo());
    // Empty means the quote's markup; zero is a real one (sold at cost).
    if (!m_ricarico->testo().trimmed().isEmpty())
        dati.ricarico_percentuale = numerico(m_ricarico->testo());
    dati.note = vuoto(m_note->testo());
    return dati;
}

void ModificaVoce::salva()
{
    // The conditions are tested here again instead of trusting the button's state, and the item's
    // id is read from m_voce below, which must therefore be set.
    if (!m_voce || m_salva->inCaricamento() || m_descrizione->testo().trimmed().isEmpty())
        return;
    m_salva->impostaInCaricamento(true);
    // Opening number, ids and form values are fixed as parameters when the save starts. Opening
    // another item during the wait therefore cannot redirect the write or mix in its values.
    [](QPointer<ModificaVoce> io, quint64 apertura, QString preventivoId, QString id,
       DatiVoce dati) -> QCoro::Task<void> {
        auto scrittura = esitoDi(aggiornaVoce(queryClient(), preventivoId, id, std::move(dati)));
        const auto esito = co_await scrittura;
        // Closed, or opened on another item, meanwhile: the answer is no longer ours to show.
        if (!io || io->m_apertura != apertura)
            co_return;
        io->m_salva->impostaInCaricamento(false);
        if (!esito) {
            io->mostraErrore(esito.errore);
            // Runs after the busy state has ended, since it would be ignored before. The
            // description may have been emptied during the wait, and then the button must stay
            // disabled.
            io->aggiornaSalva();
            rileggiDopoIlRifiuto(queryClient(), preventivoId);
            co_return;
        }
        io->chiudi();
    }(QPointer<ModificaVoce>(this), m_apertura, m_preventivoId, m_voce->id, modifiche());
}

} // namespace orvek::preventivi
