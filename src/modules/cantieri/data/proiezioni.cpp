#include "modules/cantieri/data/proiezioni.h"

#include "modules/anagrafica/data/proiezioni.h"

#include <QJsonArray>

namespace orvek::cantieri {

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

template <typename R> std::optional<QString> idDi(const std::optional<R>& record)
{
    return record ? std::optional<QString>(record->id) : std::nullopt;
}

} // namespace

CantiereElenco CantiereElenco::daJson(const QJsonObject& o)
{
    CantiereElenco cantiere{orvek::daJson<Cantiere>(o),
                            relazione<Cliente>(o.value(u"cliente")),
                            relazione<Dipendente>(o.value(u"responsabile")),
                            {}};
    cantiere.cliente_id = idDi(cantiere.cliente);
    cantiere.responsabile_id = idDi(cantiere.responsabile);
    for (const auto& lavorazione : o.value(u"lavorazioni").toArray()) {
        cantiere.lavorazioni.push_back(
            anagrafica::lavorazioneAvanzamentoDaJson(lavorazione.toObject()));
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
        letto.giornale_id = voce.id;
        voce.allegati.append(letto);
    }
    return voce;
}

} // namespace orvek::cantieri
