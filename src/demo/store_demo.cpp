/*
 * Holds the demo records as lists of JSON rows and serves what is derived from them: lookups by
 * id, quote totals, document validity and a history of changes. Around a request the order is
 * `fotografia()`, then the handler's writes with `utente` already set, then `registraModifiche()`
 * with that copy, which stamps the touched rows and appends to `cronologia`. Both the change
 * detection and the cached index of quote items rely on Qt's implicit sharing: a list still
 * sharing its data with an earlier copy has not been written to. Totals for one quote or for many
 * go through the same item conversion, order and calculation, so the two routes agree.
 */
#include "demo/store_demo.h"

#include "demo/supporto_gestori.h"
#include "shared/lib/formato.h"
#include "shared/lib/orologio.h"
#include "shared/records/campi.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace orvek::demo {

using namespace Qt::StringLiterals;

namespace {

// The notice table of the demo backend, which differs from the screens' one: tesserino and
// formazione_base are not named and fall to the default.
int preavviso(const QString& tipo)
{
    // A type missing from the table gets 30 days, so the rows set to 30 give the same answer as no
    // row at all.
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
    // A type not listed here, `visura_camerale` or `altro` for instance, never blocks.
    static const QStringList BLOCCANTI{
        u"durc"_s,          u"inail"_s,         u"attestato_sicurezza"_s,
        u"visita_medica"_s, u"assicurazione"_s, u"pos"_s};
    return BLOCCANTI.contains(tipo);
}

double numero(const QJsonValue& valore)
{
    // A value that yields no number counts as 0, so a missing quantity or rate doesn't stop a
    // calculation.
    return orvek::dettaglio::comeNumero(valore).value_or(0);
}

// Set by the database from the session, never sent: left out of what a change records.
const QSet<QString>& campiAudit()
{
    // `differenze` skips these names, so a row where nothing else differs counts as unchanged.
    static const QSet<QString> CAMPI{u"creato_da"_s, u"creato_il"_s, u"modificato_da"_s,
                                     u"modificato_il"_s};
    return CAMPI;
}

// The tables whose changes the history keeps, by store list, with the columns that name the
// row's parent (the first one set).
struct TabellaStorica {
    QString tabella;
    // The order matters: `registraModifiche` stops at the first column that is set. An empty list
    // means the row has no parent.
    QStringList padre;
};

const QHash<QString, TabellaStorica>& tabelleStoriche()
{
    // The keys must match the names in `ELENCHI_STORE`, which is how `registraModifiche` looks
    // them up. `giornale`, `listino`, `allegati` and `impresa` have no entry: their rows are
    // stamped but leave no history.
    static const QHash<QString, TabellaStorica> TABELLE{
        {u"preventivi"_s, {u"vomar_preventivi"_s, {}}},
        {u"preventivoVoci"_s, {u"vomar_preventivo_voci"_s, {u"preventivo_id"_s}}},
        {u"contratti"_s, {u"vomar_contratti"_s, {u"preventivo_id"_s}}},
        {u"cantieri"_s, {u"vomar_cantieri"_s, {}}},
        {u"lavorazioni"_s, {u"vomar_lavorazioni"_s, {u"cantiere_id"_s}}},
        {u"cantiereSquadra"_s, {u"vomar_cantiere_squadra"_s, {u"cantiere_id"_s}}},
        {u"dipendenti"_s, {u"vomar_dipendenti"_s, {}}},
        {u"subappaltatori"_s, {u"vomar_subappaltatori"_s, {}}},
        {u"clienti"_s, {u"vomar_clienti"_s, {}}},
        {u"documenti"_s, {u"vomar_documenti"_s, {u"dipendente_id"_s, u"subappaltatore_id"_s}}},
    };
    return TABELLE;
}

// The columns whose value differs between two versions of a row, audit columns left out, as
// `prima` and `dopo` of a change; an absent column reads as null.
std::pair<QJsonObject, QJsonObject> differenze(const QJsonObject& vecchia, const QJsonObject& nuova)
{
    // Both objects end up with the same keys. From {nome: "A", note: "x"} to {nome: "B", telefono:
    // "1"}, `prima` is {nome: "A", note: "x", telefono: null} and `dopo` is {nome: "B", note:
    // null, telefono: "1"}.
    QJsonObject prima;
    QJsonObject dopo;
    const auto confronta = [&](const QString& campo) {
        // The second pass meets again the columns that both versions have; those already recorded
        // are skipped here.
        if (campiAudit().contains(campo) || prima.contains(campo))
            return;
        const QJsonValue da = vecchia.value(campo);
        const QJsonValue a = nuova.value(campo);
        if (da == a)
            return;
        // Inserting an undefined value into a QJsonObject removes the key instead of storing it,
        // so an absent column has to be written as null.
        prima.insert(campo, da.isUndefined() ? QJsonValue(QJsonValue::Null) : da);
        dopo.insert(campo, a.isUndefined() ? QJsonValue(QJsonValue::Null) : a);
    };
    // Two passes are needed: the old row's keys give the changed and removed columns, the new
    // row's keys add those that only it has.
    for (auto it = vecchia.begin(); it != vecchia.end(); ++it)
        confronta(it.key());
    for (auto it = nuova.begin(); it != nuova.end(); ++it)
        confronta(it.key());
    return {prima, dopo};
}

// The rows of a list by text id, from position `da` to position `a` excluded.
QHash<QString, qsizetype> posizioniPerId(const QList<QJsonObject>& lista, qsizetype da, qsizetype a)
{
    QHash<QString, qsizetype> posizioni;
    posizioni.reserve(a - da);
    // Rows are told apart by text id only, so ids must be distinct texts within a list; with a
    // repeated id the last position wins.
    for (qsizetype i = da; i < a; ++i)
        posizioni.insert(lista[i].value(u"id").toString(), i);
    return posizioni;
}

} // namespace

