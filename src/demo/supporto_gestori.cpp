/*
 * Works on records held as QJsonObject in lists: it copies and filters their fields, finds and
 * sorts them, and checks writes against the rules of the database. The checks return normally when
 * a write may go on and throw RifiutoDemo otherwise, so a handler has to call them before it
 * touches the store. Ids are found by a scan (posizioneDi) or, for repeated lookups, through an
 * index of positions that holds only while the list is unchanged. The number checks share
 * annoENumero, driven by a Numerazione, and text order goes through one Italian collator.
 */
#include "demo/supporto_gestori.h"

#include "modules/preventivi/domain/stato_preventivo.h"
#include "shared/records/campi.h"
#include "shared/records/enumerazioni.h"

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
    // Built on the first call and then shared, so the sort keys of ordinePerTesto and the direct
    // comparisons of confrontaTesti follow the same rules.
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
        // Inserting the undefined value itself would remove the member, so an absent field has to
        // become an explicit null first.
        record.insert(campo, valore.isUndefined() ? QJsonValue(QJsonValue::Null) : valore);
    }
}

QJsonObject soloCampi(const QJsonObject& record, Campi campi)
{
    QJsonObject r;
    for (const QStringView campo : campi) {
        const QJsonValue valore = record.value(campo);
        // Only a missing member is skipped; one that is present with null is copied as null.
        if (!valore.isUndefined())
            r.insert(campo, valore);
    }
    return r;
}

QJsonValue soloCampiONull(const QJsonValue& record, Campi campi)
{
    // Tested first because toObject() on a null gives an empty object, and the caller would then
    // get {} instead of null.
    if (!record.isObject())
        return QJsonValue::Null;
    return soloCampi(record.toObject(), campi);
}

// A linear scan that stops at the first match. Values are compared with their JSON type, so the
// text "7" does not match the number 7.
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
    // Only a text counts as a chosen id: with a number, a null or no id at all, the store supplies
    // the next one from the prefix.
    const QJsonValue scelto = dati.value(u"id");
    if (!scelto.isString())
        return store.nuovoId(prefisso);
    if (posizioneDi(lista, scelto) >= 0)
        throw RifiutoDemo(QStringLiteral("Uniqueness violation. duplicate key value violates "
                                         "unique constraint \"%1_pkey\"")
                              .arg(tabella));
    return scelto.toString();
}

// The record comes in by value, so the changes land on a copy and the stored one is untouched if a
// later check throws. {stato: "bozza", note: "x"} with modifiche {note: null} gives {stato:
// "bozza", note: null}.
QJsonObject conModifiche(QJsonObject record, const Variabili& variabili)
{
    const QJsonObject modifiche = variabili.value(u"modifiche").toObject();
    for (auto it = modifiche.begin(); it != modifiche.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

QJsonObject aggiornaPerId(QList<QJsonObject>& lista, const Variabili& variabili, QStringView alias)
{
    const qsizetype i = posizioneDi(lista, variabili.value(u"id"));
    if (i < 0)
        return risposta(alias, QJsonValue::Null);
    const QJsonObject modifiche = variabili.value(u"modifiche").toObject();
    // A reference into the list, so the inserts below change the stored record; no check runs
    // here, and callers do theirs beforehand.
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
    // Taking a record out moves the later ones down by one, so positions computed earlier by
    // indicePerId, raggruppaPer or ordinePerTesto no longer fit this list.
    const QJsonObject tolto = lista.takeAt(i);
    return risposta(alias, soloCampi(tolto, {u"id"}));
}

QHash<QString, qsizetype> indicePerId(const QList<QJsonObject>& lista)
{
    QHash<QString, qsizetype> indice;
    indice.reserve(lista.size());
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QJsonValue id = lista[i].value(u"id");
        // The first record with an id wins, as in posizioneDi; without the contains test a later
        // duplicate would replace it.
        if (id.isString() && !indice.contains(id.toString()))
            indice.insert(id.toString(), i);
    }
    return indice;
}

// The index must come from this same list with no insertion or removal since, because the position
// found is used directly to read it.
QJsonValue cercaPerId(const QList<QJsonObject>& lista, const QHash<QString, qsizetype>& indice,
                      const QJsonValue& id)
{
    if (!id.isString())
        return QJsonValue::Null;
    const auto trovato = indice.constFind(id.toString());
    return trovato == indice.cend() ? QJsonValue(QJsonValue::Null) : QJsonValue(lista[*trovato]);
}

// Holds positions rather than copies of records: the values A, B, A give A -> [0, 2] and B -> [1].
// Records whose field is not a text belong to no group.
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

// Each position must lie within the list, as none is checked here. A position given twice yields
// its record twice.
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
        // Work without a text site id is left out, and a site without work gets no entry, so
        // readers must cope with a missing key.
        if (!cantiere.isString())
            continue;
        perCantiere[cantiere.toString()].append(
            soloCampi(lavorazione, {u"stato", u"data_fine_prevista", u"data_fine_effettiva",
                                    u"ore_stimate", u"ore_effettive"}));
    }
    return perCantiere;
}

