/*
 * Checks how the demo backend creates, updates, deletes and lists employees, subcontractors,
 * customers and documents, and what it gathers for the dashboard. Each test builds its own
 * BancoDemo, so records and id numbering start afresh and tests cannot disturb one another.
 * Requests go in by operation name with JSON variables. The tests then check either the answer or
 * the records behind it, reached through store(). Several tests prepare data first, because the
 * order and defaults they check only show with records added or changed beforehand.
 */
#include "banco_demo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a separate test. Since the class carries Q_OBJECT inside a
// .cpp file, the .moc include at the end has to stay, or its meta-object code is not built.
class TestGestoriAnagrafica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Surnames in Italian order (case and accents do not push a name to the end, as code-point
    // order would); inactive employees are listed too.
    void elencoPersonale()
    {
        BancoDemo banco;
        // The surnames go in out of order, so the ids follow entry and not the alphabet: de Santis
        // gets dip-nuovo-1, Èrcoli dip-nuovo-2 and Abate dip-nuovo-3.
        for (const auto cognome : {u"de Santis", u"Èrcoli", u"Abate"}) {
            banco.chiedi(u"CreaDipendente"_s,
                         QJsonObject{{u"dipendente"_s,
                                      QJsonObject{{u"nome"_s, u"Nuovo"_s},
                                                  {u"cognome"_s, QString::fromUtf16(cognome)}}}});
        }
        // dip-nuovo-3 is Abate, who sorts first, so the inactive employee is easy to find at index
        // 0 below.
        banco.chiedi(u"AggiornaDipendente"_s,
                     json(R"({"id": "dip-nuovo-3", "modifiche": {"attivo": false}})"));
        const QJsonObject personale = banco.chiedi(u"ElencoPersonale"_s);
        const QJsonArray dipendenti = personale.value(u"dipendenti").toArray();
        // Three new surnames among six demo ones. By code point the lower-case d and the accented
        // È would both land after Zanetti.
        QCOMPARE(campi(dipendenti, u"cognome"_s),
                 (QStringList{u"Abate"_s, u"Bonetti"_s, u"de Santis"_s, u"Èrcoli"_s, u"Gatti"_s,
                              u"Lombardi"_s, u"Moretti"_s, u"Popescu"_s, u"Zanetti"_s}));
        QCOMPARE(dipendenti.at(0).toObject().value(u"attivo"), QJsonValue(false));
        const QJsonObject nuovo = dipendenti.at(2).toObject();
        // Index 2 is de Santis, created with only a name and surname. QJsonValue tells null from
        // undefined, so isNull() also fails when the key is missing: creation must write each of
        // these fields as null.
        for (const auto campo : {u"codice_fiscale", u"mansione", u"data_assunzione",
                                 u"costo_orario", u"telefono", u"email"})
            QVERIFY(nuovo.value(campo).isNull());
        QCOMPARE(nuovo.value(u"attivo"), QJsonValue(true));

        // The documents of each person by expiry, in the fields of the personnel list.
        const QJsonArray documenti = dipendenti.at(8).toObject().value(u"documenti").toArray();
        QCOMPARE(campi(documenti),
                 (QStringList{u"doc-4"_s, u"doc-15"_s, u"doc-13"_s, u"doc-14"_s}));
        // The exact key list fails on a missing field and on an extra one. The holder ids are not
        // part of it, since the document already sits under its holder.
        QCOMPARE(chiavi(documenti.at(0).toObject()),
                 (QStringList{u"autore_modifica"_s, u"data_emissione"_s, u"data_scadenza"_s,
                              u"ente_rilascio"_s, u"file_id"_s, u"id"_s, u"modificato_il"_s,
                              u"note"_s, u"numero"_s, u"tipo"_s}));

        const QJsonArray subappaltatori = personale.value(u"subappaltatori").toArray();
        // The subcontractors do not come in id order, so code that picks one by index must follow
        // this order: sub-2 is at index 2, which creaEliminaDocumento relies on.
        QCOMPARE(campi(subappaltatori), (QStringList{u"sub-1"_s, u"sub-3"_s, u"sub-2"_s}));
        QCOMPARE(campi(subappaltatori.at(0).toObject().value(u"documenti").toArray()),
                 (QStringList{u"doc-1"_s, u"doc-9"_s}));
    }

    void datiDashboard()
    {
        BancoDemo banco;
        // A document left with neither holder by an update still shows, with both null.
        banco.chiedi(u"AggiornaDocumento"_s,
                     json(R"({"id": "doc-3", "modifiche": {"subappaltatore_id": null}})"));
        const QJsonObject dati = banco.chiedi(u"DatiDashboard"_s);

        const QJsonArray preventivi = dati.value(u"preventivi").toArray();
        // The full quote list also returns pre-4 and pre-1; the dashboard leaves both out.
        QCOMPARE(campi(preventivi), (QStringList{u"pre-3"_s, u"pre-2"_s}));
        const QJsonObject pre2 = preventivi.at(1).toObject();
        QCOMPARE(chiavi(pre2), (QStringList{u"cliente"_s, u"data_validita"_s, u"id"_s, u"numero"_s,
                                            u"oggetto"_s, u"stato"_s, u"totali"_s}));
        QCOMPARE(pre2.value(u"totali").toObject().value(u"imponibile").toDouble(), 53'898.24);
        // The customer is embedded as the whole stored record, unlike the holders of a document
        // below, which are cut down to their names.
        QCOMPARE(pre2.value(u"cliente").toObject(), banco.store().clienti[0]);

        const QJsonArray scadenze = dati.value(u"scadenze").toArray();
        // The demo store holds 16 documents, so none is filtered out. This count also proves that
        // doc-3, now without a holder, is still listed, which the loop further down does not check
        // by itself.
        QCOMPARE(scadenze.size(), 16);
        QCOMPARE(campi(scadenze).mid(0, 4),
                 (QStringList{u"doc-5"_s, u"doc-1"_s, u"doc-10"_s, u"doc-2"_s}));
        const QJsonObject doc5 = scadenze.at(0).toObject();
        // The comparison is with a whole object, so the holder must carry the name and surname and
        // nothing else, not even an id.
        QCOMPARE(doc5.value(u"dipendente").toObject(),
                 (QJsonObject{{u"nome"_s, u"Luca"_s}, {u"cognome"_s, u"Bonetti"_s}}));
        QVERIFY(doc5.value(u"subappaltatore").isNull());
        const QJsonObject doc1 = scadenze.at(1).toObject();
        QCOMPARE(doc1.value(u"subappaltatore").toObject(),
                 (QJsonObject{{u"ragione_sociale"_s,
                               banco.store().subappaltatori[0].value(u"ragione_sociale")}}));
        QVERIFY(doc1.value(u"dipendente").isNull());
        // The place of doc-3 in the list is not fixed by this test, so it is looked up by id.
        for (const auto& s : scadenze) {
            if (s.toObject().value(u"id").toString() == u"doc-3") {
                QVERIFY(s.toObject().value(u"dipendente").isNull());
                QVERIFY(s.toObject().value(u"subappaltatore").isNull());
            }
        }

        const QJsonArray cantieri = dati.value(u"cantieri").toArray();
        // Sites come by descending code, not by id: can-3, can-2 and can-1 are C-2026-03,
        // C-2026-02 and C-2026-01, and can-4 is C-2025-11.
        QCOMPARE(campi(cantieri), (QStringList{u"can-3"_s, u"can-2"_s, u"can-1"_s, u"can-4"_s}));
        QCOMPARE(cantieri.at(2).toObject().value(u"lavorazioni").toArray().size(), 11);
        // The key must be absent, not null. ElencoCantieri does embed the customer, so the two
        // site lists differ in shape.
        QVERIFY(!cantieri.at(0).toObject().contains(u"cliente"));
    }

    // Active customers only, by company name.
    void elencoClienti()
    {
        BancoDemo banco;
        // The loop variable is a reference, so the insert changes the stored customer itself; a
        // copy would leave cli-3 active and the list one name longer.
        for (auto& cliente : banco.store().clienti) {
            if (cliente.value(u"id") == u"cli-3"_s)
                cliente.insert(u"attivo", false);
        }
        banco.chiedi(u"CreaCliente"_s,
                     json(R"({"cliente": {"ragione_sociale": "Bianchi Costruzioni"}})"));
        const QJsonArray clienti = banco.chiedi(u"ElencoClienti"_s).value(u"clienti").toArray();
        // Three of the four demo customers remain, plus the new one, which is stored last but has
        // to be listed first.
        QCOMPARE(campi(clienti, u"ragione_sociale"_s),
                 (QStringList{u"Bianchi Costruzioni"_s, u"Condominio Le Magnolie"_s,
                              u"Immobiliare Colle Verde S.r.l."_s, u"Sig. Giovanni Rinaldi"_s}));
        const QJsonObject nuovo = clienti.at(0).toObject();
        // QJsonObject returns its keys sorted, so this compares the set of fields: a new customer
        // must have the same ones as a demo customer, with null where nothing was sent.
        QCOMPARE(nuovo.keys(), banco.store().clienti.first().keys());
        QVERIFY(nuovo.value(u"partita_iva").isNull());
        QCOMPARE(nuovo.value(u"attivo"), QJsonValue(true));
    }

    // Customers without a VAT number never clash; a used number is refused, and that refusal
    // still takes an id.
    void partitaIva()
    {
        BancoDemo banco;
        const auto crea = [&](const char* dati) {
            return banco.record(u"CreaCliente"_s, u"cliente"_s, json(dati)).value(u"id").toString();
        };
        QCOMPARE(crea(R"({"cliente": {"ragione_sociale": "Primo"}})"), u"cli-nuovo-1"_s);
        // An explicit null counts like a missing number, so it does not clash with Primo, who has
        // none either.
        QCOMPARE(crea(R"({"cliente": {"ragione_sociale": "Secondo", "partita_iva": null}})"),
                 u"cli-nuovo-2"_s);
        QCOMPARE(crea(R"({"cliente": {"ragione_sociale": "Terzo", "partita_iva": "09876543210"}})"),
                 u"cli-nuovo-3"_s);
        QCOMPARE(
            banco.errore(
                u"CreaCliente"_s,
                json(
                    R"({"cliente": {"ragione_sociale": "Quarto", "partita_iva": "09876543210"}})")),
            u"Esiste già un committente con questa partita IVA."_s);
        // Quarto was refused but used up number 4, so Quinto gets cli-nuovo-5.
        QCOMPARE(crea(R"({"cliente": {"ragione_sociale": "Quinto"}})"), u"cli-nuovo-5"_s);
        // Four demo customers plus Primo, Secondo, Terzo and Quinto make eight; the refused Quarto
        // left no record.
        QCOMPARE(banco.store().clienti.size(), 8);
    }

    // The one-holder rule binds creation only.
    void documentoDueIntestatariPerAggiornamento()
    {
        BancoDemo banco;
        QCOMPARE(
            banco.record(u"AggiornaDocumento"_s, u"documento"_s,
                         json(R"({"id": "doc-4", "modifiche": {"subappaltatore_id": "sub-1"}})")),
            (QJsonObject{{u"id"_s, u"doc-4"_s}}));
        // documenti[3] is doc-4. The update writes only the field it was sent, so the employee
        // stays beside the new subcontractor.
        QCOMPARE(banco.store().documenti[3].value(u"dipendente_id").toString(), u"dip-1"_s);
        QCOMPARE(banco.store().documenti[3].value(u"subappaltatore_id").toString(), u"sub-1"_s);
    }

    void creaEliminaDocumento()
    {
        BancoDemo banco;
        QCOMPARE(
            banco.record(
                u"CreaDocumento"_s, u"documento"_s,
                json(
                    R"({"documento": {"tipo": "pos", "data_scadenza": "2026-12-31", "subappaltatore_id": "sub-2", "file_id": "file-demo-1"}})")),
            (QJsonObject{{u"id"_s, u"doc-nuovo-1"_s}}));
        // New records are appended, so last() is the one just created.
        const QJsonObject d = banco.store().documenti.last();
        QCOMPARE(d.keys(), banco.store().documenti.first().keys());
        QVERIFY(d.value(u"dipendente_id").isNull());
        QCOMPARE(d.value(u"file_id").toString(), u"file-demo-1"_s);
        // The new document must also be reachable through its holder; sub-2 is the third
        // subcontractor in the list.
        QCOMPARE(campi(banco.chiedi(u"ElencoPersonale"_s)
                           .value(u"subappaltatori")
                           .toArray()
                           .at(2)
                           .toObject()
                           .value(u"documenti")
                           .toArray()),
                 (QStringList{u"doc-2"_s, u"doc-11"_s, u"doc-nuovo-1"_s}));
        QCOMPARE(
            banco.record(u"EliminaDocumento"_s, u"documento"_s, json(R"({"id": "doc-nuovo-1"})")),
            (QJsonObject{{u"id"_s, u"doc-nuovo-1"_s}}));
        // One added and one deleted brings the count back to the 16 demo documents.
        QCOMPARE(banco.store().documenti.size(), 16);
    }

    void creaSubappaltatore()
    {
        BancoDemo banco;
        banco.chiedi(
            u"CreaSubappaltatore"_s,
            json(
                R"({"subappaltatore": {"ragione_sociale": "Ponteggi Sebino", "telefono": "030 1"}})"));
        const QJsonObject s = banco.store().subappaltatori.last();
        QCOMPARE(s.value(u"telefono").toString(), u"030 1"_s);
        // Fields that were not sent are stored as null, while attivo starts as true.
        for (const auto campo : {u"partita_iva", u"specializzazione", u"referente"})
            QVERIFY(s.value(campo).isNull());
        QCOMPARE(s.value(u"attivo"), QJsonValue(true));
        banco.chiedi(u"AggiornaSubappaltatore"_s,
                     json(R"({"id": "sub-nuovo-1", "modifiche": {"referente": "Gino"}})"));
        QCOMPARE(banco.store().subappaltatori.last().value(u"referente").toString(), u"Gino"_s);
    }
};

ORVEK_TEST(TestGestoriAnagrafica)

#include "tst_gestori_anagrafica.moc"
