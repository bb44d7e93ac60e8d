/*
 * Checks the rules on the state of a quote: its label, whether it can still be edited, which
 * states it may move to and why it cannot become a contract. The allowed moves are checked twice,
 * as the ordered list offered from one state and as a yes or no for a pair of states, so the two
 * tables here must be changed together. Lists of states are turned into their text codes before
 * comparison, which keeps failures readable.
 */
#include "modules/preventivi/domain/stato_preventivo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;

// Both types travel as columns of the test tables, which need a metatype for them.
Q_DECLARE_METATYPE(StatoPreventivo)
Q_DECLARE_METATYPE(DatiConversione)

namespace {

QString codice(StatoPreventivo stato)
{
    return aTesto(stato);
}

// Keeps the order of the list, since the comparison in transizioniAmmesse depends on it.
QStringList codici(const QList<StatoPreventivo>& stati)
{
    QStringList risultato;
    for (const auto stato : stati)
        risultato << codice(stato);
    return risultato;
}

// Full sentences as the function returns them, so a change of wording has to be made here too.
const QString MOTIVO_STATO = QStringLiteral("Il preventivo deve essere approvato dal committente.");
const QString MOTIVO_CONTRATTO =
    QStringLiteral("Esiste già un contratto generato da questo preventivo.");
const QString MOTIVO_VOCI = QStringLiteral("Il preventivo non contiene voci di capitolato.");
const QString MOTIVO_IMPONIBILE = QStringLiteral("L'imponibile deve essere maggiore di zero.");

} // namespace

class TestStatoPreventivo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void etichette_data();
    void etichette();
    void transizioniAmmesse_data();
    void transizioniAmmesse();
    void puoTransire_data();
    void puoTransire();
    void motiviNonConvertibile_data();
    void motiviNonConvertibile();
};

void TestStatoPreventivo::etichette_data()
{
    QTest::addColumn<StatoPreventivo>("stato");
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<bool>("modificabile");

    QTest::newRow("bozza") << StatoPreventivo::Bozza << QStringLiteral("Bozza") << true;
    QTest::newRow("inviato") << StatoPreventivo::Inviato << QStringLiteral("Inviato") << true;
    // The one state in this table that cannot be edited, and in transizioniAmmesse also the one
    // with no way out.
    QTest::newRow("approvato") << StatoPreventivo::Approvato << QStringLiteral("Approvato")
                               << false;
    QTest::newRow("rifiutato") << StatoPreventivo::Rifiutato << QStringLiteral("Rifiutato") << true;
    QTest::newRow("scaduto") << StatoPreventivo::Scaduto << QStringLiteral("Scaduto") << true;
}

void TestStatoPreventivo::etichette()
{
    QFETCH(StatoPreventivo, stato);
    QFETCH(QString, etichetta);
    QFETCH(bool, modificabile);

    QCOMPARE(etichettaStato(stato), etichetta);
    QCOMPARE(eModificabile(stato), modificabile);
}

void TestStatoPreventivo::transizioniAmmesse_data()
{
    QTest::addColumn<StatoPreventivo>("da");
    QTest::addColumn<QStringList>("verso");

    QTest::newRow("bozza") << StatoPreventivo::Bozza << QStringList{QStringLiteral("inviato")};
    // A quote that was sent can also return to draft; that move comes last in the list.
    QTest::newRow("inviato") << StatoPreventivo::Inviato
                             << QStringList{QStringLiteral("approvato"),
                                            QStringLiteral("rifiutato"), QStringLiteral("scaduto"),
                                            QStringLiteral("bozza")};
    QTest::newRow("approvato è definitivo") << StatoPreventivo::Approvato << QStringList{};
    QTest::newRow("rifiutato") << StatoPreventivo::Rifiutato
                               << QStringList{QStringLiteral("bozza")};
    QTest::newRow("scaduto") << StatoPreventivo::Scaduto << QStringList{QStringLiteral("bozza")};
}

// The order matters too: it is the order of the editor's buttons.
void TestStatoPreventivo::transizioniAmmesse()
{
    QFETCH(StatoPreventivo, da);
    QFETCH(QStringList, verso);

    // The slot hides the function of the same name, hence the namespace in front.
    QCOMPARE(codici(preventivi::transizioniAmmesse(da)), verso);
}

