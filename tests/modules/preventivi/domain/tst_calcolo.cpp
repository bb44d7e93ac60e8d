/*
 * Pins the quote arithmetic to the exact cent: rounding, choice of markup, the figures of one
 * item, the totals of a quote and the conversion from stored records. The table-driven slots take
 * their rows from a slot of the same name ending in _data, and Qt Test runs them once per row.
 * Expected amounts are literals compared with ==, so an equivalent formula evaluated in another
 * order can fail a row. No mutable state passes between slots; they share only the constants and
 * small builders at the top, so they do not depend on running order.
 */
#include "confronto_esatto.h"
#include "modules/preventivi/domain/calcolo.h"
#include "support/registro_test.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace orvek;
using namespace orvek::preventivi;

// QTest stores table cells by meta-type, so each type used in a column is declared here, at global
// scope and before its first use. QList<VoceCalcolabile> needs no line of its own, because Qt
// derives it from the element type.
Q_DECLARE_METATYPE(VoceCalcolabile)
Q_DECLARE_METATYPE(ParametriPreventivo)
Q_DECLARE_METATYPE(TotaliVoce)
Q_DECLARE_METATYPE(TotaliPreventivo)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// 2^-52, the gap between 1.0 and the next double. arrotonda() subtracts it to cancel the
// correction inside the function under test.
constexpr double EPSILON = std::numeric_limits<double>::epsilon();
// An empty markup means "use the quote's rate" and is not the same as 0, which means no markup at
// all.
constexpr std::optional<double> DEL_PREVENTIVO = std::nullopt;

// Arguments follow the field order of the aggregate: quantity, then material cost and labour hours
// per unit. Leaving out the last one gives an item that inherits the quote's markup.
VoceCalcolabile voce(double quantita, double materiale, double ore,
                     std::optional<double> ricarico = DEL_PREVENTIVO)
{
    return {quantita, materiale, ore, ricarico};
}

// Four plain doubles in field order: hourly cost, markup, discount, VAT. Swapping two of them
// still compiles. Percentages are whole figures, so 15 means 15 %.
ParametriPreventivo parametri(double costoOrario, double ricarico, double sconto, double iva)
{
    return {costoOrario, ricarico, sconto, iva};
}

// The two items of the worked example: 35 €/h, markup 15 %, discount 3 %, VAT 10 %.
const ParametriPreventivo PARAMETRI_ESEMPIO = parametri(35, 15, 3, 10);
// Neither item has its own markup, so both take the 15 %. The "esempio" rows of calcolaVoce_data()
// spell these items out again, and a change here has to be repeated there.
const QList<VoceCalcolabile> VOCI_ESEMPIO{voce(1, 10.15, 0), voce(1, 49.90, 0.75)};

} // namespace

// Several slots bear the name of the function they test and hide it inside the class, which is why
// the calls are qualified with preventivi::.
class TestCalcolo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrotonda_data();
    void arrotonda();
    void ricaricoEffettivo_data();
    void ricaricoEffettivo();
    void calcolaVoce_data();
    void calcolaVoce();
    void calcolaTotali_data();
    void calcolaTotali();
    void righeETotaliNonSiPareggiano();
    void voceDalRecord_data();
    void voceDalRecord();
    void parametriDalRecord();
};

