/*
 * Checks the pure rules behind the work-item board: the labels of phases and columns, the sort key
 * given to a moved item, the moves allowed between columns, and the progress figures of a site.
 * Apart from the label check, each test is a pair, where the _data slot fills a table and the slot
 * of the same name runs once per row. The helpers at the top build short lists of items, so that a
 * row names just the values it is about. No widgets, network or real clock take part: today's date
 * is an argument.
 */
#include "modules/cantieri/domain/lavorazioni.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;

namespace {

using Ordini = std::vector<double>;
using Lista = std::vector<LavorazioneAvanzamento>;

// The day handed to calcolaAvanzamento as today. Dates are ISO text, and the rows for yesterday
// and for today sit on either side of the limit for lateness.
const QString OGGI = QStringLiteral("2026-06-15");

// Takes the hours before the dates, so that the rows about hours can leave the dates out. Whatever
// is left out stays nullopt, which means missing and not zero.
LavorazioneAvanzamento lav(StatoLavorazione stato, std::optional<double> stimate = std::nullopt,
                           std::optional<double> effettive = std::nullopt,
                           std::optional<QString> fine = std::nullopt,
                           std::optional<QString> fineEffettiva = std::nullopt)
{
    // Aggregate initialisation follows the order of the struct's members, so the two dates come
    // before the hours here, unlike in the parameter list. Both hours have the same type, as have
    // both dates: swapping two of them would still compile.
    return {stato, std::move(fine), std::move(fineEffettiva), stimate, effettive};
}

// The count must not be negative: the cast to size_t would turn it into a huge size.
Lista ripeti(const LavorazioneAvanzamento& l, int volte)
{
    return Lista(static_cast<std::size_t>(volte), l);
}

// The first list is taken by value and extended, so the caller's list is untouched and the items
// of the second follow those of the first.
Lista unisci(Lista a, const Lista& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr auto DA_FARE = StatoLavorazione::DaFare;
constexpr auto IN_CORSO = StatoLavorazione::InCorso;
constexpr auto VERIFICA = StatoLavorazione::VerificaDl;
constexpr auto APPROVATO = StatoLavorazione::Approvato;

} // namespace

// Lets a whole list travel through a QVariant as a table cell. The macro has to stand at global
// scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Lista)

class TestLavorazioni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Comparing the complete lists checks wording, order and number of labels at once, so a phase
    // or column added to the arrays fails here until its label is listed.
    void etichetteNellOrdine()
    {
        QStringList fasi;
        for (const auto f : FASI)
            fasi << etichettaFase(f);
        QCOMPARE(fasi,
                 (QStringList{QStringLiteral("Scavi e movimento terra"),
                              QStringLiteral("Fondamenta"), QStringLiteral("Struttura portante"),
                              QStringLiteral("Rustico e murature"), QStringLiteral("Impiantistica"),
                              QStringLiteral("Finiture"), QStringLiteral("Sistemazioni esterne"),
                              QStringLiteral("Collaudo e consegna")}));
        QStringList colonne;
        for (const auto c : COLONNE)
            colonne << etichettaStatoLavorazione(c);
        QCOMPARE(colonne,
                 (QStringList{QStringLiteral("Da fare"), QStringLiteral("In corso"),
                              QStringLiteral("Verifica DL"), QStringLiteral("Approvato")}));
    }

    // The key comes from the neighbours: with both it is their midpoint, with one it lies 1000
    // beyond it, with none it is 1000. So a sole next key of 500 gives 500 - 1000 = -500.
    void ordineTraVicini_data()
    {
        QTest::addColumn<std::optional<double>>("precedente");
        QTest::addColumn<std::optional<double>>("successiva");
        QTest::addColumn<double>("atteso");
        const std::optional<double> nessuno;
        QTest::newRow("colonna vuota") << nessuno << nessuno << 1000.0;
        QTest::newRow("solo successiva") << nessuno << std::optional(500.0) << -500.0;
        QTest::newRow("solo precedente") << std::optional(2000.0) << nessuno << 3000.0;
        QTest::newRow("in mezzo") << std::optional(1000.0) << std::optional(2000.0) << 1500.0;
        // The midpoint keeps its fraction. Rounding 1000.5 would give the key of one of the
        // neighbours, and the item would no longer sort between them.
        QTest::newRow("media non arrotondata")
            << std::optional(1000.0) << std::optional(1001.0) << 1000.5;
        QTest::newRow("chiavi frazionarie")
            << std::optional(1000.5) << std::optional(1000.75) << 1000.625;
    }
    void ordineTraVicini()
    {
        QFETCH(std::optional<double>, precedente);
        QFETCH(std::optional<double>, successiva);
        QFETCH(double, atteso);
        QCOMPARE(ordineFra(precedente, successiva), atteso);
    }