// Sorts positions and leaves the records in place, with chiavi[i] the key of righe[i]. The texts
// b, a, b give [1, 0, 2] ascending and [0, 2, 1] descending.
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
        // The arguments are swapped rather than the ascending result reversed, since a reversal
        // would also turn round records with equal texts.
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
        // The shortest digits that read back as the same double, so 0.1 is shown as 0.1 and not
        // with a tail of rounding digits.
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

namespace {

// Recurses through arrays and objects and rebuilds them without the field; other values come back
// unchanged. Removing "a" from {a: 1, x: [{a: 2, b: 3}]} gives {x: [{b: 3}]}.
QJsonValue senza(const QJsonValue& valore, const QString& campo)
{
    if (valore.isArray()) {
        QJsonArray righe;
        for (const QJsonValue& riga : valore.toArray())
            righe.append(senza(riga, campo));
        return righe;
    }
    if (!valore.isObject())
        return valore;
    QJsonObject oggetto = valore.toObject();
    // Removed before the loop, so the recursion does not walk a subtree that is about to be
    // dropped.
    oggetto.remove(campo);
    for (auto it = oggetto.begin(); it != oggetto.end(); ++it)
        *it = senza(*it, campo);
    return oggetto;
}

} // namespace

Gestore senzaCampo(Gestore gestore, QString campo)
{
    // The returned handler owns both captures, so it can outlive this call. The wrapped handler
    // runs in full, and only its answer is trimmed, not the store.
    return [gestore = std::move(gestore), campo = std::move(campo)](
               StoreDemo& s, const Variabili& v) { return senza(gestore(s, v), campo).toObject(); };
}

namespace {

const QString STATO_APPROVATO = u"approvato"_s;

// A value that comeNumero cannot turn into a number counts as 0, so it fails the "greater than
// zero" rules and sorts as 0 in ordinaVoci.
double numero(const QJsonValue& valore)
{
    return orvek::dettaglio::comeNumero(valore).value_or(0);
}

// The label of a stored state in the refusal's sentence; an unknown text as it is.
QString etichetta(const QString& stato)
{
    const auto valore = daTesto<StatoPreventivo>(stato);
    return valore ? preventivi::etichettaStato(*valore) : stato;
}

// The year and the numeric value (no leading zeros) of a well-formed number, or nothing.
std::optional<std::pair<QString, QString>> annoENumero(const Numerazione& n,
                                                       const QJsonValue& valore)
{
    if (!valore.isString())
        return std::nullopt;
    const auto trovato = n.forma.match(valore.toString());
    if (!trovato.hasMatch())
        return std::nullopt;
    QString cifre = trovato.captured(2);
    // Stops at one digit, so "0000" becomes "0" and not an empty text. The digits stay a text
    // because the shapes set no upper length and an integer could overflow: CONTR/2025/0120 gives
    // ("2025", "120").
    while (cifre.size() > 1 && cifre.startsWith(u'0'))
        cifre.remove(0, 1);
    return std::pair{trovato.captured(1), cifre};
}

} // namespace

void rifiutaPerRegola(QStringView codice, const QString& frase)
{
    // Both texts go into a single arg call, which replaces the markers in one pass; with chained
    // calls a "%2" inside the first text would be taken for a marker.
    throw RifiutoDemo(u"Check constraint violation. orvek:%1: %2"_s.arg(codice, frase),
                      u"permission-error"_s);
}

