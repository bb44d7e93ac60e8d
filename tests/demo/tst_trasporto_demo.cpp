/*
 * Sends operations by name to the demo backend and checks both the answer and what became of the
 * store. In most tests BancoDemo carries the request: chiedi gives the data of the answer, errore
 * its message. To prove that a request changed nothing, a test takes a snapshot of the store
 * before it and compares it afterwards, and may look at the id counter too. Other tests call
 * rispondi, a handler or the real transport directly, where the step between them is what matters.
 */
#include "banco_demo.h"
#include "demo/gestori_demo.h"
#include "support/registro_test.h"

#include <QTest>

#include <stdexcept>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

// A test that needs a store builds its own, so inserts and direct edits never reach the next test
// or the next row.
class TestTrasportoDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operazioneSconosciuta()
    {
        BancoDemo banco;
        const QJsonObject prima = istantanea(banco.store());
        QCOMPARE(banco.errore(u"ElencoFornitori"_s),
                 u"Operazione \"ElencoFornitori\" non implementata nella modalità dimostrativa."_s);
        QCOMPARE(istantanea(banco.store()), prima);
        // The counter starts at 1, so this value means that no id was drawn.
        QCOMPARE(banco.store().contatoreId, 1);
    }

    // Every refusal of the demo backend, word for word; nothing of the store changes, though a
    // refused customer or document still uses up an id.
    void rifiuti_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QJsonObject>("variabili");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<int>("idConsumati");
        // The date has to follow the demo day, so it cannot be part of the literal.
        // QJsonObject::value returns a copy, so the inner object is taken out, completed and put
        // back.
        QJsonObject voceGiornale =
            json(R"({"voce": {"cantiere_id": "can-1", "descrizione": "Getto"}})");
        QJsonObject voce = voceGiornale.value(u"voce").toObject();
        voce.insert(u"data", giornoDemo(-1));
        voceGiornale.insert(u"voce", voce);

        // The other fields are acceptable, so that the number is the only reason for the refusal.
        // The rows below keep to the same pattern, one broken rule each.
        QTest::newRow("numero di preventivo usato")
            << u"CreaPreventivo"_s
            << json(
                   R"({"preventivo": {"numero": "PREV/2026/0007", "cliente_id": "cli-1", "oggetto": "Copia"}})")
            << u"Uniqueness violation. duplicate key value violates unique constraint \"Numero di "
               u"preventivo già usato\""_s
            << 0;
        QTest::newRow("origine assente")
            << u"DuplicaPreventivo"_s
            << json(
                   R"({"origineId": "pre-99", "numero": "PREV/2026/0009", "oggetto": "X", "data_emissione": "2026-03-20"})")
            << u"Preventivo di origine non trovato."_s << 0;
        // The message has three parts: the engine's phrase, the name of the rule after orvek:, and
        // the sentence meant for the user.
        QTest::newRow("preventivo approvato")
            << u"EliminaPreventivo"_s << json(R"({"id": "pre-1"})")
            << u"Check constraint violation. orvek:eliminazione_solo_bozza: Si può eliminare solo "
               u"un preventivo in bozza."_s
            << 0;
        // The demo data already has an entry for can-1 on the day before the demo day, and a site
        // takes one entry a day.
        QTest::newRow("giornale stesso giorno")
            << u"CreaVoceGiornale"_s << voceGiornale
            << u"Esiste già una registrazione del giornale per questa data."_s << 0;
        QTest::newRow("codice cantiere usato")
            << u"CreaCantiere"_s
            << json(R"({"cantiere": {"codice": "C-2026-02", "denominazione": "Altro"}})")
            << u"Uniqueness violation. duplicate key value violates unique constraint \"Codice di "
               u"cantiere già usato\""_s
            << 0;
        QTest::newRow("dipendente già in squadra")
            << u"AggiungiSquadra"_s
            << json(R"({"membro": {"cantiere_id": "can-1", "dipendente_id": "dip-2"}})")
            << u"Il dipendente è già in squadra su questo cantiere."_s << 0;
        // Uses up one id although nothing is inserted: the id is drawn before the duplicate is
        // found. The rows for CreaDocumento do the same.
        QTest::newRow("partita IVA usata")
            << u"CreaCliente"_s
            << json(
                   R"({"cliente": {"ragione_sociale": "Doppione S.r.l.", "partita_iva": "03481250987"}})")
            << u"Esiste già un committente con questa partita IVA."_s << 1;
        // Two holders, none, and two explicit nulls share this message, as the rule asks for
        // exactly one.
        const QString unIntestatario =
            u"Un documento deve essere intestato o a un dipendente o a un subappaltatore."_s;
        QTest::newRow("documento con due intestatari")
            << u"CreaDocumento"_s
            << json(
                   R"({"documento": {"tipo": "durc", "data_scadenza": "2026-05-01", "dipendente_id": "dip-1", "subappaltatore_id": "sub-1"}})")
            << unIntestatario << 1;
        QTest::newRow("documento senza intestatari")
            << u"CreaDocumento"_s
            << json(R"({"documento": {"tipo": "durc", "data_scadenza": "2026-05-01"}})")
            << unIntestatario << 1;
        // A key that is present with null counts as no holder, just like a missing key.
        QTest::newRow("documento con intestatari nulli")
            << u"CreaDocumento"_s
            << json(
                   R"({"documento": {"tipo": "durc", "data_scadenza": "2026-05-01", "dipendente_id": null, "subappaltatore_id": null}})")
            << unIntestatario << 1;
    }
    // The snapshot does not cover the counter: it stays equal in the rows where an id was used up.
    // That is why the counter is compared on its own, against 1 plus the ids the row expects to
    // lose.
    void rifiuti()
    {
        QFETCH(QString, operazione);
        QFETCH(QJsonObject, variabili);
        QFETCH(QString, messaggio);
        QFETCH(int, idConsumati);
        BancoDemo banco;
        const QJsonObject prima = istantanea(banco.store());
        QCOMPARE(banco.errore(operazione, variabili), messaggio);
        QCOMPARE(istantanea(banco.store()), prima);
        QCOMPARE(banco.store().contatoreId, 1 + idConsumati);
    }

    // An insert keeps the id the program chose; a second insert with that id is refused as the
    // table's primary key refuses it, and takes nothing from the store's own counter. The second
    // object differs in its other fields, so that only the key can refuse it.
    void inserimentoConIdScelto_data()
    {
        QTest::addColumn<QString>("operazione");
        // The alias is used twice, as the name of the variable that carries the object and as the
        // key of the answer.
        QTest::addColumn<QString>("alias");
        // The name of the list in ELENCHI_STORE, while tabella is the table name that the refusal
        // quotes.
        QTest::addColumn<QString>("elenco");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QJsonObject>("primo");
        QTest::addColumn<QJsonObject>("secondo");

        // Builds one row from plain literals and parses the two objects. The operation also names
        // the row, so each operation can appear only once without blurring the output.
        const auto riga = [](const char* operazione, const char* alias, const char* elenco,
                             const char* tabella, const char* primo, const char* secondo) {
            QTest::newRow(operazione)
                << QString::fromLatin1(operazione) << QString::fromLatin1(alias)
                << QString::fromLatin1(elenco) << QString::fromLatin1(tabella) << json(primo)
                << json(secondo);
        };
        riga("CreaCliente", "cliente", "clienti", "vomar_clienti",
             R"({"ragione_sociale": "Nuova S.r.l."})", R"({"ragione_sociale": "Altra S.r.l."})");
        riga("CreaDipendente", "dipendente", "dipendenti", "vomar_dipendenti",
             R"({"nome": "Ugo", "cognome": "Neri"})", R"({"nome": "Ada", "cognome": "Neri"})");
        riga("CreaSubappaltatore", "subappaltatore", "subappaltatori", "vomar_subappaltatori",
             R"({"ragione_sociale": "Ponteggi Srl"})", R"({"ragione_sociale": "Scavi Srl"})");
        // Each document has exactly one holder, or the rule about holders would refuse it before
        // the id could matter.
        riga("CreaDocumento", "documento", "documenti", "vomar_documenti",
             R"({"tipo": "durc", "data_scadenza": "2026-05-01", "dipendente_id": "dip-1"})",
             R"({"tipo": "durc", "data_scadenza": "2026-06-01", "dipendente_id": "dip-2"})");
        riga(
            "CreaLavorazione", "lavorazione", "lavorazioni", "vomar_lavorazioni",
            R"({"cantiere_id": "can-1", "fase": "struttura", "stato": "da_fare", "titolo": "Getto", "ordine": 10})",
            R"({"cantiere_id": "can-2", "fase": "struttura", "stato": "da_fare", "titolo": "Solaio", "ordine": 11})");
        riga("CreaCantiere", "cantiere", "cantieri", "vomar_cantieri",
             R"({"codice": "C-2026-90", "denominazione": "Nuovo"})",
             R"({"codice": "C-2026-91", "denominazione": "Altro"})");
        // The two dates differ because a second entry for the same site and day is refused by a
        // rule of its own, with another message.
        riga("CreaVoceGiornale", "voce", "giornale", "vomar_giornale_lavori",
             R"({"cantiere_id": "can-1", "data": "2025-01-10", "descrizione": "Getto"})",
             R"({"cantiere_id": "can-1", "data": "2025-01-11", "descrizione": "Disarmo"})");
        riga("AggiungiAllegato", "allegato", "allegati", "vomar_giornale_allegati",
             R"({"giornale_id": "gio-1", "file_id": "f-1"})",
             R"({"giornale_id": "gio-2", "file_id": "f-2"})");
        // Two employees who are not yet in the team of can-1; dip-2, who is, would be refused for
        // that instead.
        riga("AggiungiSquadra", "membro", "cantiereSquadra", "vomar_cantiere_squadra",
             R"({"cantiere_id": "can-1", "dipendente_id": "dip-4"})",
             R"({"cantiere_id": "can-1", "dipendente_id": "dip-5"})");
        riga(
            "AggiungiVoce", "voce", "preventivoVoci", "vomar_preventivo_voci",
            R"({"preventivo_id": "pre-4", "ordine": 8, "descrizione": "Extra", "unita_misura": "mq", "quantita": 1, "costo_unitario_materiale": 1, "ore_manodopera_unitarie": 0})",
            R"({"preventivo_id": "pre-4", "ordine": 9, "descrizione": "Altro", "unita_misura": "mq", "quantita": 2, "costo_unitario_materiale": 1, "ore_manodopera_unitarie": 0})");
        // The numbers must differ from each other and from those in use, as a quote's number is
        // unique too.
        riga("CreaPreventivo", "preventivo", "preventivi", "vomar_preventivi",
             R"({"numero": "PREV/2026/0100", "cliente_id": "cli-1", "oggetto": "Nuovo"})",
             R"({"numero": "PREV/2026/0101", "cliente_id": "cli-2", "oggetto": "Altro"})");
        // The quotes pre-2 and pre-3 are the ones the test marks as approved before it sends
        // anything.
        riga(
            "CreaContratto", "contratto", "contratti", "vomar_contratti",
            R"({"numero": "CONTR/2026/0100", "preventivo_id": "pre-2", "cliente_id": "cli-1", "cantiere_id": "can-1", "importo": 1000})",
            R"({"numero": "CONTR/2026/0101", "preventivo_id": "pre-3", "cliente_id": "cli-4", "importo": 2000})");
    }
    // Inserts the first object, checks the row it left, then sends the second under the same id
    // and expects the primary key to refuse it.
    void inserimentoConIdScelto()
    {
        QFETCH(QString, operazione);
        QFETCH(QString, alias);
        QFETCH(QString, elenco);
        QFETCH(QString, tabella);
        QFETCH(QJsonObject, primo);
        QFETCH(QJsonObject, secondo);
        const auto id = u"7b0c2f4e-1d3a-4c5b-9e8f-0a1b2c3d4e5f"_s;
        // Both objects get the same id here rather than in the table, so that no row can let them
        // drift apart.
        primo.insert(u"id", id);
        secondo.insert(u"id", id);
        BancoDemo banco;
        // A contract is made only from an approved quote: both pass every other rule.
        banco.store().preventivi[1].insert(u"stato", u"approvato"_s);
        banco.store().preventivi[2].insert(u"stato", u"approvato"_s);
        // Finds the list by name through the pointers to members and returns a copy. It is called
        // again after each insert because an earlier copy would not show the new row. An unknown
        // name gives an empty list, and the size check then fails.
        const auto righe = [&banco, &elenco] {
            for (const auto& [nome, membro] : demo::ELENCHI_STORE) {
                if (elenco == QLatin1StringView(nome))
                    return banco.store().*membro;
            }
            return QList<QJsonObject>();
        };
        const qsizetype prima = righe().size();

        const QJsonObject dati = banco.chiedi(operazione, QJsonObject{{alias, primo}});

        QCOMPARE(dati.value(alias).toObject().value(u"id"), QJsonValue(id));
        QCOMPARE(righe().size(), prima + 1);
        // New rows go at the end of their list. The size check just above makes sure there is a
        // last one.
        QCOMPARE(righe().last().value(u"id"), QJsonValue(id));
        // Taken after the first insert, so that the refusal is measured against a store that
        // already holds the chosen id.
        const QJsonObject dopoIlPrimo = istantanea(banco.store());
        // For CreaCliente the name of the constraint becomes vomar_clienti_pkey.
        QCOMPARE(
            banco.errore(operazione, QJsonObject{{alias, secondo}}),
            u"Uniqueness violation. duplicate key value violates unique constraint \"%1_pkey\""_s
                .arg(tabella));
        QCOMPARE(istantanea(banco.store()), dopoIlPrimo);
        // Still at its first value after both requests: an id that comes with the object draws
        // nothing from the counter.
        QCOMPARE(banco.store().contatoreId, 1);
    }

    // What a handler throws becomes the one error of the answer, with no data.
    void rifiutoDelGestore_data()
    {
        // Selects what the handler throws: 0 a refusal with a message, 1 one without, 2 an
        // unrelated exception, 3 a refusal with a message and a code.
        QTest::addColumn<int>("come");
        QTest::addColumn<QString>("messaggio");
        // The engine's `extensions.code`, when the refusal names one.
        QTest::addColumn<QString>("codice");
        QTest::newRow("con messaggio") << 0 << u"Motivo del rifiuto."_s << QString();
        QTest::newRow("senza messaggio") << 1 << u"Errore nei dati demo."_s << QString();
        // The text of an unrelated exception does not reach the answer; it gets the same general
        // message as a refusal without one.
        QTest::newRow("eccezione qualsiasi") << 2 << u"Errore nei dati demo."_s << QString();
        QTest::newRow("con codice")
            << 3 << u"Check constraint violation. orvek:x: Frase."_s << u"permission-error"_s;
    }
    void rifiutoDelGestore()
    {
        QFETCH(int, come);
        QFETCH(QString, messaggio);
        QFETCH(QString, codice);
        demo::Gestori gestori;
        // The return type is spelled out because the body only throws, and the lambda would
        // otherwise return void.
        gestori[u"Prova"_s] = [come](demo::StoreDemo&, const demo::Variabili&) -> QJsonObject {
            if (come == 0)
                throw demo::RifiutoDemo(u"Motivo del rifiuto."_s);
            if (come == 1)
                throw demo::RifiutoDemo(QString());
            if (come == 3)
                throw demo::RifiutoDemo(u"Check constraint violation. orvek:x: Frase."_s,
                                        u"permission-error"_s);
            // Reached by case 2, the one value not tested above.
            throw std::runtime_error("guasto");
        };
        // A default dataset is enough, since the handler never looks at the store.
        demo::StoreDemo store{demo::DatasetDemo{}};
        const QJsonObject risposta = demo::rispondi(gestori, store, u"Prova"_s, std::nullopt);
        // The key must be missing altogether, not present with null.
        QVERIFY(!risposta.contains(u"data"));
        const QJsonArray errori = risposta.value(u"errors").toArray();
        QCOMPARE(errori.size(), 1);
        QCOMPARE(errori.first().toObject().value(u"message").toString(), messaggio);
        const QJsonValue estensioni = errori.first().toObject().value(u"extensions");
        // The extensions object exists only when the refusal names a code. Otherwise it is left
        // out rather than sent empty.
        QCOMPARE(estensioni.isUndefined(), codice.isEmpty());
        QCOMPARE(estensioni[u"code"].toString(), codice);
    }

    // Without variables a handler sees an empty map: a lookup by id finds nothing.
    void senzaVariabili()
    {
        // The operation is one that needs an id, so it shows that missing variables lead to the
        // same null as an unknown id, and not to an error.
        BancoDemo banco;
        const QJsonObject dati = banco.chiedi(u"DettaglioPreventivo"_s);
        QVERIFY(dati.contains(u"preventivo"));
        QVERIFY(dati.value(u"preventivo").isNull());
    }

    // Nothing happens before the wait: the call returns a pending task and the store is still
    // as it was until the task has run.
    void attesaPrimaDiTutto()
    {
        orologio::imposta([] { return adessoDemo(); });
        // The program's own transport, with its full latency.
        demo::TrasportoDemo trasporto;
        // The fixed clock covers only the building of the transport and is handed back before the
        // request is made.
        orologio::imposta({});
        const QJsonObject prima = istantanea(trasporto.statoDemo());
        auto compito =
            trasporto.invia(u"CreaDipendente"_s, QString(),
                            json(R"({"dipendente": {"nome": "Ivo", "cognome": "Rota"}})"));
        // With the latency still ahead, the task cannot be finished yet. The snapshot below then
        // shows that the insert comes after the wait and not before it.
        QVERIFY(!compito.isReady());
        QCOMPARE(istantanea(trasporto.statoDemo()), prima);
        // The task is moved into attendi and must not be used afterwards. The result is the whole
        // answer, so data is taken out here, which chiedi does by itself.
        const QJsonObject dati = attendi(std::move(compito)).value(u"data").toObject();
        // The answer holds just the id. The object brought none, so it is made from the prefix and
        // the counter, which was at 1.
        QCOMPARE(dati, (QJsonObject{{u"dipendente"_s, QJsonObject{{u"id"_s, u"dip-nuovo-1"_s}}}}));
        QCOMPARE(trasporto.statoDemo().dipendenti.size(),
                 prima.value(u"dipendenti").toArray().size() + 1);
    }

    // Changing an answer never reaches the store, and a later change of the store never
    // reaches an answer already given.
    void risposteIndipendenti()
    {
        BancoDemo banco;
        const QJsonObject id{{u"id"_s, u"pre-2"_s}};
        const QJsonObject originale = banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, id);

        // Changes the answer at three depths: a field, the nested customer and an item of the
        // array. Each inner value is a copy and has to be put back for the change to show in
        // modificata.
        QJsonObject modificata = originale;
        modificata.insert(u"oggetto", u"Cambiato"_s);
        QJsonObject cliente = modificata.value(u"cliente").toObject();
        cliente.insert(u"ragione_sociale", u"Altro"_s);
        modificata.insert(u"cliente", cliente);
        QJsonArray voci = modificata.value(u"voci").toArray();
        QJsonObject voce = voci.first().toObject();
        voce.insert(u"quantita", 1);
        voci.replace(0, voce);
        modificata.insert(u"voci", voci);
        // Asks for the same quote again: if the answer shared anything with the store, one of the
        // three changes would appear here.
        QCOMPARE(banco.record(u"DettaglioPreventivo"_s, u"preventivo"_s, id), originale);
        QCOMPARE(banco.store().clienti[0].value(u"ragione_sociale").toString(),
                 u"Immobiliare Colle Verde S.r.l."_s);

        // Now the other direction: this answer is kept while the store is changed by a later
        // request.
        const QJsonArray dipendenti =
            banco.chiedi(u"ElencoPersonale"_s).value(u"dipendenti").toArray();
        const QJsonObject primo = dipendenti.first().toObject();
        banco.chiedi(u"AggiornaDipendente"_s,
                     QJsonObject{{u"id"_s, primo.value(u"id")},
                                 {u"modifiche"_s, QJsonObject{{u"cognome"_s, u"Cambiato"_s}}}});
        QCOMPARE(dipendenti.first().toObject(), primo);
        QVERIFY(!campi(dipendenti, u"cognome"_s).contains(u"Cambiato"_s));
        // Proves that the update did take place; without it, the two checks above would also pass
        // if nothing had happened.
        QVERIFY(
            campi(banco.chiedi(u"ElencoPersonale"_s).value(u"dipendenti").toArray(), u"cognome"_s)
                .contains(u"Cambiato"_s));

        // Straight on the handlers too: the store changed under a result does not change it.
        const demo::Gestore& elenco = demo::gestoriDemo().at(u"ElencoCantieri"_s);
        // Calls the handler without the transport, so the result is exactly what the handler built
        // and no later step can hide a link to the store.
        const QJsonObject risultato = elenco(banco.store(), {});
        const QJsonObject copia = risultato;
        banco.store().cantieri[0].insert(u"denominazione", u"Rinominato"_s);
        // The sites in the result carry their lavorazioni, so emptying the store's list would show
        // if they were looked up late.
        banco.store().lavorazioni.clear();
        QCOMPARE(risultato, copia);
        // Makes sure the comparison above had something to lose: the last site in the result must
        // still have lavorazioni.
        QVERIFY(!risultato.value(u"cantieri")
                     .toArray()
                     .last()
                     .toObject()
                     .value(u"lavorazioni")
                     .toArray()
                     .isEmpty());
    }

    // Fixes the full set of operation names. The list is compared in order, so it must stay
    // alphabetical, and an operation added or removed needs a change both here and in the count
    // below.
    void nomiDelleOperazioni()
    {
        const QStringList attesi{
            u"AggiornaCantiere"_s,
            u"AggiornaCantiereCapocantiere"_s,
            u"AggiornaDipendente"_s,
            u"AggiornaDipendenteCapocantiere"_s,
            u"AggiornaDocumento"_s,
            u"AggiornaImpresa"_s,
            u"AggiornaLavorazione"_s,
            u"AggiornaParametri"_s,
            u"AggiornaSubappaltatore"_s,
            u"AggiornaVoce"_s,
            u"AggiungiAllegato"_s,
            u"AggiungiSquadra"_s,
            u"AggiungiVoce"_s,
            u"CambiaStatoPreventivo"_s,
            u"CreaCantiere"_s,
            u"CreaCliente"_s,
            u"CreaContratto"_s,
            u"CreaDipendente"_s,
            u"CreaDipendenteCapocantiere"_s,
            u"CreaDocumento"_s,
            u"CreaLavorazione"_s,
            u"CreaPreventivo"_s,
            u"CreaSubappaltatore"_s,
            u"CreaVoceGiornale"_s,
            u"CronologiaPreventivo"_s,
            u"DatiDashboard"_s,
            u"DatiDashboardCapocantiere"_s,
            u"DatiImpresa"_s,
            u"DettaglioCantiere"_s,
            u"DettaglioCantiereCapocantiere"_s,
            u"DettaglioPreventivo"_s,
            u"DuplicaPreventivo"_s,
            u"ElencoCantieri"_s,
            u"ElencoCantieriCapocantiere"_s,
            u"ElencoClienti"_s,
            u"ElencoContratti"_s,
            u"ElencoListino"_s,
            u"ElencoPersonale"_s,
            u"ElencoPersonaleCapocantiere"_s,
            u"ElencoPreventivi"_s,
            u"EliminaAllegato"_s,
            u"EliminaDocumento"_s,
            u"EliminaLavorazione"_s,
            u"EliminaPreventivo"_s,
            u"EliminaVoce"_s,
            u"GiornaleCantiere"_s,
            u"NumeriEsistenti"_s,
            u"RimuoviSquadra"_s,
            u"SpostaLavorazione"_s,
        };
        QCOMPARE(attesi.size(), 49);
        QCOMPARE(demo::nomiOperazioniDemo(), attesi);
    }

    // An update or delete of an id that no record has answers null under its alias.
    void idSconosciuto_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("alias");
        // Three of these, the ones that start with Dettaglio, are reads; they answer an unknown id
        // in the same way.
        const QList<std::pair<const char16_t*, const char16_t*>> casi{
            {u"CambiaStatoPreventivo", u"preventivo"},
            {u"AggiornaVoce", u"voce"},
            {u"EliminaVoce", u"voce"},
            {u"AggiornaParametri", u"preventivo"},
            {u"EliminaPreventivo", u"preventivo"},
            {u"DettaglioPreventivo", u"preventivo"},
            {u"DettaglioCantiere", u"cantiere"},
            {u"DettaglioCantiereCapocantiere", u"cantiere"},
            {u"SpostaLavorazione", u"lavorazione"},
            {u"AggiornaLavorazione", u"lavorazione"},
            {u"EliminaLavorazione", u"lavorazione"},
            {u"EliminaAllegato", u"allegato"},
            {u"AggiornaCantiere", u"cantiere"},
            {u"AggiornaCantiereCapocantiere", u"cantiere"},
            {u"RimuoviSquadra", u"membro"},
            {u"AggiornaDipendente", u"dipendente"},
            {u"AggiornaDipendenteCapocantiere", u"dipendente"},
            {u"AggiornaSubappaltatore", u"subappaltatore"},
            {u"AggiornaDocumento", u"documento"},
            {u"EliminaDocumento", u"documento"},
        };
        // newRow wants a char pointer and copies the name, so it is enough that the temporary byte
        // array lives until the end of the statement.
        for (const auto& [operazione, alias] : casi)
            QTest::newRow(QString::fromUtf16(operazione).toUtf8().constData())
                << QString::fromUtf16(operazione) << QString::fromUtf16(alias);
    }
    void idSconosciuto()
    {
        QFETCH(QString, operazione);
        QFETCH(QString, alias);
        BancoDemo banco;
        const QJsonObject prima = istantanea(banco.store());
        // One set of variables serves all the operations: it has an id that no record uses, plus
        // the fields that one or another of them may read, such as the new state or the changes.
        const QJsonObject dati = banco.chiedi(
            operazione,
            json(
                R"({"id": "nessuno", "stato": "bozza", "ordine": 1, "modifiche": {"note": "x"}})"));
        // The alias must be the only key and must be present with null: a missing key would give
        // an undefined value, for which isNull is false.
        QCOMPARE(dati.keys(), QStringList{alias});
        QVERIFY(dati.value(alias).isNull());
        QCOMPARE(istantanea(banco.store()), prima);
    }
};

ORVEK_TEST(TestTrasportoDemo)

#include "tst_trasporto_demo.moc"