    // Here the neighbours are found from a slot in a sorted list of keys: slot 1 of {1000, 2000}
    // lies between the two and gives 1500.
    void ordinePerSlot_data()
    {
        QTest::addColumn<Ordini>("ordini");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<double>("atteso");
        const Ordini due{1000, 2000};
        QTest::newRow("in testa") << due << 0 << 0.0;
        QTest::newRow("in mezzo") << due << 1 << 1500.0;
        QTest::newRow("in fondo") << due << 2 << 3000.0;
        // Slots out of range are clamped to the ends: -3 acts as 0 and gives 1000 - 1000 = 0,
        // while 99 acts as 2 and gives 2000 + 1000 = 3000.
        QTest::newRow("negativo come zero") << due << -3 << 0.0;
        QTest::newRow("oltre la fine") << due << 99 << 3000.0;
        QTest::newRow("colonna vuota") << Ordini{} << 0 << 1000.0;
        QTest::newRow("colonna vuota, slot qualsiasi") << Ordini{} << 5 << 1000.0;
        // Keys may be negative and keep going down: -500 - 1000 = -1500.
        QTest::newRow("una chiave, prima") << Ordini{-500} << 0 << -1500.0;
    }
    void ordinePerSlot()
    {
        QFETCH(Ordini, ordini);
        QFETCH(int, posizione);
        QFETCH(double, atteso);
        QCOMPARE(ordinePerPosizione(ordini, posizione), atteso);
    }

    // Every pair of columns: allowed moves give no sentence, refused ones the rule's sentence.
    void spostamenti_data()
    {
        QTest::addColumn<StatoLavorazione>("da");
        QTest::addColumn<StatoLavorazione>("a");
        QTest::addColumn<QString>("motivo");
        const QString riaperta = QStringLiteral(
            "Una lavorazione approvata dal Direttore Lavori non può essere riaperta.");
        const QString nonIniziata =
            QStringLiteral("Una lavorazione non ancora iniziata non può andare in verifica.");
        const QString soloDaVerifica =
            QStringLiteral("L’approvazione passa dalla verifica del Direttore Lavori.");
        // An empty sentence marks an allowed move; the test reads the expected yes or no from it.
        const QString ammesso;
        QTest::newRow("da_fare→da_fare") << DA_FARE << DA_FARE << ammesso;
        QTest::newRow("da_fare→in_corso") << DA_FARE << IN_CORSO << ammesso;
        QTest::newRow("da_fare→verifica_dl") << DA_FARE << VERIFICA << nonIniziata;
        QTest::newRow("da_fare→approvato") << DA_FARE << APPROVATO << soloDaVerifica;
        QTest::newRow("in_corso→da_fare") << IN_CORSO << DA_FARE << ammesso;
        QTest::newRow("in_corso→in_corso") << IN_CORSO << IN_CORSO << ammesso;
        QTest::newRow("in_corso→verifica_dl") << IN_CORSO << VERIFICA << ammesso;
        QTest::newRow("in_corso→approvato") << IN_CORSO << APPROVATO << soloDaVerifica;
        // This pair has no sentence of its own, so the refusal names the two columns by their
        // labels.
        QTest::newRow("verifica_dl→da_fare")
            << VERIFICA << DA_FARE
            << QStringLiteral("Passaggio da «Verifica DL» a «Da fare» non consentito.");
        QTest::newRow("verifica_dl→in_corso") << VERIFICA << IN_CORSO << ammesso;
        QTest::newRow("verifica_dl→verifica_dl") << VERIFICA << VERIFICA << ammesso;
        QTest::newRow("verifica_dl→approvato") << VERIFICA << APPROVATO << ammesso;
        QTest::newRow("approvato→da_fare") << APPROVATO << DA_FARE << riaperta;
        QTest::newRow("approvato→in_corso") << APPROVATO << IN_CORSO << riaperta;
        QTest::newRow("approvato→verifica_dl") << APPROVATO << VERIFICA << riaperta;
        // Staying in the column is allowed even for an approved item: the rule against reopening
        // concerns leaving it.
        QTest::newRow("approvato→approvato") << APPROVATO << APPROVATO << ammesso;
    }
    void spostamenti()
    {
        QFETCH(StatoLavorazione, da);
        QFETCH(StatoLavorazione, a);
        QFETCH(QString, motivo);
        // The yes-or-no function and the one that gives the reason must agree for each pair, so
        // both are checked against the same row.
        const auto negato = motivoSpostamentoNegato(da, a);
        QCOMPARE(puoSpostare(da, a), motivo.isEmpty());
        QCOMPARE(negato.has_value(), !motivo.isEmpty());
        if (negato)
            QCOMPARE(*negato, motivo);
    }

