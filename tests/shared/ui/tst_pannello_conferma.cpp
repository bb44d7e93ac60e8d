#include "shared/ui/button.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace orvek::ui;
using namespace Qt::StringLiterals;

using Pressione = std::function<void(Button*)>;
Q_DECLARE_METATYPE(Pressione)

namespace {

PannelloConferma* pannelloDiProva(QWidget* genitore)
{
    return new PannelloConferma(
        u"Elimina preventivo"_s,
        u"La bozza e tutte le sue voci vengono rimosse. Non è reversibile."_s, u"Elimina"_s,
        Simbolo::Cestino, genitore);
}

} // namespace

class TstPannelloConferma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    // Title and sentence in the panel's labels, the action as a small danger button with its
    // icon; the panel is named by its title.
    void testi()
    {
        QWidget finestra;
        PannelloConferma* pannello = pannelloDiProva(&finestra);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QStringList scritte;
        for (const QLabel* l : pannello->findChildren<QLabel*>())
            scritte << l->text();
        QCOMPARE(
            scritte,
            (QStringList{u"Elimina preventivo"_s,
                         u"La bozza e tutte le sue voci vengono rimosse. Non è reversibile."_s}));
        Button* pulsante = pannello->pulsante();
        QCOMPARE(pulsante->text(), u"Elimina"_s);
        QCOMPARE(pulsante->variante(), VarianteButton::Pericolo);
        QCOMPARE(pulsante->dimensione(), DimensioneButton::Sm);
        QCOMPARE(pannello->accessibleName(), u"Elimina preventivo"_s);
        VERIFICA_ACCESSIBILE(&finestra);
    }

    void pressione_data()
    {
        QTest::addColumn<Pressione>("premi");
        QTest::newRow("clic") << Pressione([](Button* b) { QTest::mouseClick(b, Qt::LeftButton); });
        QTest::newRow("spazio") << Pressione([](Button* b) {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        });
        QTest::newRow("azione accessibile") << Pressione([](Button* b) {
            QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        });
    }

    // The button confirms at once; while the action runs it is busy and confirms nothing more;
    // once it has ended it confirms again.
    void pressione()
    {
        QFETCH(Pressione, premi);
        QWidget finestra;
        PannelloConferma* pannello = pannelloDiProva(&finestra);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QSignalSpy conferme(pannello, &PannelloConferma::confermato);
        premi(pannello->pulsante());
        QCOMPARE(conferme.count(), 1);

        pannello->impostaInCorso(true);
        QVERIFY(pannello->inCorso());
        QVERIFY(pannello->pulsante()->inCaricamento());
        premi(pannello->pulsante());
        QCOMPARE(conferme.count(), 1);

        pannello->impostaInCorso(false);
        QVERIFY(!pannello->pulsante()->inCaricamento());
        premi(pannello->pulsante());
        QCOMPARE(conferme.count(), 2);
    }
};

ORVEK_TEST(TstPannelloConferma)

#include "tst_pannello_conferma.moc"
