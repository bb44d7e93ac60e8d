/*
 * Runs the page that lists the sites against the demonstration store and checks its cards, its
 * empty and refused states, how a card opens its site and how the columns follow the width. A case
 * builds its own test::SchermataCantieri, prepares the store or the transport, and only then calls
 * apri(), because the page reads its data once it is open. The answer arrives through the event
 * loop, so carteMostrate() or a QTRY macro has to come before anything is read from the cards.
 * Cards are checked through the values in vista(), and the transport's counters tell which form of
 * the list was asked for.
 */
#include "banco_cantieri.h"
#include "modules/cantieri/ui/elenco/card_cantiere.h"
#include "shared/ui/elementi.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

// Returns a reference into the list itself, so a write through it changes the store the page will
// read. The reference holds only while no row is added to or removed from that list.
QJsonObject& perId(QList<QJsonObject>& righe, const QString& id)
{
    for (auto& r : righe) {
        if (r[u"id"].toString() == id)
            return r;
    }
    // qFatal ends the run, which is why no return follows: a wrong id stops here instead of giving
    // the caller a dangling reference.
    qFatal("record assente: %s", qPrintable(id));
}

// Finds a card by the id in its view, not by its position, so the checks do not depend on the
// order of the list. Gives nullptr when no card has that id.
CardCantiere* carta(const CantieriPage& pagina, const QString& id)
{
    for (auto* c : pagina.carte()) {
        if (c->vista().id == id)
            return c;
    }
    return nullptr;
}

