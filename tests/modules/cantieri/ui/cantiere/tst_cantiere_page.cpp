/*
 * Drives the page of one site with simulated clicks and keys over the demonstration backend.
 * Pagina installs the transport, signs in and applies any change to the store before it builds the
 * page, so a test starts from a known state. The page fills in later, so tests wait with pronta()
 * or board() before reading the header or the columns, and use retrying checks after an action
 * whose result must come back from the store. The focus tests also need the window to be active,
 * which board() sees to. What was sent is read back from the recording transport.
 */
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "modules/cantieri/ui/cantiere/cantiere_page.h"
#include "modules/cantieri/ui/cantiere/card_lavorazione.h"
#include "modules/cantieri/ui/cantiere/colonna_board.h"
#include "modules/cantieri/ui/cantiere/testata_cantiere.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "shared/lib/formato.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/schede.h"
#include "shared/ui/stati.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

// Lets a role be a column of a data table: addColumn and QFETCH carry their values in a QVariant,
// which needs the type known to the meta-object system.
Q_DECLARE_METATYPE(orvek::Ruolo)

namespace {

using Modifica = std::function<void(demo::StoreDemo&)>;

// The member order matters. The initialiser of `spia` reads `banco`, so `banco` must come first,
// and destruction runs backwards: the page goes before this struct lets go of the transport and
// the bench it works on.
struct Pagina {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    std::unique_ptr<CantierePage> pagina;

    // `modifica` runs after the sign-in and before the page exists, so the page cannot read the
    // store in its earlier state. An empty function leaves the demonstration data as it is.
    explicit Pagina(Ruolo ruolo, const QString& id = u"can-1"_s, const Modifica& modifica = {})
        : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        impostaTrasporto(spia);
        banco.accedi(ruolo);
        if (modifica)
            modifica(banco.store());
        pagina = std::make_unique<CantierePage>(id);
        pagina->resize(1136, 1400);
        pagina->show();
    }

    // Spins the event loop until the header exists and is visible. The pointer is tested first
    // because testata() is null until then, and stays so for an unknown site. Returns false on
    // timeout, so callers wrap it in QVERIFY.
    bool pronta() const
    {
        return QTest::qWaitFor(
            [this] { return pagina->testata() && pagina->testata()->isVisible(); });
    }

    // Dereferences the header without a check: call it only once pronta() has returned true.
    const TestataCantiere::Figura& figura(int i) const { return pagina->testata()->figura(i); }

    // The board shown, in the active window: the focus is what QApplication reports.
    BoardKanban* board() const
    {
        pagina->activateWindow();
        // The order of the conditions is a sequence of waits, each relying on the one before:
        // header, then board, then active window. The first to time out ends the chain and gives
        // null, which the tests check before going on.
        if (!pronta() || !QTest::qWaitFor([this] { return pagina->board() != nullptr; }) ||
            !QTest::qWaitForWindowActive(pagina.get()))
            return nullptr;
        return pagina->board();
    }

    // The card of `id` with the focus.
    bool fuocoSu(const QString& id) const
    {
        // Goes from the focused widget to its id rather than comparing pointers, so the answer
        // holds even if the card is another widget than before. With no focus at all the cast
        // gives null and the result is false.
        const auto* carta = qobject_cast<CardLavorazione*>(QApplication::focusWidget());
        return carta && carta->lavorazione().id == id && carta->isVisible();
    }

    // Message for a failed focus check: the id of the focused card, else the class and object name
    // of the widget, or "nessuno" when nothing has the focus.
    QString descriviFuoco() const
    {
        const QWidget* w = QApplication::focusWidget();
        if (const auto* carta = qobject_cast<const CardLavorazione*>(w))
            return carta->lavorazione().id;
        return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()
                 : u"nessuno"_s;
    }

    // Keeps the order in which the column lists its cards, which the quick-add test relies on when
    // it takes the last id. It asks the page for its board at each call, so the board must be
    // shown at that moment.
    QStringList idColonna(StatoLavorazione stato) const
    {
        QStringList ids;
        for (const auto* c : pagina->board()->colonna(stato)->carte())
            ids << c->lavorazione().id;
        return ids;
    }
};

