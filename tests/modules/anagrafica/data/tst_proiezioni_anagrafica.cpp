#include "modules/anagrafica/data/letture.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

const QString OGGI = u"2026-03-20"_s;

QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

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

Q_DECLARE_METATYPE(orvek::anagrafica::DocumentoScadenzaRiga)

class TestProiezioniAnagrafica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elencoPersonale()
    {
        BancoDati banco;
        banco.trasporto().prepara(u"ElencoPersonale"_s, oggetto(R"j({
          "dipendenti": [
            {"id": "D2", "nome": "Marco", "cognome": "Conti", "mansione": null,
             "telefono": null, "email": "m.conti@example.it", "data_assunzione": "2019-05-02",
             "costo_orario": "27.5", "attivo": false,
             "documenti": [
               {"id": "X1", "tipo": "visita_medica", "numero": null, "ente_rilascio": "ASL",
                "data_emissione": null, "data_scadenza": "2026-04-10", "file_id": "f-3",
                "note": null},
               {"id": "X2", "tipo": "tesserino", "numero": "T-88", "ente_rilascio": null,
                "data_emissione": "2025-01-01", "data_scadenza": "2027-01-01", "file_id": null,
                "note": "Rinnovo"}]},
            {"id": "D4", "nome": "Luca", "cognome": "Bassi", "mansione": "Gruista",
             "telefono": "333", "email": null, "data_assunzione": null, "costo_orario": null,
             "attivo": true, "documenti": []}],
          "subappaltatori": [
            {"id": "S9", "ragione_sociale": "Edil Ferro Snc", "partita_iva": "01234567890",
             "specializzazione": "Ferro", "referente": null, "telefono": null, "attivo": true,
             "documenti": [
               {"id": "X3", "tipo": "durc", "numero": null, "ente_rilascio": "INPS",
                "data_emissione": null, "data_scadenza": "2026-03-19", "file_id": null,
                "note": null}]}]})j"));
        const Personale personale = attendi(anagrafica::elencoPersonale());

        QCOMPARE(personale.dipendenti.size(), 2);
        const DipendenteElenco& conti = personale.dipendenti.at(0);
        // Inactive people are listed too.
        QVERIFY(!conti.attivo);
        QCOMPARE(conti.costo_orario, std::optional<double>(27.5));
        QVERIFY(!conti.mansione.has_value());
        QCOMPARE(conti.documenti.size(), 2);
        QCOMPARE(conti.documenti.at(0).tipo, TipoDocumento::VisitaMedica);
        QCOMPARE(conti.documenti.at(0).file_id, std::optional<QString>(u"f-3"_s));
        QCOMPARE(conti.documenti.at(0).dipendente_id, std::optional<QString>(u"D2"_s));
        QVERIFY(!conti.documenti.at(0).subappaltatore_id.has_value());
        QCOMPARE(conti.documenti.at(1).note, std::optional<QString>(u"Rinnovo"_s));
        const DipendenteElenco& bassi = personale.dipendenti.at(1);
        QVERIFY(bassi.attivo);
        QVERIFY(!bassi.costo_orario.has_value());
        QVERIFY(bassi.documenti.isEmpty());

        QCOMPARE(personale.subappaltatori.size(), 1);
        const SubappaltatoreElenco& ferro = personale.subappaltatori.first();
        QCOMPARE(ferro.specializzazione, std::optional<QString>(u"Ferro"_s));
        QCOMPARE(ferro.documenti.size(), 1);
        QCOMPARE(ferro.documenti.first().tipo, TipoDocumento::Durc);
        QCOMPARE(ferro.documenti.first().subappaltatore_id, std::optional<QString>(u"S9"_s));
        QVERIFY(!ferro.documenti.first().dipendente_id.has_value());
    }

    void elencoClienti()
    {
        BancoDati banco;
        banco.trasporto().prepara(u"ElencoClienti"_s, oggetto(R"j({"clienti": [
            {"id": "K1", "ragione_sociale": "Bianchi Srl", "partita_iva": "01234567890",
             "indirizzo": "Via Roma 12", "citta": "Verona", "provincia": "VR", "email": null,
             "telefono": null, "referente": "Ugo Bianchi", "attivo": true},
            {"id": "K2", "ragione_sociale": "Verdi Anna", "partita_iva": null,
             "indirizzo": null, "citta": null, "provincia": null, "email": null,
             "telefono": null, "referente": null, "attivo": true}]})j"));
        const auto clienti = attendi(anagrafica::elencoClienti());
        QCOMPARE(clienti.size(), 2);
        QCOMPARE(clienti.at(0).referente, std::optional<QString>(u"Ugo Bianchi"_s));
        QCOMPARE(clienti.at(0).indirizzo, std::optional<QString>(u"Via Roma 12"_s));
        QCOMPARE(clienti.at(1).ragione_sociale, u"Verdi Anna"_s);
        QVERIFY(!clienti.at(1).partita_iva.has_value());
    }

    void datiDashboard()
    {
        BancoDati banco;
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
        const DatiDashboard dati = attendi(anagrafica::datiDashboard(OGGI));

        QCOMPARE(dati.cantieri.size(), 1);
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
        QCOMPARE(dati.scadenze.at(0).valutazione.stato, StatoValidita::Scaduto);
        QCOMPARE(dati.scadenze.at(1).intestatario, u"Marco Conti"_s);
        QCOMPARE(dati.scadenze.at(1).genere, GenereIntestatario::Dipendente);
    }

    void proiettaScadenzeDashboard_data()
    {
        QTest::addColumn<DocumentoScadenzaRiga>("riga");
        QTest::addColumn<QString>("intestatario");
        QTest::addColumn<QString>("genere");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<int>("giorni");
        QTest::addColumn<bool>("bloccante");

        QTest::newRow("dipendente, nome per primo")
            << riga("X1", TipoDocumento::VisitaMedica, "2026-04-10", {{"Mario", "Rossi"}}, nullptr)
            << u"Mario Rossi"_s << u"dipendente"_s << u"in_scadenza"_s << 21 << true;
        QTest::newRow("subappaltatore scaduto ieri")
            << riga("X2", TipoDocumento::Durc, "2026-03-19", std::nullopt, "Edil Ferro Snc")
            << u"Edil Ferro Snc"_s << u"subappaltatore"_s << u"scaduto"_s << -1 << true;
        QTest::newRow("entrambi: conta il dipendente")
            << riga("X3", TipoDocumento::Altro, "2026-12-31", {{"Anna", "Verdi"}}, "Edil Ferro Snc")
            << u"Anna Verdi"_s << u"dipendente"_s << u"valido"_s << 286 << false;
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

        const auto scadenze = anagrafica::proiettaScadenzeDashboard({riga}, OGGI);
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
        const QList<DocumentoScadenzaRiga> righe{
            riga("B", TipoDocumento::Pos, "2026-06-01", std::nullopt, "Beta"),
            riga("A", TipoDocumento::Inail, "2026-01-01", std::nullopt, "Alfa"),
            riga("C", TipoDocumento::Tesserino, "2026-03-01", {{"Carla", "Neri"}}, nullptr)};
        QStringList ids;
        for (const auto& scadenza : anagrafica::proiettaScadenzeDashboard(righe, OGGI))
            ids.append(scadenza.id);
        QCOMPARE(ids, (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    }
};

ORVEK_TEST(TestProiezioniAnagrafica)
#include "tst_proiezioni_anagrafica.moc"
