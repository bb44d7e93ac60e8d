/*
 * Builds the form for a subcontractor and saves it as a new record or as a change to an existing
 * one. Both public ways of opening lead to apri, which fills the fields and sets m_id. salva reads
 * the form through dati, stops at the first field that is not acceptable, and otherwise lets m_id
 * choose between update and create.
 */
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"

#include "modules/anagrafica/domain/moduli.h"
#include "shared/lib/conversioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"

#include <QGridLayout>
#include <QLineEdit>

namespace orvek::anagrafica {

// Creates the fields and places them on a grid of two columns; the company name and the PEC span
// both, the others sit in pairs.
ModaleSubappaltatore::ModaleSubappaltatore(QWidget* genitore)
    : ModaleAnagrafica(QStringLiteral("Nuovo subappaltatore"),
                       QStringLiteral("modaleSubappaltatore"), genitore)
{
    QWidget* corpo = contenuto()->parentWidget();
    m_ragioneSociale = new ui::Input(QStringLiteral("Ragione sociale"), corpo);
    m_partitaIva = new ui::Input(QStringLiteral("Partita IVA"), corpo);
    m_partitaIva->impostaSuggerimento(QStringLiteral("11 cifre"));
    // The hint only suggests a keyboard to input methods and does not restrict what can be typed;
    // the check is made in salva.
    m_partitaIva->campo()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_specializzazione = new ui::Input(QStringLiteral("Specializzazione"), corpo);
    m_specializzazione->campo()->setPlaceholderText(
        QStringLiteral("Impianti elettrici, movimento terra…"));
    m_referente = new ui::Input(QStringLiteral("Referente"), corpo);
    m_telefono = new ui::Input(QStringLiteral("Telefono"), corpo);
    m_telefono->campo()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_pec = new ui::Input(QStringLiteral("PEC"), corpo);
    m_pec->campo()->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    griglia()->addWidget(m_ragioneSociale, 0, 0, 1, 2, Qt::AlignTop);
    griglia()->addWidget(m_partitaIva, 1, 0, Qt::AlignTop);
    griglia()->addWidget(m_specializzazione, 1, 1, Qt::AlignTop);
    griglia()->addWidget(m_referente, 2, 0, Qt::AlignTop);
    griglia()->addWidget(m_telefono, 2, 1, Qt::AlignTop);
    griglia()->addWidget(m_pec, 3, 0, 1, 2, Qt::AlignTop);
}

void ModaleSubappaltatore::apriNuovo()
{
    apri(nullptr);
}

void ModaleSubappaltatore::apriModifica(const SubappaltatoreElenco& subappaltatore)
{
    apri(&subappaltatore);
}

// A null pointer means a new subcontractor. Each field is written in both cases, so values from an
// earlier opening do not remain.
void ModaleSubappaltatore::apri(const SubappaltatoreElenco* s)
{
    nuovaApertura();
    impostaTitolo(s ? QStringLiteral("Modifica subappaltatore")
                    : QStringLiteral("Nuovo subappaltatore"));
    // Must be set at each opening: an id left from a previous edit would make salva update that
    // record instead of creating one.
    m_id = s ? std::optional(s->id) : std::nullopt;
    m_ragioneSociale->impostaTesto(s ? s->ragione_sociale : QString());
    m_partitaIva->impostaTesto(s ? s->partita_iva.value_or(QString()) : QString());
    m_specializzazione->impostaTesto(s ? s->specializzazione.value_or(QString()) : QString());
    m_referente->impostaTesto(s ? s->referente.value_or(QString()) : QString());
    m_telefono->impostaTesto(s ? s->telefono.value_or(QString()) : QString());
    // The list does not carry the PEC: empty here means "keep the stored one".
    m_pec->impostaTesto({});
    impostaAperta(true);
    m_ragioneSociale->campo()->setFocus(Qt::OtherFocusReason);
}

// The name is trimmed here, so one made only of spaces becomes empty and salva rejects it.
DatiSubappaltatore ModaleSubappaltatore::dati() const
{
    return DatiSubappaltatore{
        .ragione_sociale = m_ragioneSociale->testo().trimmed(),
        .partita_iva = vuoto(m_partitaIva->testo()),
        .specializzazione = vuoto(m_specializzazione->testo()),
        .referente = vuoto(m_referente->testo()),
        .telefono = vuoto(m_telefono->testo()),
        .pec = vuoto(m_pec->testo()),
    };
}

// The name is checked before the VAT number, and each refusal returns at once, so only one problem
// is reported at a time.
void ModaleSubappaltatore::salva()
{
    const DatiSubappaltatore d = dati();
    if (d.ragione_sociale.isEmpty()) {
        rifiuta(MESSAGGIO_RAGIONE_SOCIALE, {m_ragioneSociale});
        return;
    }
    // The check receives the text as typed in the field, not the value prepared by dati.
    if (const auto motivo = motivoPartitaIva(m_partitaIva->testo())) {
        rifiuta(*motivo, {m_partitaIva});
        return;
    }
    salvaCon(m_id ? aggiornaSubappaltatore(queryClient(), *m_id, d)
                  : creaSubappaltatore(queryClient(), d));
}

} // namespace orvek::anagrafica
