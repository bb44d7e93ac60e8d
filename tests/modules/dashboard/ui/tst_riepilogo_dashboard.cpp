/*
 * Checks the functions that turn dashboard data into what the page shows: the summary tiles, the
 * list of documents to handle, the open sites, and the validity text and badge tone of quotes.
 * Small builders make sites, documents and quotes whose dates are offsets from one fixed day, and
 * init sets the application clock to that same day before each run. Table-driven tests keep their
 * inputs in a slot ending in _data, which Qt Test runs first and feeds row by row to the slot of
 * the same name. The day is also passed to the date-judging functions as an argument, so results
 * do not depend on when the tests run.
 */
#include "modules/dashboard/ui/riepilogo_dashboard.h"
#include "shared/lib/orologio.h"
#include "support/registro_test.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

#include <optional>

using namespace orvek;
using namespace orvek::dashboard;
using namespace Qt::StringLiterals;

// Data columns and QFETCH carry values through Qt's meta-type system, which has to know these
// types. The macro specialises a template of the global namespace, so the declarations stay
// outside any namespace and spell the types out in full.
Q_DECLARE_METATYPE(orvek::dashboard::DatiDashboard)
Q_DECLARE_METATYPE(QList<orvek::dashboard::ScadenzaDashboard>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(orvek::StatoPreventivo)
Q_DECLARE_METATYPE(orvek::ui::TonoBadge)

namespace {

// Each relative date in the tables is counted from this day. Changing it breaks the expectations
// that spell out a date, such as 15/06/2026, and the count of 87 days from 20 March.
const QDate OGGI(2026, 6, 15);

// Gives the day n days from OGGI as ISO text, negative n being the past: giorno(-1) is
// "2026-06-14" and giorno(20) is "2026-07-05".
QString giorno(int n)
{
    return OGGI.addDays(n).toString(Qt::ISODate);
}

// A site with `inRitardo` late work items and one approved one.
CantiereDashboard cantiere(StatoCantiere stato, std::optional<double> importo, int inRitardo = 0)
{
    CantiereDashboard c;
    // The id comes from the state, so two sites in the same state share it. The expected counts
    // therefore hold only if sites are counted as list entries and not by distinct id.
    c.id = aTesto(stato);
    c.stato = stato;
    c.importo_contrattuale = importo;
    // This approved item is dated a month back in each site, yet a site built with inRitardo at 0
    // must still come out as on time. It guards against judging lateness by date alone.
    c.lavorazioni.push_back({StatoLavorazione::Approvato, giorno(-30), giorno(-31), 10, 10});
    // Late items are unfinished and dated yesterday, the smallest possible delay.
    for (int i = 0; i < inRitardo; ++i)
        c.lavorazioni.push_back({StatoLavorazione::InCorso, giorno(-1), std::nullopt, 10, 5});
    return c;
}

ScadenzaDashboard documento(const QString& id, TipoDocumento tipo, int giorni)
{
    // The stored judgement (valutazione) is left at its default, so the expected results have to
    // come from the type, the expiry date and the day passed to the function under test.
    ScadenzaDashboard s;
    s.id = id;
    s.tipo = tipo;
    s.data_scadenza = giorno(giorni);
    return s;
}

PreventivoDashboard offerta(std::optional<double> imponibile)
{
    // An empty imponibile still produces a quote: it adds nothing to the total but is counted
    // among those waiting.
    PreventivoDashboard p;
    p.stato = StatoPreventivo::Inviato;
    // Missing totals read as zero in the projection.
    p.totali.imponibile = imponibile.value_or(0);
    return p;
}

// "Etichetta: valore — dettaglio", with " !" for a tile in alarm.
QStringList descrivi(const QList<Kpi>& kpi)
{
    // Flattening the tiles to text lets one comparison cover their order, label, value, detail and
    // alarm, and a failure shows readable lines instead of structures.
    QStringList righe;
    for (const auto& k : kpi)
        righe << k.etichetta + u": "_s + k.valore + u" — "_s + k.dettaglio +
                     (k.allarme ? u" !"_s : QString());
    return righe;
}

} // namespace

class TstRiepilogoDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, not just once per test function.
    void init()
    {
        // Code that reads the application clock sees 09:00 on the same day that giorno(0) gives,
        // so the two sources of "today" agree.
        orologio::imposta([] { return QDateTime(OGGI, QTime(9, 0)); });
    }
    void cleanup() { orologio::imposta({}); }

    void kpi_data()
    {
        // The three columns are the data, whether the viewer may see money, and the expected
        // tiles. With money there are four tiles, the last two being contract value and open
        // quotes; without it there are three, and the last one counts expiring documents.
        QTest::addColumn<DatiDashboard>("dati");
        QTest::addColumn<bool>("vedeEconomia");
        // One line per tile, in display order. Amounts use Italian separators and a non-breaking
        // space before the euro sign, so an ordinary space would not match. In the row on site
        // states, 1000.5 + 2000 + 0 gives 3.000,50.
        QTest::addColumn<QStringList>("attese");

        using S = StatoCantiere;
        using T = TipoDocumento;
        // Empty data must still yield the full set of tiles with zeros, not an empty list.
        QTest::newRow("nessun dato")
            << DatiDashboard{} << true
            << QStringList{
                   u"Cantieri attivi: 0 — nessuno in ritardo"_s,
                   u"Documenti scaduti: 0 — 0 in scadenza"_s,
                   u"Valore contrattualizzato: 0,00\u00a0€ — cantieri attivi e pianificati"_s,
                   u"Offerte aperte: 0,00\u00a0€ — 0 preventivi in attesa"_s};

        // Suspended and completed sites count neither as active nor in the value; a planned one
        // does; a missing amount counts 0.
        QTest::newRow("stati dei cantieri")
            << DatiDashboard{{cantiere(S::InCorso, 1000.5), cantiere(S::Pianificato, 2000),
                              cantiere(S::Sospeso, 40000), cantiere(S::Completato, 800000),
                              cantiere(S::InCorso, std::nullopt)},
                             {},
                             {}}
            << true
            << QStringList{
                   u"Cantieri attivi: 3 — nessuno in ritardo"_s,
                   u"Documenti scaduti: 0 — 0 in scadenza"_s,
                   u"Valore contrattualizzato: 3.000,50\u00a0€ — cantieri attivi e pianificati"_s,
                   u"Offerte aperte: 0,00\u00a0€ — 0 preventivi in attesa"_s};

        // Sites are counted, not their late items; a suspended site's delay raises no alarm.
        QTest::newRow("cantieri in ritardo")
            << DatiDashboard{{cantiere(S::InCorso, 1, 3), cantiere(S::Pianificato, 1, 1),
                              cantiere(S::Sospeso, 1, 2), cantiere(S::InCorso, 1, 0)},
                             {},
                             {}}
            << false
            << QStringList{u"Cantieri attivi: 3 — 2 con lavorazioni in ritardo !"_s,
                           u"Documenti scaduti: 0 — 0 in scadenza"_s,
                           u"Documenti in scadenza: 0 — 0 in regola"_s};
        // In the row above other late sites keep the alarm on. Here the suspended site is the only
        // one with a delay, so counting it by mistake would show up as one late site and an alarm.
        QTest::newRow("solo un sospeso in ritardo")
            << DatiDashboard{{cantiere(S::Sospeso, 1, 2), cantiere(S::InCorso, 1, 0)}, {}, {}}
            << false
            << QStringList{u"Cantieri attivi: 1 — nessuno in ritardo"_s,
                           u"Documenti scaduti: 0 — 0 in scadenza"_s,
                           u"Documenti in scadenza: 0 — 0 in regola"_s};

        // Expired documents of types that do not block: counted, detail on the expiring ones,
        // no alarm.
        QTest::newRow("scaduti non bloccanti")
            << DatiDashboard{{},
                             {},
                             {documento(u"a"_s, T::VisuraCamerale, -1),
                              documento(u"b"_s, T::IdoneitaTecnica, -40),
                              documento(u"c"_s, T::Altro, -2), documento(u"d"_s, T::Durc, 45),
                              documento(u"e"_s, T::Inail, 0), documento(u"f"_s, T::Inail, 31)}}
            << false
            << QStringList{u"Cantieri attivi: 0 — nessuno in ritardo"_s,
                           u"Documenti scaduti: 3 — 2 in scadenza"_s,
                           u"Documenti in scadenza: 2 — 1 in regola"_s};
        // Of three expired documents the VisuraCamerale does not block, while the Tesserino and
        // the Pos do, hence 3 and 2. The Durc with 10 days left goes unmentioned, because the
        // detail about blocking documents takes the place of the expiring count.
        QTest::newRow("scaduti bloccanti")
            << DatiDashboard{{},
                             {},
                             {documento(u"a"_s, T::VisuraCamerale, -1),
                              documento(u"b"_s, T::Tesserino, -1), documento(u"c"_s, T::Pos, -90),
                              documento(u"d"_s, T::Durc, 10)}}
            << true
            << QStringList{
                   u"Cantieri attivi: 0 — nessuno in ritardo"_s,
                   u"Documenti scaduti: 3 — 2 bloccano il cantiere !"_s,
                   u"Valore contrattualizzato: 0,00\u00a0€ — cantieri attivi e pianificati"_s,
                   u"Offerte aperte: 0,00\u00a0€ — 0 preventivi in attesa"_s};

        // The total is 1234.5 + 0 + 0.25 = 1234.75, while the count is 3 because the quote without
        // an amount is still waiting.
        QTest::newRow("offerte, una senza totali")
            << DatiDashboard{{}, {offerta(1234.5), offerta(std::nullopt), offerta(0.25)}, {}}
            << true
            << QStringList{
                   u"Cantieri attivi: 0 — nessuno in ritardo"_s,
                   u"Documenti scaduti: 0 — 0 in scadenza"_s,
                   u"Valore contrattualizzato: 0,00\u00a0€ — cantieri attivi e pianificati"_s,
                   u"Offerte aperte: 1.234,75\u00a0€ — 3 preventivi in attesa"_s};
    }

    void kpi()
    {
        QFETCH(DatiDashboard, dati);
        QFETCH(bool, vedeEconomia);
        QFETCH(QStringList, attese);
        // giorno(0) is the day against which lateness and expiry are judged.
        QCOMPARE(descrivi(calcolaKpi(dati, giorno(0), vedeEconomia)), attese);
    }

    void iconeDeiKpi_data()
    {
        // The expected icons are listed as resource strings in tile order, so a swapped pair fails
        // as surely as a wrong symbol.
        QTest::addColumn<bool>("vedeEconomia");
        QTest::addColumn<QStringList>("simboli");
        using ui::risorsaSimbolo;
        using ui::Simbolo;
        // Hard hat, shield, building, document.
        QTest::newRow("economia") << true
                                  << QStringList{risorsaSimbolo(Simbolo::Cantieri),
                                                 risorsaSimbolo(Simbolo::ScudoAvviso),
                                                 risorsaSimbolo(Simbolo::Edificio),
                                                 risorsaSimbolo(Simbolo::Documento)};
        // Without money the document symbol moves to third place, since the expiring documents
        // tile replaces the two with amounts.
        QTest::newRow("capocantiere")
            << false
            << QStringList{risorsaSimbolo(Simbolo::Cantieri), risorsaSimbolo(Simbolo::ScudoAvviso),
                           risorsaSimbolo(Simbolo::Documento)};
    }

    void iconeDeiKpi()
    {
        QFETCH(bool, vedeEconomia);
        QFETCH(QStringList, simboli);
        QStringList icone;
        // No data is needed here, because the tiles exist even when their counts are zero.
        for (const auto& k : calcolaKpi(DatiDashboard{}, giorno(0), vedeEconomia))
            icone << ui::risorsaSimbolo(k.simbolo);
        QCOMPARE(icone, simboli);
    }

    void scadenzeDaGestire_data()
    {
        // The input order is deliberately mixed. In the first row the Durc expired 2 days ago
        // comes before the VisuraCamerale expired 20 days ago, because blocking outranks the date.
        // The list holds at most six, so the Durc with 40 days left drops out.
        QTest::addColumn<QList<ScadenzaDashboard>>("scadenze");
        QTest::addColumn<QStringList>("attese");
        using T = TipoDocumento;

        // Seven documents to handle: the blocking expired ones first (earliest first), then the
        // rest by date, expired non-blocking ones included; the seventh is left out.
        QTest::newRow("sette da gestire")
            << QList<ScadenzaDashboard>{documento(u"in-scadenza-tardi"_s, T::Durc, 40),
                                        documento(u"valido"_s, T::Durc, 200),
                                        documento(u"visura-scaduta"_s, T::VisuraCamerale, -20),
                                        documento(u"durc-scaduto"_s, T::Durc, -2),
                                        documento(u"in-scadenza"_s, T::Inail, 5),
                                        documento(u"tesserino-scaduto"_s, T::Tesserino, -30),
                                        documento(u"oggi"_s, T::Pos, 0),
                                        documento(u"altro-scaduto"_s, T::Altro, -1),
                                        documento(u"valido-2"_s, T::VisitaMedica, 61)}
            << QStringList{u"tesserino-scaduto"_s, u"durc-scaduto"_s, u"visura-scaduta"_s,
                           u"altro-scaduto"_s,     u"oggi"_s,         u"in-scadenza"_s};
        // How early a document starts to count as expiring depends on its type. A VisuraCamerale
        // with 31 days left is still fine here, while scadenzeGiudicateOggi expects a Durc with 40
        // days left to be listed.
        QTest::newRow("tutti validi")
            << QList<ScadenzaDashboard>{documento(u"a"_s, T::Durc, 46),
                                        documento(u"b"_s, T::VisuraCamerale, 31)}
            << QStringList{};
        // Equal keys keep the answer's order.
        QTest::newRow("pari merito")
            << QList<ScadenzaDashboard>{documento(u"primo"_s, T::Inail, 3),
                                        documento(u"secondo"_s, T::Pos, 3),
                                        documento(u"bloccante"_s, T::Inail, -3)}
            << QStringList{u"bloccante"_s, u"primo"_s, u"secondo"_s};
    }

    void scadenzeDaGestire()
    {
        QFETCH(QList<ScadenzaDashboard>, scadenze);
        QFETCH(QStringList, attese);
        QStringList ids;
        // The slot has the same name as the function it tests. Without the dashboard:: prefix,
        // lookup inside the class would find the slot and not the free function; the tests below
        // qualify their calls for the same reason.
        for (const auto& s : dashboard::scadenzeDaGestire(scadenze, giorno(0)))
            ids << s.id;
        QCOMPARE(ids, attese);
    }

    // Rows read on an earlier day carry that day's judgement; the card judges again today.
    void scadenzeGiudicateOggi()
    {
        auto letta = documento(u"durc"_s, TipoDocumento::Durc, 60);
        // The stored judgement says valid with 60 days left. If it were reused, both calls below
        // would return nothing.
        letta.valutazione = {StatoValidita::Valido, 60, true};
        // Twenty days later 40 days remain, which is within the warning period for a Durc, so the
        // document appears. Judged on the original day it has 60 left and stays out.
        QCOMPARE(dashboard::scadenzeDaGestire({letta}, giorno(20)).size(), 1);
        QCOMPARE(dashboard::scadenzeDaGestire({letta}, giorno(0)).size(), 0);
    }

    void cantieriAperti()
    {
        using S = StatoCantiere;
        QList<CantiereDashboard> cantieri;
        // Completed sites sit first and in the middle, so dropping them must not disturb the order
        // of the rest. A suspended site is still open here, although the tile of active sites does
        // not count it.
        for (const auto stato :
             {S::Completato, S::Sospeso, S::InCorso, S::Completato, S::Pianificato})
            cantieri << cantiere(stato, 1);
        QStringList stati;
        for (const auto& c : dashboard::cantieriAperti(cantieri))
            stati << aTesto(c.stato);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(stati, (QStringList{u"sospeso"_s, u"in_corso"_s, u"pianificato"_s}));
    }

    void validitaOfferta_data()
    {
        // Qt Test checks each cell against the column's exact type, so the rows build a
        // std::optional<QString> explicitly instead of passing a plain string.
        QTest::addColumn<std::optional<QString>>("dataValidita");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("scaduta");
        QTest::newRow("senza data") << std::optional<QString>() << u"senza scadenza"_s << false;
        // One day past has its own wording, "ieri"; the count of days starts from two.
        QTest::newRow("ieri") << std::optional(giorno(-1)) << u"validità scaduta ieri"_s << true;
        QTest::newRow("due giorni fa")
            << std::optional(giorno(-2)) << u"validità scaduta da 2 giorni"_s << true;
        // Days are counted on the calendar. From 20 March to 15 June, in the next row, that is 11
        // + 30 + 31 + 15 = 87, with the clock change falling in between.
        QTest::newRow("dieci giorni fa")
            << std::optional(giorno(-10)) << u"validità scaduta da 10 giorni"_s << true;
        // Across the change to summer time the count is still in calendar days.
        QTest::newRow("prima dell'ora legale")
            << std::optional(u"2026-03-20"_s) << u"validità scaduta da 87 giorni"_s << true;
        // The last day of validity still counts as valid: a quote expires only once its date is
        // earlier than today.
        QTest::newRow("oggi") << std::optional(giorno(0)) << u"valido fino al 15/06/2026"_s
                              << false;
        QTest::newRow("domani") << std::optional(giorno(1)) << u"valido fino al 16/06/2026"_s
                                << false;
        // A timestamp on today's date is not earlier than today.
        QTest::newRow("oggi con ora")
            << std::optional(giorno(0) + u"T18:00:00"_s) << u"valido fino al 15/06/2026"_s << false;
    }

    void validitaOfferta()
    {
        QFETCH(std::optional<QString>, dataValidita);
        QFETCH(QString, testo);
        QFETCH(bool, scaduta);
        // Text and flag come back together and are both checked, so the wording cannot say expired
        // while the flag says otherwise.
        const Validita validita = dashboard::validitaOfferta(dataValidita, giorno(0));
        QCOMPARE(validita.testo, testo);
        QCOMPARE(validita.scaduta, scaduta);
    }

    void tonoStatoOfferta_data()
    {
        QTest::addColumn<StatoPreventivo>("stato");
        QTest::addColumn<ui::TonoBadge>("tono");
        // A sent quote, the state that offerta() builds, stands out with the Info tone, while a
        // draft stays neutral.
        QTest::newRow("inviato") << StatoPreventivo::Inviato << ui::TonoBadge::Info;
        QTest::newRow("bozza") << StatoPreventivo::Bozza << ui::TonoBadge::Neutro;
    }

    void tonoStatoOfferta()
    {
        QFETCH(StatoPreventivo, stato);
        QFETCH(ui::TonoBadge, tono);
        QCOMPARE(dashboard::tonoStatoOfferta(stato), tono);
    }
};

// The .moc include that follows brings in the code moc generates for a Q_OBJECT class defined in a
// source file; the class does not link without it.
ORVEK_TEST(TstRiepilogoDashboard)
#include "tst_riepilogo_dashboard.moc"
