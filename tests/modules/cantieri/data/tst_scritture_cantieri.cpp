/*
 * Runs the writes of the site module against a test transport and checks both the request that
 * leaves and the cached readings fetched again afterwards. A row carries the write itself as a
 * callable that takes the QueryClient, so one test body serves them all. The body first puts the
 * keys on show, then awaits the write, and then compares what was sent and what was reread. A
 * second table makes the backend refuse the write and expects the error to surface with nothing
 * reread.
 */
#include "modules/cantieri/data/scritture.h"
#include "shared/lib/errore.h"
#include "support/attesa.h"
#include "support/banco_dati.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;
using namespace orvek::test;
using namespace Qt::StringLiterals;

namespace {

// Being at namespace scope, it can be used in the rows' lambdas without a capture. The same id is
// spelled out in the expected keys, such as `cantiere/C1`, so the two must change together.
const QString C1 = u"C1"_s;

// Five fields are left unset on purpose: address, planned end, person in charge, works director
// and notes. They must go out as explicit nulls, so a change here has to be repeated in both JSON
// texts below.
DatiCantiere datiCantiere()
{
    DatiCantiere cantiere;
    cantiere.codice = u"C-2026-04"_s;
    cantiere.denominazione = u"Capannone Sud"_s;
    cantiere.cliente_id = u"K1"_s;
    cantiere.stato = StatoCantiere::InCorso;
    cantiere.comune = u"Verona"_s;
    cantiere.provincia = u"VR"_s;
    cantiere.data_inizio = u"2026-04-01"_s;
    cantiere.importo_contrattuale = 1234.5;
    return cantiere;
}

// The thirteen fields of datiCantiere() as they go out.
const char* const CANTIERE_JSON = R"j({"codice": "C-2026-04", "denominazione": "Capannone Sud",
    "cliente_id": "K1", "stato": "in_corso", "indirizzo": null, "comune": "Verona",
    "provincia": "VR", "data_inizio": "2026-04-01", "data_fine_prevista": null,
    "importo_contrattuale": 1234.5, "responsabile_id": null, "direttore_lavori": null,
    "note": null})j";

// The same from the foreman, whose token writes no contract amount.
const char* const CANTIERE_CAPOCANTIERE_JSON = R"j({"codice": "C-2026-04",
    "denominazione": "Capannone Sud", "cliente_id": "K1", "stato": "in_corso", "indirizzo": null,
    "comune": "Verona", "provincia": "VR", "data_inizio": "2026-04-01",
    "data_fine_prevista": null, "responsabile_id": null, "direttore_lavori": null,
    "note": null})j";

// `inizio` goes first inside the object: the id an insert adds.
QByteArray conCantiere(const char* prima, const char* dopo, const char* inizio = "")
{
    // Adding 1 to the pointer skips the opening brace of CANTIERE_JSON, which is written anew so
    // that `inizio` fits behind it: `{` then `"id": "nuovo-1", ` then `"codice": ...`. The text
    // must therefore begin with its brace, and `inizio` must end with a comma. Starting from a
    // QByteArray makes the first + join text; on bare pointers it would be arithmetic.
    return QByteArray(prima) + '{' + inizio + (CANTIERE_JSON + 1) + dopo;
}

} // namespace

