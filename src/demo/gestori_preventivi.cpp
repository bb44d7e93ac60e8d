// Quotes and contracts.
#include "demo/supporto_gestori.h"
#include "shared/lib/formato.h"
#include "shared/records/campi.h"

#include <algorithm>

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

namespace {

// Returns the first match, which is enough because creaContratto refuses a second contract for the
// same quote. A quote without a contract gives null.
QJsonValue contrattoDi(const StoreDemo& s, const QJsonValue& preventivoId, Campi campi)
{
    for (const QJsonObject& contratto : s.contratti) {
        if (contratto.value(u"preventivo_id") == preventivoId)
            return soloCampi(contratto, campi);
    }
    return QJsonValue::Null;
}

// The copy keeps the origin's span of validity in whole days, counted from its new date.
QJsonValue validitaDellaCopia(const QJsonObject& origine, const QJsonValue& nuovaData)
{
    // An origin with no end of validity gives a copy with none.
    const QJsonValue validita = origine.value(u"data_validita");
    if (!impostato(validita))
        return QJsonValue::Null;
    const auto emissione = leggiDataIso(origine.value(u"data_emissione").toString());
    const auto fine = leggiDataIso(validita.toString());
    const auto inizio = leggiDataIso(nuovaData.toString());
    // Without readable dates there is no span to carry over.
    if (!emissione || !fine || !inizio)
        return QJsonValue::Null;
    // An origin issued on 1 March and valid until 31 March spans 30 days, so a copy dated 10 April
    // is valid until 10 May.
    return isoDa(inizio->addDays(giorniFra(*emissione, *fine)));
}

// Lists the quotes from the latest issue date, each with its customer, totals and contract. The
// three relations are prepared before the loop, so a row costs lookups and not searches through
// whole lists.
QJsonObject elencoPreventivi(StoreDemo& s, const Variabili&)
{
    const auto clienti = indicePerId(s.clienti);
    const auto& vociPer = std::as_const(s).vociPerPreventivo();
    QHash<QString, QJsonObject> contrattoPer;
    for (const QJsonObject& contratto : s.contratti) {
        const QJsonValue preventivo = contratto.value(u"preventivo_id");
        // The first contract met for a quote is kept, as in contrattoDi, so the list and the
        // detail show the same one.
        if (preventivo.isString() && !contrattoPer.contains(preventivo.toString()))
            contrattoPer.insert(preventivo.toString(), soloCampi(contratto, {u"id", u"numero"}));
    }

    QJsonArray righe;
    // Walks positions and not sorted copies, so p can refer to the stored quote directly. That
    // holds because nothing in the loop adds to or removes from s.preventivi.
    for (const qsizetype i : ordinePerTesto(s.preventivi, u"data_emissione", Verso::Decrescente)) {
        const QJsonObject& p = s.preventivi[i];
        const QString id = p.value(u"id").toString();
        QJsonObject riga = soloCampi(
            p, {u"id", u"numero", u"oggetto", u"stato", u"data_emissione", u"data_validita"});
        riga.insert(u"cliente", cercaPerId(s.clienti, clienti, p.value(u"cliente_id")));
        // The totals are given the whole quote, since riga has already been cut down to the fields
        // on show and lacks the rates and the discount.
        riga.insert(u"totali", StoreDemo::totaliRiga(p, vociPer.value(id)));
        const auto contratto = contrattoPer.constFind(id);
        // Both branches are wrapped because the conditional operator needs one common type for a
        // null and an object.
        riga.insert(u"contratto", contratto == contrattoPer.cend() ? QJsonValue(QJsonValue::Null)
                                                                   : QJsonValue(*contratto));
        righe.append(riga);
    }
    return risposta(u"preventivi", righe);
}

// Extends a copy of the quote with its relations, so the stored record keeps plain ids. An unknown
// id gives a null quote, not a refusal.
QJsonObject dettaglioPreventivo(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivi, v.value(u"id"));
    if (i < 0)
        return risposta(u"preventivo", QJsonValue::Null);
    QJsonObject p = s.preventivi[i];
    const QJsonValue id = p.value(u"id");
    p.insert(u"cliente", s.clienteDi(p.value(u"cliente_id")));
    p.insert(u"cantiere", soloCampiONull(s.cantiereDi(p.value(u"cantiere_id")),
                                         {u"id", u"codice", u"denominazione"}));
    QList<QJsonObject> voci;
    for (const QJsonObject& voce : std::as_const(s.preventivoVoci)) {
        if (voce.value(u"preventivo_id") == id)
            voci.append(voce);
    }
    // Put in order with the same helper that duplicaPreventivo uses, so a copy lists its items as
    // this view shows them.
    ordinaVoci(voci);
    p.insert(u"voci", comeArray(voci));
    p.insert(u"contratto", contrattoDi(s, id, {u"id", u"numero", u"data_firma"}));
    // A quote that has no modification time yet still answers with the key, set to null.
    p.insert(u"modificato_il",
             p.value(u"modificato_il").isString() ? p.value(u"modificato_il") : QJsonValue::Null);
    p.insert(u"autore_modifica", StoreDemo::autoreModificaDi(p));
    return risposta(u"preventivo", p);
}