// Each row holds two expectations: the normal result, and the one obtained when the input is
// lowered by one ε beforehand. Where they differ, the correction decides the cent.
void TestCalcolo::arrotonda_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<int>("decimali");
    QTest::addColumn<double>("atteso");
    // What rounding without the epsilon nudge gives.
    QTest::addColumn<double>("senzaCorrezione");

    // The double nearest 1.005 lies just below it, so scaling gives 100.49999999999999 and would
    // round to 1.00. Adding ε first lifts the scaled value past 100.5, hence 1.01.
    QTest::newRow("1.005") << 1.005 << 2 << 1.01 << 1.00;
    QTest::newRow("1.255") << 1.255 << 2 << 1.26 << 1.25;
    QTest::newRow("0.285") << 0.285 << 2 << 0.29 << 0.28;
    QTest::newRow("62.2875") << 62.2875 << 2 << 62.29 << 62.29;
    // The correction is added, not applied away from zero: it moves -1.005 towards zero, so the
    // result stays -1.00 with or without it.
    QTest::newRow("-1.005") << -1.005 << 2 << -1.00 << -1.00;
    // -0.125 is exact in binary, so this is a true tie: -12.5 becomes -12. Rounding halves away
    // from zero would give -0.13.
    QTest::newRow("-0.125 metà verso +inf") << -0.125 << 2 << -0.12 << -0.12;
    QTest::newRow("229.99999999999997") << 229.99999999999997 << 2 << 230.00 << 230.00;
    // From 4 upward the nudge is below half a step and changes nothing: a larger "epsilon"
    // would wrongly lift this one.
    QTest::newRow("4.015 sopra 4") << 4.015 << 2 << 4.01 << 4.01;
    QTest::newRow("12.5 a intero") << 12.5 << 0 << 13.0 << 13.0;
    QTest::newRow("-12.5 a intero") << -12.5 << 0 << -12.0 << -12.0;
    // Scaled by 100 this is 12345678912.5, an exact tie well beyond the 32-bit integer range, so
    // rounding through an int would break this row and the next.
    QTest::newRow("metà grande positiva") << 123456789.125 << 2 << 123456789.13 << 123456789.13;
    QTest::newRow("metà grande negativa") << -123456789.125 << 2 << -123456789.12 << -123456789.12;
    // Chosen so that (valore + ε) × fattore is 0.49999999999999994, the double just below one
    // half: it must go down, where floor(x + 0.5) would give 1.
    QTest::newRow("appena sotto la metà, a intero") << 0.49999999999999972 << 0 << 0.0 << 0.0;
    QTest::newRow("appena sotto la metà, a due decimali")
        << 0.0049999999999997772 << 2 << 0.0 << 0.0;
    // Here the nudge itself crosses the half.
    QTest::newRow("0.49999999999999994 a intero") << 0.49999999999999994 << 0 << 1.0 << 0.0;
    // The comparison uses ==, for which -0.0 equals 0.0, so the sign of a zero result is not
    // checked.
    QTest::newRow("negativo minimo") << -0.001 << 2 << 0.0 << 0.0;
    QTest::newRow("zero") << 0.0 << 2 << 0.0 << 0.0;
}

void TestCalcolo::arrotonda()
{
    QFETCH(double, valore);
    QFETCH(int, decimali);
    QFETCH(double, atteso);
    QFETCH(double, senzaCorrezione);

    QCOMPARE_ESATTO(preventivi::arrotonda(valore, decimali), atteso);
    // Two decimals must also be the default, so these rows are repeated without the second
    // argument.
    if (decimali == 2)
        QCOMPARE_ESATTO(preventivi::arrotonda(valore), atteso);
    // Below 4, taking ε off first is exact and cancels the nudge: this pins its size to one ε.
    QCOMPARE_ESATTO(preventivi::arrotonda(valore - EPSILON, decimali), senzaCorrezione);
}

// A markup set on the item wins whatever its value. Testing it for "non-zero" or "positive"
// instead of "present" would break the zero row or the negative one.
void TestCalcolo::ricaricoEffettivo_data()
{
    QTest::addColumn<std::optional<double>>("dellaVoce");
    QTest::addColumn<double>("delPreventivo");
    QTest::addColumn<double>("atteso");

    QTest::newRow("nessuno: quello del preventivo") << DEL_PREVENTIVO << 15.0 << 15.0;
    QTest::newRow("zero vale come zero") << std::optional<double>(0) << 20.0 << 0.0;
    QTest::newRow("proprio") << std::optional<double>(30) << 20.0 << 30.0;
    QTest::newRow("negativo") << std::optional<double>(-5) << 20.0 << -5.0;
}

void TestCalcolo::ricaricoEffettivo()
{
    QFETCH(std::optional<double>, dellaVoce);
    QFETCH(double, delPreventivo);
    QFETCH(double, atteso);

    // Only the two markups matter here; the other figures are filler. The columns are not called
    // voce and parametri because QFETCH declares locals with the column names, which would hide
    // the two builders called here.
    QCOMPARE_ESATTO(preventivi::ricaricoEffettivo(voce(1, 1, 1, dellaVoce),
                                                  parametri(35, delPreventivo, 0, 22)),
                    atteso);
}

