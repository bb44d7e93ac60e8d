/*
 * Works out who is on a site and whether they may enter it. raccogliPersoneCantiere merges
 * foreman, team and work-item assignees into one entry per id; personeDaValutare joins those
 * entries with their documents; valutaConformitaCantiere then judges each person and the site's
 * own papers, and turns what blocks access into readable reasons. The functions share no state:
 * each builds and returns a new value, so the caller chains them in that order.
 */
#include "modules/cantieri/domain/conformita.h"

namespace orvek::cantieri {

namespace {

QString nomeDipendente(const DipendenteCantiere& dipendente)
{
    return dipendente.cognome + QLatin1Char(' ') + dipendente.nome;
}

// Adds the id on its first appearance and the role when that exact text is new for the id.
void aggiungi(QStringList& ids, QHash<QString, QStringList>& ruoliPerId, const QString& id,
              const QString& ruolo)
{
    if (!ids.contains(id))
        ids.append(id);
    // The index operator creates an empty list for an id seen for the first time, so the append
    // below has a list to work on.
    QStringList& ruoli = ruoliPerId[id];
    if (!ruoli.contains(ruolo))
        ruoli.append(ruolo);
}

void aggiungiDipendente(PersoneCantiere& persone, const DipendenteCantiere& dipendente,
                        const QString& ruolo)
{
    aggiungi(persone.dipendentiIds, persone.ruoliPerId, dipendente.id, ruolo);
    // The first name met for an id stays, even if a later record for the same id carries another
    // one.
    if (!persone.nomiDipendenti.contains(dipendente.id))
        persone.nomiDipendenti.insert(dipendente.id, nomeDipendente(dipendente));
}

void aggiungiSubappaltatore(PersoneCantiere& persone, const SubappaltatoreCantiere& impresa,
                            const QString& ruolo)
{
    // Roles of employees and of subcontractors go into the same map, so the two kinds of id must
    // not overlap or their roles would mix.
    aggiungi(persone.subappaltatoriIds, persone.ruoliPerId, impresa.id, ruolo);
    if (!persone.nomiSub.contains(impresa.id))
        persone.nomiSub.insert(impresa.id, impresa.ragione_sociale);
}

// Labels of the entries that keep the person out: missing or expired, in checklist order.
QString mancanze(const std::vector<anagrafica::VoceChecklistDocumento>& checklist)
{
    // Entries in other states are left out, so the text names only what has to be supplied or
    // renewed.
    QStringList etichette;
    for (const auto& voce : checklist) {
        if (voce.stato == anagrafica::StatoChecklist::Mancante ||
            voce.stato == anagrafica::StatoChecklist::Scaduto)
            etichette.append(voce.etichetta);
    }
    return etichette.join(QStringLiteral(", "));
}

} // namespace

PersonaConformita valutaPersonaCantiere(const PersonaCantiereInput& persona, QStringView oggiIso)
{
    // Both branches are converted to a span, which gives the conditional a single type whichever
    // list is chosen.
    const std::span<const TipoDocumento> obbligatori =
        persona.genere == GenerePersona::Subappaltatore
            ? std::span<const TipoDocumento>(anagrafica::DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE)
            : std::span<const TipoDocumento>(anagrafica::DOCUMENTI_OBBLIGATORI_DIPENDENTE);

    PersonaConformita esito;
    esito.id = persona.id;
    esito.nome = persona.nome;
    esito.genere = persona.genere;
    esito.ruoli = persona.ruoli;
    esito.checklist = anagrafica::checklistDocumenti(persona.documenti, obbligatori, oggiIso);
    esito.inRegola = anagrafica::documentazioneOperativaInRegola(esito.checklist);
    // Access depends on the documents alone: the two flags are opposites and have to be set
    // together.
    esito.bloccaAccesso = !esito.inRegola;
    return esito;
}

DocumentiCantiereEsito valutaDocumentiCantiere(const DocumentiCantiereInput& documenti,
                                               QStringView oggiIso)
{
    // A missing or empty expiry counts as no plan at all. With today on the 10th, a plan ending on
    // the 10th passes and one ending on the 9th fails.
    DocumentiCantiereEsito esito;
    // ISO texts compare chronologically; a plan expiring today still covers today.
    esito.posOk = documenti.posScadenza && !documenti.posScadenza->isEmpty() &&
                  QStringView(*documenti.posScadenza).compare(oggiIso) >= 0;
    // Only the presence of a text is checked; its content is not compared with today.
    esito.notificaOk = documenti.notificaPreliminare && !documenti.notificaPreliminare->isEmpty();
    // The PSC is demanded only when several firms are on the site: with haPiuImprese false this is
    // true even without one.
    esito.pscOk = !documenti.haPiuImprese || documenti.pscPresente;
    return esito;
}

ConformitaCantiere valutaConformitaCantiere(const std::vector<PersonaCantiereInput>& persone,
                                            const DocumentiCantiereInput& documenti,
                                            QStringView oggiIso)
{
    ConformitaCantiere esito;
    esito.persone.reserve(persone.size());
    for (const auto& persona : persone)
        esito.persone.push_back(valutaPersonaCantiere(persona, oggiIso));
    esito.documentiCantiere = valutaDocumentiCantiere(documenti, oggiIso);

    // Reasons follow a fixed order: blocked people as given, then POS, then PSC. An empty list of
    // people blocks nobody, which leaves the decision to the site papers.
    bool qualcunoBloccato = false;
    for (const auto& persona : esito.persone) {
        if (!persona.bloccaAccesso)
            continue;
        qualcunoBloccato = true;
        esito.motiviBlocco.append(QStringLiteral("%1: documentazione incompleta (%2)")
                                      .arg(persona.nome, mancanze(persona.checklist)));
    }
    if (!esito.documentiCantiere.posOk)
        esito.motiviBlocco.append(QStringLiteral("POS impresa affidataria assente o scaduto"));
    if (!esito.documentiCantiere.pscOk)
        esito.motiviBlocco.append(QStringLiteral("PSC mancante con più imprese sul cantiere"));

    // The preliminary notice is due only in some cases: reported, never blocking.
    esito.accessoConsentito =
        !qualcunoBloccato && esito.documentiCantiere.posOk && esito.documentiCantiere.pscOk;
    return esito;
}

PersoneCantiere raccogliPersoneCantiere(const PersoneCantiereInput& input)
{
    // The order of these steps decides the order of the ids and of each person's roles: a foreman
    // who is also in the team appears once, with the foreman role first.
    PersoneCantiere persone;
    if (input.capocantiere)
        aggiungiDipendente(persone, *input.capocantiere, RUOLO_CAPOCANTIERE.toString());
    for (const auto& membro : input.squadra)
        aggiungiDipendente(persone, membro.dipendente, membro.ruolo);
    for (const auto& lavorazione : input.lavorazioni) {
        if (lavorazione.responsabile)
            aggiungiDipendente(persone, *lavorazione.responsabile,
                               RUOLO_RESPONSABILE_LAVORAZIONE.toString());
        if (lavorazione.subappaltatore)
            aggiungiSubappaltatore(persone, *lavorazione.subappaltatore,
                                   RUOLO_SUBAPPALTO.toString());
    }
    return persone;
}

PersoneDaValutare personeDaValutare(const PersoneCantiere& raccolte,
                                    const DocumentiPersonale& personale)
{
    PersoneDaValutare risultato;
    const auto aggiungiPersona = [&](const QString& id, GenerePersona genere, const QString& nome,
                                     const QHash<QString, std::vector<DocumentoPersona>>& perId) {
        PersonaCantiereInput persona;
        persona.id = id;
        persona.nome = nome;
        persona.genere = genere;
        persona.ruoli = raccolte.ruoliPerId.value(id);
        // An id without an entry yields an empty list, so a person unknown to the personnel list
        // is evaluated as having no documents instead of being dropped.
        persona.documenti = perId.value(id);
        risultato.persone.push_back(std::move(persona));
    };
    for (const auto& id : raccolte.dipendentiIds)
        aggiungiPersona(id, GenerePersona::Dipendente, raccolte.nomiDipendenti.value(id),
                        personale.perDipendente);
    for (const auto& id : raccolte.subappaltatoriIds)
        aggiungiPersona(id, GenerePersona::Subappaltatore, raccolte.nomiSub.value(id),
                        personale.perSubappaltatore);
    // valutaDocumentiCantiere reads this flag from its own input, so the caller has to carry it
    // over to DocumentiCantiereInput.
    risultato.haPiuImprese = !raccolte.subappaltatoriIds.isEmpty();
    return risultato;
}

} // namespace orvek::cantieri
