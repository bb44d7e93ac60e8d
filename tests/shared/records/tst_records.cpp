/*
 * Checks how records and their enumerations turn into JSON or text and back. Enumerations go
 * through aTesto and daTesto against lists of expected labels, while records are read with daJson
 * from literals or from what aJson has just written. The cases centre on the difference between a
 * value, a null and an absent field, since optional fields and fields with a default treat them
 * differently. The tests share only the two helpers below and no state.
 */
#include "shared/records/records.h"
#include "support/registro_test.h"

#include <QJsonDocument>
#include <QTest>

using namespace orvek;

namespace {

// Malformed text yields a null document and therefore an empty object, so a typing error in a
// literal shows up as default values in the record, not as a parse error.
QJsonObject oggetto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Compares position by position, so both the labels and the order of valori are fixed. A failing
// QCOMPARE returns from this helper only: the failure is recorded, and the calling test goes on to
// its next enumeration.
template <typename E> void verificaAndataERitorno(const QStringList& testi)
{
    const auto tutti = valori<E>();
    // Checked before the loop, because the loop indexes testi with the positions of tutti. A new
    // enumerator without a label in the list stops here.
    QCOMPARE(static_cast<qsizetype>(tutti.size()), testi.size());
    for (std::size_t i = 0; i < tutti.size(); ++i) {
        QCOMPARE(aTesto(tutti[i]), testi[static_cast<qsizetype>(i)]);
        QCOMPARE(daTesto<E>(testi[static_cast<qsizetype>(i)]), std::optional(tutti[i]));
    }
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Some labels belong to several enumerations, such as "in_corso" and "approvato", so the
    // template argument decides which value a text becomes.
    void enumerazioniNellOrdineDelleEtichette()
    {
        verificaAndataERitorno<StatoPreventivo>(
            {QStringLiteral("bozza"), QStringLiteral("inviato"), QStringLiteral("approvato"),
             QStringLiteral("rifiutato"), QStringLiteral("scaduto")});
        verificaAndataERitorno<UnitaMisura>(
            {QStringLiteral("mq"), QStringLiteral("ml"), QStringLiteral("mc"), QStringLiteral("kg"),
             QStringLiteral("cad"), QStringLiteral("ora"), QStringLiteral("corpo")});
        verificaAndataERitorno<StatoCantiere>(
            {QStringLiteral("pianificato"), QStringLiteral("in_corso"), QStringLiteral("sospeso"),
             QStringLiteral("completato")});
        verificaAndataERitorno<StatoLavorazione>(
            {QStringLiteral("da_fare"), QStringLiteral("in_corso"), QStringLiteral("verifica_dl"),
             QStringLiteral("approvato")});
        verificaAndataERitorno<FaseLavorazione>(
            {QStringLiteral("scavi"), QStringLiteral("fondamenta"), QStringLiteral("struttura"),
             QStringLiteral("rustico"), QStringLiteral("impiantistica"), QStringLiteral("finiture"),
             QStringLiteral("esterni"), QStringLiteral("consegna")});
        verificaAndataERitorno<TipoDocumento>(
            {QStringLiteral("durc"), QStringLiteral("inail"), QStringLiteral("visura_camerale"),
             QStringLiteral("attestato_sicurezza"), QStringLiteral("visita_medica"),
             QStringLiteral("assicurazione"), QStringLiteral("pos"),
             QStringLiteral("idoneita_tecnica"), QStringLiteral("tesserino"),
             QStringLiteral("formazione_base"), QStringLiteral("altro")});
        verificaAndataERitorno<StatoValidita>(
            {QStringLiteral("valido"), QStringLiteral("in_scadenza"), QStringLiteral("scaduto")});
    }

    void testoSconosciuto()
    {
        // Matching is case-sensitive: "bozza" is a label, "Bozza" is not.
        QCOMPARE(daTesto<StatoPreventivo>(QStringLiteral("Bozza")), std::nullopt);
        // The fallback differs by type: the last label for TipoDocumento, the first for
        // StatoCantiere.
        QCOMPARE(daTestoOPredefinito<TipoDocumento>(QStringLiteral("patente")),
                 TipoDocumento::Altro);
        QCOMPARE(daTestoOPredefinito<StatoCantiere>(QString()), StatoCantiere::Pianificato);
    }

    void letturaConCampiNulliEMancanti()
    {
        const auto p = daJson<Preventivo>(oggetto(R"({
            "id": "p1", "numero": "PREV/2026/0001", "cliente_id": "c1", "cantiere_id": null,
            "stato": "inviato", "oggetto": "Rifacimento tetto", "data_emissione": "2026-03-02",
            "costo_orario_manodopera": 35, "ricarico_percentuale": "20.5",
            "sconto_percentuale": 0, "aliquota_iva": 22, "note": "urgente"})"));
        QCOMPARE(p.id, QStringLiteral("p1"));
        QCOMPARE(p.stato, StatoPreventivo::Inviato);
        // cantiere_id is null in the JSON and data_validita is not there at all; both must read as
        // an empty optional.
        QCOMPARE(p.cantiere_id, std::nullopt);
        QCOMPARE(p.data_validita, std::nullopt);
        QCOMPARE(p.note, std::optional(QStringLiteral("urgente")));
        QCOMPARE(p.costo_orario_manodopera, 35.0);
        // A numeric column sent as text by the server still reads as a number.
        QCOMPARE(p.ricarico_percentuale, 20.5);
        QCOMPARE(p.condizioni_pagamento, std::nullopt);

        const auto v = daJson<PreventivoVoce>(
            oggetto(R"({"id": "v1", "ordine": 3, "unita_misura": "corpo", "quantita": 1,
                        "ricarico_percentuale": 0})"));
        QCOMPARE(v.ordine, 3);
        QCOMPARE(v.unita_misura, UnitaMisura::Corpo);
        // An own markup of 0 is a value, not a missing one.
        QCOMPARE(v.ricarico_percentuale, std::optional(0.0));
        // Together with the check above, this keeps 0 and null apart: the first gives an optional
        // holding 0.0, the second an empty one.
        QCOMPARE(daJson<PreventivoVoce>(oggetto(R"({"ricarico_percentuale": null})"))
                     .ricarico_percentuale,
                 std::nullopt);
    }

    void predefinitiQuandoIlCampoNonESelezionato()
    {
        const auto c = daJson<Cliente>(oggetto(R"({"id": "c1", "ragione_sociale": "Rossi"})"));
        // An absent attivo must read as true, so a query that does not select the column does not
        // make a client look inactive.
        QVERIFY(c.attivo);
        const auto cantiere = daJson<Cantiere>(oggetto(R"({"id": "k1"})"));
        QCOMPARE(cantiere.stato, StatoCantiere::Pianificato);
        QVERIFY(!cantiere.psc_presente);
        const auto totali = daJson<TotaliRiga>(QJsonObject());
        QCOMPARE(totali.imponibile, 0.0);
        QCOMPARE(totali.numero_voci, 0);
    }

    void scritturaERilettura()
    {
        Documento d;
        d.id = QStringLiteral("d1");
        d.tipo = TipoDocumento::VisitaMedica;
        d.dipendente_id = QStringLiteral("e1");
        d.data_scadenza = QStringLiteral("2027-01-31");
        const QJsonObject json = aJson(d);
        QCOMPARE(json.value(QLatin1String("tipo")).toString(), QStringLiteral("visita_medica"));
        // isNull is false for a missing key, whose value is undefined, so this proves that the
        // unset field is written as an explicit null.
        QVERIFY(json.value(QLatin1String("subappaltatore_id")).isNull());
        QVERIFY(json.contains(QLatin1String("file_id")));
        const auto riletto = daJson<Documento>(json);
        QCOMPARE(riletto.tipo, d.tipo);
        QCOMPARE(riletto.dipendente_id, d.dipendente_id);
        QCOMPARE(riletto.subappaltatore_id, std::nullopt);
        QCOMPARE(riletto.data_scadenza, d.data_scadenza);

        Contratto k;
        k.durata_giorni = 120;
        k.importo = 128500;
        // The amount and the duration are set from integers and must return as a double and as an
        // optional int, while the unset signing date stays empty through the round trip.
        const auto kr = daJson<Contratto>(aJson(k));
        QCOMPARE(kr.durata_giorni, std::optional(120));
        QCOMPARE(kr.importo, 128500.0);
        QCOMPARE(kr.data_firma, std::nullopt);
    }
};

ORVEK_TEST(TestRecords)

#include "tst_records.moc"
