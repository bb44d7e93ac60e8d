/*
 * Holds the employee form, one set of fields for both creating and editing, with m_id telling
 * which. Opening resets the base dialog, fills or blanks the fields, decides by role whether the
 * cost is shown and lays the grid out again. On save, dati() turns the fields into the data to
 * write, the checks on names and tax code follow, and the write goes to salvaCon, which closes the
 * dialog or shows the failure. While the cost field is hidden, the value sent comes from
 * m_costoNascosto and not from the field.
 */
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"

#include "modules/anagrafica/domain/moduli.h"
#include "modules/anagrafica/ui/dialoghi/maiuscole.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/conversioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"

#include <QGridLayout>
#include <QLineEdit>

namespace orvek::anagrafica {

ModaleDipendente::ModaleDipendente(QWidget* genitore)
    : ModaleAnagrafica(QStringLiteral("Nuovo dipendente"), QStringLiteral("modaleDipendente"),
                       genitore)
{
    QWidget* corpo = contenuto()->parentWidget();
    m_nome = new ui::Input(QStringLiteral("Nome"), corpo);
    m_cognome = new ui::Input(QStringLiteral("Cognome"), corpo);
    m_codiceFiscale = new ui::Input(QStringLiteral("Codice fiscale"), corpo);
    maiuscoleMentreSiScrive(m_codiceFiscale->campo());
    m_mansione = new ui::Input(QStringLiteral("Mansione"), corpo);
    m_mansione->campo()->setPlaceholderText(QStringLiteral("Muratore, gruista, capocantiere…"));
    m_assunzione = new ui::InputData(QStringLiteral("Data assunzione"), corpo);
    m_costo = new ui::Input(QStringLiteral("Costo orario aziendale (€/h)"), corpo);
    m_costo->campo()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_telefono = new ui::Input(QStringLiteral("Telefono"), corpo);
    m_telefono->campo()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = new ui::Input(QStringLiteral("Email"), corpo);
    m_email->campo()->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    disponi();
}

// Called again at each opening, since the set of shown fields can change with the role.
void ModaleDipendente::disponi()
{
    QWidget* const campi[] = {m_nome,       m_cognome, m_codiceFiscale, m_mansione,
                              m_assunzione, m_costo,   m_telefono,      m_email};
    // All fields leave the grid before any is placed, so no cell keeps an old occupant. On the
    // first call none is there yet and the removal does nothing.
    for (QWidget* campo : campi)
        griglia()->removeWidget(campo);
    int posto = 0;
    for (QWidget* campo : campi) {
        // isHidden looks at the field's own state; isVisible would be false for every field while
        // the dialog is closed.
        if (campo->isHidden())
            continue;
        // Position 5 is row 2, column 1. It belongs to the cost when shown; with the cost hidden
        // the telephone takes it and the email moves to row 3, column 0.
        griglia()->addWidget(campo, posto / 2, posto % 2, Qt::AlignTop);
        ++posto;
    }
}

void ModaleDipendente::apriNuovo()
{
    apri(nullptr);
}

void ModaleDipendente::apriModifica(const DipendenteElenco& dipendente)
{
    apri(&dipendente);
}

// A null pointer opens an empty form for a new employee; otherwise the values are copied from the
// record, and the pointer is not kept.
void ModaleDipendente::apri(const DipendenteElenco* d)
{
    nuovaApertura();
    impostaTitolo(d ? QStringLiteral("Modifica dipendente") : QStringLiteral("Nuovo dipendente"));
    // Replaced at every opening: an id left from an earlier edit would make a new employee
    // overwrite that record.
    m_id = d ? std::optional(d->id) : std::nullopt;
    m_nome->impostaTesto(d ? d->nome : QString());
    m_cognome->impostaTesto(d ? d->cognome : QString());
    // The list does not carry the tax code: empty here means "keep the stored one".
    m_codiceFiscale->impostaTesto({});
    m_mansione->impostaTesto(d ? d->mansione.value_or(QString()) : QString());
    m_assunzione->impostaIso(d ? d->data_assunzione.value_or(QString()) : QString());
    // Taken from the record whatever the role, so that a user who cannot see the cost does not
    // erase it by saving.
    m_costoNascosto = d ? d->costo_orario : std::nullopt;
    m_costo->impostaTesto(testoCostoOrario(m_costoNascosto));
    // The role is asked at each opening, not once at construction, so the field follows the
    // current session.
    m_costoVisibile = useAuth().haRuolo({Ruolo::Titolare, Ruolo::Impiegato});
    m_costo->setVisible(m_costoVisibile);
    // Has to come after setVisible, because the layout skips the fields that are hidden at that
    // moment.
    disponi();
    m_telefono->impostaTesto(d ? d->telefono.value_or(QString()) : QString());
    m_email->impostaTesto(d ? d->email.value_or(QString()) : QString());
    impostaAperta(true);
    m_nome->campo()->setFocus(Qt::OtherFocusReason);
}

// The names are trimmed here, so one made of spaces counts as empty in salva(). A hidden cost
// skips the conversion to text and back and returns exactly as it was loaded.
DatiDipendente ModaleDipendente::dati() const
{
    return DatiDipendente{
        .nome = m_nome->testo().trimmed(),
        .cognome = m_cognome->testo().trimmed(),
        .codice_fiscale = vuoto(m_codiceFiscale->testo()),
        .mansione = vuoto(m_mansione->testo()),
        .data_assunzione = vuoto(m_assunzione->iso()),
        .costo_orario = m_costoVisibile ? costoOrarioDaTesto(m_costo->testo()) : m_costoNascosto,
        .telefono = vuoto(m_telefono->testo()),
        .email = vuoto(m_email->testo()),
    };
}

void ModaleDipendente::salva()
{
    const DatiDipendente d = dati();
    if (d.nome.isEmpty() || d.cognome.isEmpty()) {
        // With both names missing both fields are marked and the first name takes the focus; with
        // one missing, that one alone.
        if (d.nome.isEmpty() && d.cognome.isEmpty())
            rifiuta(MESSAGGIO_NOME_COGNOME, {m_nome, m_cognome});
        else
            rifiuta(MESSAGGIO_NOME_COGNOME, {d.nome.isEmpty() ? m_nome : m_cognome});
        return;
    }
    // Reached when both names are present. Each check returns on failure, so the user sees one
    // message at a time and nothing is sent.
    if (const auto motivo = motivoCodiceFiscale(m_codiceFiscale->testo())) {
        rifiuta(*motivo, {m_codiceFiscale});
        return;
    }
    const Forma forma = formaDellaSessione();
    // A stored id selects the update of that record, no id the creation of a new one.
    salvaCon(m_id ? aggiornaDipendente(queryClient(), *m_id, d, forma)
                  : creaDipendente(queryClient(), d, forma));
}

} // namespace orvek::anagrafica
