/*
 * Gathers the people named on a site, pairs them with their personnel documents and hands the
 * result, with the site's own papers, to the compliance rules. The data goes one way through local
 * values, so nothing is kept between calls and the outcome depends only on the arguments, today's
 * date included.
 */
#include "modules/cantieri/casi/conformita_cantiere.h"

namespace orvek::cantieri {

namespace {

DipendenteCantiere dipendenteDi(const Dipendente& d)
{
    return {d.id, d.nome, d.cognome};
}

} // namespace

ConformitaCantiere conformitaDi(const CantiereDettaglio& cantiere,
                                const anagrafica::Personale* personale, const QString& oggiIso)
{
    PersoneCantiereInput input;
    if (cantiere.responsabile)
        input.capocantiere = dipendenteDi(*cantiere.responsabile);
    for (const auto& membro : cantiere.squadra)
        input.squadra.push_back({dipendenteDi(membro.dipendente), membro.ruolo});
    for (const auto& l : cantiere.lavorazioni) {
        AssegnatariLavorazione assegnatari;
        if (l.responsabile)
            assegnatari.responsabile = dipendenteDi(*l.responsabile);
        if (l.subappaltatore)
            assegnatari.subappaltatore =
                SubappaltatoreCantiere{l.subappaltatore->id, l.subappaltatore->ragione_sociale};
        // Added even when both assignees are empty, so the input has one entry per work item.
        input.lavorazioni.push_back(std::move(assegnatari));
    }
    // A null personnel list gives empty documents, yet the site's people are still collected and
    // judged.
    const DocumentiPersonale documenti =
        personale ? documentiPersonale(personale->dipendenti, personale->subappaltatori)
                  : DocumentiPersonale{};
    // This must come before the judgement: it yields both the people and haPiuImprese, which is
    // passed on with the site's papers.
    const PersoneDaValutare daValutare =
        personeDaValutare(raccogliPersoneCantiere(input), documenti);
    return valutaConformitaCantiere(daValutare.persone,
                                    {.notificaPreliminare = cantiere.notifica_preliminare,
                                     .posScadenza = cantiere.pos_scadenza,
                                     .pscPresente = cantiere.psc_presente,
                                     .haPiuImprese = daValutare.haPiuImprese},
                                    oggiIso);
}

} // namespace orvek::cantieri
