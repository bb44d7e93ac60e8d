/*
 * Checks how the answers of the backend become the typed values that the quote screens use. A test
 * stores a JSON answer under an operation name in the recorded transport of a BancoDati, calls the
 * read function, waits for it with attendi() and compares the fields of the result. The answers
 * mix nulls, missing keys and numbers sent as text, so the tests fix what an absent value turns
 * into. They also fix which ids are filled in from nested objects.
 */
#include "modules/preventivi/data/letture.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse, or is not an object, gives an empty object without any error. A typing
// mistake in a literal therefore shows up later as missing fields in the result, not as a parse
// failure here.
QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Builds the answer of a list query: one key, the root alias of the document, holding the rows.
// The alias has to match the one in the document, for example "preventivi" for ElencoPreventivi.
QJsonObject conElenco(const char* alias, const QByteArray& righe)
{
    return {{QLatin1String(alias), QJsonDocument::fromJson(righe).array()}};
}

// A full quote used by two tests. The discount is text while the other numbers are plain, the
// first item has a markup of 0 and the second has null. V2 comes before V1, so sorting by id would
// be noticed. Neither the quote nor its items carry cliente_id or preventivo_id, which the
// projection has to supply.
const QByteArray DETTAGLIO = R"({
  "id": "P1", "numero": "PREV/2026/0007", "oggetto": "Rifacimento tetto", "stato": "approvato",
  "data_emissione": "2026-03-02", "data_validita": null,
  "costo_orario_manodopera": 32.5, "ricarico_percentuale": 18, "sconto_percentuale": "2.5",
  "aliquota_iva": 10, "note": "Ponteggio escluso", "condizioni_pagamento": null,
  "cliente": {"id": "K1", "ragione_sociale": "Bianchi Srl", "partita_iva": "01234567890",
              "indirizzo": null, "citta": "Verona", "provincia": "VR", "email": null,
              "telefono": null},
  "cantiere": null,
  "voci": [
    {"id": "V2", "ordine": 1, "descrizione": "Rimozione manto", "unita_misura": "mq",
     "quantita": 120, "costo_unitario_materiale": 0, "ore_manodopera_unitarie": 0.25,
     "ricarico_percentuale": 0, "note": null},
    {"id": "V1", "ordine": 2, "descrizione": "Lattoneria a corpo", "unita_misura": "corpo",
     "quantita": 1, "costo_unitario_materiale": 850, "ore_manodopera_unitarie": 6,
     "ricarico_percentuale": null, "note": "Rame"}
  ],
  "contratto": {"id": "T1", "numero": "CONTR/2026/0003", "data_firma": null}
})";

} // namespace

