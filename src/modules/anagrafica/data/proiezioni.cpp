#include "modules/anagrafica/data/proiezioni.h"

#include <QJsonArray>

namespace orvek::anagrafica {

namespace {

template <typename P> QList<P> elenco(const QJsonValue& valore)
{
    QList<P> righe;
    for (const auto& riga : valore.toArray())
        righe.append(P::daJson(riga.toObject()));
    return righe;
}

// A relation that may be null: nothing unless the answer holds an object.
template <typename R> std::optional<R> relazione(const QJsonValue& valore)
{
    if (!valore.isObject())
        return std::nullopt;
    return orvek::daJson<R>(valore.toObject());
}

} // namespace

DocumentoElenco DocumentoElenco::daJson(const QJsonObject& o)
{
    return {orvek::daJson<Documento>(o)};
}

DipendenteElenco DipendenteElenco::daJson(const QJsonObject& o)
{
    DipendenteElenco dipendente{orvek::daJson<Dipendente>(o), {}};
    dipendente.documenti = elenco<DocumentoElenco>(o.value(u"documenti"));
    for (auto& documento : dipendente.documenti)
        documento.dipendente_id = dipendente.id;
    return dipendente;
}

SubappaltatoreElenco SubappaltatoreElenco::daJson(const QJsonObject& o)
{
    SubappaltatoreElenco subappaltatore{orvek::daJson<Subappaltatore>(o), {}};
    subappaltatore.documenti = elenco<DocumentoElenco>(o.value(u"documenti"));
    for (auto& documento : subappaltatore.documenti)
        documento.subappaltatore_id = subappaltatore.id;
    return subappaltatore;
}

Personale Personale::daJson(const QJsonObject& dati)
{
    return {elenco<DipendenteElenco>(dati.value(u"dipendenti")),
            elenco<SubappaltatoreElenco>(dati.value(u"subappaltatori"))};
}

ClienteElenco ClienteElenco::daJson(const QJsonObject& o)
{
    return {orvek::daJson<Cliente>(o)};
}

DocumentoScadenzaRiga DocumentoScadenzaRiga::daJson(const QJsonObject& o)
{
    return {orvek::daJson<Documento>(o), relazione<Dipendente>(o.value(u"dipendente")),
            relazione<Subappaltatore>(o.value(u"subappaltatore"))};
}

QList<ScadenzaDashboard> proiettaScadenzeDashboard(const QList<DocumentoScadenzaRiga>& righe,
                                                   QStringView oggi)
{
    QList<ScadenzaDashboard> scadenze;
    scadenze.reserve(righe.size());
    for (const auto& riga : righe) {
        ScadenzaDashboard scadenza;
        scadenza.id = riga.id;
        scadenza.tipo = riga.tipo;
        scadenza.data_scadenza = riga.data_scadenza;
        if (riga.dipendente) {
            // First name first here; the personnel page writes the surname first.
            scadenza.intestatario = riga.dipendente->nome + u' ' + riga.dipendente->cognome;
            scadenza.genere = GenereIntestatario::Dipendente;
        } else {
            scadenza.intestatario =
                riga.subappaltatore ? riga.subappaltatore->ragione_sociale : QStringLiteral("—");
            scadenza.genere = GenereIntestatario::Subappaltatore;
        }
        scadenza.valutazione = valutaScadenza(riga.tipo, riga.data_scadenza, oggi);
        scadenze.append(scadenza);
    }
    return scadenze;
}

cantieri::LavorazioneAvanzamento lavorazioneAvanzamentoDaJson(const QJsonObject& o)
{
    const auto lavorazione = orvek::daJson<Lavorazione>(o);
    return {lavorazione.stato, lavorazione.data_fine_prevista, lavorazione.data_fine_effettiva,
            lavorazione.ore_stimate, lavorazione.ore_effettive};
}

CantiereDashboard CantiereDashboard::daJson(const QJsonObject& o)
{
    CantiereDashboard cantiere{orvek::daJson<Cantiere>(o), {}};
    for (const auto& lavorazione : o.value(u"lavorazioni").toArray())
        cantiere.lavorazioni.push_back(lavorazioneAvanzamentoDaJson(lavorazione.toObject()));
    return cantiere;
}

PreventivoDashboard PreventivoDashboard::daJson(const QJsonObject& o)
{
    // A null `totali` reads as an empty object, hence as zero.
    return {orvek::daJson<Preventivo>(o), orvek::daJson<Cliente>(o.value(u"cliente").toObject()),
            orvek::daJson<TotaliRiga>(o.value(u"totali").toObject())};
}

DatiDashboard DatiDashboard::daJson(const QJsonObject& dati, QStringView oggi)
{
    return {
        elenco<CantiereDashboard>(dati.value(u"cantieri")),
        elenco<PreventivoDashboard>(dati.value(u"preventivi")),
        proiettaScadenzeDashboard(elenco<DocumentoScadenzaRiga>(dati.value(u"scadenze")), oggi)};
}

} // namespace orvek::anagrafica
