/*
 * Drives the shared widgets as a user would and compares what they show, announce and emit with
 * literal expectations, under Qt Test. Where a slot has a twin ending in _data, the twin fills a
 * table first and the slot then runs once per row, pulling its values with QFETCH. The look is
 * applied to the application once before the tests; beyond that, the tests build their own widgets
 * and pass nothing on to one another. Inner parts are reached from outside through object names,
 * accessible names or label text, so renaming one of those in a widget breaks the lookups here.
 * Geometry, focus and clicks are checked after waiting for the window to be exposed or active, and
 * values that may settle later are polled with QTRY macros.
 */
#include "shared/lib/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/modal.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

using namespace orvek;
using namespace orvek::ui;
using namespace Qt::StringLiterals;

// Test table columns need a metatype for their values, and these types have none built in. The
// macro specialises a Qt template, so the lines must stay at global scope, ahead of the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::function<std::exception_ptr()>)
Q_DECLARE_METATYPE(orvek::ui::DimensioneButton)
Q_DECLARE_METATYPE(orvek::ui::VarianteButton)
Q_DECLARE_METATYPE(orvek::ui::TonoBadge)
Q_DECLARE_METATYPE(orvek::ui::LarghezzaModal)
Q_DECLARE_METATYPE(orvek::ui::OperazioneRichiesta)

namespace {

// Wraps the message in a one-entry errors array with no extensions, so the error carries no code
// and the widget has just the message to go by. Tests that need a code build their own entry, as
// erroreRichiestaTraduceIlCodice does.
GraphQLRequestError erroreGraphQL(const QString& messaggio)
{
    return GraphQLRequestError(QJsonArray{QJsonObject{{QStringLiteral("message"), messaggio}}},
                               QStringLiteral("ElencoPreventivi"));
}

} // namespace