void TestStatoPreventivo::puoTransire_data()
{
    QTest::addColumn<StatoPreventivo>("da");
    QTest::addColumn<StatoPreventivo>("a");
    QTest::addColumn<bool>("ammesso");

    // The same moves as in transizioniAmmesse_data, spelled as the row names built below. A pair
    // that is missing here is expected to be refused.
    const QStringList ammessi{
        QStringLiteral("bozza -> inviato"),     QStringLiteral("inviato -> approvato"),
        QStringLiteral("inviato -> rifiutato"), QStringLiteral("inviato -> scaduto"),
        QStringLiteral("inviato -> bozza"),     QStringLiteral("rifiutato -> bozza"),
        QStringLiteral("scaduto -> bozza"),
    };
    // Every pair, including a state to itself: only the listed ones are allowed.
    for (const auto da : valori<StatoPreventivo>()) {
        for (const auto a : valori<StatoPreventivo>()) {
            // The name does two jobs: it labels the row and it is looked up in ammessi, so its
            // spelling, spaces around the arrow included, has to match.
            const QString nome = codice(da) + QStringLiteral(" -> ") + codice(a);
            QTest::newRow(qPrintable(nome)) << da << a << ammessi.contains(nome);
        }
    }
}

void TestStatoPreventivo::puoTransire()
{
    QFETCH(StatoPreventivo, da);
    QFETCH(StatoPreventivo, a);
    QFETCH(bool, ammesso);

    QCOMPARE(preventivi::puoTransire(da, a), ammesso);
}

void TestStatoPreventivo::motiviNonConvertibile_data()
{
    QTest::addColumn<DatiConversione>("dati");
    QTest::addColumn<QStringList>("motivi");

    // Fixes the order of the values for the rows below: state, number of items, contract already
    // present, taxable amount.
    const auto dati = [](StatoPreventivo stato, int voci, bool contratto, double imponibile) {
        return DatiConversione{stato, voci, contratto, imponibile};
    };
    using S = StatoPreventivo;

    QTest::newRow("convertibile") << dati(S::Approvato, 3, false, 1250.40) << QStringList{};
    // The amount only has to be above zero; 0.01 is enough, while 0 in a later row is not.
    QTest::newRow("imponibile di un centesimo")
        << dati(S::Approvato, 1, false, 0.01) << QStringList{};
    QTest::newRow("bozza") << dati(S::Bozza, 3, false, 100) << QStringList{MOTIVO_STATO};
    QTest::newRow("inviato") << dati(S::Inviato, 3, false, 100) << QStringList{MOTIVO_STATO};
    QTest::newRow("rifiutato") << dati(S::Rifiutato, 3, false, 100) << QStringList{MOTIVO_STATO};
    QTest::newRow("scaduto") << dati(S::Scaduto, 3, false, 100) << QStringList{MOTIVO_STATO};
    QTest::newRow("contratto già generato")
        << dati(S::Approvato, 3, true, 100) << QStringList{MOTIVO_CONTRATTO};
    QTest::newRow("senza voci") << dati(S::Approvato, 0, false, 100) << QStringList{MOTIVO_VOCI};
    QTest::newRow("imponibile zero")
        << dati(S::Approvato, 3, false, 0) << QStringList{MOTIVO_IMPONIBILE};
    QTest::newRow("imponibile negativo")
        << dati(S::Approvato, 3, false, -5) << QStringList{MOTIVO_IMPONIBILE};
    // The checks do not stop at the first reason. Here state, contract and items fail while 100
    // passes the amount check, so three of the four sentences come back.
    QTest::newRow("bozza senza voci con contratto")
        << dati(S::Bozza, 0, true, 100) << QStringList{MOTIVO_STATO, MOTIVO_CONTRATTO, MOTIVO_VOCI};
    QTest::newRow("tutti i motivi, nell'ordine")
        << dati(S::Inviato, 0, true, 0)
        << QStringList{MOTIVO_STATO, MOTIVO_CONTRATTO, MOTIVO_VOCI, MOTIVO_IMPONIBILE};
}

void TestStatoPreventivo::motiviNonConvertibile()
{
    QFETCH(DatiConversione, dati);
    QFETCH(QStringList, motivi);

    QCOMPARE(preventivi::motiviNonConvertibile(dati), motivi);
}

ORVEK_TEST(TestStatoPreventivo)
#include "tst_stato_preventivo.moc"
