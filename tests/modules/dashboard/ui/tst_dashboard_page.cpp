/*
 * Checks the dashboard page from the outside: each test opens a real page over a demonstration
 * store, waits for its regions to appear and reads labels, colours, dynamic properties and
 * geometry back from the widget tree. Data flows one way, from the store through the transport and
 * the query client to the page, so a test that needs other data, another transport or another
 * client sets it before opening the page. Widgets are found by type, object name or accessible
 * name, which makes those names part of what is tested. Expected figures are written out for the
 * first day of the demonstration data, while names and titles are mostly looked up in the store.
 */
#include "modules/anagrafica/domain/scadenze.h"
#include "modules/dashboard/ui/dashboard_page.h"
#include "modules/dashboard/ui/elenco_cantieri_attivi.h"
#include "modules/dashboard/ui/elenco_scadenze.h"
#include "modules/dashboard/ui/offerte_in_attesa.h"
#include "modules/dashboard/ui/sommario_kpi.h"
#include "shared/lib/formato.h"
#include "shared/nhost/finti.h"
#include "shared/ui/badge.h"
#include "shared/ui/elementi.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/finti_cache.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

using namespace orvek;
using namespace orvek::dashboard;
using namespace Qt::StringLiterals;

// Needed for the Ruolo columns of the data tables, whose values travel through Qt's metatype
// system. The macro specialises a Qt template, so it has to stay at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(orvek::Ruolo)

namespace {

// The day all expectations count from. Texts such as "validità scaduta ieri" hold only if the page
// takes the same day as today, so changing this date means changing the expected texts and figures
// with it.
const QDate OGGI(2026, 6, 15);

// ISO text is the form in which the tests write dates into the store: giorno(-1) gives
// "2026-06-14" and giorno(0) gives "2026-06-15".
QString giorno(int n)
{
    return OGGI.addDays(n).toString(Qt::ISODate);
}

// Returns a reference into the list itself, so assigning to a field of the result changes the
// store. The reference lasts until the list is next modified; take a copy before appending.
QJsonObject& perId(QList<QJsonObject>& lista, const QString& id)
{
    for (auto& record : lista) {
        if (record.value(u"id").toString() == id)
            return record;
    }
    // Throwing makes a wrong id stop the test at once. A default record would let later
    // comparisons run against empty strings and hide the mistake.
    throw std::logic_error("record assente dal dataset");
}

// A change to the demonstration store made before the page reads it.
using Modifica = std::function<void(demo::StoreDemo&)>;

// Searches all descendants and takes the first label with that object name. A missing label gives
// the marker "(assente)" instead of a null dereference, so a failed comparison shows what was
// absent, and a test may even expect the marker.
QString testo(const QObject& dove, const QString& nome)
{
    const auto* etichetta = dove.findChild<QLabel*>(nome);
    return etichetta ? etichetta->text() : u"(assente)"_s;
}

QColor coloreTesto(QLabel* etichetta)
{
    // A style sheet takes effect when the widget is polished. Reading the palette before that
    // could return the application's default colour instead of the one on screen.
    etichetta->ensurePolished();
    return etichetta->palette().color(etichetta->foregroundRole());
}

QList<QWidget*> righe(const QObject& dove, const QString& nome)
{
    // findChildren walks the object tree, so the list follows the order of the children in their
    // parents. The tests that compare ids in sequence rely on rows being created in the order they
    // are meant to be read.
    return dove.findChildren<QWidget*>(nome);
}

// Reads the record ids that the rows carry as dynamic properties. A widget without the property
// contributes an empty string, so the result keeps one entry per widget and a missing id shows up
// in the comparison.
QStringList proprieta(const QList<QWidget*>& widget, const char* nome)
{
    QStringList valori;
    for (const auto* w : widget)
        valori << w->property(nome).toString();
    return valori;
}

// "Etichetta: valore — dettaglio", with " !" for a tile in alarm, as the tile reads.
QString descrivi(const TesseraKpi* t)
{
    // Accepting null lets callers pass the result of tessera() straight in: a missing tile then
    // fails as a readable text difference rather than a crash. A tile in alarm reads, for example,
    // "Documenti scaduti: 2 — 2 bloccano il cantiere !".
    if (!t)
        return u"(assente)"_s;
    return testo(*t, u"etichettaKpi"_s) + u": "_s + testo(*t, u"valoreKpi"_s) + u" — "_s +
           testo(*t, u"dettaglioKpi"_s) + (t->allarme() ? u" !"_s : QString());
}

// Every tile, in the order shown.
QStringList tessere(const QWidget& pagina)
{
    QStringList lette;
    for (const auto* t : pagina.findChildren<TesseraKpi*>())
        lette << descrivi(t);
    return lette;
}

// Matches the whole accessible name and returns null when no tile has it, so callers check the
// pointer or hand it to descrivi(). The page keeps ownership of the tile.
TesseraKpi* tessera(const QWidget& pagina, const QString& etichetta)
{
    for (auto* t : pagina.findChildren<TesseraKpi*>()) {
        if (t->accessibleName() == etichetta)
            return t;
    }
    return nullptr;
}

// The comparison is exact, which is what separates "Tutti" from "Tutti i preventivi". List rows
// that open a record are found here too, since they are buttons named after their record.
QAbstractButton* bottone(const QWidget& pagina, const QString& nomeAccessibile)
{
    for (auto* b : pagina.findChildren<QAbstractButton*>()) {
        if (b->accessibleName() == nomeAccessibile)
            return b;
    }
    return nullptr;
}

using test::TempoSenzaAttese;
using test::TrasportoCheRifiuta;

// Writes down the name of every operation, then hands it to the demonstration backend.
class TrasportoOsservato final : public Trasporto {
public:
    explicit TrasportoOsservato(Trasporto& vero) : m_vero(vero) {}

