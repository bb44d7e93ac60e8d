// The firm's data read and written through the data layer, answered by the demonstration
// backend.
#include "modules/impresa/data/letture.h"
#include "modules/impresa/data/operazioni.h"
#include "modules/impresa/data/scritture.h"
#include "shared/lib/errore.h"
#include "shared/nhost/archivio.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::impresa;
using namespace Qt::StringLiterals;

namespace {

// City and IBAN differ from the demonstration row, so a successful write can be told apart from
// the old data. The fields not set here stay empty and must reach the backend as null.
DatiImpresa modificata()
{
    DatiImpresa d;
    d.ragione_sociale = u"Bertoli Costruzioni S.r.l."_s;
    d.indirizzo = u"Via Mandolossa 5"_s;
    d.citta = u"Gussago"_s;
    d.provincia = u"BS"_s;
    d.cap = u"25064"_s;
    d.partita_iva = u"03729180178"_s;
    d.iban = u"IT60X0542811101000000123456"_s;
    // Telephone, e-mail, PEC, tax code and logo cleared.
    return d;
}

} // namespace

class TestImpresaDati : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from a new backend. Some tests edit or clear the stored rows, and the
    // others expect the original data.
    void init() { m_banco = std::make_unique<test::BancoSchermate>(std::chrono::milliseconds(0)); }
    void cleanup() { m_banco.reset(); }

    void documentiConIlLoroNome()
    {
        const auto operazioni = operazioniImpresa();
        // The positions matter to the checks below: the read comes first, the update second.
        QCOMPARE(operazioni.size(), 2);
        QCOMPARE(operazioni[0].nome, u"DatiImpresa"_s);
        QCOMPARE(operazioni[1].nome, u"AggiornaImpresa"_s);
        QVERIFY(operazioni[1].source.contains(u"update_vomar_impresa_by_pk"_s));
    }

    void letturaDelDataset()
    {
        // attendi waits for the asynchronous read and hands back its result; a failed operation
        // surfaces as an Errore exception, as the later tests rely on.
        const auto impresa = test::attendi(datiImpresa());
        QVERIFY(impresa);
        QCOMPARE(impresa->id, u"imp-1"_s);
        QCOMPARE(impresa->ragione_sociale, u"Bertoli Costruzioni S.r.l."_s);
        QCOMPARE(impresa->partita_iva, u"03729180178"_s);
        QCOMPARE(impresa->iban, u"IT81X0869254320000000123901"_s);
        QCOMPARE(impresa->provincia, u"BS"_s);
        QVERIFY(!impresa->logo_file_id);
        QVERIFY(haIntestazione(impresa));
    }

    void senzaNomeNessunaIntestazione()
    {
        QVERIFY(!haIntestazione(std::nullopt));
        // A name made only of spaces counts as missing. The row itself is still read, and only the
        // letterhead is refused.
        m_banco->store().impresa.first().insert(u"ragione_sociale"_s, u"  "_s);
        const auto impresa = test::attendi(datiImpresa());
        QVERIFY(impresa);
        QVERIFY(!haIntestazione(impresa));
        m_banco->store().impresa.clear();
        // With no row at all the read succeeds with an empty optional instead of failing.
        QVERIFY(!test::attendi(datiImpresa()));
    }

    // The write sends every field, the cleared ones as null, and the key shown is read again
    // before the write ends.
    void aggiornamentoRiletto()
    {
        // This object stands in for a screen that keeps the query in use, so there is a live
        // reading to refresh when the write happens.
        QObject schermata;
        auto* lettura =
            queryClient().usa(&schermata, chiaveImpresa(), [] { return datiImpresa(); });
        // The first load is asynchronous; QTRY_VERIFY runs the event loop until data arrives or
        // the timeout ends.
        QTRY_VERIFY(lettura->haDati());
        QCOMPARE((*lettura->dati())->citta, u"Roncadelle"_s);

        test::attendi(aggiornaImpresa(queryClient(), u"imp-1"_s, modificata()));
        // These checks do not wait again. They pass only if the refreshed value is already in
        // place when the awaited write completes.
        QVERIFY(lettura->haDati());
        // Two dereferences are needed: one for the query's data and one for the optional row
        // inside it.
        const Impresa& letta = **lettura->dati();
        QCOMPARE(letta.citta, u"Gussago"_s);
        QCOMPARE(letta.iban, u"IT60X0542811101000000123456"_s);
        QVERIFY(!letta.telefono);
        QVERIFY(!letta.pec);

        const QJsonObject riga = m_banco->store().impresa.first();
        QCOMPARE(riga.value(u"cap"), QJsonValue(u"25064"_s));
        QVERIFY(riga.value(u"email").isNull());
        QVERIFY(riga.value(u"logo_file_id").isNull());
        // Still a single row, so the write changed the existing one and did not add another.
        QCOMPARE(m_banco->store().impresa.size(), 1);
    }

    void rigaAssenteNonSalvaNulla()
    {
        // A copy taken before the attempt, to prove afterwards that the failed update left the
        // existing row untouched.
        const QJsonObject prima = m_banco->store().impresa.first();
        try {
            test::attendi(aggiornaImpresa(queryClient(), u"imp-99"_s, modificata()));
            QFAIL("l'aggiornamento di una riga che non c'è doveva fallire");
        } catch (const Errore& e) {
            QVERIFY(e.messaggio().contains(u"non sono stati trovati"_s));
        }
        QCOMPARE(m_banco->store().impresa.first(), prima);
    }

    // The logo stored in the archive comes back with the same bytes.
    void logoDallArchivio()
    {
        // The length is 8 signature bytes plus the 4 of "logo", 12 in all. The first byte is not
        // valid UTF-8 on its own, so a detour through text would alter the content and fail the
        // comparison.
        const QByteArray byte("\x89PNG\r\n\x1a\nlogo", 12);
        const FileArchiviato archiviato = test::attendi(
            archivioAttivo()->carica({u"logo.png"_s, u"image/png"_s, byte}, u"documenti"_s));
        QCOMPARE(test::attendi(contenutoLogo(archiviato.id)), byte);
        // An unknown id must raise an Errore, not return empty content that could pass for a logo.
        QVERIFY_THROWS_EXCEPTION(Errore, test::attendi(contenutoLogo(u"assente"_s)));
    }

private:
    std::unique_ptr<test::BancoSchermate> m_banco;
};

ORVEK_TEST(TestImpresaDati)
#include "tst_impresa_dati.moc"
