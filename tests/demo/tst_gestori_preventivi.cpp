/*
 * Checks the demo backend's quotes from start to end: creation, copying, deletion, items and
 * totals, the contract made from an approved quote, and the lists and price list that show them.
 * Two helpers build a request for a new quote and collect the item ids of a quote. The tests send
 * requests through a fresh BancoDemo and compare the answers with the store, sometimes writing to
 * the store directly to set up a state. Items point to their quote through preventivo_id, and the
 * totals are worked out from both, so most changes are checked by reading the lists again.
 */
#include "banco_demo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Only the number and date vary, the two values the tests sort or identify by. Validity, site and
// payment terms are left out on purpose, so that identificativiNuovi can see them stored as null.
QJsonObject nuovoPreventivo(const QString& numero, const QString& data)
{
    return QJsonObject{{u"preventivo"_s, QJsonObject{{u"numero"_s, numero},
                                                     {u"cliente_id"_s, u"cli-1"_s},
                                                     {u"oggetto"_s, u"Lavori"_s},
                                                     {u"data_emissione"_s, data},
                                                     {u"costo_orario_manodopera"_s, 35},
                                                     {u"ricarico_percentuale"_s, 20},
                                                     {u"sconto_percentuale"_s, 0},
                                                     {u"aliquota_iva"_s, 22}}}};
}

// The ids come in the order of the store's list, not by order key, so the result also shows where
// copies were placed.
QStringList idVociDi(const demo::StoreDemo& store, const QString& preventivo)
{
    QStringList ids;
    for (const auto& v : store.preventivoVoci) {
        if (v.value(u"preventivo_id").toString() == preventivo)
            ids << v.value(u"id").toString();
    }
    return ids;
}

} // namespace

