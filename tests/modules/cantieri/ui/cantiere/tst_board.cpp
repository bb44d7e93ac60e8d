/*
 * Drives the board widget as a user would, with drops, keys and clicks, and checks both what it
 * shows and what it sends. The Board fixture places a spy between the board and the bench's
 * transport: a test acts on the widget, then waits for the request the spy has recorded and reads
 * its values. Refusals by the board's own rules show at once, while requests and their failures
 * arrive through the event loop and need the QTRY macros. Items are handed straight to the board,
 * so a successful move is judged by its request and not by a card changing column. Lateness
 * depends on the bench's clock, which stands at 10:00 on 2026-06-15.
 */
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "modules/cantieri/ui/cantiere/card_lavorazione.h"
#include "modules/cantieri/ui/cantiere/colonna_board.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "shared/lib/orologio.h"
#include "shared/ui/button.h"
#include "shared/ui/chip.h"
#include "shell/finestra_principale.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

// These types are used as table columns in the tests below and pass through QVariant. The macros
// must stay outside any namespace.
Q_DECLARE_METATYPE(orvek::StatoLavorazione)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using S = StatoLavorazione;
using F = FaseLavorazione;

// Sets just what the board needs to place a card; hours, dates and people keep their defaults
// until a test fills them in. The title is built from the id, and several tests expect it in names
// and notices, as in "Lavorazione da-fare".
LavorazioneBoard voce(const QString& id, S stato, F fase, double ordine)
{
    LavorazioneBoard l;
    l.id = id;
    l.cantiere_id = u"can-1"_s;
    l.stato = stato;
    l.fase = fase;
    l.ordine = ordine;
    l.titolo = u"Lavorazione "_s + id;
    return l;
}

// A small board: two cards "In corso" at 1000 and 1500 (one per phase), one in each other
// column but "Approvato", which holds one card of another phase.
QList<LavorazioneBoard> fixture()
{
    // "corso-a" comes before "corso-b" here but has the larger key, so a column showing b before a
    // proves that cards are sorted by key. One test changes "corso-a" by its index 1, so the order
    // of this list matters.
    return {voce(u"da-fare"_s, S::DaFare, F::Rustico, 1000),
            voce(u"corso-a"_s, S::InCorso, F::Rustico, 1500),
            voce(u"corso-b"_s, S::InCorso, F::Fondamenta, 1000),
            voce(u"verifica"_s, S::VerificaDl, F::Fondamenta, 1000),
            voce(u"approvata"_s, S::Approvato, F::Scavi, 4000)};
}

// Expected word for word, in the notice on screen and in its accessible description.
const QString NON_INIZIATA = u"Una lavorazione non ancora iniziata non può andare in verifica."_s;
const QString APPROVATA =
    u"Una lavorazione approvata dal Direttore Lavori non può essere riaperta."_s;

// The order of the members matters: the spy is built from the bench's transport, so the bench must
// come first. The board comes last and is destroyed first, while the bench and the spy still
// exist.
struct Board {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    std::unique_ptr<BoardKanban> board;

    explicit Board(QList<LavorazioneBoard> lavorazioni = fixture())
        : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        // Installed before the board is created, so that the board's requests pass through the
        // spy.
        impostaTrasporto(spia);
        banco.accedi(Ruolo::Capocantiere);
        board = std::make_unique<BoardKanban>(u"can-1"_s);
        // The items are set directly, without loading the site. The board is then shown, because
        // isVisible() is false for the children of a hidden window and both carta() and the notice
        // checks rely on it.
        board->impostaLavorazioni(std::move(lavorazioni));
        board->resize(1200, 800);
        board->show();
    }

    // Drops a text on a column as a drag from anywhere would.
    void rilascia(const QString& testo, S colonna)
    {
        // The dragged text is the item's id and nothing else, so a test can also drop an id the
        // board does not know.
        QMimeData dati;
        dati.setText(testo);
        ColonnaBoard* c = board->colonna(colonna);
        const QPoint centro(c->width() / 2, c->height() / 2);
        // An enter event comes before the drop, as in a real drag. sendEvent delivers at once, so
        // the mime data on the stack outlives both events.
        QDragEnterEvent entrata(centro, Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &entrata);
        QDropEvent rilascio(QPointF(centro), Qt::MoveAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &rilascio);
    }

    // The values of the move requests recorded so far. A request leaves after the drop has
    // returned, so callers wait for the count before they read an element.
    QList<QJsonObject> spostamenti() const { return spia->di(u"SpostaLavorazione"_s); }

    // Finds a card by id among the visible ones and returns null if it is absent or hidden by the
    // filter. Look it up again after anything that may rebuild the cards rather than keeping the
    // pointer.
    CardLavorazione* carta(const QString& id) const
    {
        for (auto* c : board->findChildren<CardLavorazione*>()) {
            if (c->lavorazione().id == id && c->isVisible())
                return c;
        }
        return nullptr;
    }

    // The ids in the order of the column's cards, top to bottom. Cards hidden by the filter are
    // not among them.
    QStringList idColonna(S stato) const
    {
        QStringList ids;
        for (const auto* c : board->colonna(stato)->carte())
            ids << c->lavorazione().id;
        return ids;
    }
};

} // namespace

class TstBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spostamentiNegati_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<S>("verso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("da fare in verifica") << u"da-fare"_s << S::VerificaDl << NON_INIZIATA;
        QTest::newRow("verifica in da fare")
            << u"verifica"_s << S::DaFare
            << u"Passaggio da «Verifica DL» a «Da fare» non consentito."_s;
        // "Approvato" is closed to moves outwards, even to the column the item would have come
        // from.
        QTest::newRow("approvata") << u"approvata"_s << S::InCorso << APPROVATA;
    }

    // A refused move says why and sends nothing: the only move that goes out is the allowed
    // one made afterwards.
    void spostamentiNegati()
    {
        QFETCH(QString, id);
        QFETCH(S, verso);
        QFETCH(QString, motivo);
        Board b;
        b.rilascia(id, verso);
        // No waiting here: the rule is checked inside the drop itself.
        QCOMPARE(b.board->avviso(), std::optional<QString>(motivo));
        auto* testo = b.board->findChild<QLabel*>(u"testoAvvisoSpostamento"_s);
        QVERIFY(testo->isVisible());
        QCOMPARE(testo->text(), motivo);
        // Announced as an alert carrying the sentence.
        QAccessibleInterface* avviso = QAccessible::queryAccessibleInterface(
            b.board->findChild<QWidget*>(u"avvisoSpostamento"_s));
        QCOMPARE(avviso->role(), QAccessible::AlertMessage);
        QCOMPARE(avviso->text(QAccessible::Description), motivo);

        // Absence cannot be waited for, so an allowed move follows. Had the refused one been sent
        // too, there would be two requests, or the first would carry another id.
        b.rilascia(u"corso-a"_s, S::DaFare);
        QTRY_COMPARE(b.spostamenti().size(), 1);
        QCOMPARE(b.spostamenti()[0].value(u"id").toString(), u"corso-a"_s);
        // An allowed move to another column takes the notice away.
        QVERIFY(!b.board->avviso());
        QVERIFY(!testo->isVisible());
    }

    // Each drop goes to the end of the target column, so the expected key is the column's largest
    // plus 1000.
    void spostamentoConsentito_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<S>("verso");
        QTest::addColumn<double>("ordine");
        // After the largest key of the column: 1000 and 1500 give 2500.
        QTest::newRow("verifica in corso") << u"verifica"_s << S::InCorso << 2500.0;
        // "Verifica DL" holds one card at 1000, which gives 2000. "Approvato" in the next row
        // holds one at 4000, which gives 5000.
        QTest::newRow("dopo l’unica") << u"corso-b"_s << S::VerificaDl << 2000.0;
        QTest::newRow("approvazione") << u"verifica"_s << S::Approvato << 5000.0;
    }

    void spostamentoConsentito()
    {
        QFETCH(QString, id);
        QFETCH(S, verso);
        QFETCH(double, ordine);
        Board b;
        b.rilascia(id, verso);
        QTRY_COMPARE(b.spostamenti().size(), 1);
        const QJsonObject inviato = b.spostamenti()[0];
        QCOMPARE(inviato.value(u"id").toString(), id);
        // The state travels as its text form and not as the number of the enumerator.
        QCOMPARE(inviato.value(u"stato").toString(), aTesto(verso));
        QCOMPARE(inviato.value(u"ordine").toDouble(), ordine);
        QVERIFY(!b.board->avviso());
    }

    void colonnaVuotaParteDaMille()
    {
        QList<LavorazioneBoard> lavorazioni = fixture();
        // Without its one card "Approvato" is empty, so there is no largest key to add to and the
        // new key is the starting value, 1000.
        lavorazioni.removeIf([](const LavorazioneBoard& l) { return l.stato == S::Approvato; });
        Board b(lavorazioni);
        b.rilascia(u"verifica"_s, S::Approvato);
        QTRY_COMPARE(b.spostamenti().size(), 1);
        QCOMPARE(b.spostamenti()[0].value(u"ordine").toDouble(), 1000.0);
    }

    // Same column: nothing is sent and the notice of an earlier refusal stays.
    void stessaColonnaNonFaNulla()
    {
        Board b;
        b.rilascia(u"da-fare"_s, S::VerificaDl);
        QVERIFY(b.board->avviso());
        b.rilascia(u"corso-a"_s, S::InCorso);
        // An id that no item has is ignored without a notice of its own.
        b.rilascia(u"sconosciuta"_s, S::DaFare);
        QCOMPARE(b.board->avviso(), std::optional<QString>(NON_INIZIATA));
        // The closing move shows that the two drops before it sent nothing: the single request is
        // this one, towards "da_fare".
        b.rilascia(u"corso-a"_s, S::DaFare);
        QTRY_COMPARE(b.spostamenti().size(), 1);
        QCOMPARE(b.spostamenti()[0].value(u"stato").toString(), u"da_fare"_s);
    }

    void chiudiTogliLAvviso()
    {
        Board b;
        b.rilascia(u"da-fare"_s, S::VerificaDl);
        auto* chiudi = b.board->findChild<ui::Button*>(u"chiudiAvvisoSpostamento"_s);
        QVERIFY(chiudi->isVisible());
        // The notice goes away by hand as well, without a further move.
        QTest::mouseClick(chiudi, Qt::LeftButton);
        QVERIFY(!b.board->avviso());
        QVERIFY(!chiudi->isVisible());
    }

    // The filter hides cards, not their keys: the new key still follows the hidden ones.
    void filtroContaLeCarteNascoste()
    {
        Board b;
        // The chips' values are the phases' text forms. With this one "corso-b" stays in its
        // column, "corso-a" is hidden, and the column's count drops to 1.
        b.board->chipFasi()->impostaValore(u"fondamenta"_s);
        QCOMPARE(b.idColonna(S::InCorso), QStringList{u"corso-b"_s});
        QCOMPARE(b.board->colonna(S::InCorso)->conteggio(), u"1"_s);
        QCOMPARE(b.idColonna(S::Approvato), QStringList());
        // The chips still count every card.
        QCOMPARE(b.board->chipFasi()->chipDi(u"rustico"_s)->conteggio(), std::optional<int>(2));
        // A phase without items gets no chip at all, rather than one with a zero.
        QVERIFY(!b.board->chipFasi()->chipDi(u"struttura"_s));
        b.rilascia(u"verifica"_s, S::Approvato);
        QTRY_COMPARE(b.spostamenti().size(), 1);
        // The approved card belongs to another phase and is hidden, yet its key of 4000 counts:
        // 4000 + 1000 = 5000. Starting from 1000 would put the new card before it once the filter
        // is removed.
        QCOMPARE(b.spostamenti()[0].value(u"ordine").toDouble(), 5000.0);
    }

    // An answer arriving during a drag waits for the drop: the dragged card stays alive.
    void rispostaDuranteIlTrascinamento()
    {
        Board b;
        ColonnaBoard* c = b.board->colonna(S::InCorso);
        // The column's signals are emitted by hand, since a real QDrag would block in its own loop
        // until the drop. The board hears just the start and the end.
        Q_EMIT c->trascinamentoIniziato();
        QList<LavorazioneBoard> nuove = fixture();
        // Index 1 is "corso-a", so the new answer moves it from "In corso" to "Da fare".
        nuove[1].stato = S::DaFare;
        b.board->impostaLavorazioni(nuove);
        // The old cards are still in place: rebuilding now would delete the widget the drag
        // started from.
        QCOMPARE(b.idColonna(S::InCorso), (QStringList{u"corso-b"_s, u"corso-a"_s}));
        Q_EMIT c->trascinamentoFinito();
        // The end of the drag applies the answer that was held back, with no second call to
        // impostaLavorazioni. In "Da fare" the keys 1000 and 1500 put "corso-a" last.
        QCOMPARE(b.idColonna(S::InCorso), QStringList{u"corso-b"_s});
        QCOMPARE(b.idColonna(S::DaFare), (QStringList{u"da-fare"_s, u"corso-a"_s}));
    }

    void ordineUgualeTieneLOrdineDelDettaglio()
    {
        // "c" and "a" share the key 1000 and keep the order of the list. Sorting ties by id or by
        // phase would put "a" first.
        QList<LavorazioneBoard> lavorazioni{voce(u"b"_s, S::DaFare, F::Consegna, 2000),
                                            voce(u"c"_s, S::DaFare, F::Esterni, 1000),
                                            voce(u"a"_s, S::DaFare, F::Scavi, 1000)};
        Board b(lavorazioni);
        QCOMPARE(b.idColonna(S::DaFare), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    }

    // Ctrl+Shift+M on a card offers the other columns; the choice passes the same check as a
    // drop.
    void spostamentoDaTastiera()
    {
        Board b;
        CardLavorazione* carta = b.carta(u"da-fare"_s);
        carta->setFocus();
        // The menu opens without blocking, so it can be read from the card as soon as the key has
        // been handled.
        QTest::keyClick(carta, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QMenu* menu = carta->menuAperto();
        QVERIFY(menu);
        QStringList voci;
        for (const QAction* a : menu->actions())
            voci << a->text();
        // The card's own column is left out, so index 0 is "In corso" and index 1 is "Verifica
        // DL". The forbidden columns are offered too: the refusal comes with the choice.
        QCOMPARE(voci, (QStringList{u"In corso"_s, u"Verifica DL"_s, u"Approvato"_s}));
        menu->actions().at(1)->trigger();
        QCOMPARE(b.board->avviso(), std::optional<QString>(NON_INIZIATA));

        // The card is looked up again, so the test does not rely on the same widget having
        // survived the refusal.
        carta = b.carta(u"da-fare"_s);
        QTest::keyClick(carta, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        carta->menuAperto()->actions().at(0)->trigger();
        QTRY_COMPARE(b.spostamenti().size(), 1);
        QCOMPARE(b.spostamenti()[0].value(u"id").toString(), u"da-fare"_s);
        QCOMPARE(b.spostamenti()[0].value(u"stato").toString(), u"in_corso"_s);
        // The largest key in "In corso" is 1500, hence 2500, the same as for a drop.
        QCOMPARE(b.spostamenti()[0].value(u"ordine").toDouble(), 2500.0);
        QVERIFY(!b.board->avviso());
    }

    // Refused by the backend or lost on the way: the notice says so with the server's words,
    // the card stays in its column and keeps the focus.
    void spostamentoFallito_data()
    {
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("dettaglio");
        QTest::newRow("server") << test::RIFIUTO << test::RIFIUTO << QString();
        // The sentence for the user is what follows the rule's tag. The whole message is kept for
        // the tooltip, after "Dettagli: ". A plain message, as in the row above, is shown as it is
        // and leaves the tooltip empty.
        QTest::newRow("regola del database")
            << u"Check constraint violation. orvek:lavorazione_chiusa: La lavorazione è già "
               u"chiusa."_s
            << u"La lavorazione è già chiusa."_s
            << u"Dettagli: Check constraint violation. orvek:lavorazione_chiusa: La lavorazione "
               u"è già chiusa."_s;
    }

    void spostamentoFallito()
    {
        QFETCH(QString, messaggio);
        QFETCH(QString, motivo);
        QFETCH(QString, dettaglio);
        Board b;
        // The refusal is set up before the move, so that the first request already meets it.
        b.spia->rifiuta << u"SpostaLavorazione"_s;
        b.spia->messaggioRifiuto = messaggio;
        CardLavorazione* carta = b.carta(u"da-fare"_s);
        carta->setFocus();
        QTest::keyClick(carta, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        carta->menuAperto()->actions().at(0)->trigger();
        // Unlike a refusal by the board's rules, this notice comes with the answer and has to be
        // waited for.
        QTRY_VERIFY(b.board->avviso());
        const QString atteso =
            u"Lo spostamento di «Lavorazione da-fare» non è riuscito. "_s + motivo;
        QCOMPARE(*b.board->avviso(), atteso);
        auto* testo = b.board->findChild<QLabel*>(u"testoAvvisoSpostamento"_s);
        QVERIFY(testo->isVisible());
        QCOMPARE(testo->text(), atteso);
        QCOMPARE(testo->toolTip(), dettaglio);
        QAccessibleInterface* avviso = QAccessible::queryAccessibleInterface(
            b.board->findChild<QWidget*>(u"avvisoSpostamento"_s));
        QCOMPARE(avviso->role(), QAccessible::AlertMessage);
        QCOMPARE(avviso->text(QAccessible::Name), u"Spostamento non riuscito"_s);
        QCOMPARE(avviso->text(QAccessible::Description), atteso);
        // Both columns are as before the attempt: the card has not been left in the column it was
        // meant for.
        QCOMPARE(b.idColonna(S::DaFare), QStringList{u"da-fare"_s});
        QCOMPARE(b.idColonna(S::InCorso), (QStringList{u"corso-b"_s, u"corso-a"_s}));
        // The board's focusWidget() is asked rather than the card's hasFocus(), since the latter
        // also needs the window to be active.
        QCOMPARE(b.board->focusWidget(), b.carta(u"da-fare"_s));

        // A rule of the board's own keeps its heading.
        b.rilascia(u"da-fare"_s, S::VerificaDl);
        // The same notice widget serves both cases, so its heading must change and the details of
        // the earlier failure must leave the tooltip.
        QCOMPARE(avviso->text(QAccessible::Name), u"Spostamento non consentito"_s);
        QCOMPARE(testo->toolTip(), QString());
    }

    // In the program's window: the card's key is no menu's, reaches the card and leaves the
    // window as it is.
    void scorciatoiaDiNessunMenu()
    {
        Board b;
        // The window takes the board over, and b.board is null from here on. The fixture's helpers
        // go through that pointer, so the card is searched for by hand below.
        auto* board = b.board.release();
        shell::FinestraPrincipale finestra(board);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        const QKeySequence sposta(CardLavorazione::SCORCIATOIA_SPOSTA);
        // Goes through the actions found under the window with all their shortcuts, and names the
        // action in the failure message. Two owners of one key would make it ambiguous, and
        // neither would get it.
        for (const QAction* azione : finestra.findChildren<QAction*>()) {
            for (const QKeySequence& tasti : azione->shortcuts())
                QVERIFY2(tasti != sposta, qPrintable(azione->text()));
        }
        CardLavorazione* carta = nullptr;
        for (auto* c : board->findChildren<CardLavorazione*>()) {
            if (c->lavorazione().id == u"corso-a"_s)
                carta = c;
        }
        QVERIFY(carta);
        carta->setFocus();
        QTest::keyClick(carta, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(carta->menuAperto());
        QCOMPARE(carta->menuAperto()->objectName(), u"menuSposta"_s);
        QVERIFY(!finestra.isMinimized());
        // The description must give the full shortcut. The space after "Ctrl+M" in the next check
        // is needed, because "Ctrl+Maiusc+M" itself begins with "Ctrl+M".
        QVERIFY(carta->accessibleDescription().contains(u"Ctrl+Maiusc+M"_s));
        QVERIFY(!carta->accessibleDescription().contains(u"Ctrl+M "_s));
    }

    void menuAzioniDaTastiera_data()
    {
        // Keys and modifiers travel as plain integers and are turned back into Qt's types for the
        // click.
        QTest::addColumn<int>("tasto");
        QTest::addColumn<int>("modificatori");
        QTest::newRow("tasto Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Maiusc+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void menuAzioniDaTastiera()
    {
        QFETCH(int, tasto);
        QFETCH(int, modificatori);
        Board b;
        CardLavorazione* carta = b.carta(u"verifica"_s);
        carta->setFocus();
        QTest::keyClick(carta, Qt::Key(tasto), Qt::KeyboardModifiers(modificatori));
        QMenu* menu = carta->menuAperto();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"menuCard"_s);
        QStringList voci;
        for (const QAction* a : menu->actions())
            voci << a->text();
        // The context menu offers the move as well, so the shortcut is not the only way to it from
        // the keyboard.
        QCOMPARE(voci, (QStringList{u"Apri dettaglio"_s, u"Sposta in…"_s}));
        menu->actions().at(0)->trigger();
        // The dialog is waited for in two steps within one condition: modale() can be null at
        // first, and the check for visibility must not follow a null pointer.
        QTRY_VERIFY(b.board->modale() && b.board->modale()->isVisible());
        QCOMPARE(b.board->modale()->lavorazione()->id, u"verifica"_s);
    }

    // What the card shows, read out: title, phase, state and lateness as its name, the other
    // lines as its description.
    void cartaAccessibile_data()
    {
        QTest::addColumn<std::optional<QString>>("fine");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("rigaFine");
        QTest::newRow("in ritardo") << std::optional<QString>(u"2026-06-14"_s)
                                    << u"Lavorazione x, Rustico e murature, In corso, in ritardo"_s
                                    << u"Fine prevista: 14/06/2026, in ritardo."_s;
        // A planned end on the bench's own day is not late, so the name loses its last part and
        // the line ends after the date.
        QTest::newRow("in tempo") << std::optional<QString>(u"2026-06-15"_s)
                                  << u"Lavorazione x, Rustico e murature, In corso"_s
                                  << u"Fine prevista: 15/06/2026."_s;
    }

    void cartaAccessibile()
    {
        QFETCH(std::optional<QString>, fine);
        QFETCH(QString, nome);
        QFETCH(QString, rigaFine);
        LavorazioneBoard l = voce(u"x"_s, S::InCorso, F::Rustico, 1000);
        l.descrizione = u"Blocchi in laterizio"_s;
        // Whole hours are read without decimals and fractions with the Italian comma: "2,5 svolte
        // su 8 stimate".
        l.ore_stimate = 8;
        l.ore_effettive = 2.5;
        l.data_fine_prevista = fine;
        Dipendente responsabile;
        responsabile.nome = u"Andrei"_s;
        responsabile.cognome = u"Popescu"_s;
        l.responsabile = responsabile;
        Board b({l});
        QAccessibleInterface* carta = QAccessible::queryAccessibleInterface(b.carta(u"x"_s));
        QCOMPARE(carta->text(QAccessible::Name), nome);
        const QString descrizione = carta->text(QAccessible::Description);
        const QStringList attese{u"Blocchi in laterizio. "_s, u"Responsabile: Andrei Popescu. "_s,
                                 u"Ore: 2,5 svolte su 8 stimate. "_s, rigaFine};
        // Each part is searched for from the end of the one before, so the order of the lines is
        // checked too, while other text may stand between them.
        qsizetype dopo = 0;
        for (const QString& parte : attese) {
            const qsizetype dove = descrizione.indexOf(parte, dopo);
            QVERIFY2(dove >= 0, qPrintable(descrizione));
            dopo = dove + parte.size();
        }
    }

    // Today follows the clock: past midnight the lateness is measured again, with the page
    // open, and the timer waits for the next midnight.
    void oggiSegueLOrologio()
    {
        LavorazioneBoard l = voce(u"x"_s, S::InCorso, F::Rustico, 1000);
        l.data_fine_prevista = u"2026-06-15"_s;
        Board b({l});
        QSignalSpy cambiato(b.board.get(), &BoardKanban::giornoCambiato);
        QCOMPARE(b.board->oggi(), u"2026-06-15"_s);
        QVERIFY(!b.carta(u"x"_s)->inRitardo());
        // The timer is reached directly, so that the test can make it fire without waiting for
        // midnight.
        QTimer* timer = b.board->timerGiorno();
        QVERIFY(timer->isActive());
        // 10:00 in the bench: fourteen hours to midnight, and a second.
        const int finoAMezzanotte = (14 * 3600 + 1) * 1000;
        // 14 hours and 1 second are 50,401,000 ms. The timer runs in real time, so up to a minute
        // may have passed since it was started. The extra second makes it fire just after midnight
        // instead of on the edge.
        QVERIFY2(timer->remainingTime() <= finoAMezzanotte &&
                     timer->remainingTime() > finoAMezzanotte - 60 * 1000,
                 qPrintable(QString::number(timer->remainingTime())));

        // A timer that fires before midnight changes nothing and waits again.
        orologio::imposta([] { return QDateTime(QDate(2026, 6, 15), QTime(23, 59, 59)); });
        // Restarting with 0 makes the timer fire at the next turn of the event loop. Until then
        // remainingTime() is 0, so a positive value shows that the handler has run and set the
        // next wait.
        timer->start(0);
        QTRY_VERIFY(timer->remainingTime() > 0);
        QCOMPARE(b.board->oggi(), u"2026-06-15"_s);
        QCOMPARE(cambiato.size(), 0);

        // One second past midnight: now the same firing must change the day, and the signal must
        // come exactly once.
        orologio::imposta([] { return QDateTime(QDate(2026, 6, 16), QTime(0, 0, 1)); });
        timer->start(0);
        QTRY_COMPARE(b.board->oggi(), u"2026-06-16"_s);
        QCOMPARE(cambiato.size(), 1);
        // The card is measured again without new data: its planned end, the 15th, is now
        // yesterday.
        QVERIFY(b.carta(u"x"_s)->inRitardo());
        QCOMPARE(b.carta(u"x"_s)->testoFine(), u"⚠ fine 15/06/2026"_s);
        QVERIFY(timer->isActive());
        // From 00:00:01 there are almost 24 hours to the next midnight. A wait above 23 hours
        // shows that it was worked out from the new day and not from the old one.
        QVERIFY(timer->remainingTime() > 23 * 3600 * 1000);
    }

    void invioApreIlDettaglio()
    {
        Board b;
        CardLavorazione* carta = b.carta(u"verifica"_s);
        // This item has no planned end, so the name stops at the state with nothing about
        // lateness.
        QCOMPARE(carta->accessibleName(), u"Lavorazione verifica, Fondamenta, Verifica DL"_s);
        carta->setFocus();
        QTest::keyClick(carta, Qt::Key_Return);
        QVERIFY(b.board->modale());
        QTRY_VERIFY(b.board->modale()->isVisible());
        QCOMPARE(b.board->modale()->lavorazione()->id, u"verifica"_s);
        VERIFICA_ACCESSIBILE(b.board.get());
    }

    // Today is 2026-06-15 in the screen bench.
    void righeDellaCarta_data()
    {
        QTest::addColumn<S>("stato");
        QTest::addColumn<std::optional<double>>("stimate");
        QTest::addColumn<std::optional<double>>("effettive");
        QTest::addColumn<std::optional<QString>>("fine");
        QTest::addColumn<QString>("ore");
        QTest::addColumn<QString>("rigaFine");
        QTest::addColumn<bool>("ritardo");
        // Missing actual hours count as 0 next to an estimate. Without an estimate, as in the next
        // row, there is no line at all, even with 4 hours done.
        QTest::newRow("senza effettive")
            << S::InCorso << std::optional<double>(10) << std::optional<double>()
            << std::optional<QString>() << u"0/10 h"_s << QString() << false;
        QTest::newRow("senza stima")
            << S::InCorso << std::optional<double>() << std::optional<double>(4)
            << std::optional<QString>() << QString() << QString() << false;
        QTest::newRow("scaduta ieri")
            << S::InCorso << std::optional<double>(8) << std::optional<double>(2.5)
            << std::optional<QString>(u"2026-06-14"_s) << u"2,5/8 h"_s << u"⚠ fine 14/06/2026"_s
            << true;
        // An approved item keeps its date, but without the warning sign and without being late.
        QTest::newRow("approvata ieri")
            << S::Approvato << std::optional<double>() << std::optional<double>()
            << std::optional<QString>(u"2026-06-14"_s) << QString() << u"fine 14/06/2026"_s
            << false;
        QTest::newRow("fine oggi")
            << S::DaFare << std::optional<double>() << std::optional<double>()
            << std::optional<QString>(u"2026-06-15"_s) << QString() << u"fine 15/06/2026"_s
            << false;
    }

    void righeDellaCarta()
    {
        QFETCH(S, stato);
        QFETCH(std::optional<double>, stimate);
        QFETCH(std::optional<double>, effettive);
        QFETCH(std::optional<QString>, fine);
        QFETCH(QString, ore);
        QFETCH(QString, rigaFine);
        QFETCH(bool, ritardo);
        LavorazioneBoard l = voce(u"x"_s, stato, F::Rustico, 1000);
        l.ore_stimate = stimate;
        l.ore_effettive = effettive;
        l.data_fine_prevista = fine;
        Dipendente responsabile;
        responsabile.nome = u"Andrei"_s;
        responsabile.cognome = u"Popescu"_s;
        l.responsabile = responsabile;
        Board b({l});
        CardLavorazione* carta = b.carta(u"x"_s);
        QCOMPARE(carta->testoOre(), ore);
        QCOMPARE(carta->testoFine(), rigaFine);
        QCOMPARE(carta->inRitardo(), ritardo);
        // The card shortens the surname to its initial, while the accessible description reads it
        // in full.
        QCOMPARE(carta->testoAssegnatario(), u"Andrei P."_s);
    }

    void inserimentoRapido_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<S>("colonna");
        QTest::addColumn<QString>("fase");
        QTest::addColumn<double>("ordine");
        // Without a filter the new item gets the phase "rustico"; with one it takes the phase of
        // the filter. The key follows the column's single 1000.
        QTest::newRow("senza filtro") << QString() << S::DaFare << u"rustico"_s << 2000.0;
        // Two keys in "In corso", one of them hidden by the filter.
        QTest::newRow("fondamenta") << u"fondamenta"_s << S::InCorso << u"fondamenta"_s << 2500.0;
        // The quick add may create an item directly in "Approvato": the rules on moves do not
        // apply to a new item. Its key is 4000 + 1000.
        QTest::newRow("approvato") << u"scavi"_s << S::Approvato << u"scavi"_s << 5000.0;
    }

    void inserimentoRapido()
    {
        QFETCH(QString, filtro);
        QFETCH(S, colonna);
        QFETCH(QString, fase);
        QFETCH(double, ordine);
        Board b;
        b.board->chipFasi()->impostaValore(filtro);
        ColonnaBoard* c = b.board->colonna(colonna);
        QTest::mouseClick(c->pulsanteApri(), Qt::LeftButton);
        QVERIFY(c->inserimentoAperto());
        // An empty title cannot be added, so the button stays disabled until something is typed.
        QVERIFY(!c->pulsanteAggiungi()->isEnabled());
        // The spaces around the title are typed on purpose: the request below must carry it
        // trimmed.
        QTest::keyClicks(c->campoTitolo(), u"  Intonaci  "_s);
        QTest::keyClick(c->campoTitolo(), Qt::Key_Return);
        // The quick add stays open for the next title.
        QTRY_COMPARE(b.spia->di(u"CreaLavorazione"_s).size(), 1);
        QVERIFY(c->inserimentoAperto());
        const auto inviate = b.spia->di(u"CreaLavorazione"_s);
        QCOMPARE(inviate.size(), 1);
        const QJsonObject nuova = inviate[0].value(u"lavorazione").toObject();
        QCOMPARE(nuova.value(u"titolo").toString(), u"Intonaci"_s);
        QCOMPARE(nuova.value(u"fase").toString(), fase);
        QCOMPARE(nuova.value(u"stato").toString(), aTesto(colonna));
        QCOMPARE(nuova.value(u"ordine").toDouble(), ordine);
        QCOMPARE(nuova.value(u"cantiere_id").toString(), u"can-1"_s);
        // isNull() is false for a key that is absent, so this also checks that the empty estimate
        // is sent as an explicit null.
        QVERIFY(nuova.value(u"ore_stimate").isNull());
        // Emptied for the next title once the item is stored.
        QTRY_COMPARE(c->campoTitolo()->text(), QString());
        QVERIFY(c->inserimentoAperto());
    }

    void inserimentoFallitoTieneIlTitolo()
    {
        Board b;
        // With the creation refused, the box must keep what was typed so that the user can try
        // again.
        b.spia->rifiuta << u"CreaLavorazione"_s;
        ColonnaBoard* c = b.board->colonna(S::InCorso);
        QTest::mouseClick(c->pulsanteApri(), Qt::LeftButton);
        QTest::keyClicks(c->campoTitolo(), u"Intonaci"_s);
        QTest::mouseClick(c->pulsanteAggiungi(), Qt::LeftButton);
        QTRY_COMPARE(b.spia->di(u"CreaLavorazione"_s).size(), 1);
        // The request is waited for first. Checked before it, "not loading" could be true simply
        // because the sending had not begun.
        QTRY_VERIFY(!c->pulsanteAggiungi()->inCaricamento());
        QVERIFY(c->inserimentoAperto());
        QCOMPARE(c->campoTitolo()->text(), u"Intonaci"_s);
        // The button is enabled again, so the same title can be sent once more without editing it.
        QVERIFY(c->pulsanteAggiungi()->isEnabled());
    }

    // One box at a time; Escape closes it and clears the title.
    void inserimentoUnoAllaVolta()
    {
        Board b;
        ColonnaBoard* prima = b.board->colonna(S::DaFare);
        ColonnaBoard* seconda = b.board->colonna(S::VerificaDl);
        QTest::mouseClick(prima->pulsanteApri(), Qt::LeftButton);
        QTest::keyClicks(prima->campoTitolo(), u"Ponteggi"_s);
        // Opening a second box closes the first, and the text already typed moves with it instead
        // of being lost.
        QTest::mouseClick(seconda->pulsanteApri(), Qt::LeftButton);
        QVERIFY(!prima->inserimentoAperto());
        QVERIFY(seconda->inserimentoAperto());
        QCOMPARE(seconda->campoTitolo()->text(), u"Ponteggi"_s);
        QTest::keyClick(seconda->campoTitolo(), Qt::Key_Escape);
        QVERIFY(!seconda->inserimentoAperto());
        // Escape cleared the title for the whole board, not just for the column where it was
        // pressed: the first box opens again empty.
        QTest::mouseClick(prima->pulsanteApri(), Qt::LeftButton);
        QCOMPARE(prima->campoTitolo()->text(), QString());
        // Moving the box and closing it created nothing.
        QVERIFY(b.spia->di(u"CreaLavorazione"_s).isEmpty());
    }
};

// The moc output is included after the class, since the class is declared in this source file and
// not in a header.
ORVEK_TEST(TstBoard)

#include "tst_board.moc"
