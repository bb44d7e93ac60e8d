#include "demo/store_demo.h"

#include "demo/supporto_gestori.h"
#include "shared/lib/formato.h"
#include "shared/lib/orologio.h"
#include "shared/records/campi.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace orvek::demo {

using namespace Qt::StringLiterals;

namespace {

// The notice table of the demo backend, which differs from the screens' one: tesserino and
// formazione_base are not named and fall to the default.
int preavviso(const QString& tipo)
{
    static const QHash<QString, int> PREAVVISO{
        {u"durc"_s, 45},
        {u"inail"_s, 30},
        {u"visura_camerale"_s, 30},
        {u"attestato_sicurezza"_s, 60},
        {u"visita_medica"_s, 60},
        {u"assicurazione"_s, 30},
        {u"pos"_s, 30},
        {u"idoneita_tecnica"_s, 30},
        {u"altro"_s, 30},
    };
    return PREAVVISO.value(tipo, 30);
}

bool bloccante(const QString& tipo)
{
    static const QStringList BLOCCANTI{
        u"durc"_s,          u"inail"_s,         u"attestato_sicurezza"_s,
        u"visita_medica"_s, u"assicurazione"_s, u"pos"_s};
    return BLOCCANTI.contains(tipo);
}

double numero(const QJsonValue& valore)
{
    return orvek::dettaglio::comeNumero(valore).value_or(0);
}

} // namespace

StoreDemo::StoreDemo(const DatasetDemo& d)
    : clienti(d.clienti), dipendenti(d.dipendenti), subappaltatori(d.subappaltatori),
      documenti(d.documenti), cantieri(d.cantieri), cantiereSquadra(d.cantiereSquadra),
      lavorazioni(d.lavorazioni), giornale(d.giornale), listino(d.listino),
      preventivi(d.preventivi), preventivoVoci(d.preventivoVoci), contratti(d.contratti),
      impresa(d.impresa)
{}

StoreDemo::StoreDemo() : StoreDemo(costruisciDataset()) {}

QString StoreDemo::nuovoId(const QString& prefisso)
{
    return u"%1-nuovo-%2"_s.arg(prefisso).arg(contatoreId++);
}

QJsonValue StoreDemo::clienteDi(const QJsonValue& id) const
{
    const qsizetype i = dettaglio::posizioneDi(clienti, id);
    return i < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(clienti[i]);
}

QJsonValue StoreDemo::cantiereDi(const QJsonValue& id) const
{
    const qsizetype i = dettaglio::posizioneDi(cantieri, id);
    return i < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(cantieri[i]);
}

QJsonValue StoreDemo::dipendenteDi(const QJsonValue& id) const
{
    const qsizetype i = dettaglio::posizioneDi(dipendenti, id);
    if (i < 0)
        return QJsonValue::Null;
    return dettaglio::soloCampi(dipendenti[i], {u"id", u"nome", u"cognome", u"mansione"});
}

QJsonArray StoreDemo::documentiDi(const QString& genere, const QJsonValue& id) const
{
    const QString campo = genere == u"dipendente" ? u"dipendente_id"_s : u"subappaltatore_id"_s;
    QList<QJsonObject> suoi;
    for (const QJsonObject& documento : documenti) {
        if (documento.value(campo) == id)
            suoi.append(documento);
    }
    QJsonArray risultato;
    for (const QJsonObject& documento :
         dettaglio::ordinatiPerTesto(suoi, u"data_scadenza", dettaglio::Verso::Crescente)) {
        risultato.append(dettaglio::soloCampi(documento, {u"id", u"tipo", u"numero",
                                                          u"ente_rilascio", u"data_emissione",
                                                          u"data_scadenza", u"file_id", u"note"}));
    }
    return risultato;
}