void TestCalcolo::calcolaVoce_data()
{
    QTest::addColumn<VoceCalcolabile>("voce");
    QTest::addColumn<ParametriPreventivo>("parametri");
    QTest::addColumn<TotaliVoce>("atteso");

    QTest::newRow("esempio, voce A")
        << voce(1, 10.15, 0) << PARAMETRI_ESEMPIO << TotaliVoce{10.15, 0, 10.15, 1.52, 11.67};
    QTest::newRow("esempio, voce B") << voce(1, 49.90, 0.75) << PARAMETRI_ESEMPIO
                                     << TotaliVoce{49.90, 26.25, 76.15, 11.42, 87.57};

    const auto trentacinqueVenti = parametri(35, 20, 0, 22);
    // 12.5 × 18.40 is 229.99999999999997 in doubles.
    QTest::newRow("12.5 m² con il ricarico del preventivo")
        << voce(12.5, 18.40, 0.6) << trentacinqueVenti
        << TotaliVoce{230.00, 262.50, 492.50, 98.50, 591.00};
    // Labour is 3 × 1.5 h × 35 = 157.50, and the item's own 30 % replaces the quote's 20 %: 47.25.
    QTest::newRow("3 pezzi di sola manodopera con ricarico proprio")
        << voce(3, 0, 1.5, 30) << trentacinqueVenti << TotaliVoce{0, 157.50, 157.50, 47.25, 204.75};
    QTest::newRow("a corpo con ricarico zero")
        << voce(1, 450, 0, 0) << trentacinqueVenti << TotaliVoce{450, 0, 450, 0, 450.00};
    QTest::newRow("ricarico zero prevale sul 20 del preventivo")
        << voce(2, 10, 1, 0) << trentacinqueVenti << TotaliVoce{20, 70, 90, 0, 90};
    QTest::newRow("quantità zero")
        << voce(0, 12, 2) << trentacinqueVenti << TotaliVoce{0, 0, 0, 0, 0};
    // Negative quantities are not clamped: the sign carries through every figure, markup included,
    // so such an item works as a deduction.
    QTest::newRow("quantità negativa")
        << voce(-2, 10, 1) << trentacinqueVenti << TotaliVoce{-20, -70, -90, -18, -108};
    // 1.004 + 0.502: the amount is 1.51 while the printed parts add up to 1.50.
    QTest::newRow("importo dai valori non arrotondati")
        << voce(1, 1.004, 0, 50) << parametri(0, 0, 0, 0) << TotaliVoce{1.00, 0, 1.00, 0.50, 1.51};
    // (1.1 × 3.8) × 33.75 is 141.07499999999999; 1.1 × (3.8 × 33.75) would give 141.08.
    QTest::newRow("manodopera: quantità per ore, poi costo orario")
        << voce(1.1, 0, 3.8) << parametri(33.75, 0, 0, 0)
        << TotaliVoce{0, 141.07, 141.07, 0, 141.07};
    // 94.15 × (10 ÷ 100) is 9.415000000000001; 94.15 × 10 ÷ 100 would give 9.41.
    QTest::newRow("ricarico: percentuale divisa prima")
        << voce(1, 94.15, 0) << parametri(0, 10, 0, 0) << TotaliVoce{94.15, 0, 94.15, 9.42, 103.57};
    // The 50 % discount and 22 % VAT are set on purpose and must leave the amount at 110; they are
    // applied only to the quote's totals.
    QTest::newRow("sconto e IVA non entrano nella voce")
        << voce(1, 100, 0) << parametri(0, 10, 50, 22) << TotaliVoce{100, 0, 100, 10, 110};
}

void TestCalcolo::calcolaVoce()
{
    QFETCH(VoceCalcolabile, voce);
    QFETCH(ParametriPreventivo, parametri);
    QFETCH(TotaliVoce, atteso);

    const TotaliVoce t = preventivi::calcolaVoce(voce, parametri);
    QCOMPARE_ESATTO(t.costoMateriale, atteso.costoMateriale);
    QCOMPARE_ESATTO(t.costoManodopera, atteso.costoManodopera);
    QCOMPARE_ESATTO(t.costoDiretto, atteso.costoDiretto);
    QCOMPARE_ESATTO(t.ricaricoApplicato, atteso.ricaricoApplicato);
    QCOMPARE_ESATTO(t.importo, atteso.importo);
}