// Keeps the event loop turning until at least one card exists and gives false when the wait runs
// out, so callers wrap it in QVERIFY. It can't serve a list that is meant to stay empty.
bool carteMostrate(const CantieriPage& pagina)
{
    return QTest::qWaitFor([&pagina] { return !pagina.carte().isEmpty(); });
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the ending.
class TstCantieriPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void ruoli_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<bool>("puoCreare");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("valore");
        // The form of the list read: the foreman's has no contract amount.
        QTest::addColumn<QString>("operazione");
        // The operation that must not be sent for this role; a page that asked for both forms
        // would still show the right cards.
        QTest::addColumn<QString>("altraForma");
        QTest::newRow("titolare") << Ruolo::Titolare << true << u"Importo"_s
                                  << u"412.000,00\u00a0€"_s << u"ElencoCantieri"_s
                                  << u"ElencoCantieriCapocantiere"_s;
        QTest::newRow("impiegato")
            << Ruolo::Impiegato << true << u"Importo"_s << u"412.000,00\u00a0€"_s
            << u"ElencoCantieri"_s << u"ElencoCantieriCapocantiere"_s;
        QTest::newRow("capocantiere")
            << Ruolo::Capocantiere << false << u"Responsabile"_s << u"Franco Zanetti"_s
            << u"ElencoCantieriCapocantiere"_s << u"ElencoCantieri"_s;
    }
    // Checks for each role which form of the list is read, whether a site can be created and what
    // the third box of the cards holds: the amount for the office, the person in charge for the
    // foreman.
    void ruoli()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(bool, puoCreare);
        QFETCH(QString, etichetta);
        QFETCH(QString, valore);
        QFETCH(QString, operazione);
        QFETCH(QString, altraForma);
        test::SchermataCantieri s(ruolo);
        auto& pagina = s.apri();
        QVERIFY(carteMostrate(pagina));
        QCOMPARE(s.trasporto->quante(operazione), 1);
        QCOMPARE(s.trasporto->quante(altraForma), 0);
        // The button has to be missing for the foreman, not just disabled: findChild gives null
        // only when the page has no such child.
        QCOMPARE(pagina.findChild<QPushButton*>(u"nuovoCantiere"_s) != nullptr, puoCreare);
        QCOMPARE(pagina.carte().size(), 4);
        for (auto* c : pagina.carte())
            QCOMPARE(c->vista().etichette[2], etichetta);
        QCOMPARE(carta(pagina, u"can-1"_s)->vista().valori[2], valore);
        VERIFICA_ACCESSIBILE(&pagina);
    }

    void contenutoCarta()
    {
        test::SchermataCantieri s;
        auto& pagina = s.apri();
        QVERIFY(carteMostrate(pagina));
        // In the order received: codes descending.
        QStringList codici;
        for (auto* c : pagina.carte())
            codici << c->vista().codice;
        QCOMPARE(codici,
                 (QStringList{u"C-2026-03"_s, u"C-2026-02"_s, u"C-2026-01"_s, u"C-2025-11"_s}));
        const auto* c = carta(pagina, u"can-2"_s);
        QVERIFY(c);
        const auto& v = c->vista();
        QCOMPARE(v.committente, u"Condominio Le Magnolie · Brescia"_s);
        QCOMPARE(v.stato, u"In corso"_s);
        QCOMPARE(v.tonoStato, ui::TonoBadge::Info);
        QCOMPARE(v.ritardo, u"1 in ritardo"_s);
        QCOMPARE(v.lavorazioni, u"1 di 5 lavorazioni approvate"_s);
        // One approved out of five: 1 / 5 gives 20, the same number the progress bar has to report
        // below.
        QCOMPARE(v.percentuale, 20);
        QCOMPARE(v.valori[0], u"06/05/2026"_s);
        QCOMPARE(v.valori[1], u"10/06/2026"_s);
        // This card has late work and expects the site colour; can-3, with nothing late, expects
        // VALIDO in the next test.
        QCOMPARE(c->barra()->colore(), ui::CANTIERE_500);
        QCOMPARE(carta(pagina, u"can-4"_s)->vista().tonoStato, ui::TonoBadge::Valido);
        QCOMPARE(carta(pagina, u"can-3"_s)->vista().tonoStato, ui::TonoBadge::Neutro);

        // The bar is a progress bar for assistive technology.
        QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(c->barra());
        QVERIFY(barra);
        QCOMPARE(barra->role(), QAccessible::ProgressBar);
        QCOMPARE(barra->text(QAccessible::Name),
                 u"Avanzamento Rifacimento facciate Condominio Le Magnolie"_s);
        QVERIFY(barra->valueInterface());
        QCOMPARE(barra->valueInterface()->currentValue().toInt(), 20);
        QCOMPARE(barra->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(barra->valueInterface()->maximumValue().toInt(), 100);
    }

    // Nulls in the record and no work items at all must still give a complete card, with a
    // substitute text for the customer and zeros for the numbers.
    void cartaSenzaCommittenteNeLavorazioni()
    {
        test::SchermataCantieri s;
        auto& can3 = perId(s.banco.store().cantieri, u"can-3"_s);
        can3[u"cliente_id"_s] = QJsonValue::Null;
        can3[u"comune"_s] = QJsonValue::Null;
        can3[u"importo_contrattuale"_s] = QJsonValue::Null;
        auto& lavorazioni = s.banco.store().lavorazioni;
        // With no items left the share would be 0 / 0, so the card has to show 0 percent without
        // dividing. The removal touches another list, so can3 stays a valid reference.
        lavorazioni.removeIf(
            [](const QJsonObject& l) { return l[u"cantiere_id"].toString() == u"can-3"_s; });
        auto& pagina = s.apri();
        QVERIFY(carteMostrate(pagina));
        const auto* c = carta(pagina, u"can-3"_s);
        QCOMPARE(c->vista().committente, u"Committente non assegnato"_s);
        QCOMPARE(c->vista().lavorazioni, u"0 di 0 lavorazioni approvate"_s);
        QCOMPARE(c->vista().percentuale, 0);
        QVERIFY(c->vista().ritardo.isEmpty());
        QCOMPARE(c->barra()->colore(), ui::VALIDO);
        QCOMPARE(c->vista().valori[2], u"0,00\u00a0€"_s);
    }

    // The office's answer, fresh in the cache, is not the foreman's: after a change of user his
    // page sends its own form instead of showing the office's amounts.
    void formeNonMescolateNellaCache()
    {
        test::SchermataCantieri s(Ruolo::Titolare);
        s.apri();
        QVERIFY(carteMostrate(*s.pagina));
        QCOMPARE(s.trasporto->quante(u"ElencoCantieri"_s), 1);
        // The first page goes away before the user changes, so the second apri() builds a new page
        // under the new role while the bench, and the cache with it, stays the same.
        s.pagina.reset();

        s.banco.accedi(Ruolo::Capocantiere);
        auto& pagina = s.apri();
        QVERIFY(carteMostrate(pagina));
        QCOMPARE(s.trasporto->quante(u"ElencoCantieriCapocantiere"_s), 1);
        // Still the one read made by the first page: the foreman's page has not asked for the
        // office's form.
        QCOMPARE(s.trasporto->quante(u"ElencoCantieri"_s), 1);

        // And back: the office's entry is still its own.
        s.pagina.reset();
        s.banco.accedi(Ruolo::Impiegato);
        QVERIFY(carteMostrate(s.apri()));
        QCOMPARE(carta(*s.pagina, u"can-1"_s)->vista().valori[2], u"412.000,00\u00a0€"_s);
        QCOMPARE(s.trasporto->quante(u"ElencoCantieriCapocantiere"_s), 1);
    }

    void caricamentoEPermessoNegato()
    {
        test::SchermataCantieri s(Ruolo::Capocantiere);
        // Refused by role: not retried, the box says so.
        s.trasporto->rifiutaUnaVolta(u"ElencoCantieriCapocantiere"_s,
                                     u"field 'vomar_cantieri' not found: permission denied"_s);
        auto& pagina = s.apri();
        // Looked for straight after opening, before the event loop has delivered the answer; after
        // any wait the skeleton could already be gone.
        auto* scheletro = pagina.findChild<ui::Scheletro*>();
        QVERIFY(scheletro);
        QCOMPARE(scheletro->righe(), 3);
        QTRY_VERIFY(pagina.findChild<ui::ErroreRichiesta*>());
        const auto* errore = pagina.findChild<ui::ErroreRichiesta*>();
        QVERIFY(errore->permessoNegato());
        QCOMPARE(errore->titolo(), u"Non hai i permessi per vedere questi dati"_s);
        // Searched for again instead of using the earlier pointer, which may no longer point to a
        // living widget.
        QVERIFY(!pagina.findChild<ui::Scheletro*>());
        QVERIFY(pagina.carte().isEmpty());
        VERIFICA_ACCESSIBILE(&pagina);
    }

    void vuoto()
    {
        test::SchermataCantieri s;
        s.banco.store().cantieri.clear();
        auto& pagina = s.apri();
        // Waits for the empty notice, since there is no card to wait for; only then does an empty
        // carte() mean "no sites" and not "not read yet".
        QTRY_VERIFY(pagina.findChild<ui::NessunDato*>());
        QCOMPARE(pagina.findChild<ui::NessunDato*>()->accessibleName(), u"Nessun cantiere"_s);
        QVERIFY(pagina.carte().isEmpty());
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // The number picks the way in: 0 is a mouse click, 1 the Return key, 2 the space bar.
    void apreIlCantiere_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("clic") << 0;
        QTest::newRow("invio") << 1;
        QTest::newRow("spazio") << 2;
    }
    void apreIlCantiere()
    {
        QFETCH(int, modo);
        test::SchermataCantieri s;
        auto& pagina = s.apri();
        // The window has to be on screen first, otherwise the card could not take the keyboard
        // focus that the two key rows need.
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        QVERIFY(carteMostrate(pagina));
        auto* c = carta(pagina, u"can-2"_s);
        QCOMPARE(c->focusPolicy(), Qt::StrongFocus);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), u"Rifacimento facciate Condominio Le Magnolie"_s);
        if (modo == 0) {
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(40, 40));
        } else {
            c->setFocus(Qt::TabFocusReason);
            // Focus is granted through the event loop; a key sent earlier might reach the card
            // before it has it.
            QTRY_VERIFY(c->hasFocus());
            QTest::keyClick(c, modo == 1 ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(s.banco.router().percorso(), u"/cantieri/can-2"_s);
    }

    // 1136 pixels have to give two columns and 620 only one.
    void colonne_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("colonne");
        QTest::newRow("larga") << 1136 << 2;
        QTest::newRow("stretta") << 620 << 1;
    }
    void colonne()
    {
        QFETCH(int, larghezza);
        QFETCH(int, colonne);
        test::SchermataCantieri s;
        auto& pagina = s.apri(larghezza);
        QVERIFY(carteMostrate(pagina));
        QTRY_COMPARE(pagina.colonne(), colonne);
        // Side by side means level with each other.
        const auto carte = pagina.carte();
        // Both sides are booleans: with two columns the first two cards must share the same y,
        // with one column they must differ. It is retried because the layout may settle after
        // colonne() has changed.
        QTRY_COMPARE(carte[0]->y() == carte[1]->y(), colonne == 2);
    }
};

ORVEK_TEST(TstCantieriPage)

#include "tst_cantieri_page.moc"
