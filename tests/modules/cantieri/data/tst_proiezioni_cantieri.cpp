/*
 * Feeds prepared GraphQL answers to the reading functions and checks the structures that come
 * back. A test creates a BancoDati, prepares an answer under the operation's name, and then waits
 * for the reading with attendi(); the answer has to be in place before the reading starts. The
 * JSON mixes nulls, missing keys and numbers written as text, and it leaves out ids that the
 * structures must still carry. Two tests also compare the request that was sent.
 */
#include "modules/cantieri/data/letture.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse, or whose root is not an object, gives an empty object and no error. A
// slip in one of the literals therefore shows up later as missing fields.
QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// One site with the awkward cases gathered in it: the contract amount is text, several fields are
// null, and members and work items are listed against the order of their ids, S2 before S1 and W2
// before W1. The nested records carry no id of the site they belong to. Several tests' worth of
// expectations in dettaglioCantiere() depend on these exact values.
const QByteArray DETTAGLIO = R"j({
  "id": "C1", "codice": "C-2026-03", "denominazione": "Villetta via Roma", "stato": "in_corso",
  "indirizzo": null, "comune": "Verona", "provincia": "VR", "data_inizio": "2026-02-01",
  "data_fine_prevista": "2026-07-31", "data_fine_effettiva": null,
  "importo_contrattuale": "412000", "direttore_lavori": "Ing. Neri", "note": null,
  "notifica_preliminare": "2026-01-20", "pos_scadenza": null, "psc_presente": true,
  "cliente": {"id": "K1", "ragione_sociale": "Bianchi Srl", "referente": null},
  "responsabile": null,
  "squadra": [
    {"id": "S2", "ruolo": "Operaio", "data_ingresso": null, "note": null,
     "dipendente": {"id": "D4", "nome": "Luca", "cognome": "Bassi", "mansione": null}},
    {"id": "S1", "ruolo": "Gruista", "data_ingresso": "2026-02-03", "note": "Patentino",
     "dipendente": {"id": "D2", "nome": "Marco", "cognome": "Conti", "mansione": "Operaio"}}
  ],
  "lavorazioni": [
    {"id": "W2", "fase": "rustico", "stato": "verifica_dl", "titolo": "Solaio",
     "descrizione": null, "ordine": 1500.5, "data_inizio_prevista": null,
     "data_fine_prevista": "2026-04-10", "data_fine_effettiva": null, "ore_stimate": 40,
     "ore_effettive": null, "note_verifica": "Ferri ok",
     "responsabile": {"id": "D2", "nome": "Marco", "cognome": "Conti"},
     "subappaltatore": null},
    {"id": "W1", "fase": "struttura", "stato": "da_fare", "titolo": "Pilastri",
     "descrizione": "Piano terra", "ordine": 1000, "data_inizio_prevista": "2026-03-01",
     "data_fine_prevista": null, "data_fine_effettiva": null, "ore_stimate": null,
     "ore_effettive": null, "note_verifica": null, "responsabile": null,
     "subappaltatore": {"id": "S9", "ragione_sociale": "Edil Ferro Snc"}}
  ]
})j";

} // namespace

