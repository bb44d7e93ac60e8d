/*
 * Checks the writes of the quotes module from the call to the requests that leave the client and
 * the reads that follow. The table rows hold each write as a callable, so that the test can first
 * build a BancoDati, show the application's keys and store the answers, and only then run it. The
 * successful rows compare requests and repeated reads in exact order. The failing rows check where
 * a write stops and with which message, and the last tests look at the values handed back to the
 * caller.
 */
#include "modules/preventivi/data/scritture.h"
#include "shared/lib/errore.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// At namespace scope the lambdas in the tables can use it without a capture.
const QString P1 = u"P1"_s;

// Fills in nothing but id and order key. The order of the pairs becomes the order of the list,
// which a move uses to find the neighbour.
QList<VoceDettaglio> vociConOrdine(const QList<std::pair<const char*, int>>& ordini)
{
    QList<VoceDettaglio> voci;
    for (const auto& [id, ordine] : ordini) {
        VoceDettaglio voce;
        voce.id = QLatin1String(id);
        voce.ordine = ordine;
        voci.append(voce);
    }
    return voci;
}

// Markup and note are left unset, which the expected request shows as null. There is no id either:
// the write creates one, "nuovo-1" in the expected request.
NuovaVoce voceDaListino()
{
    NuovaVoce voce;
    voce.preventivo_id = P1;
    voce.descrizione = u"Manto in coppi"_s;
    voce.unita_misura = UnitaMisura::Mq;
    voce.quantita = 2.5;
    voce.costo_unitario_materiale = 24.5;
    voce.ore_manodopera_unitarie = 0.5;
    voce.listino_voce_id = u"L2"_s;
    voce.ordine = 8;
    return voce;
}

// The date is a parameter because the year in the quote's number is taken from it. Site, validity
// date and note stay unset and are expected as null in the request.
DatiNuovoPreventivo nuovoPreventivo(const QString& dataEmissione)
{
    DatiNuovoPreventivo preventivo;
    preventivo.cliente_id = u"K1"_s;
    preventivo.oggetto = u"Rifacimento tetto"_s;
    preventivo.data_emissione = dataEmissione;
    preventivo.costo_orario_manodopera = 32.5;
    preventivo.ricarico_percentuale = 18;
    preventivo.sconto_percentuale = 0;
    preventivo.aliquota_iva = 10;
    preventivo.condizioni_pagamento = u"30% alla firma"_s;
    return preventivo;
}

// Two fields are enough for the request. The expected JSON still lists the others, as null.
anagrafica::DatiCliente clienteNuovo()
{
    anagrafica::DatiCliente cliente;
    cliente.ragione_sociale = u"Verdi Anna"_s;
    cliente.citta = u"Padova"_s;
    return cliente;
}

// The site and the amount vary because they decide the course of the write: without a site there
// is no site to update, and an amount that is not above zero stops it. The end date stays unset
// although start and duration are given, and the request must send it as null.
DatiNuovoContratto nuovoContratto(std::optional<QString> cantiere, double importo)
{
    DatiNuovoContratto contratto;
    contratto.preventivo_id = P1;
    contratto.cliente_id = u"K1"_s;
    contratto.cantiere_id = std::move(cantiere);
    contratto.importo = importo;
    contratto.oneri_sicurezza = 150;
    contratto.data_firma = u"2026-03-20"_s;
    contratto.data_inizio = u"2026-04-01"_s;
    contratto.durata_giorni = 46;
    contratto.modalita_pagamento = u"A SAL"_s;
    return contratto;
}

// Numbers already taken, from which the next ones are worked out. For a quote dated 2026 the
// highest is 0007, so 0008 follows. The 0012 belongs to 2025 and must not count, or the result
// would be 0013. Contracts continue from 0002 to 0003.
const QByteArray NUMERI = R"({
    "NumeriEsistenti": {
        "preventivi": [{"numero": "PREV/2026/0007"}, {"numero": "PREV/2025/0012"}],
        "contratti": [{"numero": "CONTR/2026/0001"}, {"numero": "CONTR/2026/0002"}]}})";