QJsonObject elencoListino(StoreDemo& s, const Variabili&)
{
    return risposta(u"listino", comeArray(s.listino));
}

// Returns the bare numbers of all quotes and contracts, with no filter on state, so drafts count
// as taken numbers too.
QJsonObject numeriEsistenti(StoreDemo& s, const Variabili&)
{
    QJsonArray preventivi;
    for (const QJsonObject& p : s.preventivi)
        preventivi.append(soloCampi(p, {u"numero"}));
    QJsonArray contratti;
    for (const QJsonObject& c : s.contratti)
        contratti.append(soloCampi(c, {u"numero"}));
    return QJsonObject{{u"preventivi"_s, preventivi}, {u"contratti"_s, contratti}};
}

// The new state is first set on a copy and compared with the stored quote. The check refuses by
// throwing, so the list is written only after the change has been accepted.
QJsonObject cambiaStatoPreventivo(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivi, v.value(u"id"));
    if (i < 0)
        return risposta(u"preventivo", QJsonValue::Null);
    QJsonObject dopo = s.preventivi[i];
    dopo.insert(u"stato", v.value(u"stato"));
    controllaModificaPreventivo(s, s.preventivi[i], dopo);
    s.preventivi[i] = dopo;
    return risposta(u"preventivo", soloCampi(s.preventivi[i], {u"id", u"stato"}));
}

QJsonObject aggiornaParametri(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivi, v.value(u"id"));
    if (i < 0)
        return risposta(u"preventivo", QJsonValue::Null);
    // conModifiche gives the quote as it would become, without storing it. The check therefore
    // sees both versions, and aggiornaPerId applies the change only if no exception left this
    // line.
    controllaModificaPreventivo(s, s.preventivi[i], conModifiche(s.preventivi[i], v));
    return aggiornaPerId(s.preventivi, v, u"preventivo");
}

QJsonObject aggiungiVoce(StoreDemo& s, const Variabili& v)
{
    const QJsonObject voce = v.value(u"voce").toObject();
    // Checked before the id is taken, so an item refused because its quote is closed to changes
    // uses up no number.
    controllaVociModificabili(s, voce.value(u"preventivo_id"));
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.preventivoVoci, voce, u"pv"_s, u"vomar_preventivo_voci")}};
    copiaComeInviati(record, voce,
                     {u"preventivo_id", u"ordine", u"descrizione", u"unita_misura", u"quantita",
                      u"costo_unitario_materiale", u"ore_manodopera_unitarie"});
    copiaONull(record, voce, {u"listino_voce_id", u"ricarico_percentuale"});
    // A new item starts without notes, even if the request carried some.
    record.insert(u"note", QJsonValue::Null);
    s.preventivoVoci.append(record);
    return risposta(u"voce", soloCampi(record, {u"id"}));
}

QJsonObject aggiornaVoce(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivoVoci, v.value(u"id"));
    if (i < 0)
        return risposta(u"voce", QJsonValue::Null);
    const QJsonObject dopo = conModifiche(s.preventivoVoci[i], v);
    // An update that leaves the item exactly as it is skips the checks, so it goes through even on
    // a quote whose items can no longer change.
    if (dopo != s.preventivoVoci[i]) {
        // Both quotes, when the item moves to another one.
        controllaVociModificabili(s, s.preventivoVoci[i].value(u"preventivo_id"));
        controllaVociModificabili(s, dopo.value(u"preventivo_id"));
    }
    return aggiornaPerId(s.preventivoVoci, v, u"voce");
}

// The item is looked up first because the quote to check is known only from its record. An unknown
// id has no quote to check and is left to eliminaPerId.
QJsonObject eliminaVoce(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivoVoci, v.value(u"id"));
    if (i >= 0)
        controllaVociModificabili(s, s.preventivoVoci[i].value(u"preventivo_id"));
    return eliminaPerId(s.preventivoVoci, v, u"voce");
}