// In the "esempio" row the gross 86.30 + 12.945 = 99.245 prints as 99.25. The 3 % discount and the
// 10 % VAT then work on unrounded values: 96.26765 taxable, 9.626765 VAT, 105.894415 total. Margin
// is taxable minus direct cost, 9.96765, and its percentage is relative to the taxable amount.
void TestCalcolo::calcolaTotali_data()
{
    QTest::addColumn<QList<VoceCalcolabile>>("voci");
    QTest::addColumn<ParametriPreventivo>("parametri");
    QTest::addColumn<TotaliPreventivo>("atteso");

    // Fields: materials, labour, direct, markup, gross taxable, discount, taxable, VAT, total,
    // margin, margin percent, items.
    QTest::newRow("esempio") << VOCI_ESEMPIO << PARAMETRI_ESEMPIO
                             << TotaliPreventivo{60.05, 26.25, 86.30,  12.95, 99.25, 2.98,
                                                 96.27, 9.63,  105.89, 9.97,  10.35, 2};
    // With a zero taxable amount the margin percentage has no value, rather than being 0 or the
    // result of a division by zero.
    QTest::newRow("nessuna voce") << QList<VoceCalcolabile>{} << PARAMETRI_ESEMPIO
                                  << TotaliPreventivo{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::nullopt,
                                                      0};
    // The whole gross is discounted, so the margin is the full direct cost as a loss, -86.30,
    // while its percentage is absent.
    QTest::newRow("sconto del 100%")
        << VOCI_ESEMPIO << parametri(35, 15, 100, 10)
        << TotaliPreventivo{60.05, 26.25, 86.30, 12.95,  99.25,        99.25,
                            0,     0,     0,     -86.30, std::nullopt, 2};
    // Only a zero taxable amount is guarded: a negative one still has a margin percentage.
    QTest::newRow("sconto oltre il 100%")
        << QList<VoceCalcolabile>{voce(1, 100, 0)} << parametri(0, 0, 150, 22)
        << TotaliPreventivo{100, 0, 100, 0, 100, 150, -50, -11, -61, -150, 300, 1};
    // The item count is the number of items in the list, not of those that contribute an amount.
    QTest::newRow("voce a quantità zero contata")
        << QList<VoceCalcolabile>{voce(0, 12, 2)} << PARAMETRI_ESEMPIO
        << TotaliPreventivo{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 1};
    // Materials are 200 - 40 = 160, and the markup falls with them to 16. The margin percentage is
    // 16 ÷ 176, about 9.09.
    QTest::newRow("voce negativa abbassa i totali")
        << QList<VoceCalcolabile>{voce(10, 20, 0), voce(-2, 20, 0)} << parametri(35, 10, 0, 22)
        << TotaliPreventivo{160, 0, 160, 16, 176, 0, 176, 38.72, 214.72, 16, 9.09, 2};
    // Markup is worked out per item and then summed: 98.50 + 47.25 + 0 = 145.75. One rate applied
    // to the 1100 of direct cost could not reproduce it.
    QTest::newRow("ricarichi propri e del preventivo")
        << QList<VoceCalcolabile>{voce(12.5, 18.40, 0.6), voce(3, 0, 1.5, 30), voce(1, 450, 0, 0)}
        << parametri(35, 20, 0, 22)
        << TotaliPreventivo{680,     420,    1100,    145.75, 1245.75, 0,
                            1245.75, 274.07, 1519.82, 145.75, 11.70,   3};
    // The rows below each sit on a cent boundary that another order of the same operations
    // would cross.
    QTest::newRow("manodopera: quantità per ore, poi costo orario")
        << QList<VoceCalcolabile>{voce(1.1, 0, 3.8)} << parametri(33.75, 0, 0, 0)
        << TotaliPreventivo{0, 141.07, 141.07, 0, 141.07, 0, 141.07, 0, 141.07, 0, 0, 1};
    QTest::newRow("ricarico: percentuale divisa prima")
        << QList<VoceCalcolabile>{voce(1, 94.15, 0)} << parametri(0, 10, 0, 0)
        << TotaliPreventivo{94.15, 0, 94.15, 9.42, 103.57, 0, 103.57, 0, 103.57, 9.42, 9.09, 1};
    // 284.505 + 883.75 is 1168.2550000000001; summing each item's direct cost gives 1168.25.
    QTest::newRow("costo diretto: somma dei materiali più somma della manodopera")
        << QList<VoceCalcolabile>{voce(24.5, 11.61, 1), voce(1.5, 0.04, 0.5)}
        << parametri(35, 0, 0, 0)
        << TotaliPreventivo{284.51, 883.75, 1168.26, 0, 1168.26, 0, 1168.26, 0, 1168.26, 0, 0, 2};
    // 13.7 × (15 ÷ 100) is 2.0549999999999997; 13.7 × 15 ÷ 100 would give 2.06.
    QTest::newRow("sconto: percentuale divisa prima")
        << QList<VoceCalcolabile>{voce(1, 13.7, 0)} << parametri(0, 0, 15, 0)
        << TotaliPreventivo{13.70, 0, 13.70, 0, 13.70, 2.05, 11.65, 0, 11.65, -2.05, -17.65, 1};
    // 4.05 − 0.405 is 3.6449999999999996; 4.05 × 0.9 would give 3.65.
    QTest::newRow("imponibile: lordo meno sconto")
        << QList<VoceCalcolabile>{voce(1, 4.05, 0)} << parametri(0, 0, 10, 0)
        << TotaliPreventivo{4.05, 0, 4.05, 0, 4.05, 0.41, 3.64, 0, 3.64, -0.40, -11.11, 1};
    // 21.35 × (10 ÷ 100) is 2.1350000000000002; 21.35 × 10 ÷ 100 would give 2.13.
    QTest::newRow("IVA: aliquota divisa prima")
        << QList<VoceCalcolabile>{voce(1, 21.35, 0)} << parametri(0, 0, 0, 10)
        << TotaliPreventivo{21.35, 0, 21.35, 0, 21.35, 0, 21.35, 2.14, 23.49, 0, 0, 1};
    // Unrounded, 2.175 − 1.74 is 0.43499999999999983, which the nudge takes to 0.44; the printed
    // 2.17 − 1.74 would give 0.43.
    QTest::newRow("margine dai valori non arrotondati")
        << QList<VoceCalcolabile>{voce(1, 1.74, 0)} << parametri(0, 25, 0, 0)
        << TotaliPreventivo{1.74, 0, 1.74, 0.44, 2.17, 0, 2.17, 0, 2.17, 0.44, 20, 1};
    // (0.0532 ÷ 0.2432) × 100 is 21.875 → 21.88; 0.0532 × 100 ÷ 0.2432 would give 21.87.
    QTest::newRow("margine percentuale: rapporto, poi per cento")
        << QList<VoceCalcolabile>{voce(1, 0.19, 0)} << parametri(0, 28, 0, 0)
        << TotaliPreventivo{0.19, 0, 0.19, 0.05, 0.24, 0, 0.24, 0, 0.24, 0.05, 21.88, 1};
}

