/*
 * Checks that text is folded to a plain lower-case form and that a search typed by hand finds its
 * words in a folded key. Each slot ending in _data fills the table that the slot of the same name
 * reads, one row per run. The search text reaches Ricerca as typed, while the key is folded by the
 * test first.
 */
#include "shared/lib/ricerca.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace Qt::StringLiterals;

class TestRicerca : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void piega_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("piegato");
        QTest::newRow("ascii") << u"PREV/2026/0001 Rossi"_s << u"prev/2026/0001 rossi"_s;
        QTest::newRow("accenti") << u"Perché è così"_s << u"perche e cosi"_s;
        QTest::newRow("maiuscole accentate") << u"ÀÈÌÒÙ"_s << u"aeiou"_s;
        QTest::newRow("apostrofo tipografico") << u"Sant’Anna"_s << u"sant’anna"_s;
        QTest::newRow("cediglia") << u"Façade"_s << u"facade"_s;
        QTest::newRow("vuoto") << QString() << QString();
    }

    void piega()
    {
        QFETCH(QString, testo);
        QFETCH(QString, piegato);
        QCOMPARE(orvek::piega(testo), piegato);
    }

    void trova_data()
    {
        QTest::addColumn<QString>("cercato");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<bool>("trovato");
        const QString riga = u"PREV/2026/0002\nRossi Costruzioni S.r.l.\nPerché il tetto perde"_s;
        QTest::newRow("senza accento") << u"perche"_s << riga << true;
        QTest::newRow("maiuscole") << u"ROSSI"_s << riga << true;
        QTest::newRow("numero") << u"2026/0002"_s << riga << true;
        // The words are looked for one by one: "tetto" stands after "Rossi" in the key, so a
        // search for the whole phrase would fail here.
        QTest::newRow("parole in ordine diverso") << u"tetto rossi"_s << riga << true;
        QTest::newRow("spazi e tabulazioni") << u"  rossi\ttetto "_s << riga << true;
        QTest::newRow("una parola manca") << u"rossi bianchi"_s << riga << false;
        QTest::newRow("assente") << u"verdi"_s << riga << false;
        QTest::newRow("vuoto trova tutto") << QString() << riga << true;
        QTest::newRow("solo spazi trova tutto") << u"   "_s << riga << true;
        // Words do not run over the line between two fields.
        QTest::newRow("a cavallo di due campi") << u"0002rossi"_s << riga << false;
    }

    void trova()
    {
        QFETCH(QString, cercato);
        QFETCH(QString, chiave);
        QFETCH(bool, trovato);
        const Ricerca ricerca(cercato);
        // The key has to be folded before the call: "ROSSI" is matched against "rossi
        // costruzioni".
        QCOMPARE(ricerca.trova(orvek::piega(chiave)), trovato);
        // A search of spaces alone must count as empty too, in step with the rows where it finds
        // everything.
        QCOMPARE(ricerca.vuota(), cercato.trimmed().isEmpty());
    }
};

ORVEK_TEST(TestRicerca)
#include "tst_ricerca.moc"
