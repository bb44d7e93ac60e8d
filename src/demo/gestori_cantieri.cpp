// Sites, their board, journal and team.
#include "demo/supporto_gestori.h"
#include "shared/records/campi.h"

#include <algorithm>

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

namespace {

// The live backend returns at most this many journal entries per site.
constexpr qsizetype VOCI_GIORNALE = 30;

// Each site is copied, then given its customer, its manager and its works. Customers and works are
// indexed before the loop, so the cost does not grow with a full pass over both lists for each
// site.
QJsonObject elencoCantieri(StoreDemo& s, const Variabili&)
{
    const auto clienti = indicePerId(s.clienti);
    const auto lavorazioni = lavorazioniPerCantiere(s.lavorazioni);
    QJsonArray righe;
    for (QJsonObject c : ordinatiPerTesto(s.cantieri, u"codice", Verso::Decrescente)) {
        c.insert(u"cliente", cercaPerId(s.clienti, clienti, c.value(u"cliente_id")));
        c.insert(u"responsabile", s.dipendenteDi(c.value(u"responsabile_id")));
        c.insert(u"lavorazioni", lavorazioni.value(c.value(u"id").toString()));
        righe.append(c);
    }
    return risposta(u"cantieri", righe);
}

// Assembles one site with its customer, manager, team and board. The work is done on a copy, so
// the nested objects never reach the stored record. An unknown id is not a refusal: the answer
// holds a null site.
QJsonObject dettaglioCantiere(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.cantieri, v.value(u"id"));
    if (i < 0)
        return risposta(u"cantiere", QJsonValue::Null);
    QJsonObject c = s.cantieri[i];
    const QJsonValue id = c.value(u"id");
    c.insert(u"cliente", s.clienteDi(c.value(u"cliente_id")));
    c.insert(u"responsabile", s.dipendenteDi(c.value(u"responsabile_id")));

    // In list order, not by surname; a row whose employee is gone is left out.
    QJsonArray squadra;
    for (QJsonObject membro : s.cantiereSquadra) {
        if (membro.value(u"cantiere_id") != id)
            continue;
        const QJsonValue dipendente = s.dipendenteDi(membro.value(u"dipendente_id"));
        if (dipendente.isNull())
            continue;
        membro.insert(u"dipendente", dipendente);
        squadra.append(membro);
    }
    c.insert(u"squadra", squadra);

    // By the text of the phase (alphabetical, not the board's order), then by order key.
    QList<QJsonObject> lavorazioni;
    // The site's works are picked out before sorting, so the comparison below runs only on the
    // rows that will be shown.
    for (const QJsonObject& l : s.lavorazioni) {
        if (l.value(u"cantiere_id") == id)
            lavorazioni.append(l);
    }
    // Stable, so works with the same phase and the same order key keep the order in which they are
    // stored.
    std::stable_sort(
        lavorazioni.begin(), lavorazioni.end(), [](const QJsonObject& a, const QJsonObject& b) {
            const int fase =
                confrontaTesti(a.value(u"fase").toString(), b.value(u"fase").toString());
            if (fase != 0)
                return fase < 0;
            // An order key that cannot be read as a number counts as 0. Within one phase, keys 2,
            // missing and 1 come out as missing, 1, 2.
            return orvek::dettaglio::comeNumero(a.value(u"ordine")).value_or(0) <
                   orvek::dettaglio::comeNumero(b.value(u"ordine")).value_or(0);
        });
    // One index serves all the works of the board, several of which may name the same
    // subcontractor.
    const auto subappaltatori = indicePerId(s.subappaltatori);
    QJsonArray board;
    for (QJsonObject l : lavorazioni) {
        l.insert(u"responsabile", s.dipendenteDi(l.value(u"responsabile_id")));
        l.insert(u"subappaltatore",
                 cercaPerId(s.subappaltatori, subappaltatori, l.value(u"subappaltatore_id")));
        board.append(l);
    }
    c.insert(u"lavorazioni", board);
    return risposta(u"cantiere", c);
}

// Moves a card on the board by writing its new state and order key. No other work is renumbered,
// so the key sent by the caller must already place the card among its neighbours.
QJsonObject spostaLavorazione(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.lavorazioni, v.value(u"id"));
    if (i < 0)
        return risposta(u"lavorazione", QJsonValue::Null);
    // Written straight into the stored record; the answer is then read back from it and shows what
    // was really kept.
    copiaComeInviati(s.lavorazioni[i], v, {u"stato", u"ordine"});
    return risposta(u"lavorazione", soloCampi(s.lavorazioni[i], {u"id", u"stato", u"ordine"}));
}

