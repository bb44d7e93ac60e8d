// Personnel, customers, documents and the dashboard's combined read.
#include "demo/supporto_gestori.h"

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

namespace {

// Both loops take each record by value, so the documents attached here go into the answer and not
// into the store.
QJsonObject elencoPersonale(StoreDemo& s, const Variabili&)
{
    QJsonArray dipendenti;
    for (QJsonObject d : ordinatiPerTesto(s.dipendenti, u"cognome", Verso::Crescente)) {
        d.insert(u"documenti", s.documentiDi(u"dipendente"_s, d.value(u"id")));
        dipendenti.append(d);
    }
    QJsonArray subappaltatori;
    for (QJsonObject sub :
         ordinatiPerTesto(s.subappaltatori, u"ragione_sociale", Verso::Crescente)) {
        sub.insert(u"documenti", s.documentiDi(u"subappaltatore"_s, sub.value(u"id")));
        subappaltatori.append(sub);
    }
    return QJsonObject{{u"dipendenti"_s, dipendenti}, {u"subappaltatori"_s, subappaltatori}};
}

// Builds the three lists of the dashboard in one answer. Works, customers, employees and
// subcontractors are grouped or indexed once before the loop that needs them, so a row finds its
// relations without walking whole lists again.
QJsonObject datiDashboard(StoreDemo& s, const Variabili&)
{
    const auto lavorazioni = lavorazioniPerCantiere(s.lavorazioni);
    QJsonArray cantieri;
    for (QJsonObject c : ordinatiPerTesto(s.cantieri, u"codice", Verso::Decrescente)) {
        c.insert(u"lavorazioni", lavorazioni.value(c.value(u"id").toString()));
        cantieri.append(c);
    }

    // Only drafts and sent quotes go on; any other state drops out before the sorting and the
    // totals.
    QList<QJsonObject> aperti;
    for (const QJsonObject& p : s.preventivi) {
        const QString stato = p.value(u"stato").toString();
        if (stato == u"bozza" || stato == u"inviato")
            aperti.append(p);
    }
    const auto clienti = indicePerId(s.clienti);
    const auto& vociPer = std::as_const(s).vociPerPreventivo();
    QJsonArray preventivi;
    for (const QJsonObject& p : ordinatiPerTesto(aperti, u"data_emissione", Verso::Decrescente)) {
        // The row is cut down to what the dashboard shows, while the customer and the totals are
        // worked out from the whole quote p, whose cliente_id is not in the row.
        QJsonObject riga = soloCampi(p, {u"id", u"numero", u"oggetto", u"stato", u"data_validita"});
        riga.insert(u"cliente", cercaPerId(s.clienti, clienti, p.value(u"cliente_id")));
        riga.insert(u"totali", StoreDemo::totaliRiga(p, vociPer.value(p.value(u"id").toString())));
        preventivi.append(riga);
    }

    const auto dipendenti = indicePerId(s.dipendenti);
    const auto subappaltatori = indicePerId(s.subappaltatori);
    QJsonArray scadenze;
    // The earliest expiry comes first. No document is filtered out by date, so expired ones are
    // listed too.
    for (const QJsonObject& d : ordinatiPerTesto(s.documenti, u"data_scadenza", Verso::Crescente)) {
        QJsonObject riga = soloCampi(d, {u"id", u"tipo", u"data_scadenza"});
        // creaDocumento accepts a document only with exactly one of the two holder ids, so for
        // such a document one of these two lookups has no id to go by.
        riga.insert(u"dipendente",
                    soloCampiONull(cercaPerId(s.dipendenti, dipendenti, d.value(u"dipendente_id")),
                                   {u"nome", u"cognome"}));
        riga.insert(u"subappaltatore", soloCampiONull(cercaPerId(s.subappaltatori, subappaltatori,
                                                                 d.value(u"subappaltatore_id")),
                                                      {u"ragione_sociale"}));
        scadenze.append(riga);
    }
    return QJsonObject{
        {u"cantieri"_s, cantieri}, {u"preventivi"_s, preventivi}, {u"scadenze"_s, scadenze}};
}

QJsonObject elencoClienti(StoreDemo& s, const Variabili&)
{
    QList<QJsonObject> attivi;
    for (const QJsonObject& c : s.clienti) {
        // Compared with a JSON true, so a customer whose attivo is missing, null or a text is left
        // out as well. creaCliente sets it to true, which makes a new customer appear here at
        // once.
        if (c.value(u"attivo") == QJsonValue(true))
            attivi.append(c);
    }
    return risposta(u"clienti",
                    comeArray(ordinatiPerTesto(attivi, u"ragione_sociale", Verso::Crescente)));
}

QJsonObject creaCliente(StoreDemo& s, const Variabili& v)
{
    // The id is taken before the check, so a refused customer still uses up a number.
    const QJsonObject dati = v.value(u"cliente").toObject();
    const QString id = idDelNuovo(s, s.clienti, dati, u"cli"_s, u"vomar_clienti");
    const QJsonValue partitaIva = dati.value(u"partita_iva");
    // Only a number that is set is compared, so customers without one do not clash with each
    // other. The search covers the whole list, including customers that elencoClienti hides as
    // inactive.
    if (impostato(partitaIva)) {
        for (const QJsonObject& c : s.clienti) {
            if (c.value(u"partita_iva") == partitaIva)
                throw RifiutoDemo(u"Esiste già un committente con questa partita IVA."_s);
        }
    }
    // The record is put together from named fields instead of storing dati as it came, so a field
    // outside these lists does not enter the store.
    QJsonObject record{{u"id"_s, id}};
    copiaComeInviati(record, dati, {u"ragione_sociale"});
    // These fields are optional: one that was not sent is stored as null, so the record has the
    // same keys whatever the form left out.
    copiaONull(record, dati,
               {u"partita_iva", u"indirizzo", u"citta", u"provincia", u"email", u"telefono",
                u"referente"});
    // Set here whatever the request says: a new customer cannot start out inactive.
    record.insert(u"attivo", true);
    s.clienti.append(record);
    return risposta(u"cliente", soloCampi(record, {u"id", u"ragione_sociale"}));
}

// Nothing is compared with the employees already stored. The answer carries only the id, so the
// caller reads the list again to see the rest of the record.
QJsonObject creaDipendente(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"dipendente").toObject();
    QJsonObject record{{u"id"_s, idDelNuovo(s, s.dipendenti, dati, u"dip"_s, u"vomar_dipendenti")}};
    copiaComeInviati(record, dati, {u"nome", u"cognome"});
    copiaONull(record, dati,
               {u"codice_fiscale", u"mansione", u"data_assunzione", u"costo_orario", u"telefono",
                u"email"});
    record.insert(u"attivo", true);
    s.dipendenti.append(record);
    return risposta(u"dipendente", soloCampi(record, {u"id"}));
}

