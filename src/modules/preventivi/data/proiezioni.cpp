/*
 * Turns the GraphQL answers into the rows and records that the quote and contract screens work
 * with. Plain columns go through the field tables. Nested relations are read from their own
 * objects, and the reference ids are copied out of those relations last. A relation that may be
 * missing ends in an optional, while a customer is read as a plain object. Direct reads rely on
 * Qt's conversions, which turn a missing or wrongly typed value into an empty one instead of
 * failing.
 */
#include "modules/preventivi/data/proiezioni.h"

#include "shared/records/proiezioni.h"

#include <QJsonArray>

// The fields of the list's own small relations; only this file reads them.
namespace orvek {
// Must stay ahead of the functions below: a specialisation has to be declared before its first use
// instantiates the template.
template <> struct Campi<preventivi::ClienteInElenco> {
    static constexpr auto voci =
        std::tuple{campo("id", &preventivi::ClienteInElenco::id),
                   campo("ragione_sociale", &preventivi::ClienteInElenco::ragione_sociale)};
};
template <> struct Campi<preventivi::ContrattoInElenco> {
    static constexpr auto voci =
        std::tuple{campo("id", &preventivi::ContrattoInElenco::id),
                   campo("numero", &preventivi::ContrattoInElenco::numero)};
};
} // namespace orvek

namespace orvek::preventivi {

namespace {

// An answer that is not an array gives an empty list. A row without a textual `numero` still adds
// an empty string, so the list is as long as the array.
QStringList numeri(const QJsonValue& righe)
{
    QStringList numeri;
    for (const auto& riga : righe.toArray())
        numeri.append(riga[u"numero"].toString());
    return numeri;
}

} // namespace

PreventivoElenco PreventivoElenco::daJson(const QJsonObject& o)
{
    PreventivoElenco preventivo;
    leggi(o, preventivo);
    return preventivo;
}

// The base columns are read through the Preventivo field table, then the relations fill the
// members that the row adds.
void PreventivoElenco::leggi(const QJsonObject& o, PreventivoElenco& preventivo)
{
    leggiJson<Preventivo>(o, preventivo);
    leggiJson(o.value(u"cliente").toObject(), preventivo.cliente);
    // A null `totali` reads as an empty object, hence as zero.
    leggiJson(o.value(u"totali").toObject(), preventivo.totali);
    // Assigned as a whole, so a reused row does not keep the contract of the quote it held before.
    preventivo.contratto = relazione<ContrattoInElenco>(o.value(u"contratto"));
    // Must follow the reading of `cliente`; earlier it would copy the row's previous or default
    // id.
    preventivo.cliente_id = preventivo.cliente.id;
}

VoceDettaglio VoceDettaglio::daJson(const QJsonObject& o)
{
    return {orvek::daJson<PreventivoVoce>(o)};
}

PreventivoDettaglio PreventivoDettaglio::daJson(const QJsonObject& o)
{
    // The values are matched to the members by position, base record first: reordering the struct
    // means reordering this list.
    PreventivoDettaglio preventivo{orvek::daJson<Preventivo>(o),
                                   orvek::daJson<Cliente>(o.value(u"cliente").toObject()),
                                   relazione<Cantiere>(o.value(u"cantiere")),
                                   elenco<VoceDettaglio>(o.value(u"voci")),
                                   relazione<Contratto>(o.value(u"contratto")),
                                   ultimaModificaDi(o)};
    preventivo.cliente_id = preventivo.cliente.id;
    preventivo.cantiere_id = idDi(preventivo.cantiere);
    // Each item takes the id of the quote it is nested in, whatever its own JSON said.
    for (auto& voce : preventivo.voci)
        voce.preventivo_id = preventivo.id;
    return preventivo;
}

// Needed beside the overload for PreventivoVoce: a list of derived items does not convert to a
// list of base items, though each single item does.
QList<VoceCalcolabile> vociCalcolabili(const QList<VoceDettaglio>& voci)
{
    QList<VoceCalcolabile> calcolabili;
    calcolabili.reserve(voci.size());
    for (const auto& voce : voci)
        calcolabili.append(voceCalcolabile(voce));
    return calcolabili;
}

ListinoRiga ListinoRiga::daJson(const QJsonObject& o)
{
    return {orvek::daJson<ListinoVoce>(o)};
}

ContrattoElenco ContrattoElenco::daJson(const QJsonObject& o)
{
    ContrattoElenco contratto{orvek::daJson<Contratto>(o),
                              orvek::daJson<Cliente>(o.value(u"cliente").toObject()),
                              orvek::daJson<Preventivo>(o.value(u"preventivo").toObject()),
                              relazione<Cantiere>(o.value(u"cantiere"))};
    contratto.cliente_id = contratto.cliente.id;
    contratto.preventivo_id = contratto.preventivo.id;
    contratto.cantiere_id = idDi(contratto.cantiere);
    return contratto;
}

ModificaRegistrata modificaRegistrataDaJson(const QJsonObject& o)
{
    ModificaRegistrata modifica{o.value(u"tabella").toString(),    o.value(u"riga_id").toString(),
                                o.value(u"operazione").toString(), o.value(u"prima").toObject(),
                                o.value(u"dopo").toObject(),       std::nullopt,
                                o.value(u"quando").toString()};
    // A null `utente` becomes an empty object, whose displayName is undefined. The author then
    // stays unset, which differs from an author with an empty name.
    const QJsonValue autore = o.value(u"utente").toObject().value(u"displayName");
    if (autore.isString())
        modifica.autore = autore.toString();
    return modifica;
}

NumeriEsistenti NumeriEsistenti::daJson(const QJsonObject& dati)
{
    return {numeri(dati.value(u"preventivi")), numeri(dati.value(u"contratti"))};
}

} // namespace orvek::preventivi
