/*
 * Runs the modules' own read operations and calculations against the demo transport and compares
 * the results with fixed figures. The dataset's dates are relative to the current day, so the
 * clock is fixed before the transport is created, and the same day is passed to the calculations
 * that depend on a date. One backend serves all the tests, which only read from it, so their order
 * does not matter. A change to the dataset or to a calculation therefore shows up here as a
 * different total, count or number.
 */
#include "demo/gestori_demo.h"
#include "demo/trasporto_demo.h"
#include "modules/anagrafica/data/letture.h"
#include "modules/anagrafica/data/operazioni.h"
#include "modules/anagrafica/domain/scadenze.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/operazioni.h"
#include "modules/cantieri/domain/cantiere.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/dashboard/data/letture.h"
#include "modules/dashboard/data/operazioni.h"
#include "modules/impresa/data/operazioni.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/data/operazioni.h"
#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/domain/numerazione.h"
#include "shared/lib/formato.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/trasporto.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace orvek;

namespace {

// Amounts compared to the cent, as they are shown.
bool alCentesimo(double a, double b)
{
    // Both sides are rounded first, because a sum of doubles can differ from the written amount in
    // its last digits: 0.1 + 0.2 is not equal to 0.3, yet both round to 0.30.
    return preventivi::arrotonda(a) == preventivi::arrotonda(b);
}

} // namespace