QJsonObject creaLavorazione(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"lavorazione").toObject();
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.lavorazioni, dati, u"lav"_s, u"vomar_lavorazioni")}};
    // The state and the order key come from the caller: no default column or position is worked
    // out here.
    copiaComeInviati(record, dati, {u"cantiere_id", u"fase", u"stato", u"titolo", u"ordine"});
    copiaONull(record, dati, {u"ore_stimate"});
    // Whatever was sent, the rest starts empty.
    copiaONull(record, QJsonObject(),
               {u"descrizione", u"data_inizio_prevista", u"data_fine_prevista",
                u"data_fine_effettiva", u"ore_effettive", u"responsabile_id", u"subappaltatore_id",
                u"note_verifica"});
    s.lavorazioni.append(record);
    return risposta(u"lavorazione", soloCampi(record, {u"id"}));
}

// Returns one page of a site's journal, latest date first. The whole set is sorted before anything
// is skipped, so consecutive offsets walk through one and the same order as long as the journal
// does not change.
QJsonObject giornaleCantiere(StoreDemo& s, const Variabili& v)
{
    const QJsonValue cantiere = v.value(u"cantiereId");
    QList<QJsonObject> delCantiere;
    for (const QJsonObject& voce : s.giornale) {
        if (voce.value(u"cantiere_id") == cantiere)
            delCantiere.append(voce);
    }
    // Attachments are grouped once by journal entry, so the entries of the page find theirs
    // without another pass over the whole list.
    const auto allegatiPer = raggruppaPer(s.allegati, u"giornale_id");
    // A missing or non-numeric offset reads as 0 and a negative one is raised to 0. An offset of
    // 30 passes over the first 30 entries and starts from the 31st.
    qsizetype salta = std::max(0, v.value(u"offset").toInt());
    QJsonArray righe;
    for (QJsonObject voce : ordinatiPerTesto(delCantiere, u"data", Verso::Decrescente)) {
        if (salta > 0) {
            --salta;
            continue;
        }
        // Tested before adding, so a page holds at most VOCI_GIORNALE entries. A shorter page
        // means the journal has ended; a full one does not tell whether more follow.
        if (righe.size() == VOCI_GIORNALE)
            break;
        voce.insert(u"allegati", comeArray(aPosizioni(
                                     s.allegati, allegatiPer.value(voce.value(u"id").toString()))));
        righe.append(voce);
    }
    return risposta(u"giornale", righe);
}

QJsonObject creaVoceGiornale(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"voce").toObject();
    const QJsonValue cantiere = dati.value(u"cantiere_id");
    const QJsonValue data = dati.value(u"data");
    // One entry per site and date: the same date on another site is accepted. The search comes
    // before the id is taken, so a refused entry uses up no number, unlike a refused customer.
    for (const QJsonObject& voce : s.giornale) {
        if (voce.value(u"cantiere_id") == cantiere && voce.value(u"data") == data)
            throw RifiutoDemo(u"Esiste già una registrazione del giornale per questa data."_s);
    }
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.giornale, dati, u"gio"_s, u"vomar_giornale_lavori")}};
    copiaComeInviati(record, dati, {u"cantiere_id", u"data", u"descrizione"});
    copiaONull(record, dati,
               {u"meteo", u"ore_lavorate", u"personale_presente", u"ritardi", u"imprevisti"});
    s.giornale.append(record);
    return risposta(u"voce", soloCampi(record, {u"id"}));
}

// Ties a file to a journal entry through the two ids. giornaleCantiere picks it up by giornale_id,
// so nothing has to be written on the entry itself.
QJsonObject aggiungiAllegato(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"allegato").toObject();
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.allegati, dati, u"all"_s, u"vomar_giornale_allegati")}};
    copiaComeInviati(record, dati, {u"giornale_id", u"file_id"});
    copiaONull(record, dati, {u"didascalia"});
    s.allegati.append(record);
    return risposta(u"allegato", soloCampi(record, {u"id"}));
}

QJsonObject creaCantiere(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"cantiere").toObject();
    // The shape of the code is checked first, then whether it is free, and both before the id is
    // taken: a refusal leaves the store as it was.
    controllaFormaNumero(NUMERAZIONE_CANTIERI, dati);
    controllaNumeroLibero(NUMERAZIONE_CANTIERI, s.cantieri,
                          QJsonObject{{u"codice"_s, dati.value(u"codice")}});
    QJsonObject record{{u"id"_s, idDelNuovo(s, s.cantieri, dati, u"can"_s, u"vomar_cantieri")}};
    copiaComeInviati(record, dati, {u"codice", u"denominazione"});
    const QJsonValue stato = dati.value(u"stato");
    // A site sent without a state starts as planned; a state that was sent is kept as it is.
    record.insert(u"stato", impostato(stato) ? stato : QJsonValue(u"pianificato"_s));
    copiaONull(record, dati,
               {u"cliente_id", u"indirizzo", u"comune", u"provincia", u"data_inizio",
                u"data_fine_prevista", u"importo_contrattuale", u"responsabile_id",
                u"direttore_lavori", u"note", u"notifica_preliminare", u"pos_scadenza"});
    // Null even when the request carries a value, because a new site has no actual end yet.
    record.insert(u"data_fine_effettiva", QJsonValue::Null);
    const QJsonValue psc = dati.value(u"psc_presente");
    // Falls back to false and not to null, so the field of a new site can be read as a yes or no;
    // a false that was sent stays false.
    record.insert(u"psc_presente", impostato(psc) ? psc : QJsonValue(false));
    s.cantieri.append(record);
    return risposta(u"cantiere", soloCampi(record, {u"id", u"codice"}));
}