// Indexes into the store stand for fixed demo records: preventivi[0] to preventivi[2] are pre-1 to
// pre-3, and the items of pre-2 start at preventivoVoci[4].
class TestGestoriPreventivi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One counter for every collection: a quote then an item give pre-nuovo-1, pv-nuovo-2.
    void identificativiNuovi()
    {
        BancoDemo banco;
        const QJsonObject p = banco.record(u"CreaPreventivo"_s, u"preventivo"_s,
                                           nuovoPreventivo(u"PREV/2026/0009"_s, giornoDemo(0)));
        QCOMPARE(p, (QJsonObject{{u"id"_s, u"pre-nuovo-1"_s}, {u"numero"_s, u"PREV/2026/0009"_s}}));
        // The quote took number 1, so the item gets 2. The note is sent to show that creation
        // ignores it.
        const QJsonObject v = banco.record(
            u"AggiungiVoce"_s, u"voce"_s,
            json(R"({"voce": {"preventivo_id": "pre-nuovo-1", "ordine": 1, "descrizione": "Scavo",
                     "unita_misura": "mc", "quantita": 3, "costo_unitario_materiale": 8.5,
                     "ore_manodopera_unitarie": 0.15, "note": "ignorata"}})"));
        QCOMPARE(v, (QJsonObject{{u"id"_s, u"pv-nuovo-2"_s}}));
        const QJsonObject voce = banco.store().preventivoVoci.last();
        QCOMPARE(voce.value(u"preventivo_id").toString(), u"pre-nuovo-1"_s);
        // Null although a note was sent, while the two checks below are for fields that were not
        // sent.
        QVERIFY(voce.value(u"note").isNull());
        QVERIFY(voce.value(u"listino_voce_id").isNull());
        QVERIFY(voce.value(u"ricarico_percentuale").isNull());
        const QJsonObject creato = banco.store().preventivi.last();
        // The request has no state; a new quote starts as a draft, the only state from which it
        // may be deleted.
        QCOMPARE(creato.value(u"stato").toString(), u"bozza"_s);
        QVERIFY(creato.value(u"cantiere_id").isNull());
        QVERIFY(creato.value(u"data_validita").isNull());
        QVERIFY(creato.value(u"condizioni_pagamento").isNull());
    }

    // The first record made after start ends in -nuovo-1 whatever its kind.
    void primoIdentificativo_data()
    {
        // The alias column is the field under which the answer holds the new record. It does not
        // always match the row name: a team row comes back as membro and a journal entry as voce.
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("cliente") << u"CreaCliente"_s
                                 << json(R"({"cliente": {"ragione_sociale": "Nuovo"}})")
                                 << u"cliente"_s << u"cli-nuovo-1"_s;
        QTest::newRow("dipendente")
            << u"CreaDipendente"_s << json(R"({"dipendente": {"nome": "A", "cognome": "B"}})")
            << u"dipendente"_s << u"dip-nuovo-1"_s;
        QTest::newRow("subappaltatore")
            << u"CreaSubappaltatore"_s << json(R"({"subappaltatore": {"ragione_sociale": "S"}})")
            << u"subappaltatore"_s << u"sub-nuovo-1"_s;
        QTest::newRow("documento")
            << u"CreaDocumento"_s
            << json(
                   R"({"documento": {"tipo": "durc", "data_scadenza": "2026-09-01", "subappaltatore_id": "sub-2"}})")
            << u"documento"_s << u"doc-nuovo-1"_s;
        QTest::newRow("cantiere")
            << u"CreaCantiere"_s
            << json(R"({"cantiere": {"codice": "C-2026-04", "denominazione": "Nuovo"}})")
            << u"cantiere"_s << u"can-nuovo-1"_s;
        // The row ids refer to demo records. A pair already on the team would be refused and no id
        // would come back.
        QTest::newRow("squadra")
            << u"AggiungiSquadra"_s
            << json(R"({"membro": {"cantiere_id": "can-3", "dipendente_id": "dip-4"}})")
            << u"membro"_s << u"sq-nuovo-1"_s;
        QTest::newRow("lavorazione")
            << u"CreaLavorazione"_s
            << json(
                   R"({"lavorazione": {"cantiere_id": "can-3", "fase": "scavi", "stato": "da_fare", "titolo": "T", "ordine": 3000}})")
            << u"lavorazione"_s << u"lav-nuovo-1"_s;
        QTest::newRow("giornale")
            << u"CreaVoceGiornale"_s
            << json(
                   R"({"voce": {"cantiere_id": "can-3", "data": "2026-03-20", "descrizione": "D"}})")
            << u"voce"_s << u"gio-nuovo-1"_s;
        QTest::newRow("allegato")
            << u"AggiungiAllegato"_s
            << json(R"({"allegato": {"giornale_id": "gio-1", "file_id": "file-demo-1"}})")
            << u"allegato"_s << u"all-nuovo-1"_s;
        // This row depends on the test approving pre-2 beforehand; without that the contract is
        // refused.
        QTest::newRow("contratto")
            << u"CreaContratto"_s
            << json(
                   R"({"contratto": {"numero": "CONTR/2026/0003", "preventivo_id": "pre-2", "cliente_id": "cli-1", "cantiere_id": "can-1", "importo": 1}})")
            << u"contratto"_s << u"con-nuovo-1"_s;
    }
    void primoIdentificativo()
    {
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(QString, alias);
        QFETCH(QString, atteso);
        // A new bench for each row starts the counter again, which is why all rows expect number
        // 1.
        BancoDemo banco;
        // A contract only for an approved quote.
        banco.store().preventivi[1].insert(u"stato", u"approvato"_s);
        QCOMPARE(banco.record(operazione, alias, variabili).value(u"id").toString(), atteso);
    }

    // The copy keeps the origin's span of validity, counted from its own date.
    void duplicaValidita_data()
    {
        // The dates are QJsonValue columns so that a row can hold null as well as a date text.
        QTest::addColumn<QJsonValue>("emissione");
        QTest::addColumn<QJsonValue>("validita");
        QTest::addColumn<QString>("nuovaData");
        QTest::addColumn<QJsonValue>("attesa");
        // From 10 March to 9 April is 30 days, and 30 days after 1 June is 1 July.
        QTest::newRow("30 giorni") << QJsonValue(u"2026-03-10"_s) << QJsonValue(u"2026-04-09"_s)
                                   << u"2026-06-01"_s << QJsonValue(u"2026-07-01"_s);
        // Without a validity date on the origin there is no span to carry over, so the copy has
        // none either.
        QTest::newRow("senza validità")
            << QJsonValue(u"2026-03-10"_s) << QJsonValue(QJsonValue::Null) << u"2026-06-01"_s
            << QJsonValue(QJsonValue::Null);
        // Both spans are 30 days and cross a clock change under European summer time. Counting in
        // calendar days gives 9 November; counting in hours could end up a day off.
        QTest::newRow("oltre il cambio d'ora")
            << QJsonValue(u"2026-03-15"_s) << QJsonValue(u"2026-04-14"_s) << u"2026-10-10"_s
            << QJsonValue(u"2026-11-09"_s);
        // A span of zero days is still a span: the copy expires on its own date and must not lose
        // its validity.
        QTest::newRow("stesso giorno") << QJsonValue(u"2026-03-10"_s) << QJsonValue(u"2026-03-10"_s)
                                       << u"2026-12-31"_s << QJsonValue(u"2026-12-31"_s);
        // From 1 January to 1 March 2026 is 31 + 28 = 59 days. Added to 1 December 2027, 30 days
        // reach the end of the year and 29 more give 29 January 2028. Moving by two months would
        // give 1 February instead.
        QTest::newRow("a cavallo d'anno")
            << QJsonValue(u"2026-01-01"_s) << QJsonValue(u"2026-03-01"_s) << u"2027-12-01"_s
            << QJsonValue(u"2028-01-29"_s);
    }
    void duplicaValidita()
    {
        QFETCH(QJsonValue, emissione);
        QFETCH(QJsonValue, validita);
        QFETCH(QString, nuovaData);
        QFETCH(QJsonValue, attesa);
        BancoDemo banco;
        // The origin's dates are set by an ordinary update, so the same demo quote serves for all
        // rows.
        banco.chiedi(u"AggiornaParametri"_s,
                     QJsonObject{{u"id"_s, u"pre-2"_s},
                                 {u"modifiche"_s, QJsonObject{{u"data_emissione"_s, emissione},
                                                              {u"data_validita"_s, validita}}}});
        const QJsonObject copia = banco.record(u"DuplicaPreventivo"_s, u"preventivo"_s,
                                               QJsonObject{{u"origineId"_s, u"pre-2"_s},
                                                           {u"numero"_s, u"PREV/2026/0009"_s},
                                                           {u"oggetto"_s, u"Copia"_s},
                                                           {u"data_emissione"_s, nuovaData}});
        // The copy is read back under the id that the duplication returned, which also proves that
        // this id is usable.
        const QJsonObject dettaglio = banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s,
                                                   QJsonObject{{u"id"_s, copia.value(u"id")}});
        // Compared as JSON values and not as text, so an expected null matches only a real null.
        QCOMPARE(dettaglio.value(u"data_validita"), attesa);
        QCOMPARE(dettaglio.value(u"data_emissione").toString(), nuovaData);
    }

    // A copy of every field and every item, in state bozza, under a number of its own.
    void duplicaCopiaTutto()
    {
        BancoDemo banco;
        // With the origin in state inviato, the draft state of the copy cannot simply have been
        // carried over.
        banco.chiedi(u"CambiaStatoPreventivo"_s, json(R"({"id": "pre-2", "stato": "inviato"})"));
        const QJsonObject copia = banco.record(
            u"DuplicaPreventivo"_s, u"preventivo"_s,
            json(
                R"({"origineId": "pre-2", "numero": "PREV/2026/0009", "oggetto": "Copia", "data_emissione": "2026-03-20"})"));
        QCOMPARE(copia,
                 (QJsonObject{{u"id"_s, u"pre-nuovo-1"_s}, {u"numero"_s, u"PREV/2026/0009"_s}}));

        // Both are copies of the stored objects, so removing fields below leaves the store as it
        // is.
        QJsonObject origine = banco.store().preventivi[1];
        QJsonObject nuovo = banco.store().preventivi.last();
        QCOMPARE(nuovo.value(u"stato").toString(), u"bozza"_s);
        QCOMPARE(nuovo.value(u"oggetto").toString(), u"Copia"_s);
        // These are the fields that may differ between copy and origin. All the others, notes and
        // cost parameters included, must be equal once these are gone.
        for (const auto campo :
             {u"id", u"numero", u"oggetto", u"stato", u"data_emissione", u"data_validita"}) {
            origine.remove(campo);
            nuovo.remove(campo);
        }
        QCOMPARE(nuovo, origine);

        // The new quote takes number 1 from the shared counter, so its five items get 2 to 6.
        QCOMPARE(idVociDi(banco.store(), u"pre-nuovo-1"_s),
                 (QStringList{u"pv-nuovo-2"_s, u"pv-nuovo-3"_s, u"pv-nuovo-4"_s, u"pv-nuovo-5"_s,
                              u"pv-nuovo-6"_s}));
        // The origin must still have its own five items: they are copied, not moved.
        QCOMPARE(idVociDi(banco.store(), u"pre-2"_s),
                 (QStringList{u"pv-5"_s, u"pv-6"_s, u"pv-7"_s, u"pv-8"_s, u"pv-9"_s}));
        // The demo store has 13 items, with those of pre-2 at index 4 to 8. The copies are
        // appended at 13 to 17, in the same order, so item 4 + i pairs with 13 + i.
        for (qsizetype i = 0; i < 5; ++i) {
            QJsonObject a = banco.store().preventivoVoci[4 + i];
            QJsonObject b = banco.store().preventivoVoci[13 + i];
            for (const auto campo : {u"id", u"preventivo_id"}) {
                a.remove(campo);
                b.remove(campo);
            }
            QCOMPARE(b, a);
        }
        // Equal items and equal parameters must give equal totals, although the ids differ.
        QCOMPARE(banco.store().totaliDi(QJsonValue(u"pre-nuovo-1"_s)),
                 banco.store().totaliDi(QJsonValue(u"pre-2"_s)));
    }

    // A draft goes with exactly its items; a quote that has left the draft stays, with its items.
    void eliminaPreventivo()
    {
        BancoDemo banco;
        // The state is set to draft first, since deletion is refused for any other state.
        banco.chiedi(u"CambiaStatoPreventivo"_s, json(R"({"id": "pre-2", "stato": "bozza"})"));
        // The lambda is called at once, before the deletion, to record which items must survive
        // and in what order.
        const QStringList altreVoci = [&] {
            QStringList ids;
            for (const auto& v : banco.store().preventivoVoci) {
                if (v.value(u"preventivo_id").toString() != u"pre-2")
                    ids << v.value(u"id").toString();
            }
            return ids;
        }();
        QCOMPARE(banco.record(u"EliminaPreventivo"_s, u"preventivo"_s, json(R"({"id": "pre-2"})")),
                 (QJsonObject{{u"id"_s, u"pre-2"_s}}));
        QStringList rimaste;
        for (const auto& v : banco.store().preventivoVoci)
            rimaste << v.value(u"id").toString();
        // Comparing the full list catches both an item of pre-2 left behind and an item of another
        // quote removed by mistake.
        QCOMPARE(rimaste, altreVoci);
        QCOMPARE(campi(banco.chiedi(u"ElencoPreventivi"_s).value(u"preventivi").toArray()),
                 (QStringList{u"pre-3"_s, u"pre-4"_s, u"pre-1"_s}));

        // pre-1 is approved and has its contract.
        const QJsonObject prima = istantanea(banco.store());
        // The text includes the constraint name in front of the Italian message, and it is
        // compared in full, so a change to either part breaks this test.
        QCOMPARE(banco.errore(u"EliminaPreventivo"_s, json(R"({"id": "pre-1"})")),
                 u"Check constraint violation. orvek:eliminazione_solo_bozza: Si può eliminare "
                 u"solo un preventivo in bozza."_s);
        // A refusal must leave the whole store as it was, not just this quote: comparing snapshots
        // also catches a deletion that removed something before it failed.
        QCOMPARE(istantanea(banco.store()), prima);
        QCOMPARE(idVociDi(banco.store(), u"pre-1"_s),
                 (QStringList{u"pv-1"_s, u"pv-2"_s, u"pv-3"_s, u"pv-4"_s}));
    }

    // The contract's amount becomes its site's contract value, in every list that shows it.
    void contrattoScriveImportoSulCantiere()
    {
        BancoDemo banco;
        // A contract needs an approved quote, so this step has to come first.
        banco.chiedi(u"CambiaStatoPreventivo"_s, json(R"({"id": "pre-2", "stato": "approvato"})"));
        const QJsonObject c = banco.record(
            u"CreaContratto"_s, u"contratto"_s,
            json(
                R"({"contratto": {"numero": "CONTR/2026/0003", "preventivo_id": "pre-2", "cliente_id": "cli-1",
                     "cantiere_id": "can-1", "importo": 466000, "data_firma": "2026-03-20"}})"));
        QCOMPARE(c,
                 (QJsonObject{{u"id"_s, u"con-nuovo-1"_s}, {u"numero"_s, u"CONTR/2026/0003"_s}}));
        // Reads the contract value of can-1 from either list. The result is -1 when the site is
        // not listed, which cannot be taken for a real amount.
        const auto importoIn = [&](const QString& operazione) {
            for (const auto& s : banco.chiedi(operazione).value(u"cantieri").toArray()) {
                if (s.toObject().value(u"id").toString() == u"can-1")
                    return s.toObject().value(u"importo_contrattuale").toDouble();
            }
            return -1.0;
        };
        // The contract request wrote to the site record, so both lists must show 466000 without a
        // separate site update.
        QCOMPARE(importoIn(u"ElencoCantieri"_s), 466000.0);
        QCOMPARE(importoIn(u"DatiDashboard"_s), 466000.0);
        // Making the contract leaves the quote's state alone.
        QCOMPARE(banco.store().preventivi[1].value(u"stato").toString(), u"approvato"_s);
        const QJsonObject contratto = banco.store().contratti.last();
        QCOMPARE(contratto.value(u"oneri_sicurezza").toDouble(), 0.0);
        // The other optional fields stay null; only the safety costs have zero as their default.
        for (const auto campo : {u"data_inizio", u"data_fine", u"durata_giorni",
                                 u"modalita_pagamento", u"clausole", u"note"})
            QVERIFY(contratto.value(campo).isNull());
    }

    // A quote without a site makes a contract without one; missing safety costs are zero.
    void contrattoSenzaCantiere_data()
    {
        QTest::addColumn<QJsonObject>("contratto");
        QTest::addColumn<double>("oneri");
        // The site is left out and the safety costs are given, so this row also shows that a given
        // amount is not replaced by zero.
        QTest::newRow("senza cantiere")
            << json(
                   R"({"numero": "CONTR/2026/0003", "preventivo_id": "pre-3", "cliente_id": "cli-4", "importo": 9, "oneri_sicurezza": 120})")
            << 120.0;
        // An explicit null is treated like a missing value for both fields.
        QTest::newRow("cantiere nullo, oneri nulli")
            << json(
                   R"({"numero": "CONTR/2026/0003", "preventivo_id": "pre-3", "cliente_id": "cli-4", "importo": 9, "cantiere_id": null, "oneri_sicurezza": null})")
            << 0.0;
    }
    void contrattoSenzaCantiere()
    {
        QFETCH(QJsonObject, contratto);
        QFETCH(double, oneri);
        BancoDemo banco;
        // preventivi[2] is pre-3, a quote without a site. Writing its state straight into the
        // store skips the request that would normally approve it.
        banco.store().preventivi[2].insert(u"stato", u"approvato"_s);
        // This is a copy and not a reference. With a reference the comparison after the contract
        // would check the list against itself.
        const auto cantieri = banco.store().cantieri;
        banco.chiedi(u"CreaContratto"_s, QJsonObject{{u"contratto"_s, contratto}});
        QCOMPARE(banco.store().cantieri, cantieri);
        QCOMPARE(banco.store().contratti.last().value(u"preventivo_id").toString(), u"pre-3"_s);
        QCOMPARE(banco.store().contratti.last().value(u"oneri_sicurezza").toDouble(), oneri);
    }

    // Newest emission first; equal dates keep the order of the list.
    void elencoPreventivi()
    {
        BancoDemo banco;
        // Two quotes with the same date, created one after the other, show how ties are settled: a
        // descending sort done by reversing an ascending one would swap them.
        banco.chiedi(u"CreaPreventivo"_s, nuovoPreventivo(u"PREV/2026/0009"_s, giornoDemo(-12)));
        banco.chiedi(u"CreaPreventivo"_s, nuovoPreventivo(u"PREV/2026/0010"_s, giornoDemo(-12)));
        const QJsonArray righe = banco.chiedi(u"ElencoPreventivi"_s).value(u"preventivi").toArray();
        QCOMPARE(campi(righe), (QStringList{u"pre-3"_s, u"pre-2"_s, u"pre-nuovo-1"_s,
                                            u"pre-nuovo-2"_s, u"pre-4"_s, u"pre-1"_s}));
        const QJsonObject pre1 = righe.at(5).toObject();
        // The list shows only the id and number of the contract; the detail view adds the signing
        // date.
        QCOMPARE(pre1.value(u"contratto").toObject(),
                 (QJsonObject{{u"id"_s, u"con-1"_s}, {u"numero"_s, u"CONTR/2026/0002"_s}}));
        QCOMPARE(pre1.value(u"cliente").toObject(), banco.store().clienti[1]);
        QVERIFY(righe.at(0).toObject().value(u"contratto").isNull());
        QCOMPARE(righe.at(2).toObject().value(u"totali").toObject().value(u"numero_voci").toInt(),
                 0);
        // Compared with the dashboard, a row here also has the contract and the date of issue.
        QCOMPARE(chiavi(pre1),
                 (QStringList{u"cliente"_s, u"contratto"_s, u"data_emissione"_s, u"data_validita"_s,
                              u"id"_s, u"numero"_s, u"oggetto"_s, u"stato"_s, u"totali"_s}));
    }

    // The totals follow every change of the items, also after a read has indexed them.
    void totaliSeguonoLeVoci_data()
    {
        // Each row is one change that must alter the totals of pre-2. Together they cover an item
        // edited, added, deleted and moved away, and a parameter of the quote itself.
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::newRow("quantità cambiata")
            << u"AggiornaVoce"_s << json(R"({"id": "pv-6", "modifiche": {"quantita": 200}})");
        // A markup set on the item takes the place of the quote's own, so the totals move although
        // quantity and cost do not.
        QTest::newRow("markup proprio")
            << u"AggiornaVoce"_s
            << json(R"({"id": "pv-7", "modifiche": {"ricarico_percentuale": 5}})");
        QTest::newRow("voce aggiunta")
            << u"AggiungiVoce"_s
            << json(
                   R"({"voce": {"preventivo_id": "pre-2", "ordine": 6, "descrizione": "Extra", "unita_misura": "cad",
                     "quantita": 2, "costo_unitario_materiale": 100, "ore_manodopera_unitarie": 1}})");
        QTest::newRow("voce eliminata") << u"EliminaVoce"_s << json(R"({"id": "pv-8"})");
        // The item still exists but now belongs to pre-3. Any grouping of items by quote that was
        // made before the change would still count it under pre-2.
        QTest::newRow("voce spostata ad altro preventivo")
            << u"AggiornaVoce"_s
            << json(R"({"id": "pv-9", "modifiche": {"preventivo_id": "pre-3"}})");
        // No item changes here, so this row covers totals that depend on the quote's record.
        QTest::newRow("parametri")
            << u"AggiornaParametri"_s
            << json(R"({"id": "pre-2", "modifiche": {"sconto_percentuale": 4}})");
    }
    void totaliSeguonoLeVoci()
    {
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        BancoDemo banco;
        // Finds pre-2 in the answer of either list. If it is missing, the empty object returned
        // makes the comparisons below fail.
        const auto totaliPre2 = [&](const QString& lettura, const QString& alias) {
            for (const auto& r : banco.chiedi(lettura).value(alias).toArray()) {
                if (r.toObject().value(u"id").toString() == u"pre-2")
                    return r.toObject().value(u"totali").toObject();
            }
            return QJsonObject();
        };
        // Reading before the change matters: it gives the totals a chance to be indexed, so that
        // an index left out of date would show afterwards.
        const QJsonObject prima = totaliPre2(u"ElencoPreventivi"_s, u"preventivi"_s);
        banco.chiedi(operazione, variabili);
        const QJsonObject dopo = totaliPre2(u"ElencoPreventivi"_s, u"preventivi"_s);
        // Without this check a row whose change had no effect on the totals would pass unnoticed.
        QVERIFY(dopo != prima);
        QCOMPARE(dopo, banco.store().totaliDi(QJsonValue(u"pre-2"_s)).toObject());
        QCOMPARE(totaliPre2(u"DatiDashboard"_s, u"preventivi"_s).value(u"imponibile"),
                 dopo.value(u"imponibile"));
    }

    // A write straight into the store's list is seen too.
    void totaliDopoScritturaDiretta()
    {
        BancoDemo banco;
        // The answer is not used; this read is here so that the write below comes after the items
        // have been indexed.
        banco.chiedi(u"ElencoPreventivi"_s);
        // Index 9 is pv-10, an item of pre-3. No request is involved, so nothing but the store
        // itself can notice the change.
        banco.store().preventivoVoci[9].insert(u"quantita", 1000);
        const QJsonArray righe = banco.chiedi(u"ElencoPreventivi"_s).value(u"preventivi").toArray();
        QCOMPARE(righe.at(0).toObject().value(u"id").toString(), u"pre-3"_s);
        QCOMPARE(righe.at(0).toObject().value(u"totali").toObject(),
                 banco.store().totaliDi(QJsonValue(u"pre-3"_s)).toObject());
        // The list and totaliDi could agree on the same outdated figure, so a fixed lower bound is
        // needed to show that the new quantity was counted.
        QVERIFY(righe.at(0).toObject().value(u"totali").toObject().value(u"imponibile").toDouble() >
                12'697.15);
    }

    // Items by their order key as a number, ties by id (tst_regole_demo has ties out of id
    // order).
    void dettaglioPreventivo()
    {
        BancoDemo banco;
        // Key 10 tells the two kinds of sorting apart: as text it would come before 2, as a number
        // it puts pv-5 last.
        banco.chiedi(u"AggiornaVoce"_s, json(R"({"id": "pv-5", "modifiche": {"ordine": 10}})"));
        // The new item is given key 2 and is expected between pv-6 and pv-7, as pv-6 sorts before
        // pv-nuovo-1 by id.
        banco.chiedi(
            u"AggiungiVoce"_s,
            json(R"({"voce": {"preventivo_id": "pre-2", "ordine": 2, "descrizione": "Extra",
                              "unita_misura": "cad", "quantita": 1, "costo_unitario_materiale": 1,
                              "ore_manodopera_unitarie": 0}})"));
        const QJsonObject p =
            banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, json(R"({"id": "pre-2"})"));
        QCOMPARE(
            campi(p.value(u"voci").toArray()),
            (QStringList{u"pv-6"_s, u"pv-nuovo-1"_s, u"pv-7"_s, u"pv-8"_s, u"pv-9"_s, u"pv-5"_s}));
        // The site is cut down to its id, code and name, so its amounts and dates do not come with
        // the quote.
        QCOMPARE(
            p.value(u"cantiere").toObject(),
            (QJsonObject{{u"id"_s, u"can-1"_s},
                         {u"codice"_s, u"C-2026-01"_s},
                         {u"denominazione"_s, banco.store().cantieri[0].value(u"denominazione")}}));
        QVERIFY(p.value(u"contratto").isNull());
        QCOMPARE(p.value(u"condizioni_pagamento").toString(),
                 u"Rimessa diretta a 30 giorni data fattura."_s);

        const QJsonObject p1 =
            banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, json(R"({"id": "pre-1"})"));
        // Unlike in the quote list, the contract here also has its signing date.
        QCOMPARE(p1.value(u"contratto").toObject(),
                 (QJsonObject{{u"id"_s, u"con-1"_s},
                              {u"numero"_s, u"CONTR/2026/0002"_s},
                              {u"data_firma"_s, giornoDemo(-45)}}));
        const QJsonObject p3 =
            banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, json(R"({"id": "pre-3"})"));
        QVERIFY(p3.value(u"cantiere").isNull());
    }

    // By number descending, compared as text.
    void elencoContratti()
    {
        BancoDemo banco;
        // Both quotes are approved directly in the store, as each of the two contracts below needs
        // an approved one.
        banco.store().preventivi[1].insert(u"stato", u"approvato"_s);
        banco.store().preventivi[2].insert(u"stato", u"approvato"_s);
        banco.chiedi(
            u"CreaContratto"_s,
            json(
                R"({"contratto": {"numero": "CONTR/2026/0010", "preventivo_id": "pre-2", "cliente_id": "cli-1", "cantiere_id": "can-1", "importo": 1}})"));
        banco.chiedi(
            u"CreaContratto"_s,
            json(
                R"({"contratto": {"numero": "CONTR/2027/0001", "preventivo_id": "pre-3", "cliente_id": "cli-4", "importo": 1}})"));
        const QJsonArray righe = banco.chiedi(u"ElencoContratti"_s).value(u"contratti").toArray();
        // Text order works because the year comes first and the counter is padded with zeros:
        // 2027/0001 is ahead of 2026/0010, and 0010 ahead of 0002.
        QCOMPARE(campi(righe, u"numero"_s),
                 (QStringList{u"CONTR/2027/0001"_s, u"CONTR/2026/0010"_s, u"CONTR/2026/0002"_s}));
        const QJsonObject con1 = righe.at(2).toObject();
        QCOMPARE(con1.value(u"preventivo").toObject(),
                 (QJsonObject{{u"id"_s, u"pre-1"_s},
                              {u"numero"_s, u"PREV/2026/0004"_s},
                              {u"oggetto"_s, banco.store().preventivi[0].value(u"oggetto")}}));
        QCOMPARE(con1.value(u"cantiere").toObject().value(u"codice").toString(), u"C-2026-02"_s);
        QCOMPARE(con1.value(u"cliente").toObject(), banco.store().clienti[1]);
        QCOMPARE(righe.at(0).toObject().value(u"preventivo").toObject().value(u"numero").toString(),
                 u"PREV/2026/0008"_s);
        // The contract made from pre-3 has no site, and the joined field is null instead of being
        // left out.
        QVERIFY(righe.at(0).toObject().value(u"cantiere").isNull());
    }

    // The whole price list in list order: no filter on attivo, no order by code.
    void elencoListino()
    {
        BancoDemo banco;
        // The item is switched off directly in the store to show that it is still listed, at the
        // same index.
        banco.store().listino[2].insert(u"attivo", false);
        const QJsonArray listino = banco.chiedi(u"ElencoListino"_s).value(u"listino").toArray();
        QCOMPARE(listino.size(), 28);
        const QStringList codici = campi(listino, u"codice"_s);
        // By code COP would come before MUR, so finding COP.01 right after MUR.03 proves that the
        // list was not sorted.
        QCOMPARE(codici.indexOf(u"COP.01"_s), codici.indexOf(u"MUR.03"_s) + 1);
        QCOMPARE(codici.indexOf(u"SER.01"_s), codici.indexOf(u"FIN.05"_s) + 1);
        QCOMPARE(listino.at(2).toObject(), banco.store().listino[2]);
    }

    void numeriEsistenti()
    {
        BancoDemo banco;
        const QJsonObject numeri = banco.chiedi(u"NumeriEsistenti"_s);
        // The numbers come in the store's order, with 0006 last, so whoever needs the highest one
        // must look through the whole list and not take the last.
        QCOMPARE(campi(numeri.value(u"preventivi").toArray(), u"numero"_s),
                 (QStringList{u"PREV/2026/0004"_s, u"PREV/2026/0007"_s, u"PREV/2026/0008"_s,
                              u"PREV/2026/0006"_s}));
        // Each entry has the number and no other field.
        QCOMPARE(numeri.value(u"contratti").toArray(),
                 (QJsonArray{QJsonObject{{u"numero"_s, u"CONTR/2026/0002"_s}}}));
    }

    // The changes are written as sent, nulls and unknown names included.
    void modificheComeInviate()
    {
        BancoDemo banco;
        QCOMPARE(banco.record(u"CambiaStatoPreventivo"_s, u"preventivo"_s,
                              json(R"({"id": "pre-4", "stato": "bozza"})")),
                 (QJsonObject{{u"id"_s, u"pre-4"_s}, {u"stato"_s, u"bozza"_s}}));
        // Three values test that nothing is adjusted on the way in: a null, a number sent as text
        // and a field that quotes do not have.
        QCOMPARE(
            banco.record(
                u"AggiornaParametri"_s, u"preventivo"_s,
                json(
                    R"({"id": "pre-3", "modifiche": {"note": null, "sconto_percentuale": "5", "campo_nuovo": 7}})")),
            (QJsonObject{{u"id"_s, u"pre-3"_s}}));
        const QJsonObject p = banco.store().preventivi[2];
        QVERIFY(p.value(u"note").isNull());
        // The discount stays the text "5" and is not turned into a number.
        QCOMPARE(p.value(u"sconto_percentuale"), QJsonValue(u"5"_s));
        QCOMPARE(p.value(u"campo_nuovo").toInt(), 7);
        QCOMPARE(banco.record(u"EliminaVoce"_s, u"voce"_s, json(R"({"id": "pv-10"})")),
                 (QJsonObject{{u"id"_s, u"pv-10"_s}}));
        // Of the two items of pre-3 only the one not named in the deletion is left.
        QCOMPARE(idVociDi(banco.store(), u"pre-3"_s), QStringList{u"pv-11"_s});
    }
};

ORVEK_TEST(TestGestoriPreventivi)

#include "tst_gestori_preventivi.moc"