void rifiutaPerVincolo(QStringView tabella, QStringView vincolo)
{
    throw RifiutoDemo(u"Check constraint violation. new row for relation \"%1\" violates check "
                      u"constraint \"%2\""_s.arg(tabella, vincolo),
                      u"permission-error"_s);
}

void rifiutaDuplicato(QStringView vincolo)
{
    throw RifiutoDemo(
        u"Uniqueness violation. duplicate key value violates unique constraint \"%1\""_s.arg(
            vincolo),
        u"constraint-violation"_s);
}

// In each shape group 1 must be the year and group 2 the digits, as annoENumero reads them by
// position. The views point at string literals, which live as long as the program. The last two
// texts are what rifiutaPerVincolo and rifiutaDuplicato put in quotes.
const Numerazione NUMERAZIONE_PREVENTIVI{
    u"vomar_preventivi", u"numero", QRegularExpression(u"^PREV/([0-9]{4})/([0-9]{4,})$"_s),
    u"Il numero del preventivo va scritto PREV/aaaa/nnnn", u"Numero di preventivo già usato"};
const Numerazione NUMERAZIONE_CONTRATTI{
    u"vomar_contratti", u"numero", QRegularExpression(u"^CONTR/([0-9]{4})/([0-9]{4,})$"_s),
    u"Il numero del contratto va scritto CONTR/aaaa/nnnn", u"Numero di contratto già usato"};
const Numerazione NUMERAZIONE_CANTIERI{
    u"vomar_cantieri", u"codice", QRegularExpression(u"^C-([0-9]{4})-([0-9]{2,})$"_s),
    u"Il codice del cantiere va scritto C-aaaa-nn", u"Codice di cantiere già usato"};

void controllaFormaNumero(const Numerazione& n, const QJsonObject& record)
{
    // A missing number is the NOT NULL column's business, not the shape's.
    const QJsonValue valore = record.value(n.campo);
    // A value that is set but is not a text, such as the number 7, is refused too, since
    // annoENumero yields nothing for it.
    if (impostato(valore) && !annoENumero(n, valore))
        rifiutaPerVincolo(n.tabella, n.vincoloForma);
}

void controllaNumeroLibero(const Numerazione& n, const QList<QJsonObject>& lista,
                           const QJsonObject& record)
{
    const auto chiave = annoENumero(n, record.value(n.campo));
    // A missing or badly shaped number has no key to compare; refusing the shape is the work of
    // controllaFormaNumero, which runs first.
    if (!chiave)
        return;
    const QJsonValue id = record.value(u"id");
    for (const QJsonObject& altro : lista) {
        // Rows whose own number is badly shaped yield nothing and so cannot equal the key, which
        // is known to be set here.
        if (altro.value(u"id") != id && annoENumero(n, altro.value(n.campo)) == chiave)
            rifiutaDuplicato(n.vincoloUnico);
    }
}

bool transizioneAmmessa(const QString& da, const QString& a)
{
    // Comes before the parsing, so a state that daTesto does not know may stay as it is, though it
    // cannot change into another.
    if (da == a)
        return true;
    const auto prima = daTesto<StatoPreventivo>(da);
    const auto dopo = daTesto<StatoPreventivo>(a);
    return prima && dopo && preventivi::puoTransire(*prima, *dopo);
}

// Both arguments must be whole records, as conModifiche gives them: a field left out of dopo
// counts as changed, not as untouched.
void controllaModificaPreventivo(const StoreDemo& store, const QJsonObject& prima,
                                 const QJsonObject& dopo)
{
    // Ahead of the approved rule, so an update that changes nothing passes even on an approved
    // quote.
    if (prima == dopo)
        return;
    const QString da = prima.value(u"stato").toString();
    // Looks at the state before the change, so the update that approves a quote may still alter
    // other columns.
    if (da == STATO_APPROVATO)
        rifiutaPerRegola(u"preventivo_approvato",
                         u"Un preventivo approvato non si può modificare."_s);
    const QString a = dopo.value(u"stato").toString();
    if (!transizioneAmmessa(da, a)) {
        rifiutaPerRegola(
            u"transizione_non_ammessa",
            u"Un preventivo «%1» non può passare a «%2»."_s.arg(etichetta(da), etichetta(a)));
    }
    // Checked only when the number changes, so an older number that breaks the shape does not
    // block edits to other fields.
    if (dopo.value(NUMERAZIONE_PREVENTIVI.campo) != prima.value(NUMERAZIONE_PREVENTIVI.campo)) {
        controllaFormaNumero(NUMERAZIONE_PREVENTIVI, dopo);
        controllaNumeroLibero(NUMERAZIONE_PREVENTIVI, store.preventivi, dopo);
    }
}