QJsonObject creaPreventivo(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"preventivo").toObject();
    // Every check before the id: a refused quote uses up no number of the store.
    controllaFormaNumero(NUMERAZIONE_PREVENTIVI, dati);
    controllaNumeroLibero(NUMERAZIONE_PREVENTIVI, s.preventivi,
                          QJsonObject{{u"numero"_s, dati.value(u"numero")}});
    QJsonObject record{{u"id"_s, idDelNuovo(s, s.preventivi, dati, u"pre"_s, u"vomar_preventivi")}};
    copiaComeInviati(record, dati,
                     {u"numero", u"cliente_id", u"oggetto", u"data_emissione",
                      u"costo_orario_manodopera", u"ricarico_percentuale", u"sconto_percentuale",
                      u"aliquota_iva"});
    copiaONull(record, dati, {u"cantiere_id", u"data_validita", u"note", u"condizioni_pagamento"});
    // The state is not taken from the request: each new quote begins as a draft and moves on
    // through cambiaStatoPreventivo.
    record.insert(u"stato", u"bozza"_s);
    s.preventivi.append(record);
    return risposta(u"preventivo", soloCampi(record, {u"id", u"numero"}));
}

// Copies a quote and its items under new ids. Both number checks come before the first id is taken
// and the first append, so a refusal leaves neither a quote without items nor items without a
// quote.
QJsonObject duplicaPreventivo(StoreDemo& s, const Variabili& v)
{
    const qsizetype i = posizioneDi(s.preventivi, v.value(u"origineId"));
    // A refusal here, where the other handlers answer null: there is nothing to copy, and the
    // caller expects the id of a new quote.
    if (i < 0)
        throw RifiutoDemo(u"Preventivo di origine non trovato."_s);
    const QJsonObject origine = s.preventivi[i];
    const QJsonValue origineId = origine.value(u"id");
    // Gathered into a list of their own, because the loop at the end appends to s.preventivoVoci
    // and must not walk the list it is growing.
    QList<QJsonObject> voci;
    for (const QJsonObject& voce : std::as_const(s.preventivoVoci)) {
        if (voce.value(u"preventivo_id") == origineId)
            voci.append(voce);
    }

    QJsonObject copia = origine;
    // Only these three fields come from the request. The others, such as customer, rates, notes
    // and payment terms, follow the origin unless they are set again below.
    copiaComeInviati(copia, v, {u"numero", u"oggetto", u"data_emissione"});
    // The copy is a new record, so it faces the number checks without the origin's id, just as a
    // quote from creaPreventivo does.
    copia.remove(u"id");
    controllaFormaNumero(NUMERAZIONE_PREVENTIVI, copia);
    controllaNumeroLibero(NUMERAZIONE_PREVENTIVI, s.preventivi, copia);
    copia.insert(u"id", s.nuovoId(u"pre"_s));
    // Whatever the state of the origin, the copy is a draft: an approved quote can be duplicated
    // and then edited.
    copia.insert(u"stato", u"bozza"_s);
    copia.insert(u"data_validita", validitaDellaCopia(origine, v.value(u"data_emissione")));
    s.preventivi.append(copia);
    // Sorted before the ids are given out, so the copied items are stored in the quote's own
    // order.
    ordinaVoci(voci);
    for (QJsonObject voce : voci) {
        voce.insert(u"id", s.nuovoId(u"pv"_s));
        // Without this the copied items would still belong to the origin and would double its
        // totals.
        voce.insert(u"preventivo_id", copia.value(u"id"));
        s.preventivoVoci.append(voce);
    }
    return risposta(u"preventivo", soloCampi(copia, {u"id", u"numero"}));
}

QJsonObject eliminaPreventivo(StoreDemo& s, const Variabili& v)
{
    const QJsonValue id = v.value(u"id");
    const qsizetype i = posizioneDi(s.preventivi, id);
    if (i < 0)
        return risposta(u"preventivo", QJsonValue::Null);
    // A quote with a contract is approved, so never a draft.
    controllaEliminazionePreventivo(s.preventivi[i]);
    const QJsonObject tolto = s.preventivi.takeAt(i);
    // The items go together with their quote; left behind, they would name a quote that no longer
    // exists.
    s.preventivoVoci.removeIf(
        [&id](const QJsonObject& voce) { return voce.value(u"preventivo_id") == id; });
    return risposta(u"preventivo", soloCampi(tolto, {u"id"}));
}