QJsonValue StoreDemo::totaliDi(const QJsonValue& id) const
{
    const qsizetype i = dettaglio::posizioneDi(preventivi, id);
    if (i < 0)
        return QJsonValue::Null;
    QList<QJsonObject> suoi;
    for (const QJsonObject& voce : preventivoVoci) {
        if (voce.value(u"preventivo_id") == id)
            suoi.append(voce);
    }
    dettaglio::ordinaVoci(suoi);
    QList<preventivi::VoceCalcolabile> voci;
    voci.reserve(suoi.size());
    for (const QJsonObject& voce : suoi)
        voci.append(voceCalcolabile(voce));
    return totaliRiga(preventivi[i], voci);
}

preventivi::VoceCalcolabile StoreDemo::voceCalcolabile(const QJsonObject& voce)
{
    return {numero(voce.value(u"quantita")), numero(voce.value(u"costo_unitario_materiale")),
            numero(voce.value(u"ore_manodopera_unitarie")),
            orvek::dettaglio::comeNumero(voce.value(u"ricarico_percentuale"))};
}

const QHash<QString, QList<preventivi::VoceCalcolabile>>& StoreDemo::vociPerPreventivo() const
{
    if (m_indiceVoci.pronto && m_indiceVoci.lista.isSharedWith(preventivoVoci))
        return m_indiceVoci.perPreventivo;
    QHash<QString, QList<QJsonObject>> vociDi;
    for (const QJsonObject& voce : preventivoVoci) {
        const QJsonValue preventivo = voce.value(u"preventivo_id");
        // Only a text can equal a quote's id.
        if (preventivo.isString())
            vociDi[preventivo.toString()].append(voce);
    }
    QHash<QString, QList<preventivi::VoceCalcolabile>> perPreventivo;
    perPreventivo.reserve(vociDi.size());
    for (auto it = vociDi.begin(); it != vociDi.end(); ++it) {
        dettaglio::ordinaVoci(*it);
        QList<preventivi::VoceCalcolabile>& voci = perPreventivo[it.key()];
        voci.reserve(it->size());
        for (const QJsonObject& voce : std::as_const(*it))
            voci.append(voceCalcolabile(voce));
    }
    m_indiceVoci = {preventivoVoci, std::move(perPreventivo), true};
    return m_indiceVoci.perPreventivo;
}

QJsonObject StoreDemo::totaliRiga(const QJsonObject& preventivo,
                                  const QList<preventivi::VoceCalcolabile>& voci)
{
    const preventivi::ParametriPreventivo parametri{
        numero(preventivo.value(u"costo_orario_manodopera")),
        numero(preventivo.value(u"ricarico_percentuale")),
        numero(preventivo.value(u"sconto_percentuale")), numero(preventivo.value(u"aliquota_iva"))};
    const auto totali = preventivi::calcolaTotali(voci, parametri);
    return QJsonObject{{u"imponibile"_s, totali.imponibile},
                       {u"totale"_s, totali.totale},
                       {u"totale_costo_diretto"_s, totali.totaleCostoDiretto},
                       {u"numero_voci"_s, totali.numeroVoci}};
}

QJsonObject StoreDemo::statoDocumento(const QString& dataScadenza, const QString& tipo)
{
    QJsonObject stato{{u"blocca_operativita"_s, bloccante(tipo)}};
    const auto scadenza = leggiDataIso(dataScadenza);
    if (!scadenza) {
        // No day count can be made: nothing says the document is due.
        stato.insert(u"giorni_alla_scadenza", QJsonValue::Null);
        stato.insert(u"stato_validita", u"valido"_s);
        return stato;
    }
    const int giorni = giorniFra(orologio::adesso().date(), *scadenza);
    stato.insert(u"giorni_alla_scadenza", giorni);
    stato.insert(u"stato_validita", giorni < 0                  ? u"scaduto"_s
                                    : giorni <= preavviso(tipo) ? u"in_scadenza"_s
                                                                : u"valido"_s);
    return stato;
}

} // namespace orvek::demo