// Puts the checks on the site's code in front of the generic update. An unknown id skips them and
// goes on to aggiornaPerId, which gives the answer for that case.
QJsonObject aggiornaCantiere(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.cantieri, v.value(u"id"));
    // toObject gives an empty object when modifiche is missing, so the code then reads as
    // undefined and no check is made.
    const QJsonValue codice = v.value(u"modifiche").toObject().value(u"codice");
    // The position is tested first because the last condition indexes the list with it. Sending
    // back the code the site already has is not a change, so a form that returns all its fields is
    // not held up.
    if (i >= 0 && !codice.isUndefined() && codice != s.cantieri[i].value(u"codice")) {
        const QJsonObject dopo{{u"id"_s, s.cantieri[i].value(u"id")}, {u"codice"_s, codice}};
        controllaFormaNumero(NUMERAZIONE_CANTIERI, dopo);
        controllaNumeroLibero(NUMERAZIONE_CANTIERI, s.cantieri, dopo);
    }
    return aggiornaPerId(s.cantieri, v, u"cantiere");
}

QJsonObject aggiungiSquadra(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"membro").toObject();
    const QJsonValue cantiere = dati.value(u"cantiere_id");
    const QJsonValue dipendente = dati.value(u"dipendente_id");
    // The pair of site and employee must be unique. The same employee may join two sites, and two
    // employees the same site.
    for (const QJsonObject& membro : s.cantiereSquadra) {
        if (membro.value(u"cantiere_id") == cantiere &&
            membro.value(u"dipendente_id") == dipendente)
            throw RifiutoDemo(u"Il dipendente è già in squadra su questo cantiere."_s);
    }
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.cantiereSquadra, dati, u"sq"_s, u"vomar_cantiere_squadra")}};
    copiaComeInviati(record, dati, {u"cantiere_id", u"dipendente_id"});
    const QJsonValue ruolo = dati.value(u"ruolo");
    // A role left blank in the form arrives as an empty string, so it gets the default just like
    // one that was not sent.
    const bool vuoto = !impostato(ruolo) || (ruolo.isString() && ruolo.toString().isEmpty());
    record.insert(u"ruolo", vuoto ? QJsonValue(u"Operaio"_s) : ruolo);
    copiaONull(record, dati, {u"data_ingresso", u"note"});
    s.cantiereSquadra.append(record);
    return risposta(u"membro", soloCampi(record, {u"id"}));
}

} // namespace

// Registers the sites' operations by name. Handlers with rules of their own are named functions;
// plain updates and deletions are lambdas that pass the right list and answer alias to the shared
// helpers.
void aggiungiGestoriCantieri(Gestori& g)
{
    g[u"ElencoCantieri"_s] = elencoCantieri;
    g[u"DettaglioCantiere"_s] = dettaglioCantiere;
    g[u"SpostaLavorazione"_s] = spostaLavorazione;
    g[u"CreaLavorazione"_s] = creaLavorazione;
    g[u"AggiornaLavorazione"_s] = [](StoreDemo& s, const Variabili& v) {
        return aggiornaPerId(s.lavorazioni, v, u"lavorazione");
    };
    g[u"EliminaLavorazione"_s] = [](StoreDemo& s, const Variabili& v) {
        return eliminaPerId(s.lavorazioni, v, u"lavorazione");
    };
    g[u"GiornaleCantiere"_s] = giornaleCantiere;
    g[u"CreaVoceGiornale"_s] = creaVoceGiornale;
    g[u"AggiungiAllegato"_s] = aggiungiAllegato;
    g[u"EliminaAllegato"_s] = [](StoreDemo& s, const Variabili& v) {
        return eliminaPerId(s.allegati, v, u"allegato");
    };
    g[u"CreaCantiere"_s] = creaCantiere;
    g[u"AggiornaCantiere"_s] = aggiornaCantiere;
    // The foreman's forms: his reads carry no contract amount.
    g[u"ElencoCantieriCapocantiere"_s] = senzaCampo(elencoCantieri, u"importo_contrattuale"_s);
    g[u"DettaglioCantiereCapocantiere"_s] =
        senzaCampo(dettaglioCantiere, u"importo_contrattuale"_s);
    // The same function as for the other roles, so the foreman's updates go through the same
    // checks on the code.
    g[u"AggiornaCantiereCapocantiere"_s] = aggiornaCantiere;
    g[u"AggiungiSquadra"_s] = aggiungiSquadra;
    g[u"RimuoviSquadra"_s] = [](StoreDemo& s, const Variabili& v) {
        return eliminaPerId(s.cantiereSquadra, v, u"membro");
    };
}

} // namespace orvek::demo::dettaglio