class TestDemoDati : public QObject {
    Q_OBJECT

private:
    // The fixed day as ISO text, read once after the clock is set and passed to the date-dependent
    // calculations, so that they judge delays and expiries on the day the dataset was built for.
    QString m_oggi;

private Q_SLOTS:
    void initTestCase()
    {
        // A fixed day: the dataset is built relative to it.
        orologio::imposta([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
        // Must follow the fixing of the clock: read earlier, it would give the real day, and the
        // delays and expiries would no longer match the expected counts.
        m_oggi = oggiIso();
        impostaTrasporto(std::make_shared<demo::TrasportoDemo>());
    }

    void cleanupTestCase()
    {
        // Empties the transport slot and then the clock override, so that code running after this
        // class gets neither this backend nor the fixed day.
        impostaTrasporto(nullptr);
        orologio::imposta({});
    }

    // Compares the operations that the five modules declare with those the demo backend handles,
    // by name and in both directions.
    void ogniOperazioneHaIlSuoGestore()
    {
        QStringList dichiarate;
        for (const auto& elenco :
             {preventivi::operazioniPreventivi(), cantieri::operazioniCantieri(),
              anagrafica::operazioniAnagrafica(), dashboard::operazioniDashboard(),
              impresa::operazioniImpresa()}) {
            for (const auto& op : elenco)
                dichiarate << op.nome;
        }
        QCOMPARE(dichiarate.size(), 49);
        const QSet<QString> nomi(dichiarate.begin(), dichiarate.end());
        // The list and the set must have the same size, which shows that no name is declared
        // twice. A new operation means raising both numbers.
        QCOMPARE(nomi.size(), 49);
        const QStringList gestiti = demo::nomiOperazioniDemo();
        const QSet<QString> gestori(gestiti.begin(), gestiti.end());
        // A name left here is a handler that no module's operation uses; one left on the next line
        // is an operation the demo backend cannot answer.
        QCOMPARE(gestori - nomi, QSet<QString>());
        QCOMPARE(nomi - gestori, QSet<QString>());
    }

    void totaliDeiPreventivi_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("voci");
        QTest::addColumn<double>("diretto");
        QTest::addColumn<double>("ricarico");
        QTest::addColumn<double>("sconto");
        QTest::addColumn<double>("imponibile");
        QTest::addColumn<double>("iva");
        QTest::addColumn<double>("totale");
        QTest::addColumn<double>("margine");
        QTest::addColumn<double>("marginePercentuale");
        // Worked through: 81336.00 + 13956.48 = 95292.48, less a 3% discount of 2858.77 gives
        // 92433.71 taxable; 10% tax is 9243.37 and the total 101677.08. The margin is 92433.71 -
        // 81336.00 = 11097.71, and its percentage is taken on the taxable amount, not on the cost:
        // 12.01.
        QTest::newRow("pre-1") << QStringLiteral("pre-1") << 4 << 81336.00 << 13956.48 << 2858.77
                               << 92433.71 << 9243.37 << 101677.08 << 11097.71 << 12.01;
        // Without a discount the margin equals the markup, 7944.24, which is 14.74% of 53898.24.
        // The tax here is 22%.
        QTest::newRow("pre-2") << QStringLiteral("pre-2") << 5 << 45954.00 << 7944.24 << 0.0
                               << 53898.24 << 11857.61 << 65755.85 << 7944.24 << 14.74;
        QTest::newRow("pre-3") << QStringLiteral("pre-3") << 2 << 10407.50 << 2289.65 << 0.0
                               << 12697.15 << 2793.37 << 15490.52 << 2289.65 << 18.03;
        QTest::newRow("pre-4") << QStringLiteral("pre-4") << 2 << 88720.00 << 13308.00 << 0.0
                               << 102028.00 << 22446.16 << 124474.16 << 13308.00 << 13.04;
    }
    // Checks each quote twice: the totals that come with the list, then the full set calculated
    // from the quote's detail. Both must reach the same taxable amount, total and number of items.
    void totaliDeiPreventivi()
    {
        QFETCH(QString, id);
        QFETCH(int, voci);
        QFETCH(double, imponibile);
        QFETCH(double, totale);

        // The list's totals come from the backend's computed relation.
        const auto elenco = test::attendi(preventivi::elencoPreventivi());
        const auto riga =
            std::find_if(elenco.begin(), elenco.end(), [&](const auto& p) { return p.id == id; });
        // Leaves the test when the id is missing, before the iterator is dereferenced.
        QVERIFY(riga != elenco.end());
        // On failure it prints six decimals, so a difference smaller than the two shown digits can
        // be seen.
        QVERIFY2(alCentesimo(riga->totali.imponibile, imponibile),
                 qPrintable(QString::number(riga->totali.imponibile, 'f', 6)));
        QVERIFY(alCentesimo(riga->totali.totale, totale));
        QCOMPARE(riga->totali.numero_voci, voci);

        // The editor computes the rest from the detail.
        const auto dettaglio = test::attendi(preventivi::dettaglioPreventivo(id));
        QVERIFY(dettaglio.has_value());
        QList<PreventivoVoce> righe(dettaglio->voci.begin(), dettaglio->voci.end());
        const auto t = preventivi::calcolaTotali(preventivi::vociCalcolabili(righe),
                                                 preventivi::parametriPreventivo(*dettaglio));
        QCOMPARE(t.numeroVoci, voci);
        // These comparisons allow only a tiny relative error, so calcolaTotali must return amounts
        // already rounded to the cent: an unrounded discount of 2858.7744 would not match 2858.77.
        QTEST(t.totaleCostoDiretto, "diretto");
        QTEST(t.totaleRicarico, "ricarico");
        QTEST(t.sconto, "sconto");
        QCOMPARE(t.imponibile, imponibile);
        QTEST(t.iva, "iva");
        QCOMPARE(t.totale, totale);
        QTEST(t.margine, "margine");
        // The percentage is optional, so its presence is checked before it is read.
        QVERIFY(t.marginePercentuale.has_value());
        QTEST(*t.marginePercentuale, "marginePercentuale");
    }

    void avanzamentoDeiCantieri_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("totale");
        QTest::addColumn<int>("approvate");
        QTest::addColumn<int>("percentuale");
        QTest::addColumn<int>("inRitardo");
        QTest::addColumn<std::optional<int>>("scostamento");
        // 3 approved out of 11 is 27.27%, shown as 27.
        QTest::newRow("can-1") << QStringLiteral("can-1") << 11 << 3 << 27 << 1 << std::optional(6);
        QTest::newRow("can-2") << QStringLiteral("can-2") << 5 << 1 << 20 << 1 << std::optional(8);
        // No variance in hours is an empty optional and not 0, which would mean hours exactly as
        // estimated.
        QTest::newRow("can-3") << QStringLiteral("can-3") << 2 << 0 << 0 << 0
                               << std::optional<int>();
        QTest::newRow("can-4") << QStringLiteral("can-4") << 4 << 4 << 100 << 0 << std::optional(8);
    }
    void avanzamentoDeiCantieri()
    {
        QFETCH(QString, id);
        const auto elenco = test::attendi(cantieri::elencoCantieri(Forma::Ufficio));
        const auto c =
            std::find_if(elenco.begin(), elenco.end(), [&](const auto& x) { return x.id == id; });
        QVERIFY(c != elenco.end());
        const auto a = cantieri::calcolaAvanzamento(c->lavorazioni, m_oggi);
        QTEST(a.totale, "totale");
        QTEST(a.approvate, "approvate");
        QTEST(a.percentuale, "percentuale");
        QTEST(a.inRitardo, "inRitardo");
        QTEST(a.scostamentoOre, "scostamento");
        // The hour totals are checked for this site alone. The expected variance of 6 is not their
        // plain difference, 1069 - 1738 = -669.
        if (id == QStringLiteral("can-1")) {
            QCOMPARE(a.oreStimate, 1738.0);
            QCOMPARE(a.oreEffettive, 1069.0);
        }
    }

