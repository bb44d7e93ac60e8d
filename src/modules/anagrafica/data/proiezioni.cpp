/*
 * Turns the answers of the two list queries into records, with Personale::daJson handing each
 * person to its own projection, which in turn reads the nested documents.
 */
#include "modules/anagrafica/data/proiezioni.h"

#include "shared/records/proiezioni.h"

namespace orvek::anagrafica {

DocumentoElenco DocumentoElenco::daJson(const QJsonObject& o)
{
    // The `orvek::` prefix is needed: inside this struct a plain daJson would find the static
    // member instead of the shared template.
    return {orvek::daJson<Documento>(o), ultimaModificaDi(o)};
}

DipendenteElenco DipendenteElenco::daJson(const QJsonObject& o)
{
    DipendenteElenco dipendente{orvek::daJson<Dipendente>(o), {}};
    dipendente.documenti = elenco<DocumentoElenco>(o.value(u"documenti"));
    // The query leaves the holder's id out of the nested documents, so it is copied down from the
    // employee.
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

} // namespace orvek::anagrafica