    void avanzamento_data()
    {
        QTest::addColumn<Lista>("lavorazioni");
        QTest::addColumn<int>("totale");
        QTest::addColumn<int>("approvate");
        QTest::addColumn<int>("percentuale");
        QTest::addColumn<int>("inRitardo");
        QTest::addColumn<double>("oreStimate");
        QTest::addColumn<double>("oreEffettive");
        QTest::addColumn<std::optional<int>>("scostamento");
        const std::optional<int> nessuno;
        const auto ieri = std::optional(QStringLiteral("2026-06-14"));
        const auto oggi = std::optional(OGGI);

        QTest::newRow("nessuna lavorazione")
            << Lista{} << 0 << 0 << 0 << 0 << 0.0 << 0.0 << nessuno;
        // 1 of 8 is 12.5%, which rounds up to 13.
        QTest::newRow("una su otto arrotonda in su")
            << unisci(Lista{lav(APPROVATO)}, ripeti(lav(DA_FARE), 7)) << 8 << 1 << 13 << 0 << 0.0
            << 0.0 << nessuno;
        QTest::newRow("una su tre") << unisci(Lista{lav(APPROVATO)}, ripeti(lav(IN_CORSO), 2)) << 3
                                    << 1 << 33 << 0 << 0.0 << 0.0 << nessuno;
        QTest::newRow("due su tre") << Lista{lav(APPROVATO), lav(APPROVATO), lav(VERIFICA)} << 3
                                    << 2 << 67 << 0 << 0.0 << 0.0 << nessuno;
        // The deviation is the extra time over the estimate: (72 - 64) / 64 = 12.5%, shown as 13.
        QTest::newRow("più ore del previsto") << Lista{lav(APPROVATO, 64, 72)} << 1 << 1 << 100 << 0
                                              << 64.0 << 72.0 << std::optional(13);
        // (7 - 8) / 8 = -12.5%, which becomes -12. Rounding halves away from zero, as std::round
        // does, would give -13 and fail this row.
        QTest::newRow("meno ore, metà verso +∞") << Lista{lav(APPROVATO, 8, 7)} << 1 << 1 << 100
                                                 << 0 << 8.0 << 7.0 << std::optional(-12);
        // Actual hours are summed even without an estimate, 40 + 3 = 43. With an estimated total
        // of zero there is nothing to divide by, so the deviation is absent rather than 0.
        QTest::newRow("stime mancanti")
            << Lista{lav(APPROVATO, std::nullopt, 40), lav(APPROVATO, std::nullopt, 3)} << 2 << 2
            << 100 << 0 << 0.0 << 43.0 << nessuno;
        // The totals take in all three items: 10 + 100 + 5 = 115 estimated and 15 + 20 = 35
        // actual. The deviation looks at the approved one alone, (15 - 10) / 10 = 50%; over the
        // totals it would come out negative.
        QTest::newRow("ore di ogni stato, scostamento solo approvate")
            << Lista{lav(APPROVATO, 10, 15), lav(IN_CORSO, 100, 20), lav(DA_FARE, 5)} << 3 << 1
            << 33 << 0 << 115.0 << 35.0 << std::optional(50);
        // Lateness depends on the state and the planned end. An actual end date does not clear it
        // while the item is not approved.
        QTest::newRow("in ritardo anche con fine effettiva")
            << Lista{lav(IN_CORSO, std::nullopt, std::nullopt, ieri, ieri)} << 1 << 0 << 0 << 1
            << 0.0 << 0.0 << nessuno;
        QTest::newRow("approvata non è in ritardo")
            << Lista{lav(APPROVATO, std::nullopt, std::nullopt, ieri)} << 1 << 1 << 100 << 0 << 0.0
            << 0.0 << nessuno;
        // The comparison is strict: an item is late from the day after its planned end.
        QTest::newRow("fine prevista oggi non è ritardo")
            << Lista{lav(VERIFICA, std::nullopt, std::nullopt, oggi)} << 1 << 0 << 0 << 0 << 0.0
            << 0.0 << nessuno;
        QTest::newRow("senza fine prevista mai in ritardo")
            << Lista{lav(DA_FARE)} << 1 << 0 << 0 << 0 << 0.0 << 0.0 << nessuno;
        // The ends in December and yesterday count as late, the one in July does not: 2 of 3.
        QTest::newRow("ritardi contati")
            << Lista{lav(DA_FARE, std::nullopt, std::nullopt, QStringLiteral("2025-12-31")),
                     lav(VERIFICA, std::nullopt, std::nullopt, ieri),
                     lav(IN_CORSO, std::nullopt, std::nullopt, QStringLiteral("2026-07-01"))}
            << 3 << 0 << 0 << 2 << 0.0 << 0.0 << nessuno;
    }
    void avanzamento()
    {
        QFETCH(Lista, lavorazioni);
        const auto a = calcolaAvanzamento(lavorazioni, OGGI);
        // QTEST compares with the current row's column of that name, and the types must match
        // exactly, as with std::optional<int> for the deviation.
        QTEST(a.totale, "totale");
        QTEST(a.approvate, "approvate");
        QTEST(a.percentuale, "percentuale");
        QTEST(a.inRitardo, "inRitardo");
        QTEST(a.oreStimate, "oreStimate");
        QTEST(a.oreEffettive, "oreEffettive");
        QTEST(a.scostamentoOre, "scostamento");
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below it.
ORVEK_TEST(TestLavorazioni)

#include "tst_lavorazioni.moc"