StoreDemo::StoreDemo(const DatasetDemo& d)
    : clienti(d.clienti), dipendenti(d.dipendenti), subappaltatori(d.subappaltatori),
      documenti(d.documenti), cantieri(d.cantieri), cantiereSquadra(d.cantiereSquadra),
      lavorazioni(d.lavorazioni), giornale(d.giornale), listino(d.listino),
      preventivi(d.preventivi), preventivoVoci(d.preventivoVoci), contratti(d.contratti),
      impresa(d.impresa)
{
    // As the database's defaults give them to the rows the seed inserts: written now, by nobody.
    const QString adesso = orologio::adesso().toUTC().toString(Qt::ISODateWithMs);
    // The time is read once, before the loop, so the rows of all the lists carry the same instant.
    for (const auto& [nome, membro] : ELENCHI_STORE) {
        for (QJsonObject& riga : this->*membro) {
            riga.insert(u"creato_da", QJsonValue::Null);
            riga.insert(u"creato_il", adesso);
            riga.insert(u"modificato_da", QJsonValue::Null);
            riga.insert(u"modificato_il", adesso);
        }
    }
}

StoreDemo::StoreDemo() : StoreDemo(costruisciDataset()) {}

QString StoreDemo::nuovoId(const QString& prefisso)
{
    // The prefix doesn't choose the counter: asking for "a" and then "b" on a new store gives
    // "a-nuovo-1" and "b-nuovo-2".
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
    // Unlike the customer and site lookups, this one narrows the record, so the employee's other
    // columns don't reach the answer.
    return dettaglio::soloCampi(dipendenti[i], {u"id", u"nome", u"cognome", u"mansione"});
}