// Overwrites or adds only the given keys and leaves the rest of the item alone. An id that matches
// nothing changes nothing and reports nothing, so a mistyped id shows up only in the later checks.
void modificaLavorazione(demo::StoreDemo& store, const QString& id, const QJsonObject& valori)
{
    for (auto& l : store.lavorazioni) {
        if (l.value(u"id").toString() == id) {
            for (auto it = valori.begin(); it != valori.end(); ++it)
                l.insert(it.key(), it.value());
        }
    }
}

} // namespace

class TstCantierePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cantiereNonTrovato()
    {
        Pagina p(Ruolo::Titolare, u"can-inesistente"_s);
        ui::ErroreRichiesta* errore = nullptr;
        // The assignment is inside the condition on purpose: each retry searches again, and the
        // pointer found is kept for the next line.
        QTRY_VERIFY((errore = p.pagina->findChild<ui::ErroreRichiesta*>()));
        QCOMPARE(errore->testo(), u"Cantiere non trovato."_s);
        QVERIFY(!p.pagina->testata());
    }

    void figuraPerRuolo_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("valore");
        QTest::newRow("titolare") << Ruolo::Titolare << u"IMPORTO CONTRATTUALE"_s << euro(412000);
        QTest::newRow("impiegato") << Ruolo::Impiegato << u"IMPORTO CONTRATTUALE"_s << euro(412000);
        // The empty value marks the role without an amount. It makes the test check the start of
        // the detail text instead, and expect no euro sign.
        QTest::newRow("capocantiere") << Ruolo::Capocantiere << u"DIRETTORE LAVORI"_s << QString();
    }

    // The foreman sees the works director where the office sees the amount, and may still
    // ask to edit the site.
    void figuraPerRuolo()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(QString, etichetta);
        QFETCH(QString, valore);
        Pagina p(ruolo);
        QVERIFY(p.pronta());
        QCOMPARE(p.figura(3).etichetta->text(), etichetta);
        if (!valore.isEmpty())
            QCOMPARE(p.figura(3).valore->text(), valore);
        else
            QVERIFY(p.figura(3).dettaglio->text().startsWith(u"capocantiere "_s));
        // No money figure for the foreman.
        QCOMPARE(p.pagina->findChild<QLabel*>(u"valoreFiguraCantiere"_s) &&
                     p.figura(3).valore->text().contains(u'€'),
                 !valore.isEmpty());
        // The spy has to be listening before the click, since it records only what is emitted
        // afterwards.
        QSignalSpy modifica(p.pagina.get(), &CantierePage::modificaCantiereRichiesta);
        auto* pulsante = p.pagina->findChild<ui::Button*>(u"modificaCantiere"_s);
        QVERIFY(pulsante->isVisible());
        QTest::mouseClick(pulsante, Qt::LeftButton);
        QCOMPARE(modifica.size(), 1);
        QCOMPARE(modifica[0][0].toString(), u"can-1"_s);
        // The site dialog opens over the window on this very site.
        QTRY_VERIFY(p.pagina->window()->findChild<ModaleCantiere*>());
        const auto* dialogo = p.pagina->window()->findChild<ModaleCantiere*>();
        QCOMPARE(dialogo->idCantiere(), std::optional<QString>(u"can-1"_s));
        QTRY_VERIFY(dialogo->isVisible());
        VERIFICA_ACCESSIBILE(p.pagina.get());
    }

    // Only the approved items count for the deviation; above 10 % the value turns red.
    void oreOltreIlDieciPerCento_data()
    {
        QTest::addColumn<double>("stimate");
        QTest::addColumn<double>("effettive");
        QTest::addColumn<bool>("allarme");
        QTest::addColumn<QString>("dettaglio");
        // (72 - 64) / 64 is 12.5 %, shown as +13% and over the limit.
        QTest::newRow("13") << 64.0 << 72.0 << true << u"+13% sulle concluse"_s;
        // Exactly 10 % is still within the limit, so the alarm must stay off.
        QTest::newRow("10") << 100.0 << 110.0 << false << u"+10% sulle concluse"_s;
        // No deviation is written without a plus sign.
        QTest::newRow("0") << 100.0 << 100.0 << false << u"0% sulle concluse"_s;
    }

    void oreOltreIlDieciPerCento()
    {
        QFETCH(double, stimate);
        QFETCH(double, effettive);
        QFETCH(bool, allarme);
        QFETCH(QString, dettaglio);
        // Capturing by reference is fine here because the function is called inside the
        // constructor, while the fetched values are alive.
        Pagina p(Ruolo::Titolare, u"can-1"_s, [&](demo::StoreDemo& store) {
            // lav-1 becomes the only approved item of the site.
            modificaLavorazione(store, u"lav-1"_s,
                                {{u"ore_stimate"_s, stimate}, {u"ore_effettive"_s, effettive}});
            // Takes the other two approved items out of the approved state, so their hours no
            // longer weigh on the percentage.
            for (const QString& id : {u"lav-2"_s, u"lav-3"_s})
                modificaLavorazione(store, id, {{u"stato"_s, u"verifica_dl"_s}});
        });
        QVERIFY(p.pronta());
        QCOMPARE(p.figura(2).dettaglio->text(), dettaglio);
        QCOMPARE(p.figura(2).valore->property("allarme").toBool(), allarme);
    }

    void testataDelCantiere()
    {
        Pagina p(Ruolo::Titolare, u"can-1"_s, [](demo::StoreDemo& store) {
            for (auto& c : store.cantieri) {
                if (c.value(u"id").toString() == u"can-1")
                    c.insert(u"stato"_s, u"sospeso"_s);
            }
        });
        QVERIFY(p.pronta());
        TestataCantiere* t = p.pagina->testata();
        QCOMPARE(t->badgeStato()->text(), u"Sospeso"_s);
        QCOMPARE(t->badgeStato()->tono(), ui::TonoBadge::Info);
        QCOMPARE(t->nome()->text(), u"Villa bifamiliare Colle Verde"_s);
        QVERIFY(t->committente()->text().endsWith(u" · Gussago (BS)"_s));
        QCOMPARE(p.figura(0).etichetta->text(), u"AVANZAMENTO"_s);
        QCOMPARE(p.figura(0).dettaglio->text(), u"3 di 11 lavorazioni approvate"_s);
        // 3 / 11 is 27.27 %, shown without decimals.
        QCOMPARE(p.figura(0).valore->text(), u"27%"_s);
        // The compliance badge settles once the personnel list has been read.
        QTRY_VERIFY(t->badgeConformita()->isVisible());
        // Either outcome is accepted: the test fixes that the badge settles on one of the two
        // texts, not which one the data leads to.
        QVERIFY(t->badgeConformita()->text() == u"Cantiere conforme" ||
                t->badgeConformita()->text() == u"Conformità da sanare");
    }

    // Leaving the board and coming back starts it afresh.
    void schedeRipartono()
    {
        Pagina p(Ruolo::Capocantiere);
        QVERIFY(p.pronta());
        QTRY_VERIFY(p.pagina->board());
        QCOMPARE(p.pagina->board()->colonna(StatoLavorazione::Approvato)->conteggio(), u"3"_s);
        p.pagina->board()->sposta(u"lav-7"_s, StatoLavorazione::VerificaDl);
        // The notice has to be there first, otherwise its absence on the new board would prove
        // nothing.
        QVERIFY(p.pagina->board()->avviso());
        p.pagina->schede()->impostaCorrente(1);
        // Waits for the old board to go, so that the wait after the return cannot be satisfied by
        // it.
        QTRY_VERIFY(!p.pagina->board());
        p.pagina->schede()->impostaCorrente(0);
        QTRY_VERIFY(p.pagina->board());
        QVERIFY(!p.pagina->board()->avviso());
        // Of the 11 items 3 are approved, 1 is in verification and 2 are in progress, which leaves
        // 5: lav-7 still counts among those to do.
        QCOMPARE(p.pagina->board()->colonna(StatoLavorazione::DaFare)->conteggio(), u"5"_s);
    }

    // A move reaches the store and the card shows in its new column once the site is read
    // again.
    void spostamentoRiletto()
    {
        Pagina p(Ruolo::Titolare);
        QVERIFY(p.pronta());
        QTRY_VERIFY(p.pagina->board());
        p.pagina->board()->sposta(u"lav-4"_s, StatoLavorazione::InCorso);
        // Retried, because the count changes only after the round trip: 2 cards plus lav-4 make 3.
        // lav-4 was alone in its old column, which therefore drops to 0.
        QTRY_COMPARE(p.pagina->board()->colonna(StatoLavorazione::InCorso)->conteggio(), u"3"_s);
        QCOMPARE(p.pagina->board()->colonna(StatoLavorazione::VerificaDl)->conteggio(), u"0"_s);
    }

    // The site's name is the page's title for assistive technology too.
    void titoloAccessibile()
    {
        Pagina p(Ruolo::Titolare);
        QVERIFY(p.pronta());
        // Asks the accessibility interface rather than the label, as a screen reader would. The
        // page's own name, checked next, carries the word "Cantiere" before the site's name.
        QAccessibleInterface* titolo =
            QAccessible::queryAccessibleInterface(p.pagina->findChild<QLabel*>(u"nomeCantiere"_s));
        QCOMPARE(titolo->text(QAccessible::Name), u"Villa bifamiliare Colle Verde"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(p.pagina.get())->text(QAccessible::Name),
                 u"Cantiere Villa bifamiliare Colle Verde"_s);
    }

    // A card moved from the keyboard keeps the focus in its new column, once the site has
    // been read again.
    void fuocoDopoLoSpostamento()
    {
        Pagina p(Ruolo::Titolare);
        BoardKanban* board = p.board();
        QVERIFY(board);
        CardLavorazione* carta = board->carta(u"lav-5"_s);
        carta->setFocus(Qt::TabFocusReason);
        QVERIFY(p.fuocoSu(u"lav-5"_s));
        QTest::keyClick(carta, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QMenu* menu = carta->menuAperto();
        QVERIFY(menu);
        // The action is picked by position, so its text is checked before it is triggered.
        QCOMPARE(menu->actions().at(0)->text(), u"Da fare"_s);
        // Triggering an action from code does not close the popup, hence the explicit close() that
        // follows.
        menu->actions().at(0)->trigger();
        menu->close();
        // The window manager gives the window back its activation when a popup closes; the
        // offscreen platform does not.
        p.pagina->activateWindow();
        // QApplication reports no focus widget while no window is active, so the focus checks
        // below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(p.pagina.get()));
        QTRY_VERIFY(p.idColonna(StatoLavorazione::DaFare).contains(u"lav-5"_s));
        QVERIFY(!p.idColonna(StatoLavorazione::InCorso).contains(u"lav-5"_s));
        QTRY_VERIFY2(p.fuocoSu(u"lav-5"_s), qPrintable(p.descriviFuoco()));
    }

    // The quick-add stays open for the next title; Escape closes it and leaves the focus on
    // the last card added.
    void inserimentoRapidoInSerie()
    {
        Pagina p(Ruolo::Capocantiere);
        BoardKanban* board = p.board();
        QVERIFY(board);
        ColonnaBoard* c = board->colonna(StatoLavorazione::InCorso);
        QTest::mouseClick(c->pulsanteApri(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), c->campoTitolo());
        for (const QString& titolo : {u"Ponteggi"_s, u"Intonaci"_s}) {
            QTest::keyClicks(c->campoTitolo(), titolo);
            QTest::keyClick(c->campoTitolo(), Qt::Key_Return);
            // Both sides are evaluated again at each retry. The column starts with 2 cards, so it
            // should reach 3 after "Ponteggi" and 4 after "Intonaci".
            QTRY_VERIFY(p.idColonna(StatoLavorazione::InCorso).size() ==
                        2 + p.spia->di(u"CreaLavorazione"_s).size());
            QTRY_VERIFY(c->campoTitolo()->text().isEmpty());
            QVERIFY(c->inserimentoAperto());
            QCOMPARE(QApplication::focusWidget(), c->campoTitolo());
        }
        const auto inviate = p.spia->di(u"CreaLavorazione"_s);
        QCOMPARE(inviate.size(), 2);
        // The id travels in the request itself, so the test learns which card was added last from
        // the recorded variables.
        const QString ultima =
            inviate.last().value(u"lavorazione").toObject().value(u"id").toString();
        QCOMPARE(p.idColonna(StatoLavorazione::InCorso).last(), ultima);
        QTest::keyClick(c->campoTitolo(), Qt::Key_Escape);
        QVERIFY(!c->inserimentoAperto());
        QTRY_VERIFY2(p.fuocoSu(ultima), qPrintable(p.descriviFuoco()));
    }

    void inserimentoRapidoChiusoSenzaAggiunte()
    {
        Pagina p(Ruolo::Capocantiere);
        BoardKanban* board = p.board();
        QVERIFY(board);
        ColonnaBoard* c = board->colonna(StatoLavorazione::VerificaDl);
        QTest::mouseClick(c->pulsanteApri(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), c->campoTitolo());
        QTest::keyClick(c->campoTitolo(), Qt::Key_Escape);
        // Not retried: with nothing added the focus must be back on the button as soon as the key
        // has been handled.
        QCOMPARE(QApplication::focusWidget(), c->pulsanteApri());
    }

    // Closing the work-item dialog: back to the card that opened it, or once that card is
    // deleted to the next one of its column, else to the column's add button.
    void fuocoDopoIlDettaglio_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QString>("attesa");
        // lav-5 and lav-6 are the two cards of the column in progress, in that order. Deleting
        // lav-5 therefore leads on to lav-6, while deleting lav-6 leaves no next card and falls
        // back to lav-5.
        QTest::newRow("annulla") << u"lav-5"_s << u"annullaLavorazione"_s << u"lav-5"_s;
        QTest::newRow("salva") << u"lav-6"_s << u"salvaLavorazione"_s << u"lav-6"_s;
        QTest::newRow("eliminata, la successiva")
            << u"lav-5"_s << u"eliminaLavorazione"_s << u"lav-6"_s;
        QTest::newRow("eliminata l’ultima, la precedente")
            << u"lav-6"_s << u"eliminaLavorazione"_s << u"lav-5"_s;
        // lav-4 is the only card of its column. The empty expected id tells the test to look for
        // the focus on the add button.
        QTest::newRow("eliminata l’unica, il pulsante Aggiungi")
            << u"lav-4"_s << u"eliminaLavorazione"_s << QString();
    }

    void fuocoDopoIlDettaglio()
    {
        QFETCH(QString, id);
        QFETCH(QString, pulsante);
        QFETCH(QString, attesa);
        Pagina p(Ruolo::Titolare);
        BoardKanban* board = p.board();
        QVERIFY(board);
        CardLavorazione* carta = board->carta(id);
        // Copied now, because the card may no longer exist after a deletion and its column is
        // still needed for the last check.
        const StatoLavorazione colonna = carta->lavorazione().stato;
        carta->setFocus(Qt::TabFocusReason);
        QTest::keyClick(carta, Qt::Key_Return);
        ModaleLavorazione* modale = board->modale();
        QTRY_VERIFY(modale && modale->isVisible());
        QTest::mouseClick(modale->findChild<ui::Button*>(pulsante), Qt::LeftButton);
        // Deleting takes a second click, on the confirmation panel inside the dialog; the other
        // buttons close it directly.
        if (pulsante == u"eliminaLavorazione")
            QTest::mouseClick(modale->findChild<ui::PannelloConferma*>()->pulsante(),
                              Qt::LeftButton);
        QTRY_VERIFY(!modale->isVisible());
        // As the window manager does when a dialog closes; the offscreen platform does not.
        p.pagina->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.pagina.get()));
        if (attesa.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget(), board->colonna(colonna)->pulsanteApri());
        else
            QTRY_VERIFY2(p.fuocoSu(attesa), qPrintable(p.descriviFuoco()));
        QVERIFY(QApplication::focusWidget());
    }
};

ORVEK_TEST(TstCantierePage)

#include "tst_cantiere_page.moc"
