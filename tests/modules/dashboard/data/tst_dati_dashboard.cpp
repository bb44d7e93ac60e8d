/*
 * Checks the dashboard's data layer without any widget: the GraphQL documents it sends, how an
 * answer becomes typed data, and how expiring documents turn into rows ready to show. The reading
 * test hands a prepared answer to the bench's transport and waits for the result, so it covers
 * decoding and projection together. The projection tests call the function directly on rows built
 * by riga. Both get today's date as an argument, which keeps the day counts independent of the
 * clock.
 */
#include "modules/dashboard/data/letture.h"
#include "modules/dashboard/data/operazioni.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/documenti_graphql.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::dashboard;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// All expected states and day counts below are worked out from this day; changing it means working
// them out again.
const QString OGGI = u"2026-03-20"_s;

// Text that is not valid JSON gives an empty object rather than an error, so a slip in a literal
// shows up later as missing data.
QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Builds a row with just the fields the projection tests need. The pair holds first name and
// surname in that order; std::nullopt and a null pointer leave out the employee and the company,
// and a row may have both or neither.
DocumentoScadenzaRiga riga(const char* id, TipoDocumento tipo, const char* scadenza,
                           std::optional<std::pair<const char*, const char*>> dipendente,
                           const char* subappaltatore)
{
    DocumentoScadenzaRiga riga;
    riga.id = QLatin1String(id);
    riga.tipo = tipo;
    riga.data_scadenza = QLatin1String(scadenza);
    if (dipendente) {
        Dipendente persona;
        // Read as Latin-1, while the company name below is read as UTF-8: person names in these
        // rows have to be plain ASCII.
        persona.nome = QLatin1String(dipendente->first);
        persona.cognome = QLatin1String(dipendente->second);
        riga.dipendente = persona;
    }
    if (subappaltatore) {
        Subappaltatore impresa;
        impresa.ragione_sociale = QString::fromUtf8(subappaltatore);
        riga.subappaltatore = impresa;
    }
    return riga;
}

} // namespace

// Placed outside the unnamed namespace because the macro specialises a template of the global one.
// The rows of proiettaScadenzeDashboard_data hold this type in a column.
Q_DECLARE_METATYPE(orvek::dashboard::DocumentoScadenzaRiga)

class TestDatiDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Name, variables and root aliases as the demonstration backend knows them.
    void documento_data()
    {
        colonneDocumento();
        const QString query = u"query"_s;
        QTest::newRow("DATI_DASHBOARD")
            << DATI_DASHBOARD << "DatiDashboard" << query << ""
            << QStringList{u"cantieri: vomar_cantieri"_s, u"preventivi: vomar_preventivi"_s,
                           u"scadenze: vomar_documenti"_s};
    }

    void documento() { verificaDocumento(operazioniDashboard()); }

    // The foreman's token reads no contract amount; his form keeps the open quotes, which his
    // permission filters to none.
    void formaCapocantiere_data()
    {
        colonneFormaCapocantiere();
        QTest::newRow("DATI_DASHBOARD")
            << DATI_DASHBOARD << DATI_DASHBOARD_CAPOCANTIERE << u"importo_contrattuale"_s;
    }
    void formaCapocantiere()
    {
        verificaFormaCapocantiere(operazioniDashboard());
        // Just the contract amount is left out of the foreman's form; the totals of the quotes are
        // still asked for.
        QVERIFY(DATI_DASHBOARD_CAPOCANTIERE.source.contains(u"totali {"_s));
        QCOMPARE(operazioniDashboard().size(), 2);
    }

    void datiDashboard()
    {
        BancoDati banco;
        // The nulls matter as much as the values: a site without amount, a quote without totals or
        // without expiry date, and documents that have either an employee or a company.
        banco.trasporto().prepara(u"DatiDashboard"_s, oggetto(R"j({
          "cantieri": [
            {"id": "C1", "codice": "C-2026-03", "denominazione": "Villetta", "stato": "in_corso",
             "importo_contrattuale": null, "data_fine_prevista": "2026-07-31",
             "lavorazioni": [{"stato": "in_corso", "data_fine_prevista": "2026-03-01",
                              "data_fine_effettiva": null, "ore_stimate": 8,
                              "ore_effettive": null}]}],
          "preventivi": [
            {"id": "P1", "numero": "PREV/2026/0007", "oggetto": "Tetto", "stato": "inviato",
             "data_validita": null, "cliente": {"ragione_sociale": "Bianchi Srl"},
             "totali": {"imponibile": 1183.46}},
            {"id": "P2", "numero": "PREV/2026/0008", "oggetto": "Bagno", "stato": "bozza",
             "data_validita": "2026-04-30", "cliente": {"ragione_sociale": "Verdi Anna"},
             "totali": null}],
          "scadenze": [
            {"id": "X3", "tipo": "durc", "data_scadenza": "2026-03-19", "dipendente": null,
             "subappaltatore": {"ragione_sociale": "Edil Ferro Snc"}},
            {"id": "X1", "tipo": "visita_medica", "data_scadenza": "2026-04-10",
             "dipendente": {"nome": "Marco", "cognome": "Conti"}, "subappaltatore": null}]})j"));
        // The office form is asked for, and the answer above is prepared under the name of its
        // operation.
        const DatiDashboard dati = attendi(dashboard::datiDashboard(OGGI, Forma::Ufficio));

        QCOMPARE(dati.cantieri.size(), 1);
        // A null amount stays absent instead of becoming zero, unlike the missing totals of a
        // quote further down.
        QVERIFY(!dati.cantieri.first().importo_contrattuale.has_value());
        QCOMPARE(int(dati.cantieri.first().lavorazioni.size()), 1);
        QCOMPARE(dati.cantieri.first().lavorazioni.front().ore_stimate, std::optional<double>(8));

        QCOMPARE(dati.preventivi.size(), 2);
        QCOMPARE(dati.preventivi.at(0).totali.imponibile, 1183.46);
        QCOMPARE(dati.preventivi.at(0).cliente.ragione_sociale, u"Bianchi Srl"_s);
        QCOMPARE(dati.preventivi.at(1).stato, StatoPreventivo::Bozza);
        // A quote without totals counts as zero.
        QCOMPARE(dati.preventivi.at(1).totali.imponibile, 0.0);
        QCOMPARE(dati.preventivi.at(1).data_validita, std::optional<QString>(u"2026-04-30"_s));

        // Rows come projected, in the answer's order.
        QCOMPARE(dati.scadenze.size(), 2);
        QCOMPARE(dati.scadenze.at(0).intestatario, u"Edil Ferro Snc"_s);
        // Expired on 19 March, one day before OGGI.
        QCOMPARE(dati.scadenze.at(0).valutazione.stato, StatoValidita::Scaduto);
        // First name before surname, the opposite of the order used in the site's team panel.
        QCOMPARE(dati.scadenze.at(1).intestatario, u"Marco Conti"_s);
        QCOMPARE(dati.scadenze.at(1).genere, GenereIntestatario::Dipendente);
    }

    void proiettaScadenzeDashboard_data()
    {
        QTest::addColumn<DocumentoScadenzaRiga>("riga");
        QTest::addColumn<QString>("intestatario");
        // Kind and state are compared in their text form, obtained with aTesto in the test.
        QTest::addColumn<QString>("genere");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<int>("giorni");
        QTest::addColumn<bool>("bloccante");

        // From 20 March to 10 April there are 11 days left in March plus 10 in April, hence 21.
        // The document is still valid and yet bloccante: the flag does not mean that it has
        // expired.
        QTest::newRow("dipendente, nome per primo")
            << riga("X1", TipoDocumento::VisitaMedica, "2026-04-10", {{"Mario", "Rossi"}}, nullptr)
            << u"Mario Rossi"_s << u"dipendente"_s << u"in_scadenza"_s << 21 << true;
        // Yesterday gives -1: the count goes below zero once the date has passed.
        QTest::newRow("subappaltatore scaduto ieri")
            << riga("X2", TipoDocumento::Durc, "2026-03-19", std::nullopt, "Edil Ferro Snc")
            << u"Edil Ferro Snc"_s << u"subappaltatore"_s << u"scaduto"_s << -1 << true;
        // With both holders the employee gives name and kind, and the company is ignored. 31
        // December is 286 days away, far enough to be valid, while the 45 days of the last row
        // still count as expiring.
        QTest::newRow("entrambi: conta il dipendente")
            << riga("X3", TipoDocumento::Altro, "2026-12-31", {{"Anna", "Verdi"}}, "Edil Ferro Snc")
            << u"Anna Verdi"_s << u"dipendente"_s << u"valido"_s << 286 << false;
        // With no holder the name becomes a dash and the kind falls back to subcontractor. A
        // document that expires today has 0 days left and is expiring, not expired.
        QTest::newRow("nessun intestatario")
            << riga("X4", TipoDocumento::VisuraCamerale, "2026-03-20", std::nullopt, nullptr)
            << u"—"_s << u"subappaltatore"_s << u"in_scadenza"_s << 0 << false;
        // Across the spring clock change the count is still in calendar days.
        QTest::newRow("oltre il cambio d'ora")
            << riga("X5", TipoDocumento::Durc, "2026-05-04", std::nullopt, "Scavi Nord")
            << u"Scavi Nord"_s << u"subappaltatore"_s << u"in_scadenza"_s << 45 << true;
    }

    void proiettaScadenzeDashboard()
    {
        QFETCH(DocumentoScadenzaRiga, riga);
        QFETCH(QString, intestatario);
        QFETCH(QString, genere);
        QFETCH(QString, stato);
        QFETCH(int, giorni);
        QFETCH(bool, bloccante);

        // Today is passed in, so the result depends on the arguments alone. One row in has to give
        // exactly one row out, even when it has no holder.
        const auto scadenze = dashboard::proiettaScadenzeDashboard({riga}, OGGI);
        QCOMPARE(scadenze.size(), 1);
        const ScadenzaDashboard& scadenza = scadenze.first();
        QCOMPARE(scadenza.id, riga.id);
        QCOMPARE(scadenza.tipo, riga.tipo);
        QCOMPARE(scadenza.data_scadenza, riga.data_scadenza);
        QCOMPARE(scadenza.intestatario, intestatario);
        QCOMPARE(aTesto(scadenza.genere), genere);
        QCOMPARE(aTesto(scadenza.valutazione.stato), stato);
        QCOMPARE(scadenza.valutazione.giorniAllaScadenza, giorni);
        QCOMPARE(scadenza.valutazione.bloccante, bloccante);
    }

    void proiettaScadenzeDashboard_ordine()
    {
        // The order given matches neither the ids (A, B, C) nor the dates (A in January, C in
        // March, B in June), so any sorting on those would show.
        const QList<DocumentoScadenzaRiga> righe{
            riga("B", TipoDocumento::Pos, "2026-06-01", std::nullopt, "Beta"),
            riga("A", TipoDocumento::Inail, "2026-01-01", std::nullopt, "Alfa"),
            riga("C", TipoDocumento::Tesserino, "2026-03-01", {{"Carla", "Neri"}}, nullptr)};
        QStringList ids;
        for (const auto& scadenza : dashboard::proiettaScadenzeDashboard(righe, OGGI))
            ids.append(scadenza.id);
        // B, A, C as given: the projection keeps the order of its input, so whoever needs the rows
        // by date has to supply them that way.
        QCOMPARE(ids, (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    }
};

ORVEK_TEST(TestDatiDashboard)
#include "tst_dati_dashboard.moc"
