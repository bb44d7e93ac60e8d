/*
 * Turns an employee or a subcontractor into the texts, flags and badge tones that a card paints.
 * Each builder fills the heading fields from its own type, then leaves the counts, the checklist
 * and the document rows to compilaDocumenti, which is the same for both. The day is passed in, so
 * all the states on a card are judged against the same one.
 */
#include "modules/anagrafica/ui/personale/contenuto_scheda.h"

#include "modules/anagrafica/domain/scadenze.h"
#include "shared/lib/formato.h"

namespace orvek::anagrafica {

namespace {

// A template because the two kinds of person are separate types; all it needs from them is
// `documenti`.
template <typename Persona>
void compilaDocumenti(ContenutoScheda& c, const Persona& persona,
                      std::span<const TipoDocumento> obbligatori, QStringView oggi)
{
    // The counts are worked out without the mandatory types, while inRegola comes from the
    // checklist built on them.
    const RiepilogoScadenze riepilogo = riepilogaScadenze(persona.documenti, oggi);
    c.scaduti = riepilogo.scaduti;
    c.inScadenza = riepilogo.inScadenza;
    const auto checklist = checklistDocumenti(persona.documenti, obbligatori, oggi);
    c.inRegola = documentazioneOperativaInRegola(checklist);
    for (const VoceChecklistDocumento& voce : checklist) {
        // Starts in the expired tone, so a missing or expired document only has to set its
        // wording.
        RigaChecklist riga{voce.etichetta, {}, ui::TonoBadge::Scaduto};
        switch (voce.stato) {
        case StatoChecklist::Mancante:
            riga.stato = QStringLiteral("Manca");
            break;
        case StatoChecklist::Valido:
            riga.stato = QStringLiteral("valido");
            riga.tono = ui::TonoBadge::Valido;
            break;
        case StatoChecklist::InScadenza:
            riga.stato = QStringLiteral("in scadenza");
            riga.tono = ui::TonoBadge::Scadenza;
            break;
        case StatoChecklist::Scaduto:
            riga.stato = QStringLiteral("scaduto");
            break;
        }
        c.checklist.append(riga);
    }
    // This order fixes the index that the card sends with apriDocumento.
    for (const DocumentoElenco& d : ordinaPerUrgenza(persona.documenti, oggi)) {
        const ValutazioneScadenza v = valutaScadenza(d.tipo, d.data_scadenza, oggi);
        // The site warning needs both conditions: an expired document of a non-blocking type does
        // not raise it, nor does a blocking one that is only about to expire. A missing number
        // becomes an empty string, which the card takes as "no number".
        c.documenti.append(RigaDocumento{
            .documento = d,
            .etichetta = etichettaTipoDocumento(d.tipo),
            .numero = d.numero.value_or(QString()),
            .bloccaCantiere = v.stato == StatoValidita::Scaduto && v.bloccante,
            .scadenzaRelativa = scadenzaRelativa(d.data_scadenza),
            .data = data(d.data_scadenza),
            .tono = tonoValidita(v.stato),
        });
    }
}

} // namespace

ui::TonoBadge tonoValidita(StatoValidita stato)
{
    switch (stato) {
    case StatoValidita::Valido:
        return ui::TonoBadge::Valido;
    case StatoValidita::InScadenza:
        return ui::TonoBadge::Scadenza;
    // Shares the return below, which keeps the function defined for a value outside the enum as
    // well.
    case StatoValidita::Scaduto:
        break;
    }
    return ui::TonoBadge::Scaduto;
}

QString ContenutoScheda::statoDocumentazione() const
{
    return inRegola ? QStringLiteral("Operativo in regola")
                    : QStringLiteral("Documentazione incompleta");
}

ContenutoScheda contenutoDipendente(const DipendenteElenco& d, QStringView oggi, bool mostraCosto)
{
    ContenutoScheda c;
    c.genere = GenereIntestatario::Dipendente;
    c.id = d.id;
    c.titolo = d.cognome + u' ' + d.nome;
    c.nomeIntestatario = c.titolo;
    // The fallback replaces a missing value only; an empty text that is present stays empty.
    c.sottotitolo = d.mansione.value_or(QStringLiteral("Mansione non indicata"));
    c.telefono = d.telefono;
    c.secondoContatto = d.email;
    // One detail at most: the cost if the role may see it and it is known, otherwise the hiring
    // date, otherwise nothing.
    if (mostraCosto && d.costo_orario)
        c.dettaglio = euro(d.costo_orario) + QStringLiteral("/h");
    else if (d.data_assunzione)
        c.dettaglio = QStringLiteral("dal ") + data(d.data_assunzione);
    compilaDocumenti(c, d, DOCUMENTI_OBBLIGATORI_DIPENDENTE, oggi);
    return c;
}

ContenutoScheda contenutoSubappaltatore(const SubappaltatoreElenco& s, QStringView oggi)
{
    ContenutoScheda c;
    c.genere = GenereIntestatario::Subappaltatore;
    c.id = s.id;
    c.titolo = s.ragione_sociale;
    c.nomeIntestatario = c.titolo;
    c.sottotitolo = s.specializzazione.value_or(QStringLiteral("Specializzazione non indicata"));
    c.telefono = s.telefono;
    c.secondoContatto = s.referente;
    if (s.partita_iva)
        c.dettaglio = QStringLiteral("P.IVA ") + *s.partita_iva;
    compilaDocumenti(c, s, DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE, oggi);
    return c;
}

} // namespace orvek::anagrafica
