/*
 * Checks how a path becomes a page and how the program moves from one path to another. The route
 * lookup, the detail paths, the roles and the active menu entry are functions of their arguments
 * alone, so each is compared with fixed expectations. The router is the one piece with state: its
 * test follows a single history through a sequence of moves, where each expected depth and signal
 * count depends on the calls before it.
 */
#include "app/routes/rotte.h"
#include "app/sidebar.h"
#include "shared/navigazione/router.h"
#include "support/registro_test.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

// Makes the page usable as a column of the route table; the macro stands in the global namespace,
// so the type is written with its full name.
Q_DECLARE_METATYPE(orvek::app::Pagina)

class TestRotte : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void trovaRotta_data()
    {
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<bool>("trovata");
        QTest::addColumn<Pagina>("pagina");
        QTest::addColumn<QString>("id");

        QTest::newRow("login") << u"/login"_s << true << Pagina::Login << QString();
        QTest::newRow("radice") << u"/"_s << true << Pagina::Dashboard << QString();
        QTest::newRow("preventivi") << u"/preventivi"_s << true << Pagina::Preventivi << QString();
        // One slash at the end does not make another segment: the path still finds the list, with
        // no id.
        QTest::newRow("barra finale")
            << u"/preventivi/"_s << true << Pagina::Preventivi << QString();
        QTest::newRow("preventivo")
            << u"/preventivi/pre-2"_s << true << Pagina::Preventivo << u"pre-2"_s;
        QTest::newRow("contratti") << u"/contratti"_s << true << Pagina::Contratti << QString();
        QTest::newRow("cantiere") << u"/cantieri/can-1"_s << true << Pagina::Cantiere << u"can-1"_s;
        // The query is cut before the segments are read, so the id is \"can-1\" and not
        // \"can-1?tab=giornale\".
        QTest::newRow("con query")
            << u"/cantieri/can-1?tab=giornale"_s << true << Pagina::Cantiere << u"can-1"_s;
        QTest::newRow("anagrafica") << u"/anagrafica"_s << true << Pagina::Anagrafica << QString();
        // Contracts have a list but no detail page. In the rows that find nothing, the page and
        // the id are fillers that trovaRotta does not compare.
        QTest::newRow("contratto singolo no")
            << u"/contratti/con-1"_s << false << Pagina::Login << QString();
        QTest::newRow("due segmenti")
            << u"/preventivi/pre-2/voci"_s << false << Pagina::Login << QString();
        QTest::newRow("sconosciuto") << u"/impostazioni"_s << false << Pagina::Login << QString();
        // Segments are compared whole: \"preventivix\" begins with \"preventivi\" and still
        // matches nothing.
        QTest::newRow("prefisso simile")
            << u"/preventivix"_s << false << Pagina::Login << QString();
        QTest::newRow("maiuscole") << u"/Preventivi"_s << false << Pagina::Login << QString();
        QTest::newRow("senza barra") << u"preventivi"_s << false << Pagina::Login << QString();
    }

    void trovaRotta()
    {
        QFETCH(QString, percorso);
        QFETCH(bool, trovata);
        QFETCH(Pagina, pagina);
        QFETCH(QString, id);
        const auto rotta = app::trovaRotta(percorso);
        QCOMPARE(rotta.has_value(), trovata);
        // The optional may be read only when a route was found; for the other rows the check ends
        // with has_value.
        if (rotta) {
            QCOMPARE(rotta->pagina, pagina);
            QCOMPARE(rotta->id, id);
        }
    }

    void dettaglioEPercorsi()
    {
        QCOMPARE(navigazione::DETTAGLIO::preventivo(u"pre-2"_s), u"/preventivi/pre-2"_s);
        QCOMPARE(navigazione::DETTAGLIO::cantiere(u"can-1"_s), u"/cantieri/can-1"_s);
        // A detail path leads back to its page with the same id.
        QCOMPARE(app::trovaRotta(navigazione::DETTAGLIO::cantiere(u"x"_s))->id, u"x"_s);
        // Both the query and the fragment go: \"/preventivi/pre-1?a=1#b\" leaves
        // \"/preventivi/pre-1\".
        QCOMPARE(navigazione::soloPercorso(u"/preventivi/pre-1?a=1#b"_s), u"/preventivi/pre-1"_s);
        QCOMPARE(navigazione::soloPercorso(u"/?x"_s), u"/"_s);
    }

    void ruoliDellePagine()
    {
        // Vectors compare element by element, so the order of the roles counts as well.
        const std::vector<Ruolo> ufficio{Ruolo::Titolare, Ruolo::Impiegato};
        for (Pagina p : {Pagina::Preventivi, Pagina::Preventivo, Pagina::Contratti})
            QCOMPARE(ruoliRichiesti(p), ufficio);
        for (Pagina p : {Pagina::Login, Pagina::Dashboard, Pagina::Cantieri, Pagina::Cantiere,
                         Pagina::Anagrafica})
            QVERIFY(ruoliRichiesti(p).empty());
    }

    void voceAttiva_data()
    {
        QTest::addColumn<QString>("corrente");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("attiva");
        QTest::newRow("dashboard su /") << u"/"_s << u"/"_s << true;
        // Every path starts with \"/\", so a plain prefix test would light the dashboard
        // everywhere; it is active only on \"/\" itself.
        QTest::newRow("dashboard altrove") << u"/preventivi/pre-1"_s << u"/"_s << false;
        QTest::newRow("preventivi su dettaglio")
            << u"/preventivi/pre-1"_s << u"/preventivi"_s << true;
        QTest::newRow("preventivi su elenco") << u"/preventivi"_s << u"/preventivi"_s << true;
        // The prefix has to end where a segment ends, otherwise a longer name would light the
        // wrong entry.
        QTest::newRow("prefisso non segmento") << u"/preventivix"_s << u"/preventivi"_s << false;
        QTest::newRow("altra sezione") << u"/contratti"_s << u"/preventivi"_s << false;
        QTest::newRow("cantieri su dettaglio") << u"/cantieri/can-2"_s << u"/cantieri"_s << true;
    }

    void voceAttiva()
    {
        QFETCH(QString, corrente);
        QFETCH(QString, voce);
        QFETCH(bool, attiva);
        QCOMPARE(app::voceAttiva(corrente, voce), attiva);
    }

    void vociMenu()
    {
        QStringList etichette, percorsi;
        for (const auto& v : VOCI_MENU()) {
            etichette << v.etichetta;
            percorsi << v.percorso;
        }
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(etichette, (QStringList{u"Dashboard"_s, u"Preventivi"_s, u"Contratti"_s,
                                         u"Cantieri"_s, u"Personale"_s}));
        QCOMPARE(percorsi, (QStringList{u"/"_s, u"/preventivi"_s, u"/contratti"_s, u"/cantieri"_s,
                                        u"/anagrafica"_s}));
    }

    void router()
    {
        navigazione::Router r;
        // Connected before the first move, so that the counts below include each signal.
        QSignalSpy cambi(&r, &navigazione::Router::cambiato);
        QCOMPARE(r.percorso(), u"/"_s);
        QVERIFY(!r.puoTornare());

        r.vai(u"/preventivi"_s);
        r.vai(u"/preventivi/pre-1"_s);
        // The initial \"/\" counts as an entry: one plus two moves gives a depth of three.
        QCOMPARE(r.profondita(), 3);
        QCOMPARE(cambi.size(), 2);

        // The same path and state again is no move at all.
        r.vai(u"/preventivi/pre-1"_s);
        QCOMPARE(cambi.size(), 2);
        QCOMPARE(r.profondita(), 3);

        // Replacing keeps the depth and carries the state.
        r.vai(u"/login"_s, true, u"/preventivi/pre-1"_s);
        QCOMPARE(r.profondita(), 3);
        QCOMPARE(r.percorso(), u"/login"_s);
        QCOMPARE(r.from(), std::optional<QString>(u"/preventivi/pre-1"_s));

        // The history is \"/\", \"/preventivi\", \"/login\". Going back drops the last, and the
        // state passed with it goes too.
        r.indietro();
        QCOMPARE(r.percorso(), u"/preventivi"_s);
        QVERIFY(!r.from());
        r.indietro();
        r.indietro(); // nothing below the first entry
        QCOMPARE(r.percorso(), u"/"_s);
        QCOMPARE(r.profondita(), 1);
        // Two moves, one replacement and two steps back make five; the repeated path and the step
        // below the first entry emit nothing.
        QCOMPARE(cambi.size(), 5);
    }
};

ORVEK_TEST(TestRotte)
#include "tst_rotte.moc"
