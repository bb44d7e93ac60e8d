/*
 * Checks what the anagrafica writes send and what they cause to be read again. Sample records and
 * their expected JSON stand side by side at the top, and small helpers wrap that JSON into the
 * full list of operations sent. The main test is a table of writes stored as functions, each run
 * against a fresh bench whose transport records operations and reads. Two further tests cover a
 * refused write and the result of creating a client.
 */
#include "modules/anagrafica/data/scritture.h"
#include "shared/lib/errore.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Fields left unset here, such as mansione and telefono, are expected as null in the JSON below. A
// field added to this sample must be added to both JSON texts, except the hourly cost, which
// belongs only to the office one.
DatiDipendente dipendente()
{
    DatiDipendente dipendente;
    dipendente.nome = u"Marco"_s;
    dipendente.cognome = u"Conti"_s;
    dipendente.codice_fiscale = u"CNTMRC80A01L781X"_s;
    dipendente.data_assunzione = u"2019-05-02"_s;
    dipendente.costo_orario = 32.5;
    return dipendente;
}

// Unset fields are sent as explicit nulls, not left out. The text must begin with its opening
// brace, because nuovo() cuts off exactly that character.
const char* const DIPENDENTE_JSON = R"j({"nome": "Marco", "cognome": "Conti",
    "codice_fiscale": "CNTMRC80A01L781X", "mansione": null, "data_assunzione": "2019-05-02",
    "costo_orario": 32.5, "telefono": null, "email": null})j";

// The same from the foreman, whose token writes no hourly cost.
const char* const DIPENDENTE_CAPOCANTIERE_JSON = R"j({"nome": "Marco", "cognome": "Conti",
    "codice_fiscale": "CNTMRC80A01L781X", "mansione": null, "data_assunzione": "2019-05-02",
    "telefono": null, "email": null})j";

DatiSubappaltatore subappaltatore()
{
    DatiSubappaltatore subappaltatore;
    subappaltatore.ragione_sociale = u"Edil Ferro Snc"_s;
    subappaltatore.partita_iva = u"01234567890"_s;
    subappaltatore.pec = u"edilferro@pec.it"_s;
    return subappaltatore;
}

const char* const SUBAPPALTATORE_JSON = R"j({"ragione_sociale": "Edil Ferro Snc",
    "partita_iva": "01234567890", "specializzazione": null, "referente": null,
    "telefono": null, "pec": "edilferro@pec.it"})j";

// The document belongs to an employee, so the subcontractor id is left unset and is expected as
// null.
DatiDocumento documento()
{
    DatiDocumento documento;
    documento.tipo = TipoDocumento::VisitaMedica;
    documento.dipendente_id = u"D2"_s;
    documento.ente_rilascio = u"ASL"_s;
    documento.data_scadenza = u"2027-03-01"_s;
    documento.file_id = u"f-3"_s;
    return documento;
}

const char* const DOCUMENTO_JSON = R"j({"tipo": "visita_medica", "dipendente_id": "D2",
    "subappaltatore_id": null, "numero": null, "ente_rilascio": "ASL", "data_emissione": null,
    "data_scadenza": "2027-03-01", "file_id": "f-3", "note": null})j";

DatiCliente cliente()
{
    DatiCliente cliente;
    cliente.ragione_sociale = u"Verdi Anna"_s;
    cliente.citta = u"Padova"_s;
    cliente.provincia = u"PD"_s;
    return cliente;
}

const char* const CLIENTE_JSON = R"j({"ragione_sociale": "Verdi Anna", "partita_iva": null,
    "indirizzo": null, "citta": "Padova", "provincia": "PD", "email": null, "telefono": null,
    "referente": null})j";