class TestScrittureCantieri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each write sends, and which shown keys are read again afterwards, in order, each
    // read ending before the next begins. Every key of the application is shown meanwhile.
    void scrittura_data()
    {
        QTest::addColumn<Scrittura>("scrittura");
        QTest::addColumn<QByteArray>("inviate");
        QTest::addColumn<QStringList>("rilette");

        // The order inside these lists is part of the expectation. Rows that save the site's own
        // data spell out a different one, with the list and the dashboard ahead of the single
        // site.
        const QStringList cantiere{u"cantiere/C1"_s, u"cantieri"_s};
        const QStringList conDashboard{u"cantiere/C1"_s, u"cantieri"_s, u"dashboard"_s};
        const QStringList giornale{u"giornale/C1"_s};

        // The site's id is not among the variables; the function needs it to know which
        // `cantiere/...` key to reread. A move leaves the dashboard alone.
        QTest::newRow("spostamento sulla bacheca") << Scrittura([](QueryClient& c) {
            return spostaLavorazione(c, C1, u"W1"_s, StatoLavorazione::VerificaDl, 2500.5);
        }) << QByteArray(R"j([{"operazione": "SpostaLavorazione",
                   "variabili": {"id": "W1", "stato": "verifica_dl", "ordine": 2500.5}}])j")
                                                   << cantiere;
        QTest::newRow("aggiunta rapida")
            << Scrittura([](QueryClient& c) {
                   // No id is set here, yet `nuovo-1` goes out: the write supplies it. The
                   // estimated hours, also unset, are sent as null.
                   NuovaLavorazione lavorazione;
                   lavorazione.cantiere_id = C1;
                   lavorazione.fase = FaseLavorazione::Rustico;
                   lavorazione.stato = StatoLavorazione::Approvato;
                   lavorazione.titolo = u"Tramezzi"_s;
                   lavorazione.ordine = 3000;
                   return creaLavorazione(c, lavorazione);
               })
            << QByteArray(
                   R"j([{"operazione": "CreaLavorazione", "variabili": {"lavorazione": {"id": "nuovo-1",
                   "cantiere_id": "C1", "fase": "rustico", "stato": "approvato",
                   "titolo": "Tramezzi", "ordine": 3000, "ore_stimate": null}}}])j")
            << cantiere;
        QTest::newRow("lavorazione salvata") << Scrittura([](QueryClient& c) {
            // An empty optional assigned to a field counts as a change and goes out as null, which
            // erases the stored value. A field that is not assigned is left out of the request and
            // keeps its stored value, as the next row shows. Mixing up the two would either wipe
            // data or fail to clear it.
            ModificheLavorazione modifiche;
            modifiche.titolo = u"Solaio"_s;
            modifiche.descrizione = std::optional<QString>();
            modifiche.fase = FaseLavorazione::Struttura;
            modifiche.data_inizio_prevista = std::optional<QString>(u"2026-04-01"_s);
            modifiche.data_fine_prevista = std::optional<QString>();
            modifiche.data_fine_effettiva = std::optional<QString>();
            modifiche.ore_stimate = std::optional<double>(12.5);
            modifiche.ore_effettive = std::optional<double>();
            modifiche.responsabile_id = std::optional<QString>(u"D2"_s);
            modifiche.subappaltatore_id = std::optional<QString>();
            modifiche.note_verifica = std::optional<QString>();
            return aggiornaLavorazione(c, C1, u"W1"_s, modifiche);
        }) << QByteArray(R"j([{"operazione": "AggiornaLavorazione", "variabili": {"id": "W1",
                   "modifiche": {"titolo": "Solaio", "descrizione": null, "fase": "struttura",
                   "data_inizio_prevista": "2026-04-01", "data_fine_prevista": null,
                   "data_fine_effettiva": null, "ore_stimate": 12.5, "ore_effettive": null,
                   "responsabile_id": "D2", "subappaltatore_id": null,
                   "note_verifica": null}}}])j")
                                             << conDashboard;
        // Only what is set goes out.
        QTest::newRow("lavorazione, solo le ore") << Scrittura([](QueryClient& c) {
            ModificheLavorazione modifiche;
            modifiche.ore_effettive = std::optional<double>(3);
            return aggiornaLavorazione(c, C1, u"W1"_s, modifiche);
        }) << QByteArray(R"j([{"operazione": "AggiornaLavorazione", "variabili": {"id": "W1",
                   "modifiche": {"ore_effettive": 3}}}])j")
                                                  << conDashboard;
        // The item's id is enough for the backend; C1 serves the reread. Unlike a move, a deletion
        // also refreshes the dashboard.
        QTest::newRow("lavorazione eliminata")
            << Scrittura([](QueryClient& c) { return eliminaLavorazione(c, C1, u"W1"_s); })
            << QByteArray(R"j([{"operazione": "EliminaLavorazione", "variabili": {"id": "W1"}}])j")
            << conDashboard;
        // The site did not exist before, so there is no single-site key to refresh, just the list
        // and the dashboard.
        QTest::newRow("nuovo cantiere")
            << Scrittura([](QueryClient& c) { return creaCantiere(c, datiCantiere()); })
            << conCantiere(R"j([{"operazione": "CreaCantiere", "variabili": {"cantiere": )j", "}}]",
                           R"j("id": "nuovo-1", )j")
            << QStringList{u"cantieri"_s, u"dashboard"_s};
        // The same thirteen fields as for a new site, nulls included, but with the id outside
        // `modifiche`. Saving the form thus overwrites each of them.
        QTest::newRow("cantiere modificato")
            << Scrittura([](QueryClient& c) {
                   return aggiornaCantiere(c, C1, datiCantiere(), Forma::Ufficio);
               })
            << conCantiere(R"j([{"operazione": "AggiornaCantiere", "variabili": {"id": "C1",
                   "modifiche": )j",
                           "}}]")
            << QStringList{u"cantieri"_s, u"dashboard"_s, u"cantiere/C1"_s};
        // datiCantiere() still holds 1234.5 as the amount, but with the foreman's form the write
        // must drop it and use the other operation. The keys reread do not change.
        QTest::newRow("cantiere modificato dal capocantiere")
            << Scrittura([](QueryClient& c) {
                   return aggiornaCantiere(c, C1, datiCantiere(), Forma::Capocantiere);
               })
            << QByteArray(R"j([{"operazione": "AggiornaCantiereCapocantiere",
                   "variabili": {"id": "C1", "modifiche": )j") +
                   CANTIERE_CAPOCANTIERE_JSON + "}}]"
            << QStringList{u"cantieri"_s, u"dashboard"_s, u"cantiere/C1"_s};
        // Builds the write for a given form. The inner lambda captures `forma` by value because it
        // runs later, in scrittura(), when the parameter of the outer one is gone.
        const auto documenti = [](Forma forma) {
            return Scrittura([forma](QueryClient& c) {
                DocumentiCantiere documenti;
                documenti.notifica_preliminare = u"2026-01-20"_s;
                documenti.psc_presente = true;
                return aggiornaDocumentiCantiere(c, C1, documenti, forma);
            });
        };
        // The body is the same for both forms, since none of the three document fields is the
        // contract amount; just the operation name differs. The unset `pos_scadenza` is expected
        // as null.
        const auto documentiInviati = [](const char* operazione) {
            // Plain literals: moc's scanner loses a raw string that ends in a quote.
            return QByteArray("[{\"operazione\": \"") + operazione +
                   "\", \"variabili\": {\"id\": \"C1\", \"modifiche\": "
                   "{\"notifica_preliminare\": \"2026-01-20\", \"pos_scadenza\": null, "
                   "\"psc_presente\": true}}}]";
        };
        QTest::newRow("documenti del cantiere")
            << documenti(Forma::Ufficio) << documentiInviati("AggiornaCantiere") << cantiere;
        QTest::newRow("documenti del cantiere dal capocantiere")
            << documenti(Forma::Capocantiere) << documentiInviati("AggiornaCantiereCapocantiere")
            << cantiere;
        // The headcount and the delays are not set and go out as null. A journal entry refreshes
        // the site's journal alone, not the site or the list.
        QTest::newRow("voce di giornale")
            << Scrittura([](QueryClient& c) {
                   NuovaVoceGiornale voce;
                   voce.cantiere_id = C1;
                   voce.data = u"2026-03-20"_s;
                   voce.meteo = u"Pioggia"_s;
                   voce.ore_lavorate = 7.5;
                   voce.descrizione = u"Getto"_s;
                   voce.imprevisti = u"Pompa guasta"_s;
                   return creaVoceGiornale(c, voce);
               })
            << QByteArray(
                   R"j([{"operazione": "CreaVoceGiornale", "variabili": {"voce": {"id": "nuovo-1",
                   "cantiere_id": "C1", "data": "2026-03-20", "meteo": "Pioggia",
                   "ore_lavorate": 7.5, "personale_presente": null, "descrizione": "Getto",
                   "ritardi": null, "imprevisti": "Pompa guasta"}}}])j")
            << giornale;
        QTest::newRow("foto aggiunta")
            << Scrittura([](QueryClient& c) {
                   // The attachment knows its journal entry, G2, but not the site, so C1 is passed
                   // beside it to find the key `giornale/C1`.
                   NuovoAllegato allegato;
                   allegato.giornale_id = u"G2"_s;
                   allegato.file_id = u"f-9"_s;
                   return aggiungiAllegato(c, C1, allegato);
               })
            << QByteArray(
                   R"j([{"operazione": "AggiungiAllegato", "variabili": {"allegato": {"id": "nuovo-1",
                   "giornale_id": "G2", "file_id": "f-9", "didascalia": null}}}])j")
            << giornale;
        QTest::newRow("foto rimossa")
            << Scrittura([](QueryClient& c) { return eliminaAllegato(c, C1, u"A1"_s); })
            << QByteArray(R"j([{"operazione": "EliminaAllegato", "variabili": {"id": "A1"}}])j")
            << giornale;
        QTest::newRow("membro aggiunto")
            << Scrittura([](QueryClient& c) {
                   // Here the record carries the site itself, so the function takes no separate id
                   // and derives the key from `cantiere_id`.
                   NuovoMembroSquadra membro;
                   membro.cantiere_id = C1;
                   membro.dipendente_id = u"D4"_s;
                   membro.ruolo = u"Operaio"_s;
                   membro.data_ingresso = u"2026-03-20"_s;
                   return aggiungiSquadra(c, membro);
               })
            << QByteArray(
                   R"j([{"operazione": "AggiungiSquadra", "variabili": {"membro": {"id": "nuovo-1",
                   "cantiere_id": "C1", "dipendente_id": "D4", "ruolo": "Operaio",
                   "data_ingresso": "2026-03-20", "note": null}}}])j")
            << cantiere;
        // Removal has just the membership id, S1, and needs C1 as an argument for the reread.
        QTest::newRow("membro rimosso")
            << Scrittura([](QueryClient& c) { return rimuoviSquadra(c, C1, u"S1"_s); })
            << QByteArray(R"j([{"operazione": "RimuoviSquadra", "variabili": {"id": "S1"}}])j")
            << cantiere;
        // The contract write refreshes its own keys: this send alone reads nothing again.
        QTest::newRow("importo dal contratto")
            << Scrittura([](QueryClient&) { return inviaImportoContrattuale(C1, 1200); })
            << QByteArray(R"j([{"operazione": "AggiornaCantiere", "variabili": {"id": "C1",
                   "modifiche": {"importo_contrattuale": 1200}}}])j")
            << QStringList();
    }

    void scrittura()
    {
        QFETCH(Scrittura, scrittura);
        QFETCH(QByteArray, inviate);
        QFETCH(QStringList, rilette);

        BancoDati banco;
        // Has to come before the write: the rereads concern keys on show, and with none shown the
        // comparison of readings would have nothing to find.
        QVERIFY(banco.mostraTutto());
        attendi(scrittura(banco.client()));

        QCOMPARE(BancoDati::compatto(banco.trasporto().inviate()), BancoDati::compatto(inviate));
        // Whole lists are compared, so a reread too many fails just like a missing one or a wrong
        // order.
        QCOMPARE(banco.trasporto().letture(), BancoDati::lettureInOrdine(rilette));
    }

    // A refused write reads nothing again.
    void scritturaRifiutata_data()
    {
        QTest::addColumn<Scrittura>("scrittura");
        QTest::addColumn<QString>("operazione");
        QTest::newRow("cantiere") << Scrittura([](QueryClient& c) {
            return creaCantiere(c, datiCantiere());
        }) << u"CreaCantiere"_s;
        // Most fields stay unset because the refusal is prepared in advance and does not depend on
        // the content.
        QTest::newRow("voce di giornale") << Scrittura([](QueryClient& c) {
            NuovaVoceGiornale voce;
            voce.cantiere_id = C1;
            return creaVoceGiornale(c, voce);
        }) << u"CreaVoceGiornale"_s;
        QTest::newRow("squadra") << Scrittura([](QueryClient& c) {
            return rimuoviSquadra(c, C1, u"S1"_s);
        }) << u"RimuoviSquadra"_s;
    }

    void scritturaRifiutata()
    {
        QFETCH(Scrittura, scrittura);
        QFETCH(QString, operazione);

        BancoDati banco;
        QVERIFY(banco.mostraTutto());
        // The refusal is tied to the operation's name and must be prepared before the write is
        // started.
        banco.trasporto().preparaErrore(operazione, u"Codice cantiere già usato"_s);
        // Stays empty if nothing is thrown, so a write that swallowed the refusal would fail the
        // comparison below. An exception of another type is not caught here and also fails the
        // test.
        QString errore;
        try {
            attendi(scrittura(banco.client()));
        } catch (const Errore& e) {
            errore = e.messaggio();
        }
        QCOMPARE(errore, u"Codice cantiere già usato"_s);
        // The operation appears once: a refused write is not sent again.
        QCOMPARE(banco.trasporto().operazioniInviate(), QStringList{operazione});
        // The data on the backend did not change, so the keys on show must be left as they are.
        QCOMPARE(banco.trasporto().letture(), QStringList());
    }
};

ORVEK_TEST(TestScrittureCantieri)
#include "tst_scritture_cantieri.moc"
