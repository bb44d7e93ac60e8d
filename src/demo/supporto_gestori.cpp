#include "demo/supporto_gestori.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

namespace {

const QCollator& collatore()
{
    static const QCollator italiano(QLocale(QLocale::Italian, QLocale::Italy));
    return italiano;
}

} // namespace

QJsonObject risposta(QStringView alias, const QJsonValue& valore)
{
    QJsonObject r;
    r.insert(alias, valore);
    return r;
}

void copiaComeInviati(QJsonObject& record, const QJsonObject& sorgente, Campi campi)
{
    // Inserting an undefined value removes the member, which is what "absent" means here.
    for (const QStringView campo : campi)
        record.insert(campo, sorgente.value(campo));
}

void copiaONull(QJsonObject& record, const QJsonObject& sorgente, Campi campi)
{
    for (const QStringView campo : campi) {
        const QJsonValue valore = sorgente.value(campo);
        record.insert(campo, valore.isUndefined() ? QJsonValue(QJsonValue::Null) : valore);
    }
}

QJsonObject soloCampi(const QJsonObject& record, Campi campi)
{
    QJsonObject r;
    for (const QStringView campo : campi) {
        const QJsonValue valore = record.value(campo);
        if (!valore.isUndefined())
            r.insert(campo, valore);
    }
    return r;
}

QJsonValue soloCampiONull(const QJsonValue& record, Campi campi)
{
    if (!record.isObject())
        return QJsonValue::Null;
    return soloCampi(record.toObject(), campi);
}

qsizetype posizioneDi(const QList<QJsonObject>& lista, const QJsonValue& id)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (lista[i].value(u"id") == id)
            return i;
    }
    return -1;
}

bool impostato(const QJsonValue& valore)
{
    return !valore.isNull() && !valore.isUndefined();
}

QString idDelNuovo(StoreDemo& store, const QList<QJsonObject>& lista, const QJsonObject& dati,
                   const QString& prefisso, QStringView tabella)
{
    const QJsonValue scelto = dati.value(u"id");
    if (!scelto.isString())
        return store.nuovoId(prefisso);
    if (posizioneDi(lista, scelto) >= 0)
        throw RifiutoDemo(QStringLiteral("Uniqueness violation. duplicate key value violates "
                                         "unique constraint \"%1_pkey\"")
                              .arg(tabella));
    return scelto.toString();
}

QJsonObject aggiornaPerId(QList<QJsonObject>& lista, const Variabili& variabili, QStringView alias)
{
    const qsizetype i = posizioneDi(lista, variabili.value(u"id"));
    if (i < 0)
        return risposta(alias, QJsonValue::Null);
    const QJsonObject modifiche = variabili.value(u"modifiche").toObject();
    QJsonObject& record = lista[i];
    for (auto it = modifiche.begin(); it != modifiche.end(); ++it)
        record.insert(it.key(), it.value());
    return risposta(alias, soloCampi(record, {u"id"}));
}

QJsonObject eliminaPerId(QList<QJsonObject>& lista, const Variabili& variabili, QStringView alias)
{
    const qsizetype i = posizioneDi(lista, variabili.value(u"id"));
    if (i < 0)
        return risposta(alias, QJsonValue::Null);
    const QJsonObject tolto = lista.takeAt(i);
    return risposta(alias, soloCampi(tolto, {u"id"}));
}

QHash<QString, qsizetype> indicePerId(const QList<QJsonObject>& lista)
{
    QHash<QString, qsizetype> indice;
    indice.reserve(lista.size());
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QJsonValue id = lista[i].value(u"id");
        if (id.isString() && !indice.contains(id.toString()))
            indice.insert(id.toString(), i);
    }
    return indice;
}

QJsonValue cercaPerId(const QList<QJsonObject>& lista, const QHash<QString, qsizetype>& indice,
                      const QJsonValue& id)
{
    if (!id.isString())
        return QJsonValue::Null;
    const auto trovato = indice.constFind(id.toString());
    return trovato == indice.cend() ? QJsonValue(QJsonValue::Null) : QJsonValue(lista[*trovato]);
}

QHash<QString, QList<qsizetype>> raggruppaPer(const QList<QJsonObject>& lista, QStringView campo)
{
    QHash<QString, QList<qsizetype>> gruppi;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QJsonValue valore = lista[i].value(campo);
        if (valore.isString())
            gruppi[valore.toString()].append(i);
    }
    return gruppi;
}

QList<QJsonObject> aPosizioni(const QList<QJsonObject>& lista, const QList<qsizetype>& posizioni)
{
    QList<QJsonObject> scelti;
    scelti.reserve(posizioni.size());
    for (const qsizetype i : posizioni)
        scelti.append(lista[i]);
    return scelti;
}

QJsonArray comeArray(const QList<QJsonObject>& lista)
{
    QJsonArray array;
    for (const QJsonObject& o : lista)
        array.append(o);
    return array;
}

QHash<QString, QJsonArray> lavorazioniPerCantiere(const QList<QJsonObject>& lavorazioni)
{
    QHash<QString, QJsonArray> perCantiere;
    for (const QJsonObject& lavorazione : lavorazioni) {
        const QJsonValue cantiere = lavorazione.value(u"cantiere_id");
        if (!cantiere.isString())
            continue;
        perCantiere[cantiere.toString()].append(
            soloCampi(lavorazione, {u"stato", u"data_fine_prevista", u"data_fine_effettiva",
                                    u"ore_stimate", u"ore_effettive"}));
    }
    return perCantiere;
}

QList<qsizetype> ordinePerTesto(const QList<QJsonObject>& righe, QStringView campo, Verso verso)
{
    // One sort key per record rather than a collation per comparison: the lists can be long.
    std::vector<QCollatorSortKey> chiavi;
    chiavi.reserve(static_cast<std::size_t>(righe.size()));
    for (const QJsonObject& riga : righe)
        chiavi.push_back(collatore().sortKey(riga.value(campo).toString()));
    QList<qsizetype> ordine(righe.size());
    std::iota(ordine.begin(), ordine.end(), qsizetype{0});
    const auto chiave = [&chiavi](qsizetype i) -> const QCollatorSortKey& {
        return chiavi[static_cast<std::size_t>(i)];
    };
    if (verso == Verso::Crescente) {
        std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) {
            return chiave(a).compare(chiave(b)) < 0;
        });
    } else {
        std::stable_sort(ordine.begin(), ordine.end(), [&](qsizetype a, qsizetype b) {
            return chiave(b).compare(chiave(a)) < 0;
        });
    }
    return ordine;
}

QList<QJsonObject> ordinatiPerTesto(const QList<QJsonObject>& righe, QStringView campo, Verso verso)
{
    QList<QJsonObject> ordinati;
    ordinati.reserve(righe.size());
    for (const qsizetype i : ordinePerTesto(righe, campo, verso))
        ordinati.append(righe[i]);
    return ordinati;
}

int confrontaTesti(const QString& a, const QString& b)
{
    return collatore().compare(a, b);
}

QString testoPerMessaggio(const QJsonValue& valore)
{
    switch (valore.type()) {
    case QJsonValue::String:
        return valore.toString();
    case QJsonValue::Double:
        return QString::number(valore.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return valore.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Undefined:
        return u"undefined"_s;
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(valore.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(valore.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

} // namespace orvek::demo::dettaglio
