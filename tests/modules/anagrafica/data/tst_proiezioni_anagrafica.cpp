/*
 * Checks how the answers of the two anagrafica reads become C++ values. Each test sets up a bench,
 * stores a JSON answer under the name of the operation, awaits the read and inspects the result.
 * The fixtures mix filled fields, nulls, nested documents and an empty list, so that optional
 * values, enums and owner ids are all exercised.
 */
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

// Text that does not parse yields an empty object rather than an error, so a typing slip in a
// fixture shows up later as missing data.
QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestProiezioniAnagrafica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elencoPersonale()
    {
        BancoDati banco;
        // The answer must be stored before the read starts, under the exact operation name the
        // read sends. The nested documents carry no owner id, and one hourly cost is written as a
        // string.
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
        // The namespace is spelled out because the slot of the same name hides the free function
        // inside this class. The office form is the one that asks for the hourly cost.
        const Personale personale = attendi(anagrafica::elencoPersonale(Forma::Ufficio));

        // A failed QCOMPARE leaves the slot at once, so checking the size first keeps the at()
        // calls below within range.
        QCOMPARE(personale.dipendenti.size(), 2);
        const DipendenteElenco& conti = personale.dipendenti.at(0);
        // Inactive people are listed too.
        QVERIFY(!conti.attivo);
        // The answer holds the text "27.5", which must arrive as the number 27.5.
        QCOMPARE(conti.costo_orario, std::optional<double>(27.5));
        QVERIFY(!conti.mansione.has_value());
        QCOMPARE(conti.documenti.size(), 2);
        // The database spelling visita_medica is turned into the enum value.
        QCOMPARE(conti.documenti.at(0).tipo, TipoDocumento::VisitaMedica);
        QCOMPARE(conti.documenti.at(0).file_id, std::optional<QString>(u"f-3"_s));
        // The owner is not in the nested JSON: it comes from the employee that encloses the
        // document, here D2. Only the matching owner field is filled, and the subcontractor's
        // stays without a value.
        QCOMPARE(conti.documenti.at(0).dipendente_id, std::optional<QString>(u"D2"_s));
        QVERIFY(!conti.documenti.at(0).subappaltatore_id.has_value());
        QCOMPARE(conti.documenti.at(1).note, std::optional<QString>(u"Rinnovo"_s));
        const DipendenteElenco& bassi = personale.dipendenti.at(1);
        QVERIFY(bassi.attivo);
        // A null cost stays without a value instead of becoming 0, so an unknown cost can be told
        // from a free one.
        QVERIFY(!bassi.costo_orario.has_value());
        QVERIFY(bassi.documenti.isEmpty());

        QCOMPARE(personale.subappaltatori.size(), 1);
        const SubappaltatoreElenco& ferro = personale.subappaltatori.first();
        QCOMPARE(ferro.specializzazione, std::optional<QString>(u"Ferro"_s));
        QCOMPARE(ferro.documenti.size(), 1);
        QCOMPARE(ferro.documenti.first().tipo, TipoDocumento::Durc);
        // The mirror case of the employee's documents: S9 comes from the enclosing subcontractor,
        // and the employee id has no value.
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
        // Qualified for the same reason as above, since this slot also shares its name with the
        // read.
        const auto clienti = attendi(anagrafica::elencoClienti());
        QCOMPARE(clienti.size(), 2);
        QCOMPARE(clienti.at(0).referente, std::optional<QString>(u"Ugo Bianchi"_s));
        QCOMPARE(clienti.at(0).indirizzo, std::optional<QString>(u"Via Roma 12"_s));
        QCOMPARE(clienti.at(1).ragione_sociale, u"Verdi Anna"_s);
        // A null becomes a missing value, not an empty string.
        QVERIFY(!clienti.at(1).partita_iva.has_value());
    }
};

ORVEK_TEST(TestProiezioniAnagrafica)
#include "tst_proiezioni_anagrafica.moc"