    void statiDeiDocumenti()
    {
        const auto personale = test::attendi(anagrafica::elencoPersonale(Forma::Ufficio));
        // Documents of employees and of subcontractors are reduced to one shape, id, type and
        // expiry, so that a single summary covers both.
        std::vector<anagrafica::DocumentoValutabile> documenti;
        for (const auto& d : personale.dipendenti) {
            for (const auto& doc : d.documenti)
                documenti.push_back({doc.id, doc.tipo, doc.data_scadenza});
        }
        for (const auto& s : personale.subappaltatori) {
            for (const auto& doc : s.documenti)
                documenti.push_back({doc.id, doc.tipo, doc.data_scadenza});
        }
        QCOMPARE(documenti.size(), std::size_t(16));
        const auto riepilogo = anagrafica::riepilogaScadenze(documenti, m_oggi);
        // The three states add up to all the documents: 2 + 4 + 10 = 16. The blocking ones are
        // counted within the expired, not beside them.
        QCOMPARE(riepilogo.scaduti, 2);
        QCOMPARE(riepilogo.scadutiBloccanti, 2);
        QCOMPARE(riepilogo.inScadenza, 4);
        QCOMPARE(riepilogo.validi, 10);
    }

    void cifreDellaDashboard()
    {
        const auto dati = test::attendi(dashboard::datiDashboard(m_oggi, Forma::Ufficio));

        int attivi = 0;
        int inRitardo = 0;
        double valore = 0;
        for (const auto& c : dati.cantieri) {
            // Only sites in progress or planned count as active; the rest add neither value nor
            // delays.
            if (c.stato != StatoCantiere::InCorso && c.stato != StatoCantiere::Pianificato)
                continue;
            ++attivi;
            // A site without a contract amount still counts as active and adds 0.
            valore += c.importo_contrattuale.value_or(0);
            // Counts late sites, not late tasks: a site with several late tasks would still add
            // one.
            if (cantieri::calcolaAvanzamento(c.lavorazioni, m_oggi).inRitardo > 0)
                ++inRitardo;
        }
        QCOMPARE(attivi, 3);
        QCOMPARE(inRitardo, 2);
        // The amount uses Italian separators and a no-break space before the euro sign; an
        // ordinary space would not compare equal.
        QCOMPARE(euro(valore), QStringLiteral("1.430.500,00\u00a0€"));

        double offerte = 0;
        for (const auto& p : dati.preventivi)
            offerte += p.totali.imponibile;
        QCOMPARE(dati.preventivi.size(), 2);
        // The sum equals 53,898.24 + 12,697.15, the taxable amounts of pre-2 and pre-3 in the
        // totals table.
        QCOMPARE(euro(offerte), QStringLiteral("66.595,39\u00a0€"));

        QStringList daGestire;
        // The order of urgency comes from ordinaPerUrgenza; the loop only drops the valid
        // documents and keeps that order.
        for (const auto& s : anagrafica::ordinaPerUrgenza(dati.scadenze, m_oggi)) {
            if (anagrafica::valutaScadenza(s.tipo, s.data_scadenza, m_oggi).stato !=
                StatoValidita::Valido)
                daGestire << s.id;
        }
        QCOMPARE(daGestire.mid(0, 6),
                 (QStringList{QStringLiteral("doc-5"), QStringLiteral("doc-1"),
                              QStringLiteral("doc-10"), QStringLiteral("doc-2"),
                              QStringLiteral("doc-4"), QStringLiteral("doc-7")}));
        // The comparison above looks at the first six ids, so this one makes sure that there is no
        // seventh.
        QCOMPARE(daGestire.size(), 6);
    }

    void prossimiNumeri()
    {
        const auto numeri = test::attendi(preventivi::numeriEsistenti());
        // Quotes and contracts are numbered from separate lists, each with its own prefix and a
        // four-digit counter.
        QCOMPARE(preventivi::prossimoNumero(QStringLiteral("PREV"), 2026, numeri.preventivi),
                 QStringLiteral("PREV/2026/0009"));
        QCOMPARE(preventivi::prossimoNumero(QStringLiteral("CONTR"), 2026, numeri.contratti),
                 QStringLiteral("CONTR/2026/0003"));
        QStringList codici;
        for (const auto& c : test::attendi(cantieri::elencoCantieri(Forma::Ufficio)))
            codici << c.codice;
        // The same codes give 04 for 2026 and 12 for 2025, so the counter runs separately for each
        // year.
        QCOMPARE(cantieri::prossimoCodiceCantiere(codici, 2026), QStringLiteral("C-2026-04"));
        QCOMPARE(cantieri::prossimoCodiceCantiere(codici, 2025), QStringLiteral("C-2025-12"));
    }
};

ORVEK_TEST(TestDemoDati)

#include "tst_demo_dati.moc"