    // The arguments are taken by value because this is a coroutine: they must live in its frame
    // across the suspension, where a reference to a caller's temporary would dangle.
    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        // Recorded before the call is passed on, so an operation counts as sent even if its answer
        // fails or never comes.
        inviate.append(operazione);
        auto risposta = m_vero.invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

    // Operation names in the order they were sent, repeats included; a page that read twice would
    // show two entries.
    QStringList inviate;

private:
    Trasporto& m_vero;
};

// The page signed in with a role, over the demonstration backend of day one.
struct Schermata {
    // Declared before the page on purpose. Members are destroyed in reverse order, so the page
    // goes first, while the session, store and router of the bench still exist.
    test::BancoSchermate banco;
    std::unique_ptr<DashboardPage> pagina;

    // Signs in straight away, so the page finds a session when it is opened. A test that wants
    // different data, role or network has the time between this constructor and apri() to arrange
    // it.
    explicit Schermata(Ruolo ruolo = Ruolo::Titolare) { banco.accedi(ruolo); }

    // The width of the page area in a 1440 px window.
    DashboardPage& apri(int larghezza = 1136)
    {
        // The page is built here and not in the constructor, so that it starts from whatever the
        // test has set up by now. A second call would replace the first page and invalidate
        // references to it.
        pagina = std::make_unique<DashboardPage>();
        pagina->resize(larghezza, 900);
        pagina->show();
        return *pagina;
    }

    // Runs the event loop until the container of the regions exists, and gives up with false after
    // Qt's default of five seconds. Call apri() first, since the page pointer is dereferenced, and
    // wrap the result in QVERIFY: the checks that follow assume the data is drawn.
    bool pronta() const
    {
        return QTest::qWaitFor(
            [this] { return pagina->findChild<QWidget*>(u"regioniDashboard"_s) != nullptr; });
    }
};

} // namespace