class TstUi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by name, once, before the other tests. The colours and sizes
    // expected below are those of widgets created after this call.
    void initTestCase() { applicaAspetto(*qApp); }

    void bottoneHaIColoriDellaVariante_data()
    {
        QTest::addColumn<VarianteButton>("variante");
        QTest::addColumn<QColor>("sfondo");
        QTest::newRow("primario") << VarianteButton::Primario << CANTIERE_500;
        QTest::newRow("secondario") << VarianteButton::Secondario << NOTTE_900;
        QTest::newRow("pericolo") << VarianteButton::Pericolo << SCADUTO;
    }

    void bottoneHaIColoriDellaVariante()
    {
        QFETCH(VarianteButton, variante);
        QFETCH(QColor, sfondo);
        Button bottone(QStringLiteral("Salva"), variante);
        bottone.show();
        const QImage immagine = bottone.grab().toImage();
        // The sampled pixel must be plain fill: six pixels in from the left and halfway down, it
        // stays clear of the corners, and it needs the caption to start further right. The height
        // is read from the image rather than the widget, because a grab on a scaled screen is
        // measured in device pixels.
        QCOMPARE(immagine.pixelColor(6, immagine.height() / 2), sfondo);
    }

    void badgeHaIColoriDelTono_data()
    {
        QTest::addColumn<TonoBadge>("tono");
        QTest::addColumn<QColor>("sfondo");
        QTest::newRow("neutro") << TonoBadge::Neutro << CEMENTO_200;
        QTest::newRow("scadenza") << TonoBadge::Scadenza << CANTIERE_100;
        QTest::newRow("accento") << TonoBadge::Accento << NOTTE_900;
    }

    void badgeHaIColoriDelTono()
    {
        QFETCH(TonoBadge, tono);
        QFETCH(QColor, sfondo);
        Badge badge(QStringLiteral("In scadenza"), tono);
        badge.show();
        const QImage immagine = badge.grab().toImage();
        // Sampled near the top edge at mid-width, above the caption, where only the fill should
        // show. A glyph or a thicker border reaching the third row of pixels would change the
        // result without the tone being wrong.
        QCOMPARE(immagine.pixelColor(immagine.width() / 2, 2), sfondo);
    }

    // The riabilitato rows call setEnabled(true) while the button is loading. A button that relied
    // on its disabled flag alone would then accept the press, so these rows require the loading
    // state itself to block it, for the mouse and for the keyboard.
    void bottoneInCaricamentoNonSiPreme_data()
    {
        QTest::addColumn<bool>("riabilitato");
        QTest::addColumn<bool>("daTastiera");
        QTest::newRow("mouse") << false << false;
        QTest::newRow("mouse, riabilitato") << true << false;
        QTest::newRow("tastiera, riabilitato") << true << true;
    }

    void bottoneInCaricamentoNonSiPreme()
    {
        QFETCH(bool, riabilitato);
        QFETCH(bool, daTastiera);
        Button bottone(QStringLiteral("Salva"));
        bottone.resize(120, 40);
        bottone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bottone));
        QSignalSpy premuto(&bottone, &QPushButton::clicked);
        // The same gesture runs during the load and after it. The second run proves that the
        // gesture does work, so the earlier count of zero can be put down to the loading state and
        // not to a press that never arrived.
        const auto premi = [&] {
            if (daTastiera) {
                bottone.setFocus();
                QTest::keyClick(&bottone, Qt::Key_Space);
            } else {
                QTest::mouseClick(&bottone, Qt::LeftButton);
            }
        };

        bottone.impostaInCaricamento(true);
        if (riabilitato)
            bottone.setEnabled(true);
        premi();
        QCOMPARE(premuto.count(), 0);
        // The interface is fetched once and asked again after the load ends, so busy must follow
        // the button's current state and not be fixed when the interface is created.
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(&bottone);
        QVERIFY(accessibile);
        QVERIFY(accessibile->state().busy);

        // Once the load ends the same press goes through.
        bottone.impostaInCaricamento(false);
        QVERIFY(bottone.isEnabled());
        QVERIFY(!accessibile->state().busy);
        premi();
        QCOMPARE(premuto.count(), 1);
    }

    // Ending a load must give back the enabled state the owner had chosen, not simply enable the
    // button. Here that state is disabled before the load starts, so true followed by false has to
    // end at disabled.
    void bottoneDisabilitatoRestaTaleDopoIlCaricamento()
    {
        Button bottone(QStringLiteral("Salva"));
        bottone.setEnabled(false);
        bottone.impostaInCaricamento(true);
        bottone.impostaInCaricamento(false);
        QVERIFY(!bottone.isEnabled());
    }

    void bottoneAltoSecondoDimensione_data()
    {
        QTest::addColumn<DimensioneButton>("dimensione");
        QTest::addColumn<int>("altezza");
        QTest::newRow("sm") << DimensioneButton::Sm << 32;
        QTest::newRow("md") << DimensioneButton::Md << 40;
        QTest::newRow("lg") << DimensioneButton::Lg << 48;
    }

    void bottoneAltoSecondoDimensione()
    {
        QFETCH(DimensioneButton, dimensione);
        QFETCH(int, altezza);
        // No resize is made, so the height comes from the button's own size rules: 32, 40 or 48
        // pixels according to the dimension passed in.
        Button bottone(QStringLiteral("Salva"), VarianteButton::Secondario, dimensione);
        bottone.show();
        QCOMPARE(bottone.height(), altezza);
    }

    // The riga column is the single line expected under the field. An error takes the place of the
    // hint, so the first row expects \"Campo obbligatorio\" and no trace of \"Es. 12,50\"; a hint
    // alone leaves the field valid.
    void campoMostraErroreOSuggerimento_data()
    {
        QTest::addColumn<QString>("errore");
        QTest::addColumn<QString>("suggerimento");
        QTest::addColumn<QString>("riga");
        QTest::addColumn<bool>("invalido");
        QTest::newRow("errore e suggerimento")
            << QStringLiteral("Campo obbligatorio") << QStringLiteral("Es. 12,50")
            << QStringLiteral("Campo obbligatorio") << true;
        QTest::newRow("solo suggerimento")
            << QString() << QStringLiteral("Es. 12,50") << QStringLiteral("Es. 12,50") << false;
        QTest::newRow("niente") << QString() << QString() << QString() << false;
    }

    void campoMostraErroreOSuggerimento()
    {
        QFETCH(QString, errore);
        QFETCH(QString, suggerimento);
        QFETCH(QString, riga);
        QFETCH(bool, invalido);
        QWidget finestra;
        auto* input = new Input(QStringLiteral("Prezzo"), &finestra);
        input->impostaSuggerimento(suggerimento);
        input->impostaErrore(errore);
        finestra.show();

        QLineEdit* campo = nullptr;
        // The line edit is found by its accessible name, so the lookup also checks that the label
        // text reaches screen readers. Were two fields to match, the last would win; this window
        // holds a single Input.
        for (auto* e : finestra.findChildren<QLineEdit*>())
            if (e->accessibleName() == QStringLiteral("Prezzo"))
                campo = e;
        QVERIFY(campo);
        QLabel* etichetta = nullptr;
        for (auto* l : finestra.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Prezzo"))
                etichetta = l;
        QVERIFY(etichetta);
        // The buddy link ties the visible label to the field it names, so the label's mnemonic and
        // assistive tools lead to the right control.
        QCOMPARE(etichetta->buddy(), campo);

        QStringList visibili;
        // Collects the texts really on screen apart from the label. isVisible() is true only once
        // the window is shown, which is why show() comes earlier; a label that is visible but
        // empty is tolerated. Comparing the whole list also catches error and hint appearing
        // together.
        for (auto* l : finestra.findChildren<QLabel*>())
            if (l != etichetta && l->isVisible() && !l->text().isEmpty())
                visibili << l->text();
        QCOMPARE(visibili, riga.isEmpty() ? QStringList() : QStringList{riga});
        // A dynamic property that was never set reads as an invalid QVariant, which converts to
        // false. A field that was never marked therefore passes the rows expecting false.
        QCOMPARE(campo->property("invalido").toBool(), invalido);
        QCOMPARE(campo->accessibleDescription(), riga);
    }

    void modalNonSiChiudeDaSola_data()
    {
        // The texts in this column select the branch in the test. Whatever is not one of the two
        // \"esc\" values falls to the last branch and clicks the cross, so a mistyped value would
        // silently test the wrong thing.
        QTest::addColumn<QString>("come");
        QTest::newRow("Esc") << QStringLiteral("esc");
        QTest::newRow("Esc mentre si scrive") << QStringLiteral("esc nel campo");
        QTest::newRow("bottone Chiudi") << QStringLiteral("croce");
    }

    // Escape and the cross ask the owner through onChiudi; the dialog stays until told.
    void modalNonSiChiudeDaSola()
    {
        QFETCH(QString, come);
        QWidget finestra;
        finestra.resize(800, 600);
        finestra.show();
        // Declared after its parent window on purpose of lifetime: locals are destroyed in
        // reverse, so the dialog detaches itself before the window deletes its remaining children.
        // With the order swapped, the window would try to delete an object on the stack. The same
        // holds for the other dialogs in these tests.
        Modal modal(QStringLiteral("Nuovo cantiere"), &finestra);
        auto* nome = new Input(QStringLiteral("Nome"));
        modal.contenuto()->addWidget(nome);
        QSignalSpy chiudi(&modal, &Modal::onChiudi);
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));

        if (come == QStringLiteral("esc")) {
            QTest::keyClick(&modal, Qt::Key_Escape);
        } else if (come == QStringLiteral("esc nel campo")) {
            // Escape is sent to the field, with text just typed in it, instead of to the dialog.
            // It has to travel up from the line edit and still produce one request to close.
            nome->campo()->setFocus();
            QTest::keyClicks(nome->campo(), QStringLiteral("Villa"));
            QTest::keyClick(nome->campo(), Qt::Key_Escape);
        } else {
            QToolButton* bottone = nullptr;
            for (auto* b : modal.findChildren<QToolButton*>())
                if (b->accessibleName() == QStringLiteral("Chiudi"))
                    bottone = b;
            QVERIFY(bottone);
            QTest::mouseClick(bottone, Qt::LeftButton);
        }
        // One gesture must give exactly one signal. Nothing is connected that answers it with
        // impostaAperta(false), so the dialog has to be still open on the next check.
        QCOMPARE(chiudi.count(), 1);
        QVERIFY(modal.isVisible());
    }

    // Closing from code also emits onChiudi, once per closing, whether through
    // impostaAperta(false) or through the inherited accept(). Opening emits nothing, and the same
    // dialog can be opened again after it was closed.
    void modalChiusaChiamaOnChiudi()
    {
        QWidget finestra;
        finestra.show();
        Modal modal(QStringLiteral("Nuovo cantiere"), &finestra);
        QSignalSpy chiudi(&modal, &Modal::onChiudi);
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        QCOMPARE(chiudi.count(), 0);
        modal.impostaAperta(false);
        QVERIFY(!modal.isVisible());
        QCOMPARE(chiudi.count(), 1);

        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        modal.accept();
        QVERIFY(!modal.isVisible());
        // The spy is not cleared between the two closings, so 2 means one more signal since the
        // first, not two from accept().
        QCOMPARE(chiudi.count(), 2);
    }

    // On a 1440-pixel window the sizes get their full widths. On narrower ones the dialog keeps 32
    // pixels free: 620 - 32 = 588, less than the 672 of md. For lg at 700 the same sum gives 668,
    // but its floor of 720 wins, even though that is wider than the window.
    void modalSiAdattaAllaFinestra_data()
    {
        QTest::addColumn<LarghezzaModal>("larghezza");
        QTest::addColumn<QSize>("finestra");
        QTest::addColumn<int>("attesa");
        QTest::newRow("sm") << LarghezzaModal::Sm << QSize(1440, 900) << 448;
        QTest::newRow("md") << LarghezzaModal::Md << QSize(1440, 900) << 672;
        QTest::newRow("lg") << LarghezzaModal::Lg << QSize(1440, 900) << 896;
        QTest::newRow("md in finestra stretta") << LarghezzaModal::Md << QSize(620, 500) << 588;
        // Never below the width the dialog declares, whatever the window.
        QTest::newRow("lg in finestra stretta") << LarghezzaModal::Lg << QSize(700, 500) << 720;
    }

    void modalSiAdattaAllaFinestra()
    {
        QFETCH(LarghezzaModal, larghezza);
        QFETCH(QSize, finestra);
        QFETCH(int, attesa);
        QWidget principale;
        principale.resize(finestra);
        principale.show();
        Modal modal(QStringLiteral("Voce"), &principale);
        modal.impostaLarghezza(larghezza);
        // Content far taller than the window: the body must scroll instead of growing.
        auto* alto = new QWidget;
        alto->setMinimumHeight(3000);
        modal.contenuto()->addWidget(alto);
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        QCOMPARE(modal.width(), attesa);
        auto* corpo = modal.findChild<QWidget*>(QStringLiteral("corpoModal"));
        QVERIFY(corpo);
        // With content 3000 pixels tall, the body must stop at 65 % of the window height: 585 for
        // 900 and 325 for 500. The height is rounded the same way as in the other dialog tests, to
        // avoid a one-pixel mismatch.
        QCOMPARE(corpo->height(), qRound(finestra.height() * 0.65));
    }

    void modalCorpoScorreOltreIl65_data()
    {
        QTest::addColumn<int>("altezzaFinestra");
        QTest::addColumn<int>("altezzaContenuto");
        QTest::addColumn<bool>("scorre");
        QTest::newRow("breve") << 900 << 200 << false;
        QTest::newRow("lungo") << 900 << 3000 << true;
        // 65 % of 600 is 390; the body adds its own margins to the content.
        QTest::newRow("sotto la soglia") << 600 << 340 << false;
        // A content of 390 equals the limit exactly, so it is the body's margins that push it
        // over. Together with the 340 row this holds the vertical margins above 0 and at most 50
        // pixels in total; a change beyond that flips one of the two rows.
        QTest::newRow("sopra la soglia") << 600 << 390 << true;
    }

    // The body is as tall as its content up to 65 % of the window, then scrolls.
    void modalCorpoScorreOltreIl65()
    {
        QFETCH(int, altezzaFinestra);
        QFETCH(int, altezzaContenuto);
        QFETCH(bool, scorre);
        QWidget principale;
        principale.resize(1200, altezzaFinestra);
        principale.show();
        Modal modal(QStringLiteral("Voce"), &principale);
        auto* blocco = new QWidget;
        blocco->setFixedHeight(altezzaContenuto);
        modal.contenuto()->addWidget(blocco);
        // The action gives the dialog a footer, so the final check on the total height counts
        // header, body and footer together.
        modal.aggiungiAzione(new Button(QStringLiteral("Salva")));
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));

        auto* corpo = modal.findChild<QScrollArea*>(QStringLiteral("corpoModal"));
        QVERIFY(corpo);
        const int limite = qRound(altezzaFinestra * 0.65);
        // Below the limit the body must be exactly as tall as its inner widget asks, margins
        // included, with no spare space. At the limit the cap applies instead. A scroll bar
        // maximum above 0 means that part of the content lies out of view.
        QCOMPARE(corpo->height(), scorre ? limite : corpo->widget()->sizeHint().height());
        QCOMPARE(corpo->verticalScrollBar()->maximum() > 0, scorre);
        // Header and footer stay in view around the body.
        QCOMPARE_LT(modal.height(), altezzaFinestra);
    }

    // Measured again when the window is resized and when the content changes while open.
    void modalSegueFinestraEContenuto()
    {
        QWidget principale;
        principale.resize(1200, 900);
        principale.show();
        Modal modal(QStringLiteral("Voce"), &principale);
        auto* blocco = new QWidget;
        blocco->setFixedHeight(3000);
        modal.contenuto()->addWidget(blocco);
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        auto* corpo = modal.findChild<QScrollArea*>(QStringLiteral("corpoModal"));
        QVERIFY(corpo);
        // 65 % of 900 is 585. The content stays at 3000 while the window changes, so the next two
        // heights depend on the window alone: 325 for 500, then 650 for 1000, which shows that the
        // cap rises again as well as falls.
        QCOMPARE(corpo->height(), 585);

        principale.resize(1200, 500);
        // Polled because the new measure may arrive through the event loop after resize() has
        // returned; a plain comparison could read the old height.
        QTRY_COMPARE(corpo->height(), 325);
        principale.resize(1200, 1000);
        QTRY_COMPARE(corpo->height(), 650);

        // The content shrinks: the dialog with it, no scrolling left.
        blocco->setFixedHeight(120);
        // Both sides are read again at each attempt, since the inner widget's size hint also
        // changes when the block shrinks to 120.
        QTRY_COMPARE(corpo->height(), corpo->widget()->sizeHint().height());
        QCOMPARE(corpo->verticalScrollBar()->maximum(), 0);
        // And grows again, up to the limit.
        blocco->setFixedHeight(2000);
        QTRY_COMPARE(corpo->height(), 650);
    }

    // A dialog opened from a dialog measures the program's window, not its parent dialog.
    void modalAnnidataMisuraLaFinestra()
    {
        QWidget principale;
        principale.resize(1200, 800);
        principale.show();
        Modal prima(QStringLiteral("Prima"), &principale);
        prima.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&prima));
        // The parent is the first dialog, itself a window, so taking the nearest window as
        // reference would measure the wrong one. 65 % of the 800-pixel main window gives the 520
        // expected below.
        Modal seconda(QStringLiteral("Seconda"), &prima);
        seconda.impostaLarghezza(LarghezzaModal::Sm);
        auto* blocco = new QWidget;
        blocco->setFixedHeight(3000);
        seconda.contenuto()->addWidget(blocco);
        seconda.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&seconda));
        QScrollArea* corpo = nullptr;
        // Both dialogs have a child with this name, and the second dialog is a descendant of the
        // first. The search has to start from seconda, or it would meet the body of prima too.
        VERIFICA_UNICO(corpo, seconda, QStringLiteral("corpoModal"));
        QCOMPARE(corpo->height(), 520);
    }

    // Each row pairs an error with the operation that failed. The operation chooses the title; the
    // error chooses the text and the icon. The column holds a factory that the test calls to
    // obtain the exception, and lambdas are wrapped in Fabbrica because a value's type must match
    // its column's type exactly.
    void erroreRichiestaSceglieLeParole_data()
    {
        using Fabbrica = std::function<std::exception_ptr()>;
        QTest::addColumn<Fabbrica>("errore");
        QTest::addColumn<OperazioneRichiesta>("operazione");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("icona");
        // A message saying that a field is not found in the type counts as a lack of permission.
        // The panel then shows the padlock and the advice about the role, and the server's wording
        // does not appear.
        const auto negato = [] {
            return std::make_exception_ptr(erroreGraphQL(
                QStringLiteral("field 'vomar_preventivi' not found in type: 'query_root'")));
        };
        // A message with no such meaning keeps its own words as the text, under the title of the
        // failed operation and with the warning icon.
        const auto offline = [] {
            return std::make_exception_ptr(erroreGraphQL(QStringLiteral("database offline")));
        };
        const QString ruolo =
            QStringLiteral("Il tuo ruolo non consente questa operazione. Rivolgiti al titolare.");
        const QString caricamento = QStringLiteral("Non è stato possibile caricare i dati");
        const auto L = OperazioneRichiesta::Lettura;
        const auto S = OperazioneRichiesta::Salvataggio;
        const auto E = OperazioneRichiesta::Eliminazione;
        QTest::newRow("lettura, permesso negato")
            << Fabbrica(negato) << L << QStringLiteral("Non hai i permessi per vedere questi dati")
            << ruolo << QStringLiteral("iconaLucchetto");
        QTest::newRow("salvataggio, permesso negato")
            << Fabbrica(negato) << S << QStringLiteral("Non hai i permessi per salvare questi dati")
            << ruolo << QStringLiteral("iconaLucchetto");
        QTest::newRow("eliminazione, permesso negato")
            << Fabbrica(negato) << E
            << QStringLiteral("Non hai i permessi per eliminare questi dati") << ruolo
            << QStringLiteral("iconaLucchetto");
        QTest::newRow("lettura, altro errore GraphQL")
            << Fabbrica(offline) << L << caricamento << QStringLiteral("database offline")
            << QStringLiteral("iconaAvviso");
        QTest::newRow("salvataggio, altro errore GraphQL")
            << Fabbrica(offline) << S << QStringLiteral("Salvataggio non riuscito")
            << QStringLiteral("database offline") << QStringLiteral("iconaAvviso");
        QTest::newRow("eliminazione, altro errore GraphQL")
            << Fabbrica(offline) << E << QStringLiteral("Eliminazione non riuscita")
            << QStringLiteral("database offline") << QStringLiteral("iconaAvviso");
        const auto controllo = [] {
            return std::make_exception_ptr(
                Errore(QStringLiteral("Codice e denominazione sono obbligatori.")));
        };
        QTest::newRow("controllo del modulo")
            << Fabbrica(controllo) << OperazioneRichiesta::Controllo
            << QStringLiteral("Dati da correggere")
            << QStringLiteral("Codice e denominazione sono obbligatori.")
            << QStringLiteral("iconaAvviso");
        QTest::newRow("apertura di un file")
            << Fabbrica([] {
                   return std::make_exception_ptr(
                       Errore(QStringLiteral("Nessun programma ha aperto il file.")));
               })
            << OperazioneRichiesta::Apertura << QStringLiteral("Apertura non riuscita")
            << QStringLiteral("Nessun programma ha aperto il file.")
            << QStringLiteral("iconaAvviso");
        QTest::newRow("caricamento, altro errore GraphQL")
            << Fabbrica(offline) << OperazioneRichiesta::Caricamento
            << QStringLiteral("Caricamento non riuscito") << QStringLiteral("database offline")
            << QStringLiteral("iconaAvviso");
        QTest::newRow("caricamento, permesso negato")
            << Fabbrica(negato) << OperazioneRichiesta::Caricamento
            << QStringLiteral("Non hai i permessi per caricare questo file") << ruolo
            << QStringLiteral("iconaLucchetto");
        QTest::newRow("Errore") << Fabbrica([] {
            return std::make_exception_ptr(Errore(QStringLiteral("Rete assente")));
        }) << L << caricamento << QStringLiteral("Rete assente")
                                << QStringLiteral("iconaAvviso");
        // An int thrown as an exception derives from nothing, so handlers for Errore or
        // std::exception do not match it. The row requires a fallback for foreign types, with a
        // fixed text and the title still chosen by the operation.
        QTest::newRow("non un errore")
            << Fabbrica([] { return std::make_exception_ptr(42); }) << S
            << QStringLiteral("Salvataggio non riuscito") << QStringLiteral("Errore sconosciuto.")
            << QStringLiteral("iconaAvviso");
        // A null exception_ptr must not be passed to std::rethrow_exception, whose behaviour is
        // then undefined. The panel has to accept it and fall back to the same text as for a
        // foreign type.
        QTest::newRow("nessuna eccezione")
            << Fabbrica([] { return std::exception_ptr(); }) << L << caricamento
            << QStringLiteral("Errore sconosciuto.") << QStringLiteral("iconaAvviso");
    }

    void erroreRichiestaSceglieLeParole()
    {
        QFETCH(std::function<std::exception_ptr()>, errore);
        QFETCH(OperazioneRichiesta, operazione);
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        QFETCH(QString, icona);
        ErroreRichiesta riquadro(errore(), operazione);
        QCOMPARE(riquadro.titolo(), titolo);
        QCOMPARE(riquadro.testo(), testo);
        QStringList visibili;
        // The panel is never shown in this test, so isVisible() would be false for its labels.
        // isHidden() singles out those hidden explicitly. The list must hold title and text alone,
        // in that order, so a leftover detail label would fail the comparison.
        for (auto* l : riquadro.findChildren<QLabel*>())
            if (!l->isHidden())
                visibili << l->text();
        QCOMPARE(visibili, (QStringList{titolo, testo}));
        QCOMPARE(riquadro.accessibleName(), titolo);
        QVERIFY(riquadro.findChild<QWidget*>(icona));
    }

    // With the second argument left out, the panel treats the failure as a read, which also
    // decides its title.
    void erroreRichiestaSenzaOperazioneELettura()
    {
        const ErroreRichiesta riquadro(std::make_exception_ptr(Errore(QStringLiteral("x"))));
        QCOMPARE(riquadro.operazione(), OperazioneRichiesta::Lettura);
        QCOMPARE(riquadro.titolo(), QStringLiteral("Non è stato possibile caricare i dati"));
    }

    // A known code replaces the server's message with a readable sentence and keeps the original
    // as the detail. With an unknown code, or none, the message itself is the text and the detail
    // stays empty, so the same words are not offered twice.
    void erroreRichiestaTraduceIlCodice_data()
    {
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("dettaglio");
        const QString jwt = QStringLiteral("Could not verify JWT: JWTExpired");
        QTest::newRow("token scaduto")
            << jwt << QStringLiteral("invalid-jwt")
            << QStringLiteral("La sessione è scaduta o non è più valida. Esci e accedi di nuovo.")
            << jwt;
        const QString vincolo =
            QStringLiteral("Uniqueness violation. duplicate key value violates unique constraint");
        QTest::newRow("vincolo")
            << vincolo << QStringLiteral("constraint-violation")
            << QStringLiteral("L'operazione è in conflitto con dati già presenti (un valore "
                              "duplicato o un collegamento ad altri dati).")
            << vincolo;
        QTest::newRow("codice sconosciuto")
            << QStringLiteral("something odd") << QStringLiteral("odd-code")
            << QStringLiteral("something odd") << QString();
        QTest::newRow("senza codice") << QStringLiteral("database offline") << QString()
                                      << QStringLiteral("database offline") << QString();
    }

    void erroreRichiestaTraduceIlCodice()
    {
        QFETCH(QString, messaggio);
        QFETCH(QString, codice);
        QFETCH(QString, testo);
        QFETCH(QString, dettaglio);
        QJsonObject voce{{QStringLiteral("message"), messaggio}};
        // The row without a code sends an entry with no extensions key at all, which is a
        // different input from an entry whose code is empty.
        if (!codice.isEmpty())
            voce.insert(QStringLiteral("extensions"),
                        QJsonObject{{QStringLiteral("code"), codice}});
        ErroreRichiesta riquadro(std::make_exception_ptr(GraphQLRequestError(
                                     QJsonArray{voce}, QStringLiteral("SalvaPreventivo"))),
                                 OperazioneRichiesta::Salvataggio);
        riquadro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&riquadro));
        QCOMPARE(riquadro.testo(), testo);
        QCOMPARE(riquadro.dettaglio(), dettaglio);
        auto* mostra = riquadro.findChild<QToolButton*>(QStringLiteral("dettagliErrore"));
        // The toggle must exist exactly when there is a detail to reveal. Rows without one end at
        // the return below, having already checked the text and the empty detail.
        QCOMPARE(mostra != nullptr, !dettaglio.isEmpty());
        if (!mostra)
            return;
        // The server's text is for support: a tooltip, and behind the toggle until asked for.
        QCOMPARE(riquadro.findChild<QLabel*>(QStringLiteral("testoStato"))->toolTip(), dettaglio);
        auto* originale = riquadro.findChild<QLabel*>(QStringLiteral("dettaglioStato"));
        QVERIFY(!originale->isVisible());
        QTest::mouseClick(mostra, Qt::LeftButton);
        QTRY_VERIFY(originale->isVisible());
        QCOMPARE(originale->text(), dettaglio);
    }

    // Enter in a one-line field presses the dialog's main action, which runs only when every
    // date field shown holds a real day or nothing.
    void invioPremeLAzionePrincipale()
    {
        QWidget principale;
        principale.resize(1200, 800);
        principale.show();
        Modal modal(u"Voce"_s, &principale);
        auto* nome = new Input(u"Nome"_s);
        auto* data = new InputData(u"Data"_s);
        modal.contenuto()->addWidget(nome);
        modal.contenuto()->addWidget(data);
        auto* salva = new Button(u"Salva"_s, VarianteButton::Primario, DimensioneButton::Md);
        int premuto = 0;
        modal.aggiungiAzione(salva);
        // The counter is raised by the callback given here and not by a connection to clicked. It
        // therefore counts the times the action was allowed to run, which a refused Enter must
        // leave unchanged.
        modal.impostaAzionePrincipale(salva, [&premuto] { ++premuto; });
        QCOMPARE(modal.azionePrincipale(), salva);
        QVERIFY(salva->isDefault());
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        // Keyboard focus belongs to the active window, and QApplication::focusWidget() is read
        // further down. Without activation it could be null, however well the dialog moved the
        // focus.
        modal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&modal));

        nome->campo()->setFocus();
        QTest::keyClick(nome->campo(), Qt::Key_Return);
        QCOMPARE(premuto, 1);

        // 2025 is not a leap year, so 29 February has the right form but is no real day. Enter is
        // then pressed in the name field: the check must cover the other fields too, leave the
        // count at 1, show the message on the date and move the focus there.
        QTest::keyClicks(data->campo(), u"29/02/2025"_s);
        nome->campo()->setFocus();
        QTest::keyClick(nome->campo(), Qt::Key_Enter);
        QCOMPARE(premuto, 1);
        QCOMPARE(data->errore(), MESSAGGIO_DATA_NON_VALIDA);
        QCOMPARE(QApplication::focusWidget(), data->campo());

        // Selecting the text first makes the typed date replace the wrong one instead of being
        // added to it. Enter is pressed inside the date field this time, so that field must both
        // accept the new value and trigger the action.
        data->campo()->selectAll();
        QTest::keyClicks(data->campo(), u"28/02/2025"_s);
        QTest::keyClick(data->campo(), Qt::Key_Return);
        QCOMPARE(premuto, 2);
    }

    // Closed, a dialog gives the focus back to what opened it; when that is gone, to the
    // nearest control of what held it, never to nothing.
    void fuocoTornaAChiApre_data()
    {
        QTest::addColumn<bool>("eliminato");
        QTest::newRow("chi apre c'è ancora") << false;
        QTest::newRow("chi apre è stato eliminato") << true;
    }
    void fuocoTornaAChiApre()
    {
        QFETCH(bool, eliminato);
        QWidget principale;
        principale.resize(1200, 800);
        auto* colonna = new QVBoxLayout(&principale);
        auto* primo = new QPushButton(u"Primo"_s);
        // The opener and its neighbour share this group, while primo sits outside it and comes
        // first in the window. When the opener is deleted, the expected vicino thus tells a search
        // in the nearest container from one that takes the window's first control.
        auto* gruppo = new QWidget;
        auto* rigaGruppo = new QHBoxLayout(gruppo);
        auto* apre = new QPushButton(u"Apre"_s);
        auto* vicino = new QPushButton(u"Vicino"_s);
        rigaGruppo->addWidget(apre);
        rigaGruppo->addWidget(vicino);
        colonna->addWidget(primo);
        colonna->addWidget(gruppo);
        principale.show();
        principale.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        apre->setFocus();
        QCOMPARE(QApplication::focusWidget(), apre);

        Modal modal(u"Voce"_s, &principale);
        auto* campo = new Input(u"Nome"_s);
        modal.contenuto()->addWidget(campo);
        modal.impostaAperta(true);
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        campo->campo()->setFocus();
        // Deleted while the dialog is open, after the focus has moved into it. Whatever remembers
        // the opener has to notice that it no longer exists before the close gives the focus back.
        if (eliminato)
            delete apre;
        modal.impostaAperta(false);
        principale.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principale));
        // Polled, since the focus may settle only after the window is active again. The casts give
        // both sides of the comparison the type QWidget*.
        QTRY_COMPARE(QApplication::focusWidget(),
                     eliminato ? static_cast<QWidget*>(vicino) : static_cast<QWidget*>(apre));
    }

    // A select is as wide as its place: a long option is elided, whole in the tooltips.
    void selectNonSiAllargaAllOpzione()
    {
        const QString lunga =
            u"Impresa Impianti Elettrici e Tecnologici Fratelli Bonomelli S.r.l. (Brescia)"_s;
        QWidget contenitore;
        auto* colonna = new QVBoxLayout(&contenitore);
        auto* select = new Select(u"Subappaltatore"_s, {{u"s1"_s, lunga}, {u"s2"_s, u"Scavi"_s}},
                                  u"Nessuno"_s);
        colonna->addWidget(select);
        const QFontMetrics m(select->campo()->font());
        // The combo must not ask for the room of its longest option. Half of the text's width is a
        // loose bound that holds for different fonts, where a fixed number of pixels would not.
        QVERIFY(select->campo()->minimumSizeHint().width() < m.horizontalAdvance(lunga) / 2);
        contenitore.resize(260, 120);
        contenitore.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contenitore));
        select->impostaValore(u"s1"_s);
        QVERIFY(select->campo()->width() <= 260);
        QCOMPARE(select->campo()->toolTip(), lunga);
        // Row 1, because the placeholder \"Nessuno\" takes row 0 and moves the options down by
        // one.
        QCOMPARE(select->campo()->itemData(1, Qt::ToolTipRole).toString(), lunga);
        // What a screen reader hears stays whole.
        QCOMPARE(QAccessible::queryAccessibleInterface(select->campo())->text(QAccessible::Value),
                 lunga);
        select->impostaValore(u"s2"_s);
        // A choice that fits has no tooltip, so the one left by the long option must be cleared
        // when the value changes.
        QCOMPARE(select->campo()->toolTip(), QString());
    }

    // A placeholder becomes the first entry and stands for the empty value, so nothing is chosen
    // at the start. Without one, the first real option is current at once, and the initial value
    // is already \"c1\".
    void selectConSegnaposto_data()
    {
        QTest::addColumn<QString>("segnaposto");
        QTest::addColumn<QStringList>("voci");
        QTest::addColumn<QString>("valoreIniziale");
        QTest::newRow("con segnaposto")
            << QStringLiteral("Scegli un cliente")
            << QStringList{QStringLiteral("Scegli un cliente"), QStringLiteral("Rossi"),
                           QStringLiteral("Bianchi")}
            << QString();
        QTest::newRow("senza segnaposto")
            << QString() << QStringList{QStringLiteral("Rossi"), QStringLiteral("Bianchi")}
            << QStringLiteral("c1");
    }

    void selectConSegnaposto()
    {
        QFETCH(QString, segnaposto);
        QFETCH(QStringList, voci);
        QFETCH(QString, valoreIniziale);
        Select select(QStringLiteral("Cliente"),
                      {{QStringLiteral("c1"), QStringLiteral("Rossi")},
                       {QStringLiteral("c2"), QStringLiteral("Bianchi")}},
                      segnaposto);
        auto* combo = select.findChild<QComboBox*>();
        QVERIFY(combo);
        QStringList lette;
        for (int i = 0; i < combo->count(); ++i)
            lette << combo->itemText(i);
        QCOMPARE(lette, voci);
        QCOMPARE(select.valore(), valoreIniziale);
        // Values are set by key and not by position: \"c2\" must select \"Bianchi\" both at row 2,
        // after the placeholder, and at row 1 without it.
        select.impostaValore(QStringLiteral("c2"));
        QCOMPARE(combo->currentText(), QStringLiteral("Bianchi"));
        QCOMPARE(select.valore(), QStringLiteral("c2"));
    }

    void scheletroHaLeRigheChieste_data()
    {
        QTest::addColumn<int>("righe");
        QTest::newRow("una") << 1;
        QTest::newRow("tre") << 3;
        QTest::newRow("otto") << 8;
    }

    void scheletroHaLeRigheChieste()
    {
        QFETCH(int, righe);
        Scheletro scheletro(righe);
        const auto barre = scheletro.findChildren<QWidget*>(QStringLiteral("barraScheletro"));
        QCOMPARE(barre.size(), righe);
        for (auto* barra : barre) {
            // Equal minimum and maximum fix the height, so it can be checked without showing the
            // widget or running a layout.
            QCOMPARE(barra->minimumHeight(), 56);
            QCOMPARE(barra->maximumHeight(), 56);
        }
        QCOMPARE(scheletro.accessibleName(), QStringLiteral("Caricamento"));
        // The placeholder bars say nothing to a screen reader by themselves; the name and the busy
        // state tell it that something is loading.
        QVERIFY(QAccessible::queryAccessibleInterface(&scheletro)->state().busy);
    }

    void scheletroPulsaInRitardoDiRiga()
    {
        // Bar i repeats bar 0's pulse i × 80 ms later.
        for (qint64 ms : {100, 500, 1000, 1700})
            QCOMPARE(Scheletro::pulsazione(2, ms + 160), Scheletro::pulsazione(0, ms));
        // The equalities above would also hold for a pulse that never changes. This line rules
        // that out: at 1000 ms bar 1 is where bar 0 was at 920 ms, and the two values must differ,
        // with bar 0 the lower.
        QVERIFY(Scheletro::pulsazione(0, 1000) < Scheletro::pulsazione(1, 1000));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code generated by moc is included by hand.
// It must come after the class, whose full definition it needs.
ORVEK_TEST(TstUi)

#include "tst_ui.moc"