void TestCalcolo::calcolaTotali()
{
    QFETCH(QList<VoceCalcolabile>, voci);
    QFETCH(ParametriPreventivo, parametri);
    QFETCH(TotaliPreventivo, atteso);

    const TotaliPreventivo t = preventivi::calcolaTotali(voci, parametri);
    QCOMPARE_ESATTO(t.totaleMateriali, atteso.totaleMateriali);
    QCOMPARE_ESATTO(t.totaleManodopera, atteso.totaleManodopera);
    QCOMPARE_ESATTO(t.totaleCostoDiretto, atteso.totaleCostoDiretto);
    QCOMPARE_ESATTO(t.totaleRicarico, atteso.totaleRicarico);
    QCOMPARE_ESATTO(t.imponibileLordo, atteso.imponibileLordo);
    QCOMPARE_ESATTO(t.sconto, atteso.sconto);
    QCOMPARE_ESATTO(t.imponibile, atteso.imponibile);
    QCOMPARE_ESATTO(t.iva, atteso.iva);
    QCOMPARE_ESATTO(t.totale, atteso.totale);
    QCOMPARE_ESATTO(t.margine, atteso.margine);
    // Presence is compared first: a mismatch makes QCOMPARE return from the slot, so the
    // dereference below never touches an empty optional.
    QCOMPARE(t.marginePercentuale.has_value(), atteso.marginePercentuale.has_value());
    if (atteso.marginePercentuale)
        QCOMPARE_ESATTO(*t.marginePercentuale, *atteso.marginePercentuale);
    QCOMPARE(t.numeroVoci, atteso.numeroVoci);
}