class TestProiezioniCantieri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty `cliente` or `responsabile` means that both the id and the nested object must be
    // absent.
    void elencoCantieri_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("responsabile");
        QTest::addColumn<int>("lavorazioni");
        QTest::addColumn<double>("importo");

        // The amount is a JSON number here and text in DETTAGLIO; both forms have to give 412000.
        QTest::newRow("completo") << QByteArray(R"j({"id": "C1", "codice": "C-2026-03",
            "denominazione": "Villetta", "stato": "sospeso", "comune": "Verona", "provincia": "VR",
            "data_inizio": "2026-02-01", "data_fine_prevista": "2026-07-31",
            "importo_contrattuale": 412000,
            "cliente": {"id": "K1", "ragione_sociale": "Bianchi Srl"},
            "responsabile": {"id": "D1", "nome": "Paolo", "cognome": "Ferri"},
            "lavorazioni": [
              {"stato": "approvato", "data_fine_prevista": "2026-03-01",
               "data_fine_effettiva": "2026-02-27", "ore_stimate": 16, "ore_effettive": 18.5},
              {"stato": "in_corso", "data_fine_prevista": null, "data_fine_effettiva": null,
               "ore_stimate": null, "ore_effettive": null}]})j")
                                  << u"K1"_s << u"D1"_s << 2 << 412000.0;
        // The -1 stands for "no amount", matching the value_or(-1) in the comparison, so a null
        // can't pass for an amount of zero.
        QTest::newRow("senza committente né responsabile")
            << QByteArray(R"j({"id": "C1", "codice": "C-2026-03", "denominazione": "Villetta",
            "stato": "sospeso", "comune": null, "provincia": null, "data_inizio": null,
            "data_fine_prevista": null, "importo_contrattuale": null, "cliente": null,
            "responsabile": null, "lavorazioni": []})j")
            << QString() << QString() << 0 << -1.0;
    }

    void elencoCantieri()
    {
        QFETCH(QByteArray, riga);
        QFETCH(QString, cliente);
        QFETCH(QString, responsabile);
        QFETCH(int, lavorazioni);
        QFETCH(double, importo);

        BancoDati banco;
        // The row's object is wrapped in brackets to make a list of one. If its JSON were broken
        // the list would be empty, and the size check below would stop the test.
        banco.trasporto().prepara(
            u"ElencoCantieri"_s,
            {{u"cantieri"_s, QJsonDocument::fromJson("[" + riga + "]").array()}});
        // The qualifier is needed because the slot hides the function of the same name. It still
        // means the namespace although a variable called `cantieri` is being declared on this
        // line: a name before :: is looked up among namespaces and types, not variables.
        const auto cantieri = attendi(cantieri::elencoCantieri(Forma::Ufficio));
        QCOMPARE(cantieri.size(), 1);
        const CantiereElenco& cantiere = cantieri.first();
        QCOMPARE(cantiere.codice, u"C-2026-03"_s);
        QCOMPARE(cantiere.stato, StatoCantiere::Sospeso);
        // The answer has no `cliente_id` key. The reading takes it from the nested object, K1 in
        // the first row, so id and object are present or absent together.
        QCOMPARE(cantiere.cliente_id.value_or(QString()), cliente);
        QCOMPARE(cantiere.cliente.has_value(), !cliente.isEmpty());
        QCOMPARE(cantiere.responsabile_id.value_or(QString()), responsabile);
        QCOMPARE(cantiere.responsabile.has_value(), !responsabile.isEmpty());
        QCOMPARE(int(cantiere.lavorazioni.size()), lavorazioni);
        QCOMPARE(cantiere.importo_contrattuale.value_or(-1), importo);
    }

    // The progress input of each work item, as calcolaAvanzamento reads it.
    void elencoCantieri_avanzamento()
    {
        BancoDati banco;
        // Keys such as `comune` and `importo_contrattuale` are left out altogether here, not set
        // to null, and the site must still be read.
        banco.trasporto().prepara(u"ElencoCantieri"_s, oggetto(R"j({"cantieri": [{"id": "C1",
            "codice": "C-2026-03", "denominazione": "Villetta", "stato": "in_corso",
            "cliente": null, "responsabile": null, "lavorazioni": [
              {"stato": "approvato", "data_fine_prevista": "2026-03-01",
               "data_fine_effettiva": "2026-02-27", "ore_stimate": 16, "ore_effettive": 18.5},
              {"stato": "verifica_dl", "data_fine_prevista": "2026-03-10",
               "data_fine_effettiva": null, "ore_stimate": "8", "ore_effettive": null}]}]})j"));
        const auto cantieri = attendi(cantieri::elencoCantieri(Forma::Ufficio));
        QCOMPARE(cantieri.size(), 1);
        const auto& lavorazioni = cantieri.first().lavorazioni;
        QCOMPARE(int(lavorazioni.size()), 2);
        QCOMPARE(lavorazioni.at(0).stato, StatoLavorazione::Approvato);
        QCOMPARE(lavorazioni.at(0).data_fine_effettiva, std::optional<QString>(u"2026-02-27"_s));
        QCOMPARE(lavorazioni.at(0).ore_effettive, std::optional<double>(18.5));
        QCOMPARE(lavorazioni.at(1).stato, StatoLavorazione::VerificaDl);
        // The hours arrived as the text "8" and must come out as a number, or later sums over the
        // work items would miss them.
        QCOMPARE(lavorazioni.at(1).ore_stimate, std::optional<double>(8));
        QVERIFY(!lavorazioni.at(1).ore_effettive.has_value());
        QVERIFY(!lavorazioni.at(1).data_fine_effettiva.has_value());

        // Two items, one approved, the other late on 2026-03-20.
        const Avanzamento avanzamento = calcolaAvanzamento(lavorazioni, u"2026-03-20"_s);
        // The day is passed in, so the result does not depend on the clock. The first item was due
        // on 2026-03-01 but is approved and ended on 2026-02-27, so it counts as approved and not
        // late. The second was due on 2026-03-10, has no actual end and is still being verified,
        // so on 2026-03-20 it is the one late item.
        QCOMPARE(avanzamento.totale, 2);
        QCOMPARE(avanzamento.approvate, 1);
        QCOMPARE(avanzamento.inRitardo, 1);
    }

    // A site nobody has: the page shows its own notice.
    void dettaglioCantiere_assente_data()
    {
        // A null under the key and a missing key must both end as an empty optional, not as a site
        // with blank fields.
        QTest::addColumn<QByteArray>("risposta");
        QTest::newRow("cantiere null") << QByteArray(R"j({"cantiere": null})j");
        QTest::newRow("senza cantiere") << QByteArray("{}");
    }

    void dettaglioCantiere_assente()
    {
        QFETCH(QByteArray, risposta);
        BancoDati banco;
        banco.trasporto().prepara(u"DettaglioCantiere"_s, oggetto(risposta));
        QVERIFY(!attendi(cantieri::dettaglioCantiere(u"C9"_s, Forma::Ufficio)).has_value());
        // The request is checked as well: one operation, with the site's id as its single
        // variable. Both sides pass through compatto(), so the literal can be laid out over
        // several lines.
        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()),
                 BancoDati::compatto(R"j([{"operazione": "DettaglioCantiere",
                                          "variabili": {"id": "C9"}}])j"));
    }

    void dettaglioCantiere()
    {
        BancoDati banco;
        // DETTAGLIO holds the site alone; the transport expects it under the root alias
        // `cantiere`.
        banco.trasporto().prepara(u"DettaglioCantiere"_s, {{u"cantiere"_s, oggetto(DETTAGLIO)}});
        const auto cantiere = attendi(cantieri::dettaglioCantiere(u"C1"_s, Forma::Ufficio));

        // A failed QVERIFY leaves the slot, so the dereferences below run with a value present.
        QVERIFY(cantiere.has_value());
        QCOMPARE(cantiere->stato, StatoCantiere::InCorso);
        // The JSON holds "412000" in quotes, so this also proves the conversion from text.
        QCOMPARE(cantiere->importo_contrattuale, std::optional<double>(412000));
        QCOMPARE(cantiere->direttore_lavori, std::optional<QString>(u"Ing. Neri"_s));
        QCOMPARE(cantiere->notifica_preliminare, std::optional<QString>(u"2026-01-20"_s));
        QVERIFY(!cantiere->pos_scadenza.has_value());
        QVERIFY(cantiere->psc_presente);
        QVERIFY(cantiere->cliente.has_value());
        QVERIFY(!cantiere->cliente->referente.has_value());
        // Taken from the nested client, as in the list; for the null `responsabile` below, neither
        // the object nor the id may appear.
        QCOMPARE(cantiere->cliente_id, std::optional<QString>(u"K1"_s));
        QVERIFY(!cantiere->responsabile.has_value());
        QVERIFY(!cantiere->responsabile_id.has_value());

        // The team in the answer's order (by surname), each with the employee.
        QCOMPARE(cantiere->squadra.size(), 2);
        const MembroSquadra& primo = cantiere->squadra.at(0);
        QCOMPARE(primo.id, u"S2"_s);
        QCOMPARE(primo.dipendente.cognome, u"Bassi"_s);
        // The member's JSON has neither of the next two ids. The employee's comes from the nested
        // `dipendente`, D4, and the site's from the record that encloses the team.
        QCOMPARE(primo.dipendente_id, u"D4"_s);
        QCOMPARE(primo.cantiere_id, u"C1"_s);
        QVERIFY(!primo.data_ingresso.has_value());
        QCOMPARE(cantiere->squadra.at(1).dipendente.mansione, std::optional<QString>(u"Operaio"_s));
        QCOMPARE(cantiere->squadra.at(1).note, std::optional<QString>(u"Patentino"_s));

        QCOMPARE(cantiere->lavorazioni.size(), 2);
        // The answer's order is kept: "Solaio" comes first although its position, 1500.5, is
        // higher than the 1000 of "Pilastri". A sort by position or by id inside the reading would
        // break this.
        const LavorazioneBoard& solaio = cantiere->lavorazioni.at(0);
        QCOMPARE(solaio.fase, FaseLavorazione::Rustico);
        QCOMPARE(solaio.stato, StatoLavorazione::VerificaDl);
        QCOMPARE(solaio.ordine, 1500.5);
        QCOMPARE(solaio.note_verifica, std::optional<QString>(u"Ferri ok"_s));
        // The two items mirror each other, one with a person in charge and no subcontractor, the
        // other the reverse, so that swapped fields would be noticed.
        QCOMPARE(solaio.responsabile_id, std::optional<QString>(u"D2"_s));
        QVERIFY(!solaio.subappaltatore.has_value());
        QVERIFY(!solaio.subappaltatore_id.has_value());
        QCOMPARE(solaio.cantiere_id, u"C1"_s);
        const LavorazioneBoard& pilastri = cantiere->lavorazioni.at(1);
        QVERIFY(!pilastri.responsabile.has_value());
        QCOMPARE(pilastri.subappaltatore->ragione_sociale, u"Edil Ferro Snc"_s);
        QCOMPARE(pilastri.subappaltatore_id, std::optional<QString>(u"S9"_s));
        QCOMPARE(pilastri.descrizione, std::optional<QString>(u"Piano terra"_s));
        QVERIFY(!pilastri.ore_stimate.has_value());
    }

    void giornaleCantiere()
    {
        BancoDati banco;
        // The first entry is nearly full and has two photos; the second is nearly empty, and its
        // attachments are an empty list, not null.
        banco.trasporto().prepara(u"GiornaleCantiere"_s, oggetto(R"j({"giornale": [
            {"id": "G2", "data": "2026-03-19", "meteo": "Sereno", "ore_lavorate": 7.5,
             "personale_presente": 4, "descrizione": "Getto solaio", "ritardi": null,
             "imprevisti": "Pompa guasta",
             "allegati": [{"id": "A1", "file_id": "f-1", "didascalia": null},
                          {"id": "A2", "file_id": "f-2", "didascalia": "Armatura"}]},
            {"id": "G1", "data": "2026-03-18", "meteo": null, "ore_lavorate": null,
             "personale_presente": null, "descrizione": "Casseri", "ritardi": "Consegna ferro",
             "imprevisti": null, "allegati": []}]})j"));
        const auto giornale = attendi(cantieri::giornaleCantiere(u"C1"_s));

        // The call names just the site, yet the offset goes out as 0: without an explicit offset
        // the reading starts at the first page.
        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()),
                 BancoDati::compatto(R"j([{"operazione": "GiornaleCantiere",
                                          "variabili": {"cantiereId": "C1", "offset": 0}}])j"));
        QCOMPARE(giornale.size(), 2);
        // Entries keep the order of the answer, here the newest day first.
        const VoceGiornaleElenco& recente = giornale.at(0);
        QCOMPARE(recente.data, u"2026-03-19"_s);
        QCOMPARE(recente.ore_lavorate, std::optional<double>(7.5));
        QCOMPARE(recente.personale_presente, std::optional<int>(4));
        QVERIFY(!recente.ritardi.has_value());
        QCOMPARE(recente.allegati.size(), 2);
        QCOMPARE(recente.allegati.at(1).file_id, u"f-2"_s);
        QCOMPARE(recente.allegati.at(1).didascalia, std::optional<QString>(u"Armatura"_s));
        QVERIFY(!recente.allegati.at(0).didascalia.has_value());
        // An attachment's JSON does not say which entry it belongs to; the reading fills that in
        // from the enclosing entry, G2.
        QCOMPARE(recente.allegati.at(0).giornale_id, u"G2"_s);
        const VoceGiornaleElenco& precedente = giornale.at(1);
        // Null counts stay absent. Zero would claim that nobody was on site and that no hours were
        // worked.
        QVERIFY(!precedente.personale_presente.has_value());
        QVERIFY(!precedente.ore_lavorate.has_value());
        QCOMPARE(precedente.ritardi, std::optional<QString>(u"Consegna ferro"_s));
        QVERIFY(precedente.allegati.isEmpty());
    }
};

ORVEK_TEST(TestProiezioniCantieri)
#include "tst_proiezioni_cantieri.moc"