// Stores one answer per operation, with the outer keys as operation names. "{}" stores nothing,
// and so does text that does not parse.
void preparaRisposte(TrasportoRegistrato& trasporto, const QByteArray& risposte)
{
    const QJsonObject perOperazione = QJsonDocument::fromJson(risposte).object();
    for (auto it = perOperazione.begin(); it != perOperazione.end(); ++it)
        trasporto.prepara(it.key(), it.value().toObject());
}

} // namespace

class TestScritturePreventivi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each write sends, and which shown keys are read again afterwards, in order, each
    // read ending before the next begins. Every key of the application is shown meanwhile.
    void scrittura_data()
    {
        // A row only stores the callable. Nothing runs until scrittura() passes it a client,
        // because no BancoDati exists while the table is being filled.
        QTest::addColumn<Scrittura>("scrittura");
        QTest::addColumn<QByteArray>("risposte");
        QTest::addColumn<QByteArray>("inviate");
        QTest::addColumn<QStringList>("rilette");

        // The keys that change with a single quote: its detail first, then the list. The order is
        // part of the expectation.
        const QStringList preventivo{u"preventivo/P1"_s, u"preventivi"_s};

        // The enum value has to leave as the text the backend uses. No answer is prepared, so this
        // write must succeed without reading anything from one.
        QTest::newRow("cambio di stato") << Scrittura([](QueryClient& c) {
            return cambiaStatoPreventivo(c, P1, StatoPreventivo::Approvato);
        }) << QByteArray("{}") << QByteArray(R"([{"operazione": "CambiaStatoPreventivo",
                               "variabili": {"id": "P1", "stato": "approvato"}}])")
                                         << preventivo;
        // Only the field that was set may appear under "modifiche". Sending the untouched ones as
        // null would erase them.
        QTest::newRow("parametro") << Scrittura([](QueryClient& c) {
            ModificheParametri modifiche;
            modifiche.sconto_percentuale = 5;
            return aggiornaParametri(c, P1, modifiche);
        }) << QByteArray("{}") << QByteArray(R"([{"operazione": "AggiornaParametri",
                               "variabili": {"id": "P1", "modifiche": {"sconto_percentuale": 5}}}])")
                                   << preventivo;
        QTest::newRow("note svuotate") << Scrittura([](QueryClient& c) {
            ModificheParametri modifiche;
            // Setting the field to an empty optional means "store null", which differs from never
            // setting it. Assigning std::nullopt instead would leave the field out of the request,
            // and the old note would stay.
            modifiche.note = std::optional<QString>();
            return aggiornaParametri(c, P1, modifiche);
        }) << QByteArray("{}") << QByteArray(R"([{"operazione": "AggiornaParametri",
                               "variabili": {"id": "P1", "modifiche": {"note": null}}}])")
                                       << preventivo;
        QTest::newRow("oggetto") << Scrittura([](QueryClient& c) {
            ModificheParametri modifiche;
            modifiche.oggetto = u"Tetto e grondaie"_s;
            return aggiornaParametri(c, P1, modifiche);
        }) << QByteArray("{}") << QByteArray(R"([{"operazione": "AggiornaParametri",
                               "variabili": {"id": "P1", "modifiche": {"oggetto": "Tetto e grondaie"}}}])")
                                 << preventivo;
        // The id in the request is made by the client, while the answer names V9. senzaRisultato()
        // drops that result so that the callable has the same shape as the other writes;
        // voceAggiunta() checks it instead.
        QTest::newRow("voce dal listino")
            << Scrittura(
                   [](QueryClient& c) { return senzaRisultato(aggiungiVoce(c, voceDaListino())); })
            << QByteArray(R"({"AggiungiVoce": {"voce": {"id": "V9"}}})")
            << QByteArray(R"([{"operazione": "AggiungiVoce", "variabili": {"voce": {"id": "nuovo-1",
                   "preventivo_id": "P1", "descrizione": "Manto in coppi", "unita_misura": "mq",
                   "quantita": 2.5, "costo_unitario_materiale": 24.5,
                   "ore_manodopera_unitarie": 0.5, "ricarico_percentuale": null,
                   "listino_voce_id": "L2", "ordine": 8, "note": null}}}])")
            << preventivo;
        // The costs and hours are never set and must be sent as 0, whereas markup, price list
        // entry and note go out as null. The raw string needs its "j" delimiter because the
        // description contains a parenthesis followed by a quotation mark, which would otherwise
        // end the literal.
        QTest::newRow("voce a corpo")
            << Scrittura([](QueryClient& c) {
                   NuovaVoce voce;
                   voce.preventivo_id = P1;
                   voce.descrizione = u"Nuova lavorazione (descrivi il lavoro)"_s;
                   voce.unita_misura = UnitaMisura::Corpo;
                   voce.quantita = 1;
                   voce.ordine = 1;
                   return senzaRisultato(aggiungiVoce(c, voce));
               })
            << QByteArray("{}")
            << QByteArray(
                   R"j([{"operazione": "AggiungiVoce", "variabili": {"voce": {"id": "nuovo-1",
                   "preventivo_id": "P1", "descrizione": "Nuova lavorazione (descrivi il lavoro)",
                   "unita_misura": "corpo", "quantita": 1, "costo_unitario_materiale": 0,
                   "ore_manodopera_unitarie": 0, "ricarico_percentuale": null,
                   "listino_voce_id": null, "ordine": 1, "note": null}}}])j")
            << preventivo;
        // Saving an item sends all its editable fields, so the unset note goes out as null and
        // overwrites the stored one. The markup of 0 must stay 0. The quote's id is not sent and
        // matters only for the keys to read again.
        QTest::newRow("salvataggio voce")
            << Scrittura([](QueryClient& c) {
                   DatiVoce voce;
                   voce.descrizione = u"Lattoneria"_s;
                   voce.unita_misura = UnitaMisura::Ml;
                   voce.quantita = 14;
                   voce.costo_unitario_materiale = 31;
                   voce.ore_manodopera_unitarie = 0.4;
                   voce.ricarico_percentuale = 0;
                   return aggiornaVoce(c, P1, u"V1"_s, voce);
               })
            << QByteArray("{}")
            << QByteArray(
                   R"([{"operazione": "AggiornaVoce", "variabili": {"id": "V1", "modifiche": {
                   "descrizione": "Lattoneria", "unita_misura": "ml", "quantita": 14,
                   "costo_unitario_materiale": 31, "ore_manodopera_unitarie": 0.4,
                   "ricarico_percentuale": 0, "note": null}}}])")
            << preventivo;
        // V2 and its upper neighbour V1 exchange their keys 2 and 1. The moved item is written
        // first, then the neighbour; V3 is not touched.
        QTest::newRow("voce in su") << Scrittura([](QueryClient& c) {
            return spostaVoce(c, P1, vociConOrdine({{"V1", 1}, {"V2", 2}, {"V3", 7}}), u"V2"_s,
                              Direzione::Su);
        }) << QByteArray("{}") << QByteArray(R"([
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V2", "modifiche": {"ordine": 1}}},
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V1", "modifiche": {"ordine": 2}}}])")
                                    << preventivo;
        // The keys are exchanged, not renumbered: V2 takes 7 from V3, V3 takes 2, and the gap in
        // the numbering remains.
        QTest::newRow("voce in giù") << Scrittura([](QueryClient& c) {
            return spostaVoce(c, P1, vociConOrdine({{"V1", 1}, {"V2", 2}, {"V3", 7}}), u"V2"_s,
                              Direzione::Giu);
        }) << QByteArray("{}") << QByteArray(R"([
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V2", "modifiche": {"ordine": 7}}},
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V3", "modifiche": {"ordine": 2}}}])")
                                     << preventivo;
        // Equal keys are swapped all the same.
        QTest::newRow("voci con lo stesso ordine") << Scrittura([](QueryClient& c) {
            // The neighbour is found by its place in the list. Looking for a key below 3 would
            // find none here, yet V1 is expected to be written.
            return spostaVoce(c, P1, vociConOrdine({{"V1", 3}, {"V2", 3}}), u"V2"_s, Direzione::Su);
        }) << QByteArray("{}") << QByteArray(R"([
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V2", "modifiche": {"ordine": 3}}},
                   {"operazione": "AggiornaVoce", "variabili": {"id": "V1", "modifiche": {"ordine": 3}}}])")
                                                   << preventivo;
        // With no neighbour below there is nothing to exchange and no request goes out. The write
        // still ends normally, and the two keys are read again.
        QTest::newRow("ultima voce in giù") << Scrittura([](QueryClient& c) {
            return spostaVoce(c, P1, vociConOrdine({{"V1", 1}, {"V2", 2}}), u"V2"_s,
                              Direzione::Giu);
        }) << QByteArray("{}") << QByteArray("[]")
                                            << preventivo;
        QTest::newRow("eliminazione voce")
            << Scrittura([](QueryClient& c) { return eliminaVoce(c, P1, u"V1"_s); })
            << QByteArray("{}")
            << QByteArray(R"([{"operazione": "EliminaVoce", "variabili": {"id": "V1"}}])")
            << preventivo;
        // The existing numbers are read first because the new number depends on them: 0007 is the
        // highest of 2026, so 0008 is sent. The customers are read again even though an existing
        // one was used.
        QTest::newRow("nuovo preventivo") << Scrittura([](QueryClient& c) {
            return senzaRisultato(creaPreventivo(c, nuovoPreventivo(u"2026-03-20"_s)));
        }) << NUMERI << QByteArray(R"([{"operazione": "NumeriEsistenti"},
                   {"operazione": "CreaPreventivo", "variabili": {"preventivo": {"id": "nuovo-1",
                   "numero": "PREV/2026/0008", "cliente_id": "K1", "cantiere_id": null,
                   "oggetto": "Rifacimento tetto", "data_emissione": "2026-03-20",
                   "data_validita": null, "costo_orario_manodopera": 32.5,
                   "ricarico_percentuale": 18, "sconto_percentuale": 0, "aliquota_iva": 10,
                   "condizioni_pagamento": "30% alla firma", "note": null}}}])")
                                          << QStringList{u"preventivi"_s, u"clienti"_s};
        // The year of the number is the emission date's, not the current one.
        QTest::newRow("nuovo preventivo con nuovo committente")
            << Scrittura([](QueryClient& c) {
                   DatiNuovoPreventivo preventivo = nuovoPreventivo(u"2027-01-04"_s);
                   // The id is emptied so that the K9 in the request can come only from the answer
                   // to CreaCliente. That write must therefore finish before the quote is sent. It
                   // also takes the first generated id, which leaves "nuovo-2" for the quote. No
                   // number of 2027 exists yet, so the count starts at 0001.
                   preventivo.cliente_id.clear();
                   preventivo.cantiere_id = u"C2"_s;
                   return senzaRisultato(creaPreventivo(c, preventivo, clienteNuovo()));
               })
            << QByteArray(
                   R"({"CreaCliente": {"cliente": {"id": "K9", "ragione_sociale": "Verdi Anna"}},
                   "NumeriEsistenti": {"preventivi": [{"numero": "PREV/2026/0007"}], "contratti": []}})")
            << QByteArray(R"([
                   {"operazione": "CreaCliente", "variabili": {"cliente": {"id": "nuovo-1",
                    "ragione_sociale": "Verdi Anna", "partita_iva": null, "indirizzo": null,
                    "citta": "Padova", "provincia": null, "email": null, "telefono": null,
                    "referente": null}}},
                   {"operazione": "NumeriEsistenti"},
                   {"operazione": "CreaPreventivo", "variabili": {"preventivo": {"id": "nuovo-2",
                   "numero": "PREV/2027/0001", "cliente_id": "K9", "cantiere_id": "C2",
                   "oggetto": "Rifacimento tetto", "data_emissione": "2027-01-04",
                   "data_validita": null, "costo_orario_manodopera": 32.5,
                   "ricarico_percentuale": 18, "sconto_percentuale": 0, "aliquota_iva": 10,
                   "condizioni_pagamento": "30% alla firma", "note": null}}}])")
            << QStringList{u"preventivi"_s, u"clienti"_s};
        // The copy gets a fresh number by the same rule as a new quote, 0008 here. Unlike in a
        // creation, the request carries no id for the new row, just that of the original. The
        // detail of P1 is not read again, as copying leaves it unchanged.
        QTest::newRow("duplicazione") << Scrittura([](QueryClient& c) {
            return senzaRisultato(
                duplicaPreventivo(c, P1, u"Rifacimento tetto (copia)"_s, u"2026-03-20"_s));
        }) << NUMERI << QByteArray(R"j([{"operazione": "NumeriEsistenti"},
                   {"operazione": "DuplicaPreventivo", "variabili": {"origineId": "P1",
                    "numero": "PREV/2026/0008", "oggetto": "Rifacimento tetto (copia)",
                    "data_emissione": "2026-03-20"}}])j")
                                      << QStringList{u"preventivi"_s};
        // The detail of P1 is left out of the repeated reads: it would ask for the quote that has
        // just been deleted.
        QTest::newRow("eliminazione preventivo")
            << Scrittura([](QueryClient& c) { return eliminaPreventivo(c, P1); })
            << QByteArray("{}")
            << QByteArray(R"([{"operazione": "EliminaPreventivo", "variabili": {"id": "P1"}}])")
            << QStringList{u"preventivi"_s};
        // Creating a contract takes three requests in a fixed order: read the numbers, insert the
        // contract, then copy its amount to the site. The site receives 1200, without the 150 of
        // safety costs. As quote, contract and site are all affected, five keys are read again.
        QTest::newRow("contratto con cantiere") << Scrittura([](QueryClient& c) {
            return senzaRisultato(creaContratto(c, nuovoContratto(u"C1"_s, 1200)));
        }) << NUMERI << QByteArray(R"([{"operazione": "NumeriEsistenti"},
                   {"operazione": "CreaContratto", "variabili": {"contratto": {"id": "nuovo-1",
                    "numero": "CONTR/2026/0003", "preventivo_id": "P1", "cliente_id": "K1",
                    "cantiere_id": "C1", "importo": 1200, "oneri_sicurezza": 150,
                    "data_firma": "2026-03-20", "data_inizio": "2026-04-01", "data_fine": null,
                    "durata_giorni": 46, "modalita_pagamento": "A SAL", "clausole": null,
                    "note": null}}},
                   {"operazione": "AggiornaCantiere", "variabili": {"id": "C1",
                    "modifiche": {"importo_contrattuale": 1200}}}])")
                                                << QStringList{u"preventivo/P1"_s, u"preventivi"_s,
                                                               u"contratti"_s, u"cantieri"_s,
                                                               u"cantiere/C1"_s};
        // Without a site the third request drops out, and so does the key of a single site. The
        // list of sites is still read again.
        QTest::newRow("contratto senza cantiere")
            << Scrittura([](QueryClient& c) {
                   return senzaRisultato(creaContratto(c, nuovoContratto(std::nullopt, 980.5)));
               })
            << NUMERI << QByteArray(R"([{"operazione": "NumeriEsistenti"},
                   {"operazione": "CreaContratto", "variabili": {"contratto": {"id": "nuovo-1",
                    "numero": "CONTR/2026/0003", "preventivo_id": "P1", "cliente_id": "K1",
                    "cantiere_id": null, "importo": 980.5, "oneri_sicurezza": 150,
                    "data_firma": "2026-03-20", "data_inizio": "2026-04-01", "data_fine": null,
                    "durata_giorni": 46, "modalita_pagamento": "A SAL", "clausole": null,
                    "note": null}}}])")
            << QStringList{u"preventivo/P1"_s, u"preventivi"_s, u"contratti"_s, u"cantieri"_s};
    }

    void scrittura()
    {
        QFETCH(Scrittura, scrittura);
        QFETCH(QByteArray, risposte);
        QFETCH(QByteArray, inviate);
        QFETCH(QStringList, rilette);

        BancoDati banco;
        // Has to come before the write, since a key that nobody shows is not read again and the
        // comparison of the reads would then fail.
        QVERIFY(banco.mostraTutto());
        preparaRisposte(banco.trasporto(), risposte);
        // attendi() returns once the write has finished, so both records below are complete when
        // they are compared.
        attendi(scrittura(banco.client()));

        // Compares names, variables and order of the requests in one go, so an additional or
        // repeated request fails as well.
        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()), BancoDati::compatto(inviate));
        QCOMPARE(banco.trasporto().letture(), BancoDati::lettureInOrdine(rilette));
    }

    // A step that fails stops the write: nothing after it is sent and nothing is read again.
    void scritturaFallita_data()
    {
        QTest::addColumn<Scrittura>("scrittura");
        QTest::addColumn<QByteArray>("risposte");
        QTest::addColumn<QString>("rifiutata");
        QTest::addColumn<QStringList>("inviate");
        QTest::addColumn<QString>("messaggio");

        // The numbers are requested before the amount is checked, so that one read is expected
        // even though no contract is sent. Zero itself is refused, not just negative amounts.
        QTest::newRow("importo zero") << Scrittura([](QueryClient& c) {
            return senzaRisultato(creaContratto(c, nuovoContratto(u"C1"_s, 0)));
        }) << NUMERI << QString() << QStringList{u"NumeriEsistenti"_s}
                                      << u"L'importo deve essere maggiore di zero."_s;
        QTest::newRow("importo negativo") << Scrittura([](QueryClient& c) {
            return senzaRisultato(creaContratto(c, nuovoContratto(std::nullopt, -5)));
        }) << NUMERI << QString() << QStringList{u"NumeriEsistenti"_s}
                                          << u"L'importo deve essere maggiore di zero."_s;
        // The refusal comes at the last step, when the contract has already been sent. The error
        // still reaches the caller, and no key is read again.
        QTest::newRow("aggiornamento del cantiere")
            << Scrittura([](QueryClient& c) {
                   return senzaRisultato(creaContratto(c, nuovoContratto(u"C1"_s, 1200)));
               })
            << NUMERI << u"AggiornaCantiere"_s
            << QStringList{u"NumeriEsistenti"_s, u"CreaContratto"_s, u"AggiornaCantiere"_s}
            << u"rifiutato"_s;
        // No request is refused here, so the "rifiutata" column stays empty. The answer arrives
        // with a null customer, and the write itself must turn that into an error before it asks
        // for the numbers, as there would be no customer id to put in the quote.
        QTest::newRow("committente non creato") << Scrittura([](QueryClient& c) {
            return senzaRisultato(
                creaPreventivo(c, nuovoPreventivo(u"2026-03-20"_s), clienteNuovo()));
        }) << QByteArray(R"({"CreaCliente": {"cliente": null}})")
                                                << QString() << QStringList{u"CreaCliente"_s}
                                                << u"Creazione committente fallita."_s;
        // CreaPreventivo appears once in the expected list: a refused number is not tried again
        // with the next one.
        QTest::newRow("numero rifiutato") << Scrittura([](QueryClient& c) {
            return senzaRisultato(creaPreventivo(c, nuovoPreventivo(u"2026-03-20"_s)));
        }) << NUMERI << u"CreaPreventivo"_s
                                          << QStringList{u"NumeriEsistenti"_s, u"CreaPreventivo"_s}
                                          << u"rifiutato"_s;
        // The refusal hits the moved item, and the second update, the neighbour's, must not
        // follow. One AggiornaVoce in the list shows this; two would mean that the write went on
        // after the error.
        QTest::newRow("prima metà dello spostamento") << Scrittura([](QueryClient& c) {
            return spostaVoce(c, P1, vociConOrdine({{"V1", 1}, {"V2", 2}}), u"V1"_s,
                              Direzione::Giu);
        }) << QByteArray("{}") << u"AggiornaVoce"_s << QStringList{u"AggiornaVoce"_s}
                                                      << u"rifiutato"_s;
        QTest::newRow("cambio di stato") << Scrittura([](QueryClient& c) {
            return cambiaStatoPreventivo(c, P1, StatoPreventivo::Inviato);
        }) << QByteArray("{}") << u"CambiaStatoPreventivo"_s
                                         << QStringList{u"CambiaStatoPreventivo"_s}
                                         << u"rifiutato"_s;
    }

    void scritturaFallita()
    {
        QFETCH(Scrittura, scrittura);
        QFETCH(QByteArray, risposte);
        QFETCH(QString, rifiutata);
        QFETCH(QStringList, inviate);
        QFETCH(QString, messaggio);

        BancoDati banco;
        QVERIFY(banco.mostraTutto());
        preparaRisposte(banco.trasporto(), risposte);
        // Rows that fail by a rule of the write itself leave this column empty and need no refusal
        // from the transport.
        if (!rifiutata.isEmpty())
            banco.trasporto().preparaErrore(rifiutata, u"rifiutato"_s);

        // Stays empty if nothing is thrown. As each row expects a message, a write that wrongly
        // succeeds fails at the comparison below.
        QString errore;
        try {
            attendi(scrittura(banco.client()));
        } catch (const Errore& e) {
            errore = e.messaggio();
        }
        QCOMPARE(errore, messaggio);
        QCOMPARE(banco.trasporto().operazioniInviate(), inviate);
        // The keys are shown here too, so an empty list means that the failed write held back the
        // repeated reads, not that there was nothing to read.
        QCOMPARE(banco.trasporto().letture(), QStringList());
    }

    // What the callers read back from an insert.
    void voceAggiunta_data()
    {
        // An empty id in the table stands for "no result", the case where the insert answers null.
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<QString>("id");
        QTest::newRow("nuova voce") << QByteArray(R"({"voce": {"id": "V9"}})") << u"V9"_s;
        QTest::newRow("risposta null") << QByteArray(R"({"voce": null})") << QString();
    }

    void voceAggiunta()
    {
        QFETCH(QByteArray, risposta);
        QFETCH(QString, id);
        BancoDati banco;
        banco.trasporto().prepara(u"AggiungiVoce"_s, QJsonDocument::fromJson(risposta).object());
        // The caller gets the id from the answer, V9, not the one generated for the request.
        const std::optional<QString> letto = attendi(aggiungiVoce(banco.client(), voceDaListino()));
        QCOMPARE(letto.value_or(QString()), id);
        // Needed beside the comparison above, which could not tell an absent result from one that
        // holds an empty id.
        QCOMPARE(letto.has_value(), !id.isEmpty());
    }

    void preventivoCreato()
    {
        BancoDati banco;
        preparaRisposte(banco.trasporto(), NUMERI);
        // The answers carry ids unlike the generated ones, so the checks below show that the
        // results are read from the answer: P8 for the new quote and P9 for the copy.
        banco.trasporto().prepara(
            u"CreaPreventivo"_s,
            {{u"preventivo"_s,
              QJsonObject{{u"id"_s, u"P8"_s}, {u"numero"_s, u"PREV/2026/0008"_s}}}});
        banco.trasporto().prepara(
            u"DuplicaPreventivo"_s,
            {{u"preventivo"_s,
              QJsonObject{{u"id"_s, u"P9"_s}, {u"numero"_s, u"PREV/2026/0008"_s}}}});

        const auto creato =
            attendi(creaPreventivo(banco.client(), nuovoPreventivo(u"2026-03-20"_s)));
        // Checked before the fields are read, because dereferencing an empty optional is undefined
        // behaviour. The macro leaves the slot when the check fails.
        QVERIFY(creato.has_value());
        QCOMPARE(creato->id, u"P8"_s);
        QCOMPARE(creato->numero, u"PREV/2026/0008"_s);

        const auto copia =
            attendi(duplicaPreventivo(banco.client(), P1, u"Tetto (copia)"_s, u"2026-03-20"_s));
        QVERIFY(copia.has_value());
        QCOMPARE(copia->id, u"P9"_s);
    }

    void contrattoCreato()
    {
        BancoDati banco;
        preparaRisposte(banco.trasporto(), NUMERI);
        banco.trasporto().prepara(
            u"CreaContratto"_s,
            {{u"contratto"_s,
              QJsonObject{{u"id"_s, u"T3"_s}, {u"numero"_s, u"CONTR/2026/0003"_s}}}});
        // The contract has no site, so the write ends with the insert and no answer for a site
        // update is needed.
        const auto contratto =
            attendi(creaContratto(banco.client(), nuovoContratto(std::nullopt, 1200)));
        QVERIFY(contratto.has_value());
        QCOMPARE(contratto->numero, u"CONTR/2026/0003"_s);

        // The second answer is stored after the first call has ended, so it applies to the next
        // one alone. A null contract gives an empty result without an exception, whereas a null
        // customer stops the creation of a quote with an error.
        banco.trasporto().prepara(u"CreaContratto"_s, {{u"contratto"_s, QJsonValue::Null}});
        QVERIFY(!attendi(creaContratto(banco.client(), nuovoContratto(std::nullopt, 1200))));
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the output of moc has to be
// included below it; without that the test would not link.
ORVEK_TEST(TestScritturePreventivi)
#include "tst_scritture_preventivi.moc"