// The quote is totalled from unrounded figures, so its printed rows and totals may not add up;
// that cent is expected and must not be "corrected".
void TestCalcolo::righeETotaliNonSiPareggiano()
{
    // The printed rows add up to 11.67 + 87.57 = 99.24 against a gross of 99.25, and the printed
    // taxable plus VAT to 96.27 + 9.63 = 105.90 against a total of 105.89.
    double sommaRighe = 0;
    for (const auto& v : VOCI_ESEMPIO)
        sommaRighe += preventivi::calcolaVoce(v, PARAMETRI_ESEMPIO).importo;
    const TotaliPreventivo t = preventivi::calcolaTotali(VOCI_ESEMPIO, PARAMETRI_ESEMPIO);

    // Sums of rounded doubles may miss the exact cent value by a tiny amount, so they are compared
    // as whole cents.
    QCOMPARE(qRound64(sommaRighe * 100), 9924);
    QCOMPARE_ESATTO(t.imponibileLordo, 99.25);
    QCOMPARE(qRound64((t.imponibile + t.iva) * 100), 10590);
    QCOMPARE_ESATTO(t.totale, 105.89);
}

// Absent, zero and set must stay distinct through the conversion; turning an absent markup into 0
// would cancel the quote's rate for that item.
void TestCalcolo::voceDalRecord_data()
{
    QTest::addColumn<std::optional<double>>("ricarico");

    QTest::newRow("senza ricarico proprio") << DEL_PREVENTIVO;
    QTest::newRow("ricarico proprio zero") << std::optional<double>(0);
    QTest::newRow("ricarico proprio") << std::optional<double>(12.5);
}

void TestCalcolo::voceDalRecord()
{
    QFETCH(std::optional<double>, ricarico);

    // The values all differ, so two fields swapped in the conversion would show up.
    PreventivoVoce record;
    record.quantita = 12.5;
    record.costo_unitario_materiale = 18.4;
    record.ore_manodopera_unitarie = 0.6;
    record.ricarico_percentuale = ricarico;
    // Only the quantity is set, which is enough to tell the two records apart and check that the
    // list conversion keeps their order.
    PreventivoVoce seconda;
    seconda.quantita = 3;

    const VoceCalcolabile v = preventivi::voceCalcolabile(record);
    QCOMPARE_ESATTO(v.quantita, 12.5);
    QCOMPARE_ESATTO(v.costoUnitarioMateriale, 18.4);
    QCOMPARE_ESATTO(v.oreManodoperaUnitarie, 0.6);
    QCOMPARE(v.ricaricoPercentuale, ricarico);

    const QList<VoceCalcolabile> voci = preventivi::vociCalcolabili({record, seconda});
    QCOMPARE(voci.size(), 2);
    QCOMPARE_ESATTO(voci.at(0).quantita, 12.5);
    QCOMPARE_ESATTO(voci.at(1).quantita, 3.0);
}

// Four different figures again, so that a swap between markup, discount and VAT cannot pass
// unnoticed.
void TestCalcolo::parametriDalRecord()
{
    Preventivo record;
    record.costo_orario_manodopera = 35;
    record.ricarico_percentuale = 15;
    record.sconto_percentuale = 3;
    record.aliquota_iva = 10;

    const ParametriPreventivo p = preventivi::parametriPreventivo(record);
    QCOMPARE_ESATTO(p.costoOrarioManodopera, 35.0);
    QCOMPARE_ESATTO(p.ricaricoPercentuale, 15.0);
    QCOMPARE_ESATTO(p.scontoPercentuale, 3.0);
    QCOMPARE_ESATTO(p.aliquotaIva, 10.0);
}

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp: it brings in the
// generated meta-object code through which Qt Test finds the slots.
ORVEK_TEST(TestCalcolo)
#include "tst_calcolo.moc"