// Qt Test runs the private slots in order of declaration and pairs each function with the slot of
// the same name ending in _data, calling it once per row. Every test builds its own Schermata, so
// changes to one store are not carried along in a shared fixture.
class TstDashboardPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The colour checks compare against the application's palette
    // constants, so the look has to be applied before the first page is built.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void saluto_data()
    {
        QTest::addColumn<QString>("ruolo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("sottotitolo");
        const QString situazione = u"Situazione di cantieri, offerte e documentazione a oggi."_s;
        QTest::newRow("titolare") << u"titolare"_s << u"Bentornato, Marta Ferraris"_s
                                  << u"Titolare · "_s + situazione;
        QTest::newRow("capocantiere") << u"capocantiere"_s << u"Bentornato, Sergio Bettoni"_s
                                      << u"Capocantiere · "_s + situazione;
        // A role the program does not know: no label in front.
        QTest::newRow("senza ruolo") << u"ospite"_s << u"Bentornato, ospite"_s << situazione;
    }

    void saluto()
    {
        QFETCH(QString, ruolo);
        QFETCH(QString, titolo);
        QFETCH(QString, sottotitolo);
        Schermata s;
        // The role goes in as plain text, because "ospite" has no Ruolo value to pass to the
        // bench. It replaces the sign-in made by the Schermata constructor, and does so before the
        // page exists.
        s.banco.sessione().fonte()->accediComeDemo(ruolo);
        auto& pagina = s.apri();
        QTRY_COMPARE(testo(pagina, u"titoloSaluto"_s), titolo);
        QCOMPARE(testo(pagina, u"sottotitoloSaluto"_s), sottotitolo);
    }

    void caricamento()
    {
        Schermata s;
        auto& pagina = s.apri();
        // These checks come before pronta() lets the event loop run, so they see the page with its
        // read still under way: one skeleton of four bars, no tiles, and the greeting already
        // there, since it comes from the session and not from the read.
        const auto scheletri = pagina.findChildren<ui::Scheletro*>();
        QCOMPARE(scheletri.size(), 1);
        QCOMPARE(scheletri.first()->righe(), 4);
        QVERIFY(!pagina.findChild<SommarioKpi*>());
        QCOMPARE(testo(pagina, u"titoloSaluto"_s), u"Bentornato, Marta Ferraris"_s);

        QVERIFY(s.pronta());
        QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
    }

    void attesaDellaRete()
    {
        const QString messaggio =
            u"Nessuna connessione: i dati verranno caricati appena la rete torna disponibile."_s;
        // Asks whether the label would be visible with the page shown, rather than merely whether
        // it exists. A hidden label that still holds the text therefore counts as not shown.
        const auto avvisoMostrato = [&messaggio](const QWidget& pagina) {
            for (const auto* etichetta : pagina.findChildren<QLabel*>()) {
                if (etichetta->text() == messaggio && etichetta->isVisibleTo(&pagina))
                    return true;
            }
            return false;
        };
        Schermata s;
        auto rete = std::make_shared<test::finti::ReteFinta>();
        // The network is down before the client and the page exist, so the very first read is the
        // one held back. Switched off later, the read might already have gone out.
        rete->imposta(false);
        QueryClient client(std::make_shared<test::finti::TempoFinto>(), rete);
        // Must come before apri(), so that the page reads through the client tied to the fake
        // network and not through the one of the bench.
        impostaQueryClient(&client);
        {
            auto& pagina = s.apri();
            // The skeleton of the first load says why nothing comes.
            ui::Scheletro* scheletro = nullptr;
            VERIFICA_UNICO(scheletro, pagina);
            QVERIFY(avvisoMostrato(pagina));
            QCOMPARE(scheletro->accessibleDescription(), messaggio);
            VERIFICA_ACCESSIBILE(&pagina);

            // The network is back: the read goes out and the words go, the bars stay until the
            // answer is in.
            rete->imposta(true);
            // No waiting between the two lines: the page has to drop the words while imposta(true)
            // is still running, as part of being told about the network.
            QVERIFY(!avvisoMostrato(pagina));
            QCOMPARE(pagina.findChildren<ui::Scheletro*>().size(), 1);
            QVERIFY(s.pronta());
            QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
            QVERIFY(!avvisoMostrato(pagina));
            // The Schermata is declared before the local client, so left alone the page would be
            // destroyed after the client it was opened with. Resetting it here keeps the order
            // right.
            s.pagina.reset();
        }
        // Puts the client of the bench back in place before the local one goes out of scope.
        impostaQueryClient(&s.banco.client());
    }

    void erroreDiLettura_data()
    {
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        // An unknown field in the query root is how a GraphQL server answers a role that may not
        // see a table. The page is expected to replace that text with its own title and advice,
        // while the other row keeps the server's message as the body under a general title.
        QTest::newRow("permesso negato")
            << u"field 'vomar_cantieri' not found in type: 'query_root'"_s
            << u"Non hai i permessi per vedere questi dati"_s
            << u"Il tuo ruolo non consente questa operazione. Rivolgiti al titolare."_s;
        // Retried by the cache first; the box shows once the last attempt has failed.
        QTest::newRow("altro errore")
            << u"Servizio non disponibile"_s << u"Non è stato possibile caricare i dati"_s
            << u"Servizio non disponibile"_s;
    }

    void erroreDiLettura()
    {
        QFETCH(QString, messaggio);
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        Schermata s;
        // Set after the Schermata has signed in and before the page opens, so the refusal meets
        // the read of the page.
        impostaTrasporto(std::make_shared<TrasportoCheRifiuta>(messaggio));
        QueryClient client(std::make_shared<TempoSenzaAttese>(),
                           std::make_shared<ReteSempreDisponibile>());
        impostaQueryClient(&client);
        {
            auto& pagina = s.apri();
            // Waits instead of checking at once, because the error box appears only when the
            // retries are used up. All attempts have to fit in the five seconds that QTRY_COMPARE
            // allows by default.
            QTRY_COMPARE(pagina.findChildren<ui::ErroreRichiesta*>().size(), 1);
            ui::ErroreRichiesta* errore = nullptr;
            VERIFICA_UNICO(errore, pagina);
            QCOMPARE(errore->titolo(), titolo);
            QCOMPARE(errore->testo(), testo);
            // In place of every region but the greeting.
            QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
            QVERIFY(!pagina.findChild<QWidget*>(u"regioniDashboard"_s));
            // The fetched variable named testo hides the helper of the same name inside this
            // function, hence the leading colons.
            QCOMPARE(::testo(pagina, u"titoloSaluto"_s), u"Bentornato, Marta Ferraris"_s);
            s.pagina.reset();
        }
        impostaQueryClient(&s.banco.client());
    }

    // The figures of the first day of the demonstration data, for each role.
    void primoGiorno_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<bool>("offerte");
        // The one read, in the role's form: the foreman's reads no contract amount.
        QTest::addColumn<QString>("operazione");
        const QStringList economia{
            u"Cantieri attivi: 3 — 2 con lavorazioni in ritardo !"_s,
            u"Documenti scaduti: 2 — 2 bloccano il cantiere !"_s,
            u"Valore contrattualizzato: 1.430.500,00\u00a0€ — cantieri attivi e pianificati"_s,
            u"Offerte aperte: 66.595,39\u00a0€ — 2 preventivi in attesa"_s};
        QTest::newRow("titolare") << Ruolo::Titolare << economia << true << u"DatiDashboard"_s;
        QTest::newRow("impiegato") << Ruolo::Impiegato << economia << true << u"DatiDashboard"_s;
        // The foreman gets three tiles: the two with money are gone and the expiring documents
        // take their place. Its 4 and the 2 expired ones add up to the six rows of
        // righeScadenze().
        QTest::newRow("capocantiere")
            << Ruolo::Capocantiere
            << QStringList{u"Cantieri attivi: 3 — 2 con lavorazioni in ritardo !"_s,
                           u"Documenti scaduti: 2 — 2 bloccano il cantiere !"_s,
                           u"Documenti in scadenza: 4 — 10 in regola"_s}
            << false << u"DatiDashboardCapocantiere"_s;
    }

    void primoGiorno()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(QStringList, attese);
        QFETCH(bool, offerte);
        QFETCH(QString, operazione);
        Schermata s(ruolo);
        auto osservato = std::make_shared<TrasportoOsservato>(s.banco.trasporto());
        // Goes in before the page opens, otherwise the read would be sent without being written
        // down.
        impostaTrasporto(osservato);
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        // Compares the whole list, so it checks two things at once: the role gets its own form of
        // the query, and nothing else is asked of the backend.
        QCOMPARE(osservato->inviate, QStringList{operazione});
        QCOMPARE(tessere(pagina), attese);
        QCOMPARE(pagina.findChild<OfferteInAttesa*>() != nullptr, offerte);
        QVERIFY(pagina.findChild<ElencoScadenze*>());
        QVERIFY(pagina.findChild<ElencoCantieriAttivi*>());
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // Alarm: scaduto border, icon and value; otherwise the quiet colours.
    void coloriDelleTessere()
    {
        Schermata s;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        const auto lette = pagina.findChildren<TesseraKpi*>();
        QCOMPARE(lette.size(), 4);
        for (auto* tessera : lette) {
            const bool allarme = tessera->allarme();
            QCOMPARE(tessera->icona()->colore(), allarme ? ui::SCADUTO : ui::CEMENTO_400);
            QLabel* valore = nullptr;
            VERIFICA_UNICO(valore, *tessera, u"valoreKpi"_s);
            QCOMPARE(coloreTesto(valore), allarme ? ui::SCADUTO : ui::NOTTE_900);
            // The border in the middle of the top edge: scaduto at 40 % shows over white.
            const QImage immagine = tessera->grab().toImage();
            const QColor bordo = immagine.pixelColor(immagine.width() / 2, 0);
            // The alarm border is blended with the white behind it: with 40 % of a red channel of
            // 220, 0.4 × 220 + 0.6 × 255 = 241. The tolerance of 15 per channel leaves room for
            // rounding and smoothing at the edge.
            const QColor atteso = allarme ? QColor(241, 168, 168) : ui::CEMENTO_300;
            QVERIFY2(qAbs(bordo.red() - atteso.red()) < 16 &&
                         qAbs(bordo.green() - atteso.green()) < 16 &&
                         qAbs(bordo.blue() - atteso.blue()) < 16,
                     qPrintable(bordo.name()));
        }
        // The loop alone would pass if all tiles were in the same state. These two make sure that
        // day one has both a tile in alarm and a quiet one, so both branches above are exercised.
        const TesseraKpi* attivi = tessera(pagina, u"Cantieri attivi"_s);
        const TesseraKpi* valore = tessera(pagina, u"Valore contrattualizzato"_s);
        QVERIFY(attivi && valore);
        QVERIFY(attivi->allarme());
        QVERIFY(!valore->allarme());
    }

    // Day one has exactly six documents to handle, in this order of urgency.
    void righeScadenze()
    {
        Schermata s;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        ElencoScadenze* scadenze = nullptr;
        VERIFICA_UNICO(scadenze, pagina);
        const auto lette = righe(*scadenze, u"rigaScadenza"_s);
        // Besides checking the order, this fixes the number of rows at six. A failed QCOMPARE
        // leaves the function, so the index into bloccanti below stays in range.
        QCOMPARE(proprieta(lette, "documento"), (QStringList{u"doc-5"_s, u"doc-1"_s, u"doc-10"_s,
                                                             u"doc-2"_s, u"doc-4"_s, u"doc-7"_s}));
        // The first two are expired and of blocking types.
        const QList<bool> bloccanti{true, true, false, false, false, false};
        auto& store = s.banco.store();
        for (int i = 0; i < lette.size(); ++i) {
            const QJsonObject doc =
                perId(store.documenti, lette[i]->property("documento").toString());
            const auto tipo = daTestoOPredefinito<TipoDocumento>(doc.value(u"tipo").toString());
            QString intestatario;
            // A document belongs either to an employee or to a subcontractor. A string in
            // dipendente_id picks the employee; with null there, the subcontractor is looked up,
            // and perId() throws if that id is missing too.
            bool dipendente = doc.value(u"dipendente_id").isString();
            if (dipendente) {
                const QJsonObject d =
                    perId(store.dipendenti, doc.value(u"dipendente_id").toString());
                intestatario = d.value(u"nome").toString() + u' ' + d.value(u"cognome").toString();
            } else {
                intestatario =
                    perId(store.subappaltatori, doc.value(u"subappaltatore_id").toString())
                        .value(u"ragione_sociale")
                        .toString();
            }
            QCOMPARE(testo(*lette[i], u"titoloRiga"_s), anagrafica::etichettaTipoDocumento(tipo));
            QCOMPARE(testo(*lette[i], u"sottotitoloRiga"_s), intestatario);
            QCOMPARE(lette[i]->findChild<QWidget*>(u"iconaDipendente"_s) != nullptr, dipendente);
            QCOMPARE(lette[i]->findChild<QWidget*>(u"iconaSubappaltatore"_s) != nullptr,
                     !dipendente);
            QCOMPARE(lette[i]->findChild<QWidget*>(u"avvisoBloccante"_s) != nullptr, bloccanti[i]);
            ui::Badge* badge = nullptr;
            VERIFICA_UNICO(badge, *lette[i]);
            // The expected wording comes from the shared formatter, so this checks that the row
            // uses it for the right date, not the wording itself.
            QCOMPARE(badge->text(), scadenzaRelativa(doc.value(u"data_scadenza").toString()));
            QCOMPARE(badge->tono(),
                     bloccanti[i] ? ui::TonoBadge::Scaduto : ui::TonoBadge::Scadenza);
            QVERIFY(!lette[i]->accessibleName().isEmpty());
            // Deadline rows lead nowhere, unlike those of sites and offers, so they must not be
            // buttons that a keyboard or screen reader would offer as clickable.
            QVERIFY(!qobject_cast<QAbstractButton*>(lette[i]));
        }
    }

    // A seventh document to handle: an expired chamber extract, which does not block. It
    // comes after the blocking ones by date, ahead of every unexpired one; the last drops out.
    void setteScadenzeNeMostraSei()
    {
        Schermata s;
        // A copy, not a reference: the changes below leave doc-10 as it was, and the append cannot
        // invalidate it. With giorno(-1) the new document expired on 14 June 2026.
        QJsonObject nuovo = perId(s.banco.store().documenti, u"doc-10"_s);
        nuovo[u"id"_s] = u"doc-nuovo"_s;
        nuovo[u"data_scadenza"_s] = giorno(-1);
        s.banco.store().documenti.append(nuovo);
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        const auto lette = righe(pagina, u"rigaScadenza"_s);
        QCOMPARE(proprieta(lette, "documento"), (QStringList{u"doc-5"_s, u"doc-1"_s, u"doc-nuovo"_s,
                                                             u"doc-10"_s, u"doc-2"_s, u"doc-4"_s}));
        ui::Badge* badge = nullptr;
        VERIFICA_UNICO(badge, *lette[2]);
        QCOMPARE(badge->tono(), ui::TonoBadge::Scaduto);
        QVERIFY(!lette[2]->findChild<QWidget*>(u"avvisoBloccante"_s));
        // The expired count rises from 2 to 3 while the blocking count stays at 2, which shows
        // that the tile counts the two separately.
        QCOMPARE(descrivi(tessera(pagina, u"Documenti scaduti"_s)),
                 u"Documenti scaduti: 3 — 2 bloccano il cantiere !"_s);
    }

    void statiDeiCantieri_data()
    {
        QTest::addColumn<QString>("cantiere");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QString>("attivi");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QStringList>("elencati");
        QTest::addColumn<QString>("etichettaStato");
        // The order of the site rows on day one. It stays the same when a site changes state; a
        // completed one simply drops out of it.
        const QStringList tre{u"can-3"_s, u"can-2"_s, u"can-1"_s};
        // The amounts follow from the contract of each site: can-1 is worth 412.000, can-2 128.500
        // and can-3 890.000, together 1.430.500. Suspending can-1 leaves 1.018.500 and one site
        // fewer with delays; completing can-3 leaves 540.500 and the same two delays.
        QTest::newRow("primo giorno") << u"can-1"_s << u"in_corso"_s
                                      << u"Cantieri attivi: 3 — 2 con lavorazioni in ritardo !"_s
                                      << u"1.430.500,00\u00a0€"_s << tre << u"In corso"_s;
        // Listed, but neither active nor part of the value.
        QTest::newRow("sospeso") << u"can-1"_s << u"sospeso"_s
                                 << u"Cantieri attivi: 2 — 1 con lavorazioni in ritardo !"_s
                                 << u"1.018.500,00\u00a0€"_s << tre << u"Sospeso"_s;
        QTest::newRow("completato")
            << u"can-3"_s << u"completato"_s
            << u"Cantieri attivi: 2 — 2 con lavorazioni in ritardo !"_s << u"540.500,00\u00a0€"_s
            << QStringList{u"can-2"_s, u"can-1"_s} << u"(assente)"_s;
        // A planned site counts as active and adds to the value: can-4 brings 236.000, so
        // 1.430.500 becomes 1.666.500. It has no delayed work, so that count stays at 2.
        QTest::newRow("riaperto come pianificato")
            << u"can-4"_s << u"pianificato"_s
            << u"Cantieri attivi: 4 — 2 con lavorazioni in ritardo !"_s << u"1.666.500,00\u00a0€"_s
            << QStringList{tre + QStringList{u"can-4"_s}} << u"Pianificato"_s;
    }

    void statiDeiCantieri()
    {
        QFETCH(QString, cantiere);
        QFETCH(QString, stato);
        QFETCH(QString, attivi);
        QFETCH(QString, valore);
        QFETCH(QStringList, elencati);
        QFETCH(QString, etichettaStato);
        Schermata s;
        // Changes the record in the store through the reference, before the page is opened and
        // reads it.
        perId(s.banco.store().cantieri, cantiere)[u"stato"_s] = stato;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        QCOMPARE(descrivi(tessera(pagina, u"Cantieri attivi"_s)), attivi);
        const TesseraKpi* contrattualizzato = tessera(pagina, u"Valore contrattualizzato"_s);
        QVERIFY(contrattualizzato);
        QCOMPARE(testo(*contrattualizzato, u"valoreKpi"_s), valore);
        const auto lette = righe(pagina, u"rigaCantiere"_s);
        QCOMPARE(proprieta(lette, "cantiere"), elencati);
        // Keeps the marker if no row belongs to the site, which is what the completed case
        // expects.
        QString letta = u"(assente)"_s;
        for (const auto* riga : lette) {
            if (riga->property("cantiere").toString() != cantiere)
                continue;
            QLabel* etichetta = nullptr;
            VERIFICA_UNICO(etichetta, *riga, u"statoCantiere"_s);
            letta = etichetta->text();
        }
        QCOMPARE(letta, etichettaStato);
    }

    void rigaCantiere_data()
    {
        QTest::addColumn<QString>("cantiere");
        QTest::addColumn<Modifica>("modifica");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QString>("percentuale");
        QTest::addColumn<QString>("ritardo");
        QTest::addColumn<QColor>("barra");
        // Streamed values must have exactly the type of their column. That is why the empty change
        // has a declared type and the lambdas below are wrapped in Modifica.
        const Modifica nessuna = [](demo::StoreDemo&) {};
        QTest::newRow("in ritardo") << u"can-2"_s << nessuna << u"10/06/2026"_s << u"20%"_s
                                    << u"1 in ritardo"_s << ui::CANTIERE_500;
        QTest::newRow("in regola")
            << u"can-3"_s << nessuna << u"11/04/2027"_s << u"0%"_s << QString() << ui::VALIDO;
        // Without any work items there is nothing to take a share of, and the row must still show
        // 0% with the quiet bar.
        QTest::newRow("senza lavorazioni") << u"can-1"_s << Modifica([](demo::StoreDemo& store) {
            store.lavorazioni.removeIf([](const QJsonObject& l) {
                return l.value(u"cantiere_id").toString() == u"can-1";
            });
        }) << u"14/08/2026"_s << u"0%"_s << QString()
                                           << ui::VALIDO;
        // A null end date turns into a dash and touches nothing else: progress, delay and bar
        // colour are those of the first row for the same site.
        QTest::newRow("senza fine prevista") << u"can-2"_s << Modifica([](demo::StoreDemo& store) {
            perId(store.cantieri, u"can-2"_s)[u"data_fine_prevista"_s] = QJsonValue::Null;
        }) << u"—"_s << u"20%"_s << u"1 in ritardo"_s
                                             << ui::CANTIERE_500;
    }

    void rigaCantiere()
    {
        QFETCH(QString, cantiere);
        QFETCH(Modifica, modifica);
        QFETCH(QString, fine);
        QFETCH(QString, percentuale);
        QFETCH(QString, ritardo);
        QFETCH(QColor, barra);
        Schermata s;
        modifica(s.banco.store());
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        QWidget* riga = nullptr;
        for (auto* r : righe(pagina, u"rigaCantiere"_s)) {
            if (r->property("cantiere").toString() == cantiere)
                riga = r;
        }
        QVERIFY(riga);
        const QJsonObject record = perId(s.banco.store().cantieri, cantiere);
        QCOMPARE(riga->accessibleName(), record.value(u"denominazione").toString());
        QCOMPARE(testo(*riga, u"titoloRiga"_s), record.value(u"denominazione").toString());
        QCOMPARE(testo(*riga, u"codiceCantiere"_s), record.value(u"codice").toString());
        QCOMPARE(testo(*riga, u"fineCantiere"_s), fine);
        QCOMPARE(testo(*riga, u"percentualeCantiere"_s), percentuale);
        auto* etichettaRitardo = riga->findChild<QLabel*>(u"ritardoCantiere"_s);
        // A site on schedule has no delay label at all. Reading the missing label as an empty
        // string lets one comparison cover both cases.
        QCOMPARE(etichettaRitardo ? etichettaRitardo->text() : QString(), ritardo);
        if (etichettaRitardo)
            QCOMPARE(coloreTesto(etichettaRitardo), ui::SCADUTO);
        const auto* barraLetta = riga->findChild<ui::BarraAvanzamento*>();
        QVERIFY(barraLetta);
        QCOMPARE(barraLetta->colore(), barra);
        // The bar and the printed figure are separate widgets, so both are held to the same
        // expected percentage.
        QCOMPARE(QString::number(barraLetta->percentuale()) + u'%', percentuale);
        // The progress column has a fixed width, so the bars line up from row to row however long
        // the site names are.
        QCOMPARE(barraLetta->parentWidget()->width(), ElencoCantieriAttivi::LARGHEZZA_AVANZAMENTO);
    }

    void offerte()
    {
        Schermata s;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        const auto lette = righe(pagina, u"rigaOfferta"_s);
        // Newest emission first, as the answer has them.
        QCOMPARE(proprieta(lette, "preventivo"), (QStringList{u"pre-3"_s, u"pre-2"_s}));
        // These three lists run parallel to the rows, so their order is that of the ids just
        // checked: pre-3 is the draft, pre-2 the one sent.
        const QList<ui::TonoBadge> toni{ui::TonoBadge::Neutro, ui::TonoBadge::Info};
        const QStringList stati{u"Bozza"_s, u"Inviato"_s};
        const QStringList importi{u"12.697,15\u00a0€"_s, u"53.898,24\u00a0€"_s};
        auto& store = s.banco.store();
        for (int i = 0; i < lette.size(); ++i) {
            const QJsonObject p =
                perId(store.preventivi, lette[i]->property("preventivo").toString());
            const QJsonObject cliente = perId(store.clienti, p.value(u"cliente_id").toString());
            QCOMPARE(lette[i]->accessibleName(), p.value(u"numero").toString());
            QCOMPARE(testo(*lette[i], u"numeroOfferta"_s), p.value(u"numero").toString());
            QCOMPARE(testo(*lette[i], u"sottotitoloRiga"_s),
                     cliente.value(u"ragione_sociale").toString() + u" — "_s +
                         p.value(u"oggetto").toString());
            QCOMPARE(testo(*lette[i], u"importoPreventivo"_s), importi[i]);
            ui::Badge* badge = nullptr;
            VERIFICA_UNICO(badge, *lette[i]);
            QCOMPARE(badge->text(), stati[i]);
            QCOMPARE(badge->tono(), toni[i]);
        }
    }

    void validitaOfferta_data()
    {
        // The column holds a QJsonValue so that a row can write a real JSON null into the record,
        // which a string column could not express.
        QTest::addColumn<QJsonValue>("dataValidita");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QColor>("colore");
        QTest::newRow("senza data")
            << QJsonValue(QJsonValue::Null) << u"senza scadenza"_s << ui::CEMENTO_500;
        QTest::newRow("ieri") << QJsonValue(giorno(-1)) << u"validità scaduta ieri"_s
                              << ui::SCADUTO;
        QTest::newRow("tre giorni fa")
            << QJsonValue(giorno(-3)) << u"validità scaduta da 3 giorni"_s << ui::SCADUTO;
        // The boundary case: an offer is still valid on its last day, and turns red from the day
        // after, as the row for yesterday shows.
        QTest::newRow("oggi") << QJsonValue(giorno(0)) << u"valido fino al 15/06/2026"_s
                              << ui::CEMENTO_500;
    }

    void validitaOfferta()
    {
        QFETCH(QJsonValue, dataValidita);
        QFETCH(QString, testo);
        QFETCH(QColor, colore);
        Schermata s;
        perId(s.banco.store().preventivi, u"pre-2"_s)[u"data_validita"_s] = dataValidita;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        QLabel* riga = nullptr;
        for (auto* r : righe(pagina, u"rigaOfferta"_s)) {
            if (r->property("preventivo").toString() == u"pre-2")
                riga = r->findChild<QLabel*>(u"validitaPreventivo"_s);
        }
        QVERIFY(riga);
        // Read directly from the label, since the fetched variable hides the testo() helper here.
        QCOMPARE(riga->text(), testo);
        QCOMPARE(coloreTesto(riga), colore);
    }

    void elenchiVuoti_data()
    {
        QTest::addColumn<Modifica>("modifica");
        QTest::addColumn<QString>("carta");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("descrizione");
        // Each change empties one list and leaves the data of the other two alone. Here 400 days
        // move all the deadlines to 20 July 2027, far enough for no document to count as expiring.
        QTest::newRow("documenti in regola") << Modifica([](demo::StoreDemo& store) {
            for (auto& d : store.documenti)
                d[u"data_scadenza"_s] = giorno(400);
        }) << u"elencoScadenze"_s << u"Tutto in regola"_s
                                             << u"Nessun documento scaduto o in scadenza."_s;
        QTest::newRow("cantieri chiusi") << Modifica([](demo::StoreDemo& store) {
            for (auto& c : store.cantieri)
                c[u"stato"_s] = u"completato"_s;
        }) << u"elencoCantieriAttivi"_s << u"Nessun cantiere attivo"_s
                                         << u"Tutti i lavori sono chiusi."_s;
        QTest::newRow("nessuna offerta")
            << Modifica([](demo::StoreDemo& store) {
                   for (auto& p : store.preventivi)
                       p[u"stato"_s] = u"approvato"_s;
               })
            << u"offerteInAttesa"_s << u"Nessuna offerta aperta"_s
            << u"Non ci sono preventivi in bozza o in attesa di risposta."_s;
    }

    void elenchiVuoti()
    {
        QFETCH(Modifica, modifica);
        QFETCH(QString, carta);
        QFETCH(QString, titolo);
        QFETCH(QString, descrizione);
        Schermata s;
        modifica(s.banco.store());
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        // Only the emptied card shows the notice.
        ui::NessunDato* avviso = nullptr;
        // Asking for a single notice in the whole page also proves that the other two cards still
        // have rows. The ancestor check then ties the notice to the card that was emptied.
        VERIFICA_UNICO(avviso, pagina);
        QWidget* svuotata = nullptr;
        VERIFICA_UNICO(svuotata, pagina, carta);
        QVERIFY(svuotata->isAncestorOf(avviso));
        QCOMPARE(testo(*avviso, u"titoloStato"_s), titolo);
        QCOMPARE(testo(*avviso, u"testoStato"_s), descrizione);
    }

    void navigazione_data()
    {
        // The name is the accessible name of the button: the site's denomination, the offer's
        // number, or the caption of a link. For rows, the path ends with the id of the record.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("daTastiera");
        QTest::addColumn<QString>("percorso");
        QTest::newRow("riga cantiere")
            << u"Rifacimento facciate Condominio Le Magnolie"_s << false << u"/cantieri/can-2"_s;
        QTest::newRow("riga cantiere da tastiera")
            << u"Villa bifamiliare Colle Verde"_s << true << u"/cantieri/can-1"_s;
        QTest::newRow("riga offerta") << u"PREV/2026/0007"_s << false << u"/preventivi/pre-2"_s;
        QTest::newRow("personale") << u"Personale"_s << false << u"/anagrafica"_s;
        QTest::newRow("tutti i cantieri") << u"Tutti"_s << false << u"/cantieri"_s;
        QTest::newRow("tutti i preventivi") << u"Tutti i preventivi"_s << false << u"/preventivi"_s;
    }

    void navigazione()
    {
        QFETCH(QString, nome);
        QFETCH(bool, daTastiera);
        QFETCH(QString, percorso);
        Schermata s;
        auto& pagina = s.apri();
        // Focus, key presses and clicks need a window that is really on screen, so this comes
        // before any input is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QVERIFY(s.pronta());
        auto* b = bottone(pagina, nome);
        QVERIFY(b);
        // Makes sure the page starts from the root path, so that the final comparison can only
        // succeed through the click or key press.
        QCOMPARE(s.banco.router().percorso(), u"/"_s);
        if (daTastiera) {
            b->setFocus();
            // The space bar presses a focused button in Qt, so this shows that a row works without
            // a mouse.
            QTest::keyClick(b, Qt::Key_Space);
        } else if (auto* scritta = b->findChild<QLabel*>(u"titoloRiga"_s)) {
            // On the row's text, as the user would click it.
            QTest::mouseClick(scritta, Qt::LeftButton);
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Checked with no waiting, so the router must have changed path by the time the click or
        // key press returns.
        QCOMPARE(s.banco.router().percorso(), percorso);
    }

    void carteAffiancate_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("affiancate");
        QTest::newRow("finestra di 1440") << 1136 << true;
        // The threshold itself belongs to the side-by-side layout; one pixel less stacks the
        // cards.
        QTest::newRow("soglia") << DashboardPage::LARGHEZZA_AFFIANCATE << true;
        QTest::newRow("sotto la soglia") << DashboardPage::LARGHEZZA_AFFIANCATE - 1 << false;
        QTest::newRow("stretta") << 700 << false;
    }

    void carteAffiancate()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, affiancate);
        Schermata s;
        // Opened at the other layout, then resized: the page follows the window.
        auto& pagina = s.apri(affiancate ? 700 : 1136);
        QVERIFY(s.pronta());
        pagina.resize(larghezza, 900);
        // Resizing goes through the event loop, so both the layout flag and the width are waited
        // for, and the events still queued are handled before any geometry is read.
        QTRY_COMPARE(pagina.carteAffiancate(), affiancate);
        QTRY_COMPARE(pagina.width(), larghezza);
        QApplication::processEvents();
        ElencoScadenze* elencoScadenze = nullptr;
        ElencoCantieriAttivi* elencoCantieri = nullptr;
        VERIFICA_UNICO(elencoScadenze, pagina);
        VERIFICA_UNICO(elencoCantieri, pagina);
        const QRect scadenze = elencoScadenze->geometry();
        const QRect cantieri = elencoCantieri->geometry();
        if (affiancate) {
            QCOMPARE(cantieri.top(), scadenze.top());
            QVERIFY(cantieri.left() > scadenze.right());
            // An odd width cannot be split into two equal halves, hence the one pixel of
            // tolerance.
            QVERIFY(qAbs(cantieri.width() - scadenze.width()) <= 1);
        } else {
            QVERIFY(cantieri.top() > scadenze.bottom());
            QCOMPARE(cantieri.left(), scadenze.left());
        }
    }

    // However narrow the page, a tile is never narrower than its value.
    void tessereInColonne_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("colonne");
        // The column count depends on both the width and the number of tiles: the same 1136 px
        // give four columns to the owner, who has four tiles, and three to the foreman, who has
        // three.
        QTest::newRow("titolare, 1440") << Ruolo::Titolare << 1136 << 4;
        QTest::newRow("capocantiere, 1440") << Ruolo::Capocantiere << 1136 << 3;
        QTest::newRow("titolare, media") << Ruolo::Titolare << 800 << 2;
        QTest::newRow("titolare, stretta") << Ruolo::Titolare << 320 << 1;
    }

    void tessereInColonne()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(int, larghezza);
        QFETCH(int, colonne);
        Schermata s(ruolo);
        auto& pagina = s.apri(larghezza);
        QVERIFY(s.pronta());
        QApplication::processEvents();
        SommarioKpi* sommario = nullptr;
        VERIFICA_UNICO(sommario, pagina);
        QCOMPARE(sommario->colonne(), colonne);
        // Tiles in the same row share their y, so the number of distinct values is the number of
        // rows.
        QSet<int> altezze;
        for (auto* tessera : sommario->tessere()) {
            altezze.insert(tessera->y());
            QLabel* valore = nullptr;
            VERIFICA_UNICO(valore, *tessera, u"valoreKpi"_s);
            // The label must be at least as wide as its text asks for, otherwise the amount would
            // be cut off.
            QVERIFY2(valore->width() >= valore->sizeHint().width(), qPrintable(valore->text()));
        }
        // Division rounded up, so a last row that is not full still counts: four tiles in two
        // columns give (4 + 2 - 1) / 2 = 2 rows, three in three columns give (3 + 3 - 1) / 3 = 1.
        QCOMPARE(altezze.size(), (sommario->tessere().size() + colonne - 1) / colonne);
    }

    // The drawing follows the session: signing in with another role redraws the page.
    void cambioDiRuolo()
    {
        Schermata s;
        auto& pagina = s.apri();
        QVERIFY(s.pronta());
        QVERIFY(pagina.findChild<OfferteInAttesa*>());
        s.banco.accedi(Ruolo::Capocantiere);
        // The redraw is waited for through the disappearance of the offers card. The tiles and the
        // greeting are then checked without another wait, so they must have changed by that same
        // moment.
        QTRY_VERIFY(!pagina.findChild<OfferteInAttesa*>());
        QCOMPARE(pagina.findChildren<TesseraKpi*>().size(), 3);
        QCOMPARE(testo(pagina, u"titoloSaluto"_s), u"Bentornato, Sergio Bettoni"_s);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc include below has to follow it; without
// it the test class would lack its meta-object, through which Qt Test finds the slots.
ORVEK_TEST(TstDashboardPage)
#include "tst_dashboard_page.moc"