// [{"operazione": <operazione>, "variabili": <prima><oggetto><dopo>}]
QByteArray invio(const char* operazione, const char* prima, const QByteArray& oggetto,
                 const char* dopo)
{
    // The function itself closes the entry and the array, so dopo has to close only what prima
    // opened. With prima {"id": "S9", "modifiche": and dopo }, the record ends up as the value of
    // modifiche beside the id.
    return QByteArray(R"j([{"operazione": ")j") + operazione + R"j(", "variabili": )j" + prima +
           oggetto + dopo + "}]";
}

// The object of an insert: the fields and the id of the new record, nuovo-1 on the bench.
QByteArray nuovo(const char* oggetto)
{
    // Adding 1 skips the opening brace, so {"nome": "Marco", ...} becomes {"id": "nuovo-1",
    // "nome": "Marco", ...}. The object needs at least one field, or the comma after the id would
    // be left dangling.
    return QByteArray(R"j({"id": "nuovo-1", )j") + (oggetto + 1);
}

} // namespace

class TestScrittureAnagrafica : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each write sends, and which shown keys are read again afterwards, in order, each
    // read ending before the next begins. Every key of the application is shown meanwhile.
    void scrittura_data()
    {
        QTest::addColumn<Scrittura>("scrittura");
        QTest::addColumn<QByteArray>("inviate");
        QTest::addColumn<QStringList>("rilette");

        // Expected order of the reads after a write on employees or documents: personale first,
        // then dashboard. Writes on subcontractors expect personale alone.
        const QStringList conDashboard{u"personale"_s, u"dashboard"_s};

        // The row stores a function instead of a started write, because the client it needs exists
        // only once the bench is built in scrittura().
        QTest::newRow("nuovo dipendente") << Scrittura([](QueryClient& c) {
            return creaDipendente(c, dipendente(), Forma::Ufficio);
        }) << invio("CreaDipendente", R"j({"dipendente": )j", nuovo(DIPENDENTE_JSON), "}")
                                          << conDashboard;
        // The id travels beside the changes and not inside them, so the JSON is used without
        // nuovo().
        QTest::newRow("dipendente modificato") << Scrittura([](QueryClient& c) {
            return aggiornaDipendente(c, u"D2"_s, dipendente(), Forma::Ufficio);
        }) << invio("AggiornaDipendente", R"j({"id": "D2", "modifiche": )j", DIPENDENTE_JSON, "}")
                                               << conDashboard;
        // The sample still has a cost of 32.5, yet the expected JSON has no costo_orario: the
        // foreman form must drop the field even when it is filled in, and it goes out under its
        // own operation name.
        QTest::newRow("nuovo dipendente dal capocantiere")
            << Scrittura([](QueryClient& c) {
                   return creaDipendente(c, dipendente(), Forma::Capocantiere);
               })
            << invio("CreaDipendenteCapocantiere", R"j({"dipendente": )j",
                     nuovo(DIPENDENTE_CAPOCANTIERE_JSON), "}")
            << conDashboard;
        QTest::newRow("dipendente modificato dal capocantiere")
            << Scrittura([](QueryClient& c) {
                   return aggiornaDipendente(c, u"D2"_s, dipendente(), Forma::Capocantiere);
               })
            << invio("AggiornaDipendenteCapocantiere", R"j({"id": "D2", "modifiche": )j",
                     DIPENDENTE_CAPOCANTIERE_JSON, "}")
            << conDashboard;
        QTest::newRow("nuovo subappaltatore")
            << Scrittura([](QueryClient& c) { return creaSubappaltatore(c, subappaltatore()); })
            << invio("CreaSubappaltatore", R"j({"subappaltatore": )j", nuovo(SUBAPPALTATORE_JSON),
                     "}")
            << QStringList{u"personale"_s};
        QTest::newRow("subappaltatore modificato")
            << Scrittura([](QueryClient& c) {
                   return aggiornaSubappaltatore(c, u"S9"_s, subappaltatore());
               })
            << invio("AggiornaSubappaltatore", R"j({"id": "S9", "modifiche": )j",
                     SUBAPPALTATORE_JSON, "}")
            << QStringList{u"personale"_s};
        QTest::newRow("nuovo documento")
            << Scrittura([](QueryClient& c) { return creaDocumento(c, documento()); })
            << invio("CreaDocumento", R"j({"documento": )j", nuovo(DOCUMENTO_JSON), "}")
            << conDashboard;
        QTest::newRow("documento modificato")
            << Scrittura([](QueryClient& c) { return aggiornaDocumento(c, u"X1"_s, documento()); })
            << invio("AggiornaDocumento", R"j({"id": "X1", "modifiche": )j", DOCUMENTO_JSON, "}")
            << conDashboard;
        // The variables are the whole object {"id": "X1"}, so there is nothing to put before or
        // after it.
        QTest::newRow("documento eliminato")
            << Scrittura([](QueryClient& c) { return eliminaDocumento(c, u"X1"_s); })
            << invio("EliminaDocumento", "", R"j({"id": "X1"})j", "") << conDashboard;
        // Created within a new quote, which refreshes afterwards: alone it reads nothing again.
        QTest::newRow("nuovo cliente")
            << Scrittura([](QueryClient&) { return senzaRisultato(creaCliente(cliente())); })
            << invio("CreaCliente", R"j({"cliente": )j", nuovo(CLIENTE_JSON), "}") << QStringList();
    }

    void scrittura()
    {
        QFETCH(Scrittura, scrittura);
        QFETCH(QByteArray, inviate);
        QFETCH(QStringList, rilette);

        BancoDati banco;
        // Has to come before the write, since only keys being shown are read again; without it the
        // list of reads would prove nothing.
        QVERIFY(banco.mostraTutto());
        // Waiting for the write to finish lets the transport's records be compared as a complete
        // whole.
        attendi(scrittura(banco.client()));

        // The expected array has exactly one entry, so an extra or repeated operation fails too.
        // Both sides pass through the same compatto, as the raw strings above are broken over
        // several lines.
        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()), BancoDati::compatto(inviate));
        QCOMPARE(banco.trasporto().letture(), BancoDati::lettureInOrdine(rilette));
    }

    void scritturaRifiutata()
    {
        BancoDati banco;
        QVERIFY(banco.mostraTutto());
        // The refusal is tied to the operation name, so it strikes the write itself.
        banco.trasporto().preparaErrore(u"CreaDocumento"_s, u"permission denied"_s);
        // Starts empty, so if no Errore is thrown the comparison below fails instead of passing
        // unnoticed.
        QString errore;
        try {
            attendi(creaDocumento(banco.client(), documento()));
        } catch (const Errore& e) {
            errore = e.messaggio();
        }
        QCOMPARE(errore, u"permission denied"_s);
        // Every key is on show, so an empty list means that the failed write triggered no read at
        // all.
        QCOMPARE(banco.trasporto().letture(), QStringList());
    }

    // Two answers to the same insert: one with the new record and one where the record is null,
    // which is a reply without an error. The second row has no id, which marks that no client is
    // expected.
    void clienteCreato_data()
    {
        QTest::addColumn<QByteArray>("risposta");
        QTest::addColumn<QString>("id");
        QTest::newRow("creato")
            << QByteArray(R"j({"cliente": {"id": "K9", "ragione_sociale": "Verdi Anna"}})j")
            << u"K9"_s;
        QTest::newRow("null") << QByteArray(R"j({"cliente": null})j") << QString();
    }

    void clienteCreato()
    {
        QFETCH(QByteArray, risposta);
        QFETCH(QString, id);
        BancoDati banco;
        // K9 differs from the bench's usual nuovo-1, so the id checked below must come from this
        // answer and not from what was sent.
        banco.trasporto().prepara(u"CreaCliente"_s, QJsonDocument::fromJson(risposta).object());
        const std::optional<Cliente> creato = attendi(creaCliente(cliente()));
        // Ties the presence of a client to the row: with K9 there must be one, with a null answer
        // there must be none. The fields are then read only when a value exists.
        QCOMPARE(creato.has_value(), !id.isEmpty());
        if (creato) {
            QCOMPARE(creato->id, id);
            QCOMPARE(creato->ragione_sociale, u"Verdi Anna"_s);
        }
    }
};

ORVEK_TEST(TestScrittureAnagrafica)
#include "tst_scritture_anagrafica.moc"