// Stores a contract and passes its amount on to the site. All the refusals come before the id is
// taken, so a refused contract changes neither list and uses up no number.
QJsonObject creaContratto(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"contratto").toObject();
    // The check on the quote also returns its taxable amount, which is kept below as it stood at
    // signing.
    const double imponibile = controllaNuovoContratto(s, dati);
    controllaFormaNumero(NUMERAZIONE_CONTRATTI, dati);
    controllaNumeroLibero(NUMERAZIONE_CONTRATTI, s.contratti,
                          QJsonObject{{u"numero"_s, dati.value(u"numero")}});
    // One contract per quote. contrattoDi and elencoPreventivi rely on this when they stop at the
    // first one found.
    for (const QJsonObject& altro : s.contratti) {
        if (altro.value(u"preventivo_id") == dati.value(u"preventivo_id"))
            rifiutaDuplicato(u"Il preventivo ha già un contratto");
    }
    QJsonObject record{{u"id"_s, idDelNuovo(s, s.contratti, dati, u"con"_s, u"vomar_contratti")}};
    copiaComeInviati(record, dati, {u"numero", u"preventivo_id", u"cliente_id", u"importo"});
    // Kept by the database at signing, never sent: the agreed amount may differ from it.
    record.insert(u"imponibile_preventivo", imponibile);
    copiaONull(record, dati,
               {u"cantiere_id", u"data_firma", u"data_inizio", u"data_fine", u"durata_giorni",
                u"modalita_pagamento", u"clausole", u"note"});
    const QJsonValue oneri = dati.value(u"oneri_sicurezza");
    // Falls back to 0 and not to null, so the safety costs of a new contract can be used as a
    // number.
    record.insert(u"oneri_sicurezza", impostato(oneri) ? oneri : QJsonValue(0));
    s.contratti.append(record);
    // The site carries the amount of its contract.
    const QJsonValue cantiere = record.value(u"cantiere_id");
    // A contract of 50000 replaces whatever amount its site had with 50000; a later contract on
    // the same site replaces it again. With no site, or one not in the list, the contract stays
    // stored and nothing else is written.
    if (impostato(cantiere)) {
        const qsizetype k = posizioneDi(s.cantieri, cantiere);
        if (k >= 0)
            s.cantieri[k].insert(u"importo_contrattuale", record.value(u"importo"));
    }
    return risposta(u"contratto", soloCampi(record, {u"id", u"numero"}));
}

QJsonObject elencoContratti(StoreDemo& s, const Variabili&)
{
    QJsonArray righe;
    for (const QJsonObject& c : ordinatiPerTesto(s.contratti, u"numero", Verso::Decrescente)) {
        // The ids of customer, quote and site are not copied: the objects added below take their
        // place. imponibile_preventivo stays out of this answer as well.
        QJsonObject riga = soloCampi(
            c, {u"id", u"numero", u"data_firma", u"data_inizio", u"data_fine", u"durata_giorni",
                u"importo", u"oneri_sicurezza", u"modalita_pagamento", u"clausole", u"note"});
        riga.insert(u"cliente", s.clienteDi(c.value(u"cliente_id")));
        // A contract whose quote is not found keeps its row, with a null quote.
        const qsizetype p = posizioneDi(s.preventivi, c.value(u"preventivo_id"));
        riga.insert(u"preventivo",
                    p < 0 ? QJsonValue(QJsonValue::Null)
                          : QJsonValue(soloCampi(s.preventivi[p], {u"id", u"numero", u"oggetto"})));
        riga.insert(u"cantiere", soloCampiONull(s.cantiereDi(c.value(u"cantiere_id")),
                                                {u"id", u"codice", u"denominazione"}));
        righe.append(riga);
    }
    return risposta(u"contratti", righe);
}

} // namespace

// Registers the operations on quotes, items, price list and contracts. Updates of a quote or an
// item go through functions of this file and not straight to aggiornaPerId, because the checks on
// what may still change are made there; a new operation that writes to these lists needs the same
// checks.
void aggiungiGestoriPreventivi(Gestori& g)
{
    g[u"ElencoPreventivi"_s] = elencoPreventivi;
    g[u"DettaglioPreventivo"_s] = dettaglioPreventivo;
    g[u"ElencoListino"_s] = elencoListino;
    g[u"NumeriEsistenti"_s] = numeriEsistenti;
    g[u"CambiaStatoPreventivo"_s] = cambiaStatoPreventivo;
    g[u"AggiungiVoce"_s] = aggiungiVoce;
    g[u"AggiornaVoce"_s] = aggiornaVoce;
    g[u"EliminaVoce"_s] = eliminaVoce;
    g[u"AggiornaParametri"_s] = aggiornaParametri;
    g[u"CreaPreventivo"_s] = creaPreventivo;
    g[u"DuplicaPreventivo"_s] = duplicaPreventivo;
    g[u"EliminaPreventivo"_s] = eliminaPreventivo;
    g[u"CreaContratto"_s] = creaContratto;
    g[u"ElencoContratti"_s] = elencoContratti;
}

} // namespace orvek::demo::dettaglio
