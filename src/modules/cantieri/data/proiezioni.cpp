/*
 * Turns the JSON answers of the site and journal reads into projections. Each daJson first reads
 * the record's own columns, then the nested relations, and finally fills the reference columns the
 * documents leave out. A reference comes either from the related record or, for rows listed under
 * a parent, from the parent's id.
 */
#include "modules/cantieri/data/proiezioni.h"

#include "shared/records/proiezioni.h"

namespace orvek::cantieri {

// Reads a whole Lavorazione and keeps five fields. They are passed by position, so their order
// must match the declaration of LavorazioneAvanzamento.
LavorazioneAvanzamento lavorazioneAvanzamentoDaJson(const QJsonObject& o)
{
    const auto lavorazione = orvek::daJson<Lavorazione>(o);
    return {lavorazione.stato, lavorazione.data_fine_prevista, lavorazione.data_fine_effettiva,
            lavorazione.ore_stimate, lavorazione.ore_effettive};
}

CantiereElenco CantiereElenco::daJson(const QJsonObject& o)
{
    // Initialised by position: the base record, then the members in the order they are declared.
    CantiereElenco cantiere{orvek::daJson<Cantiere>(o),
                            relazione<Cliente>(o.value(u"cliente")),
                            relazione<Dipendente>(o.value(u"responsabile")),
                            {}};
    // The document selects cliente { id }, not cliente_id, so the column is still at its default
    // here.
    cantiere.cliente_id = idDi(cantiere.cliente);
    cantiere.responsabile_id = idDi(cantiere.responsabile);
    for (const auto& lavorazione : o.value(u"lavorazioni").toArray()) {
        cantiere.lavorazioni.push_back(lavorazioneAvanzamentoDaJson(lavorazione.toObject()));
    }
    return cantiere;
}

LavorazioneBoard LavorazioneBoard::daJson(const QJsonObject& o)
{
    LavorazioneBoard lavorazione{orvek::daJson<Lavorazione>(o),
                                 relazione<Dipendente>(o.value(u"responsabile")),
                                 relazione<Subappaltatore>(o.value(u"subappaltatore"))};
    lavorazione.responsabile_id = idDi(lavorazione.responsabile);
    lavorazione.subappaltatore_id = idDi(lavorazione.subappaltatore);
    return lavorazione;
}

MembroSquadra MembroSquadra::daJson(const QJsonObject& o)
{
    // A missing employee reads as an empty object and leaves a record of defaults.
    MembroSquadra membro{orvek::daJson<CantiereSquadra>(o),
                         orvek::daJson<Dipendente>(o.value(u"dipendente").toObject())};
    membro.dipendente_id = membro.dipendente.id;
    return membro;
}

CantiereDettaglio CantiereDettaglio::daJson(const QJsonObject& o)
{
    CantiereDettaglio cantiere{orvek::daJson<Cantiere>(o), relazione<Cliente>(o.value(u"cliente")),
                               relazione<Dipendente>(o.value(u"responsabile")),
                               elenco<MembroSquadra>(o.value(u"squadra")),
                               elenco<LavorazioneBoard>(o.value(u"lavorazioni"))};
    cantiere.cliente_id = idDi(cantiere.cliente);
    cantiere.responsabile_id = idDi(cantiere.responsabile);
    // By reference, so that the id lands in the stored rows and not in copies.
    for (auto& membro : cantiere.squadra)
        membro.cantiere_id = cantiere.id;
    for (auto& lavorazione : cantiere.lavorazioni)
        lavorazione.cantiere_id = cantiere.id;
    return cantiere;
}

VoceGiornaleElenco VoceGiornaleElenco::daJson(const QJsonObject& o)
{
    VoceGiornaleElenco voce{orvek::daJson<VoceGiornale>(o), {}};
    for (const auto& allegato : o.value(u"allegati").toArray()) {
        auto letto = orvek::daJson<AllegatoGiornale>(allegato.toObject());
        // Needs voce.id, so the entry itself is read first.
        letto.giornale_id = voce.id;
        voce.allegati.append(letto);
    }
    return voce;
}

} // namespace orvek::cantieri