// Follows the steps of creaDipendente on the subcontractors' list; of the fields copied here, only
// ragione_sociale is not optional.
QJsonObject creaSubappaltatore(StoreDemo& s, const Variabili& v)
{
    const QJsonObject dati = v.value(u"subappaltatore").toObject();
    QJsonObject record{
        {u"id"_s, idDelNuovo(s, s.subappaltatori, dati, u"sub"_s, u"vomar_subappaltatori")}};
    copiaComeInviati(record, dati, {u"ragione_sociale"});
    copiaONull(record, dati, {u"partita_iva", u"specializzazione", u"referente", u"telefono"});
    record.insert(u"attivo", true);
    s.subappaltatori.append(record);
    return risposta(u"subappaltatore", soloCampi(record, {u"id"}));
}

QJsonObject creaDocumento(StoreDemo& s, const Variabili& v)
{
    // As for customers, a refused document still uses up a number.
    const QJsonObject dati = v.value(u"documento").toObject();
    const QString id = idDelNuovo(s, s.documenti, dati, u"doc"_s, u"vomar_documenti");
    // Equal means both set or neither set, and both cases are refused. With an employee id alone
    // the test is true == false, so the document passes.
    if (impostato(dati.value(u"dipendente_id")) == impostato(dati.value(u"subappaltatore_id")))
        throw RifiutoDemo(
            u"Un documento deve essere intestato o a un dipendente o a un subappaltatore."_s);
    QJsonObject record{{u"id"_s, id}};
    copiaComeInviati(record, dati, {u"tipo", u"data_scadenza"});
    copiaONull(record, dati,
               {u"dipendente_id", u"subappaltatore_id", u"numero", u"ente_rilascio",
                u"data_emissione", u"file_id", u"note"});
    s.documenti.append(record);
    return risposta(u"documento", soloCampi(record, {u"id"}));
}

} // namespace

// Ties operation names to handlers. A name assigned twice keeps the later handler, since the map
// holds one entry per name. The short lambdas only choose the list to work on and the alias of the
// answer; the id and the changes are read from the variables by the shared helper.
void aggiungiGestoriAnagrafica(Gestori& g)
{
    g[u"ElencoPersonale"_s] = elencoPersonale;
    g[u"DatiDashboard"_s] = datiDashboard;
    g[u"ElencoClienti"_s] = elencoClienti;
    g[u"CreaCliente"_s] = creaCliente;
    g[u"CreaDipendente"_s] = creaDipendente;
    g[u"AggiornaDipendente"_s] = [](StoreDemo& s, const Variabili& v) {
        return aggiornaPerId(s.dipendenti, v, u"dipendente");
    };
    g[u"CreaSubappaltatore"_s] = creaSubappaltatore;
    g[u"AggiornaSubappaltatore"_s] = [](StoreDemo& s, const Variabili& v) {
        return aggiornaPerId(s.subappaltatori, v, u"subappaltatore");
    };
    g[u"CreaDocumento"_s] = creaDocumento;
    g[u"AggiornaDocumento"_s] = [](StoreDemo& s, const Variabili& v) {
        return aggiornaPerId(s.documenti, v, u"documento");
    };
    // Removes the document's own record and nothing else; the lists of personnel and the dashboard
    // read s.documenti anew on each call, so it disappears from both.
    g[u"EliminaDocumento"_s] = [](StoreDemo& s, const Variabili& v) {
        return eliminaPerId(s.documenti, v, u"documento");
    };
    // The foreman's forms: his reads carry no hourly cost and no contract amount.
    g[u"ElencoPersonaleCapocantiere"_s] = senzaCampo(elencoPersonale, u"costo_orario"_s);
    // His token's filter on the quotes matches no row.
    g[u"DatiDashboardCapocantiere"_s] =
        [senzaImporti = senzaCampo(datiDashboard, u"importo_contrattuale"_s)](StoreDemo& s,
                                                                              const Variabili& v) {
            // The full dashboard is still computed, quotes included. They are then replaced by an
            // empty array, so the foreman's answer keeps the same three keys as the other one.
            QJsonObject dati = senzaImporti(s, v);
            dati.insert(u"preventivi", QJsonArray());
            return dati;
        };
    // Copies the handler registered above, so this must stay after that assignment: at throws when
    // the name is not in the map yet.
    g[u"CreaDipendenteCapocantiere"_s] = g.at(u"CreaDipendente"_s);
    g[u"AggiornaDipendenteCapocantiere"_s] = g.at(u"AggiornaDipendente"_s);
}

} // namespace orvek::demo::dettaglio