class TestProiezioniPreventivi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In these rows an empty string stands for an absent contract or validity date, because the
    // columns hold plain QString values. The zeros are the figures expected when the totals are
    // absent.
    void elencoPreventivi_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<double>("imponibile");
        QTest::addColumn<int>("numeroVoci");
        QTest::addColumn<QString>("contratto");
        QTest::addColumn<QString>("validita");

        QTest::newRow("completa") << QByteArray(R"({"id": "P1", "numero": "PREV/2026/0007",
            "oggetto": "Tetto", "stato": "inviato", "data_emissione": "2026-03-02",
            "data_validita": "2026-04-01", "cliente": {"id": "K1", "ragione_sociale": "Bianchi"},
            "totali": {"imponibile": 1183.46, "totale": 1301.81, "numero_voci": 3},
            "contratto": {"id": "T1", "numero": "CONTR/2026/0002"}})")
                                  << 1183.46 << 3 << u"CONTR/2026/0002"_s << u"2026-04-01"_s;
        // A null totals object must read as zero amounts and zero items, not as an error.
        QTest::newRow("totali null") << QByteArray(R"({"id": "P1", "numero": "PREV/2026/0007",
            "oggetto": "Tetto", "stato": "bozza", "data_emissione": "2026-03-02",
            "data_validita": null, "cliente": {"id": "K1", "ragione_sociale": "Bianchi"},
            "totali": null, "contratto": null})")
                                     << 0.0 << 0 << QString() << QString();
        // The same expectations as the row before, but with the keys left out altogether: null and
        // missing have to give the same result.
        QTest::newRow("senza totali né contratto")
            << QByteArray(R"({"id": "P1", "numero": "PREV/2026/0007", "oggetto": "Tetto",
            "stato": "bozza", "data_emissione": "2026-03-02",
            "cliente": {"id": "K1", "ragione_sociale": "Bianchi"}})")
            << 0.0 << 0 << QString() << QString();
        // The backend may hand numeric columns over as text.
        QTest::newRow("importi come testo")
            << QByteArray(R"({"id": "P1", "numero": "PREV/2026/0007",
            "oggetto": "Tetto", "stato": "inviato", "data_emissione": "2026-03-02",
            "data_validita": null, "cliente": {"id": "K1", "ragione_sociale": "Bianchi"},
            "totali": {"imponibile": "66595.39", "totale": "73254.93", "numero_voci": 12},
            "contratto": null})")
            << 66595.39 << 12 << QString() << QString();
    }

    void elencoPreventivi()
    {
        QFETCH(QByteArray, riga);
        QFETCH(double, imponibile);
        QFETCH(int, numeroVoci);
        QFETCH(QString, contratto);
        QFETCH(QString, validita);

        BancoDati banco;
        // The answer is stored before the call, under the operation name that the request will
        // carry. The row is wrapped in brackets because the list query answers with an array.
        banco.trasporto().prepara(u"ElencoPreventivi"_s, conElenco("preventivi", "[" + riga + "]"));
        // The namespace is needed: inside this slot the bare name would find the slot itself,
        // which returns nothing. The other tests named after the function they check qualify their
        // calls for the same reason.
        const QList<PreventivoElenco> elenco = attendi(preventivi::elencoPreventivi());

        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(elenco.size(), 1);
        const PreventivoElenco& letto = elenco.first();
        QCOMPARE(letto.id, u"P1"_s);
        QCOMPARE(letto.numero, u"PREV/2026/0007"_s);
        QCOMPARE(letto.cliente.ragione_sociale, u"Bianchi"_s);
        // The row has no cliente_id key, so the value can come only from the nested customer.
        QCOMPARE(letto.cliente_id, u"K1"_s);
        // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing around
        // zero. The rows that expect 0.0 therefore accept exactly zero, while 1183.46 allows for
        // rounding in the last digits.
        QCOMPARE(letto.totali.imponibile, imponibile);
        QCOMPARE(letto.totali.numero_voci, numeroVoci);
        // Presence is checked apart from the number, so a contract that exists with an empty
        // number would not pass for a missing one.
        QCOMPARE(letto.contratto.has_value(), !contratto.isEmpty());
        if (letto.contratto)
            QCOMPARE(letto.contratto->numero, contratto);
        QCOMPARE(letto.data_validita.value_or(QString()), validita);
        // The list query takes no variables, and the recorded request must then lack the key
        // altogether rather than hold null or an empty object.
        QCOMPARE(banco.trasporto().inviate().first()[u"variabili"].isUndefined(), true);
    }

    // Rows come in the backend's order (newest emission first); nothing sorts them again.
    void elencoPreventivi_ordine()
    {
        BancoDati banco;
        // The dates run January, March, February and the ids 3, 1, 2, so sorting by either, in
        // either direction, would change the result. The rows leave out customer and totals, which
        // must not stop them from being read.
        banco.trasporto().prepara(u"ElencoPreventivi"_s, conElenco("preventivi", R"([
            {"id": "P3", "stato": "scaduto", "data_emissione": "2026-01-10"},
            {"id": "P1", "stato": "approvato", "data_emissione": "2026-03-02"},
            {"id": "P2", "stato": "rifiutato", "data_emissione": "2026-02-15"}])"));
        const auto elenco = attendi(preventivi::elencoPreventivi());
        QStringList ids;
        QList<StatoPreventivo> stati;
        for (const auto& preventivo : elenco) {
            ids.append(preventivo.id);
            stati.append(preventivo.stato);
        }
        // The outer parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE(ids, (QStringList{u"P3"_s, u"P1"_s, u"P2"_s}));
        QCOMPARE(stati,
                 (QList<StatoPreventivo>{StatoPreventivo::Scaduto, StatoPreventivo::Approvato,
                                         StatoPreventivo::Rifiutato}));
    }

    // An unknown id is no error: the editor shows its own notice.
    void dettaglioPreventivo_assente_data()
    {
        // GraphQL answers null for a key that matches no row. The empty object covers an answer
        // without the alias, which must be treated alike.
        QTest::addColumn<QByteArray>("risposta");
        QTest::newRow("preventivo null") << QByteArray(R"({"preventivo": null})");
        QTest::newRow("senza preventivo") << QByteArray("{}");
    }

    void dettaglioPreventivo_assente()
    {
        QFETCH(QByteArray, risposta);
        BancoDati banco;
        banco.trasporto().prepara(u"DettaglioPreventivo"_s, oggetto(risposta));
        const auto dettaglio = attendi(preventivi::dettaglioPreventivo(u"X9"_s));
        // The result is an empty optional and attendi() has not thrown, so a caller can tell "not
        // found" from a failed request.
        QVERIFY(!dettaglio.has_value());
        // Compares the whole list of requests, so it also shows that exactly one was sent and that
        // the id reached the variables unchanged.
        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()),
                 BancoDati::compatto(R"([{"operazione": "DettaglioPreventivo",
                                         "variabili": {"id": "X9"}}])"));
    }

    void dettaglioPreventivo()
    {
        BancoDati banco;
        banco.trasporto().prepara(u"DettaglioPreventivo"_s,
                                  {{u"preventivo"_s, oggetto(DETTAGLIO)}});
        const auto dettaglio = attendi(preventivi::dettaglioPreventivo(u"P1"_s));

        QVERIFY(dettaglio.has_value());
        // The status arrives as the text "approvato" and has to be turned into the enum value.
        QCOMPARE(dettaglio->stato, StatoPreventivo::Approvato);
        QVERIFY(!dettaglio->data_validita.has_value());
        // The answer holds the text "2.5" here and the plain number 32.5 for the hourly cost. Both
        // must end up as doubles.
        QCOMPARE(dettaglio->sconto_percentuale, 2.5);
        QCOMPARE(dettaglio->costo_orario_manodopera, 32.5);
        // The expected value is wrapped in an optional so that both sides have one type. It also
        // makes an absent note differ from an empty one.
        QCOMPARE(dettaglio->note, std::optional<QString>(u"Ponteggio escluso"_s));
        QVERIFY(!dettaglio->condizioni_pagamento.has_value());
        QCOMPARE(dettaglio->cliente.citta, std::optional<QString>(u"Verona"_s));
        QVERIFY(!dettaglio->cliente.indirizzo.has_value());
        // Taken from the nested customer, as in the list. The two site checks below show the
        // reverse case: with a null site, the id is absent as well, not an empty string.
        QCOMPARE(dettaglio->cliente_id, u"K1"_s);
        QVERIFY(!dettaglio->cantiere.has_value());
        QVERIFY(!dettaglio->cantiere_id.has_value());
        QVERIFY(dettaglio->contratto.has_value());
        QCOMPARE(dettaglio->contratto->numero, u"CONTR/2026/0003"_s);
        // The contract is present while its signing date is null, so absence has to be kept
        // separately at each level.
        QVERIFY(!dettaglio->contratto->data_firma.has_value());

        // Items keep the order of the answer; an own markup of zero is not "no markup".
        QCOMPARE(dettaglio->voci.size(), 2);
        const VoceDettaglio& prima = dettaglio->voci.at(0);
        const VoceDettaglio& seconda = dettaglio->voci.at(1);
        QCOMPARE(prima.id, u"V2"_s);
        QCOMPARE(prima.unita_misura, UnitaMisura::Mq);
        // A bare truth test on the number would lose this case: 0 is a markup in its own right,
        // while the null of the second item must stay absent.
        QCOMPARE(prima.ricarico_percentuale, std::optional<double>(0.0));
        QCOMPARE(seconda.id, u"V1"_s);
        QCOMPARE(seconda.ordine, 2);
        QCOMPARE(seconda.unita_misura, UnitaMisura::Corpo);
        QVERIFY(!seconda.ricarico_percentuale.has_value());
        QCOMPARE(seconda.note, std::optional<QString>(u"Rame"_s));
        // The items in the answer do not name their quote. The projection copies the id of the
        // enclosing quote, P1, into both.
        QCOMPARE(prima.preventivo_id, u"P1"_s);
        QCOMPARE(seconda.preventivo_id, u"P1"_s);

        // The step from the items read to the input of the calculation. It must keep their order
        // and the difference between a markup of 0 and none, since the result carries no ids by
        // which to match them again.
        const QList<VoceCalcolabile> calcolabili = vociCalcolabili(dettaglio->voci);
        QCOMPARE(calcolabili.size(), 2);
        QCOMPARE(calcolabili.at(0).quantita, 120.0);
        QCOMPARE(calcolabili.at(0).oreManodoperaUnitarie, 0.25);
        QCOMPARE(calcolabili.at(0).ricaricoPercentuale, std::optional<double>(0.0));
        QCOMPARE(calcolabili.at(1).costoUnitarioMateriale, 850.0);
        QVERIFY(!calcolabili.at(1).ricaricoPercentuale.has_value());
    }

    void dettaglioPreventivo_cantiere()
    {
        BancoDati banco;
        // oggetto() parses the literal anew, so replacing the null site changes this copy alone
        // and the other test still sees a quote without a site.
        QJsonObject preventivo = oggetto(DETTAGLIO);
        preventivo.insert(u"cantiere"_s, oggetto(R"({"id": "C1", "codice": "C-2026-03",
                                      "denominazione": "Villetta via Roma"})"));
        banco.trasporto().prepara(u"DettaglioPreventivo"_s, {{u"preventivo"_s, preventivo}});
        const auto dettaglio = attendi(preventivi::dettaglioPreventivo(u"P1"_s));
        // The order of the operands matters: the site is looked at only once the quote is known to
        // be there. Both have to be present before they are dereferenced below.
        QVERIFY(dettaglio && dettaglio->cantiere);
        QCOMPARE(dettaglio->cantiere->codice, u"C-2026-03"_s);
        QCOMPARE(dettaglio->cantiere_id, std::optional<QString>(u"C1"_s));
    }

    void elencoListino()
    {
        BancoDati banco;
        // The two entries differ where the projection has a choice: a null category against a
        // filled one, and a cost given as the number 0 against the text "24.5". Neither row has an
        // "attivo" key.
        banco.trasporto().prepara(u"ElencoListino"_s, conElenco("listino", R"([
            {"id": "L1", "codice": "A.01", "categoria": null, "descrizione": "Scavo",
             "unita_misura": "mc", "costo_unitario_materiale": 0, "ore_manodopera_unitarie": 0.8},
            {"id": "L2", "codice": "B.07", "categoria": "Coperture", "descrizione": "Coppi",
             "unita_misura": "mq", "costo_unitario_materiale": "24.5",
             "ore_manodopera_unitarie": 0.5}])"));
        const auto listino = attendi(preventivi::elencoListino());
        QCOMPARE(listino.size(), 2);
        QVERIFY(!listino.at(0).categoria.has_value());
        QCOMPARE(listino.at(0).unita_misura, UnitaMisura::Mc);
        QCOMPARE(listino.at(0).ore_manodopera_unitarie, 0.8);
        QCOMPARE(listino.at(1).categoria, std::optional<QString>(u"Coperture"_s));
        QCOMPARE(listino.at(1).costo_unitario_materiale, 24.5);
        // Only active entries are listed.
        QVERIFY(listino.at(0).attivo && listino.at(1).attivo);
    }

    // Absent values are coded in plain columns: an empty string for no site and -1 for no
    // duration. Neither row uses these as real values, so the two meanings cannot be confused.
    void elencoContratti_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<QString>("cantiere");
        QTest::addColumn<int>("durata");

        QTest::newRow("con cantiere") << QByteArray(R"({"id": "T2", "numero": "CONTR/2026/0010",
            "data_firma": "2026-03-05", "data_inizio": null, "data_fine": null,
            "durata_giorni": 45, "importo": 1200, "oneri_sicurezza": 150,
            "modalita_pagamento": null, "clausole": null, "note": null,
            "cliente": {"id": "K1", "ragione_sociale": "Bianchi Srl", "partita_iva": null,
                        "indirizzo": null, "citta": null, "provincia": null, "email": null,
                        "telefono": null},
            "preventivo": {"id": "P1", "numero": "PREV/2026/0007", "oggetto": "Tetto"},
            "cantiere": {"id": "C1", "codice": "C-2026-03", "denominazione": "Villetta"}})")
                                      << u"C1"_s << 45;
        // Start date, clauses and several customer fields are missing here but null in the row
        // above, and the amount is the text "1200" instead of a number. The slot expects the same
        // values from both forms.
        QTest::newRow("senza cantiere") << QByteArray(R"({"id": "T2", "numero": "CONTR/2026/0010",
            "data_firma": "2026-03-05", "durata_giorni": null, "importo": "1200",
            "oneri_sicurezza": 150,
            "cliente": {"id": "K1", "ragione_sociale": "Bianchi Srl"},
            "preventivo": {"id": "P1", "numero": "PREV/2026/0007", "oggetto": "Tetto"},
            "cantiere": null})") << QString()
                                        << -1;
    }

    void elencoContratti()
    {
        QFETCH(QByteArray, riga);
        QFETCH(QString, cantiere);
        QFETCH(int, durata);

        BancoDati banco;
        banco.trasporto().prepara(u"ElencoContratti"_s, conElenco("contratti", "[" + riga + "]"));
        const auto contratti = attendi(preventivi::elencoContratti());
        QCOMPARE(contratti.size(), 1);
        const ContrattoElenco& contratto = contratti.first();
        QCOMPARE(contratto.numero, u"CONTR/2026/0010"_s);
        QCOMPARE(contratto.importo, 1200.0);
        QCOMPARE(contratto.oneri_sicurezza, 150.0);
        QCOMPARE(contratto.preventivo.oggetto, u"Tetto"_s);
        // None of the three ids below exists as a key of its own in the rows. They come from the
        // nested quote, customer and site.
        QCOMPARE(contratto.preventivo_id, u"P1"_s);
        QCOMPARE(contratto.cliente_id, u"K1"_s);
        QCOMPARE(contratto.cantiere_id.value_or(QString()), cantiere);
        QCOMPARE(contratto.cantiere.has_value(), !cantiere.isEmpty());
        // value_or() turns an absent duration into the -1 of the table, so one comparison serves
        // both rows.
        QCOMPARE(contratto.durata_giorni.value_or(-1), durata);
        QVERIFY(!contratto.data_inizio.has_value());
        QVERIFY(!contratto.clausole.has_value());
    }

    void numeriEsistenti()
    {
        BancoDati banco;
        // The numbers span two years and are not in ascending order. The read has to return them
        // all as given, leaving the choice of year to whoever works out the next number.
        banco.trasporto().prepara(u"NumeriEsistenti"_s, oggetto(R"({
            "preventivi": [{"numero": "PREV/2026/0001"}, {"numero": "PREV/2025/0042"}],
            "contratti": [{"numero": "CONTR/2026/0002"}]})"));
        const auto numeri = attendi(preventivi::numeriEsistenti());
        // The answer holds objects with a single field, the result plain strings. Quotes and
        // contracts stay in separate lists because they are numbered independently.
        QCOMPARE(numeri.preventivi, (QStringList{u"PREV/2026/0001"_s, u"PREV/2025/0042"_s}));
        QCOMPARE(numeri.contratti, QStringList{u"CONTR/2026/0002"_s});
    }
};

ORVEK_TEST(TestProiezioniPreventivi)
#include "tst_proiezioni_preventivi.moc"