QJsonArray StoreDemo::documentiDi(const QString& genere, const QJsonValue& id) const
{
    // Any `genere` other than "dipendente" selects the subcontractor column.
    const QString campo = genere == u"dipendente" ? u"dipendente_id"_s : u"subappaltatore_id"_s;
    QList<QJsonObject> suoi;
    for (const QJsonObject& documento : documenti) {
        // The comparison is plain JSON equality, so `id` has to be a real id: null would match the
        // documents whose column is null.
        if (documento.value(campo) == id)
            suoi.append(documento);
    }
    QJsonArray risultato;
    for (const QJsonObject& documento :
         dettaglio::ordinatiPerTesto(suoi, u"data_scadenza", dettaglio::Verso::Crescente)) {
        QJsonObject riga = dettaglio::soloCampi(documento, {u"id", u"tipo", u"numero",
                                                            u"ente_rilascio", u"data_emissione",
                                                            u"data_scadenza", u"file_id", u"note"});
        const QJsonValue modificato = documento.value(u"modificato_il");
        // Written as null when it isn't a text, so the key is present in each returned row.
        riga.insert(u"modificato_il", modificato.isString() ? modificato : QJsonValue::Null);
        // Not a column of the document: it is worked out from `modificato_da`, which `soloCampi`
        // has left out of `riga`, hence the lookup on `documento`.
        riga.insert(u"autore_modifica", autoreModificaDi(documento));
        risultato.append(riga);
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
    // Sorted as in `vociPerPreventivo`: a sum of doubles can depend on the order of its terms, and
    // both routes must give the same totals.
    dettaglio::ordinaVoci(suoi);
    QList<preventivi::VoceCalcolabile> voci;
    voci.reserve(suoi.size());
    for (const QJsonObject& voce : suoi)
        voci.append(voceCalcolabile(voce));
    return totaliRiga(preventivi[i], voci);
}

preventivi::VoceCalcolabile StoreDemo::voceCalcolabile(const QJsonObject& voce)
{
    // The item's own markup stays optional, unlike the other three: the calculation can then tell
    // an item with no markup from one set to 0. The values follow the field order of
    // `VoceCalcolabile`.
    return {numero(voce.value(u"quantita")), numero(voce.value(u"costo_unitario_materiale")),
            numero(voce.value(u"ore_manodopera_unitarie")),
            orvek::dettaglio::comeNumero(voce.value(u"ricarico_percentuale"))};
}

const QHash<QString, QList<preventivi::VoceCalcolabile>>& StoreDemo::vociPerPreventivo() const
{
    // The returned reference points into the kept index, which a later call may replace after a
    // write to `preventivoVoci`; don't hold it across writes.
    if (m_indiceVoci.pronto && m_indiceVoci.lista.isSharedWith(preventivoVoci))
        return m_indiceVoci.perPreventivo;
    QHash<QString, QList<QJsonObject>> vociDi;
    for (const QJsonObject& voce : preventivoVoci) {
        const QJsonValue preventivo = voce.value(u"preventivo_id");
        // Only a text can equal a quote's id.
        if (preventivo.isString())
            vociDi[preventivo.toString()].append(voce);
    }
    // A quote without items has no key here, so callers must read a missing key as an empty list.
    QHash<QString, QList<preventivi::VoceCalcolabile>> perPreventivo;
    perPreventivo.reserve(vociDi.size());
    for (auto it = vociDi.begin(); it != vociDi.end(); ++it) {
        dettaglio::ordinaVoci(*it);
        QList<preventivi::VoceCalcolabile>& voci = perPreventivo[it.key()];
        voci.reserve(it->size());
        for (const QJsonObject& voce : std::as_const(*it))
            voci.append(voceCalcolabile(voce));
    }
    // Holding this second owner of the list's data is what forces the next write to detach instead
    // of changing the rows in place, where the check above would not notice it.
    m_indiceVoci = {preventivoVoci, std::move(perPreventivo), true};
    return m_indiceVoci.perPreventivo;
}

QJsonObject StoreDemo::totaliRiga(const QJsonObject& preventivo,
                                  const QList<preventivi::VoceCalcolabile>& voci)
{
    // Rates that can't be read as numbers become 0 through `numero`: a quote with no discount
    // column is calculated with a discount of 0. The order must follow the fields of
    // `ParametriPreventivo`.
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

QList<QList<QJsonObject>> StoreDemo::fotografia() const
{
    QList<QList<QJsonObject>> elenchi;
    elenchi.reserve(qsizetype(ELENCHI_STORE.size()));
    // `registraModifiche` pairs the lists by position, so this must walk the same array in the
    // same order.
    for (const auto& [nome, membro] : ELENCHI_STORE)
        elenchi.append(this->*membro);
    return elenchi;
}

void StoreDemo::registraModifiche(const QList<QList<QJsonObject>>& prima)
{
    // Time, user and role are read once, so the stamps and history entries of one request agree.
    // Without a session the user and role are null.
    const QString quando = orologio::adesso().toUTC().toString(Qt::ISODateWithMs);
    const QJsonValue chi = utente ? QJsonValue(utente->id) : QJsonValue(QJsonValue::Null);
    const QJsonValue ruolo = utente ? QJsonValue(utente->ruolo) : QJsonValue(QJsonValue::Null);

    for (std::size_t t = 0; t < ELENCHI_STORE.size(); ++t) {
        const auto& [nome, membro] = ELENCHI_STORE[t];
        QList<QJsonObject>& dopo = this->*membro;
        // `prima` must come from `fotografia()`, with one list for each entry of `ELENCHI_STORE`:
        // it is indexed here without a size check.
        const QList<QJsonObject>& vecchia = prima[qsizetype(t)];
        // A list no handler wrote to still shares its data with the copy taken before.
        if (dopo.isSharedWith(vecchia))
            continue;
        const auto storica = tabelleStoriche().constFind(QString::fromLatin1(nome));
        const auto registra = [&](const QJsonObject& riga, const QString& operazione,
                                  const QJsonValue& valorePrima, const QJsonValue& valoreDopo) {
            // Only the history entry is skipped for these tables; the stamping below still
            // happens.
            if (storica == tabelleStoriche().cend())
                return;
            QJsonValue padre = QJsonValue::Null;
            // A document with no `dipendente_id` but with `subappaltatore_id` "s1" gets "s1" as
            // parent. For a deletion `riga` is the old row, so its parent is still known.
            for (const QString& campo : storica->padre) {
                if (dettaglio::impostato(riga.value(campo))) {
                    padre = riga.value(campo);
                    break;
                }
            }
            cronologia.append(QJsonObject{
                {u"id"_s, u"cro-%1"_s.arg(contatoreCronologia++)},
                {u"tabella"_s, storica->tabella},
                {u"riga_id"_s, riga.value(u"id")},
                {u"padre_id"_s, padre},
                {u"operazione"_s, operazione},
                {u"prima"_s, valorePrima},
                {u"dopo"_s, valoreDopo},
                {u"utente_id"_s, chi},
                {u"ruolo"_s, ruolo},
                {u"quando"_s, quando},
            });
        };

        // Writes touch one row or a few, usually at the end: only the stretch between the
        // equal head and the equal tail is compared by id.
        qsizetype inizio = 0;
        // Example: deleting the third of five rows gives `inizio` 2, then the tail loop stops at
        // `fineVecchia` 3 and `fineDopo` 2, so a single old row is left to look up. Appending a
        // fourth row to three leaves only that new row.
        const qsizetype minimo = std::min(vecchia.size(), dopo.size());
        while (inizio < minimo && vecchia[inizio] == dopo[inizio])
            ++inizio;
        qsizetype fineVecchia = vecchia.size();
        qsizetype fineDopo = dopo.size();
        // Both ends must stay above `inizio`, or a row already matched in the head could be
        // matched again in the tail.
        while (fineVecchia > inizio && fineDopo > inizio &&
               vecchia[fineVecchia - 1] == dopo[fineDopo - 1]) {
            --fineVecchia;
            --fineDopo;
        }
        const auto primaPerId = posizioniPerId(vecchia, inizio, fineVecchia);
        const auto dopoPerId = posizioniPerId(dopo, inizio, fineDopo);

        // Deletions come first in the history, then insertions and changes in the order of the new
        // list.
        for (qsizetype i = inizio; i < fineVecchia; ++i) {
            if (!dopoPerId.contains(vecchia[i].value(u"id").toString()))
                registra(vecchia[i], u"eliminazione"_s, vecchia[i], QJsonValue::Null);
        }
        for (qsizetype i = inizio; i < fineDopo; ++i) {
            QJsonObject& riga = dopo[i];
            // Matching is by id and not by position, so a row that only moved is found, shows no
            // differences and is left alone.
            const auto trovata = primaPerId.constFind(riga.value(u"id").toString());
            if (trovata == primaPerId.cend()) {
                // Stamped before `registra`, so that the whole row kept in `dopo` already has its
                // audit columns.
                riga.insert(u"creato_da", chi);
                riga.insert(u"creato_il", quando);
                riga.insert(u"modificato_da", chi);
                riga.insert(u"modificato_il", quando);
                registra(riga, u"inserimento"_s, QJsonValue::Null, riga);
                continue;
            }
            const QJsonObject& vecchiaRiga = vecchia[*trovata];
            // Compared before the new stamps are written; the result holds changed columns only,
            // and being empty on one side means empty on both.
            const auto [valoriPrima, valoriDopo] = differenze(vecchiaRiga, riga);
            if (valoriPrima.isEmpty())
                continue;
            // The row's creation stays as it was, whatever the handler wrote.
            for (const auto campo : {u"creato_da", u"creato_il"}) {
                // Taken from the old row, including its absence: a column the row did not have is
                // removed again.
                const QJsonValue valore = vecchiaRiga.value(campo);
                if (valore.isUndefined())
                    riga.remove(campo);
                else
                    riga.insert(campo, valore);
            }
            riga.insert(u"modificato_da", chi);
            riga.insert(u"modificato_il", quando);
            registra(riga, u"modifica"_s, valoriPrima, valoriDopo);
        }
    }
}

QJsonValue StoreDemo::utenteDi(const QJsonValue& id)
{
    for (const UtenteDemo& u : utentiDemo()) {
        // Compared as JSON values, so a null or numeric id matches no user and the answer is null.
        if (QJsonValue(u.id) == id)
            return QJsonObject{{u"displayName"_s, u.nome}};
    }
    return QJsonValue::Null;
}

QJsonValue StoreDemo::autoreModificaDi(const QJsonObject& riga)
{
    // Rows straight from the dataset have a null `modificato_da`, so they show no author until a
    // request changes them.
    return utenteDi(riga.value(u"modificato_da"));
}

QJsonObject StoreDemo::statoDocumento(const QString& dataScadenza, const QString& tipo)
{
    // Depends on the type alone: the flag is the same for a valid and an expired document, and is
    // present even when the date can't be read.
    QJsonObject stato{{u"blocca_operativita"_s, bloccante(tipo)}};
    const auto scadenza = leggiDataIso(dataScadenza);
    if (!scadenza) {
        // No day count can be made: nothing says the document is due.
        stato.insert(u"giorni_alla_scadenza", QJsonValue::Null);
        stato.insert(u"stato_validita", u"valido"_s);
        return stato;
    }
    // Counted from the clock's own date, not converted to UTC as the stamps are.
    const int giorni = giorniFra(orologio::adesso().date(), *scadenza);
    stato.insert(u"giorni_alla_scadenza", giorni);
    // The expiry day and the last day of notice both count as due. For a `durc`, with 45 days of
    // notice, -1 gives `scaduto`, 0 to 45 give `in_scadenza` and 46 gives `valido`. The expired
    // test must come first, since a negative count is also below the notice.
    stato.insert(u"stato_validita", giorni < 0                  ? u"scaduto"_s
                                    : giorni <= preavviso(tipo) ? u"in_scadenza"_s
                                                                : u"valido"_s);
    return stato;
}

} // namespace orvek::demo