void controllaVociModificabili(const StoreDemo& store, const QJsonValue& preventivoId)
{
    const qsizetype i = posizioneDi(store.preventivi, preventivoId);
    // An id that matches no quote passes without a refusal.
    if (i >= 0 && store.preventivi[i].value(u"stato").toString() == STATO_APPROVATO)
        rifiutaPerRegola(u"voci_preventivo_approvato",
                         u"Le voci di un preventivo approvato non si possono modificare."_s);
}

void controllaEliminazionePreventivo(const QJsonObject& preventivo)
{
    // A quote with no state reads as an empty text and is refused as well.
    if (preventivo.value(u"stato").toString() != u"bozza")
        rifiutaPerRegola(u"eliminazione_solo_bozza",
                         u"Si può eliminare solo un preventivo in bozza."_s);
}

// The checks run in a fixed order and the first one broken decides the message, so moving them
// changes what the user reads.
double controllaNuovoContratto(const StoreDemo& store, const QJsonObject& contratto)
{
    const QJsonValue preventivoId = contratto.value(u"preventivo_id");
    const qsizetype i = posizioneDi(store.preventivi, preventivoId);
    if (i < 0 || store.preventivi[i].value(u"stato").toString() != STATO_APPROVATO)
        rifiutaPerRegola(u"contratto_non_approvato",
                         u"Il contratto si può creare solo da un preventivo approvato."_s);
    // Reached only with a valid position, because rifiutaPerRegola throws for i < 0.
    const QJsonObject& preventivo = store.preventivi[i];
    const QJsonObject totali = store.totaliDi(preventivoId).toObject();
    // Missing totals give an empty object, whose count reads as 0 and is refused here.
    if (totali.value(u"numero_voci").toInt() < 1)
        rifiutaPerRegola(u"contratto_senza_voci",
                         u"Il preventivo non contiene voci di capitolato."_s);
    const double imponibile = numero(totali.value(u"imponibile"));
    // Written as a negation so that a NaN is refused too, which "imponibile <= 0" would let
    // through.
    if (!(imponibile > 0))
        rifiutaPerRegola(u"contratto_imponibile", u"L'imponibile deve essere maggiore di zero."_s);
    if (contratto.value(u"cliente_id") != preventivo.value(u"cliente_id"))
        rifiutaPerRegola(u"contratto_committente",
                         u"Il committente del contratto deve essere quello del preventivo."_s);
    // Not distinct: an absent site and a null one are the same.
    const QJsonValue cantiere = contratto.value(u"cantiere_id");
    const QJsonValue delPreventivo = preventivo.value(u"cantiere_id");
    // The first test catches a site set on one side only; the second compares the values when both
    // are set.
    if (impostato(cantiere) != impostato(delPreventivo) ||
        (impostato(cantiere) && cantiere != delPreventivo))
        rifiutaPerRegola(u"contratto_cantiere",
                         u"Il cantiere del contratto deve essere quello del preventivo."_s);
    if (!(numero(contratto.value(u"importo")) > 0))
        rifiutaPerRegola(u"contratto_importo", u"L'importo deve essere maggiore di zero."_s);
    return imponibile;
}

void ordinaVoci(QList<QJsonObject>& voci)
{
    // Ids settle equal values of ordine: (2, b), (1, z), (2, a) become (1, z), (2, a), (2, b). A
    // missing ordine counts as 0.
    std::stable_sort(voci.begin(), voci.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const double ordineA = numero(a.value(u"ordine"));
        const double ordineB = numero(b.value(u"ordine"));
        if (ordineA != ordineB)
            return ordineA < ordineB;
        // As the database compares uuids: their text, byte by byte.
        return a.value(u"id").toString() < b.value(u"id").toString();
    });
}

} // namespace orvek::demo::dettaglio
