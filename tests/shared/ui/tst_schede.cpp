#include "shared/ui/palette.h"
#include "shared/ui/schede.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvek::ui;
using namespace Qt::StringLiterals;

namespace {

// The three tabs of a site page, between two other controls.
struct Pagina {
    QWidget finestra;
    QLineEdit* prima = nullptr;
    BarraSchede* barra = nullptr;
    QPushButton* dopo = nullptr;

    Pagina()
    {
        auto* colonna = new QVBoxLayout(&finestra);
        prima = new QLineEdit(&finestra);
        prima->setAccessibleName(u"Cerca"_s);
        barra = new BarraSchede(u"Sezioni del cantiere"_s, &finestra);
        barra->aggiungi(u"Board lavorazioni"_s);
        barra->aggiungi(u"Giornale dei lavori"_s);
        barra->aggiungi(u"Squadra e conformità"_s);
        dopo = new QPushButton(u"Dopo"_s, &finestra);
        colonna->addWidget(prima);
        colonna->addWidget(barra);
        colonna->addWidget(dopo);
    }

    // The indexes of the tabs that show as current.
    QList<int> correnti() const
    {
        QList<int> indici;
        for (int i = 0; i < barra->numeroSchede(); ++i) {
            if (barra->scheda(i)->isChecked())
                indici << i;
        }
        return indici;
    }

    bool mostra()
    {
        finestra.show();
        finestra.activateWindow();
        return QTest::qWaitForWindowActive(&finestra);
    }
};

QList<int> indiciDi(const QSignalSpy& spia)
{
    QList<int> indici;
    for (const auto& argomenti : spia)
        indici << argomenti.at(0).toInt();
    return indici;
}

} // namespace

class TstSchede : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void clic_data()
    {
        QTest::addColumn<QList<int>>("clic");
        QTest::addColumn<int>("corrente");
        QTest::addColumn<QList<int>>("segnali");
        QTest::newRow("nessun clic") << QList<int>{} << 0 << QList<int>{};
        QTest::newRow("la seconda") << QList<int>{1} << 1 << QList<int>{1};
        QTest::newRow("la corrente, di nuovo") << QList<int>{2, 2} << 2 << QList<int>{2};
        QTest::newRow("e ritorno") << QList<int>{2, 0} << 0 << QList<int>{2, 0};
    }

    // The first tab starts current; a click makes another one current, once.
    void clic()
    {
        QFETCH(QList<int>, clic);
        QFETCH(int, corrente);
        QFETCH(QList<int>, segnali);
        Pagina p;
        QVERIFY(p.mostra());
        QSignalSpy cambi(p.barra, &BarraSchede::correnteCambiata);
        for (const int i : clic)
            QTest::mouseClick(p.barra->scheda(i), Qt::LeftButton);
        QCOMPARE(p.barra->corrente(), corrente);
        QCOMPARE(p.correnti(), QList<int>{corrente});
        QCOMPARE(indiciDi(cambi), segnali);
    }

    void tastiera_data()
    {
        QTest::addColumn<QList<int>>("tasti");
        QTest::addColumn<int>("corrente");
        QTest::newRow("destra") << QList<int>{Qt::Key_Right} << 1;
        QTest::newRow("destra due volte") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
        QTest::newRow("destra oltre l'ultima") << QList<int>{Qt::Key_End, Qt::Key_Right} << 0;
        QTest::newRow("sinistra dalla prima") << QList<int>{Qt::Key_Left} << 2;
        QTest::newRow("fine e inizio") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        QTest::newRow("altri tasti") << QList<int>{Qt::Key_A, Qt::Key_Down} << 0;
    }

    // The arrows, Home and End make a tab current and take the focus with them.
    void tastiera()
    {
        QFETCH(QList<int>, tasti);
        QFETCH(int, corrente);
        Pagina p;
        QVERIFY(p.mostra());
        p.prima->setFocus();
        QTest::keyClick(p.prima, Qt::Key_Tab);
        QTRY_VERIFY(p.barra->scheda(0)->hasFocus());
        for (const int tasto : tasti)
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tasto));
        QCOMPARE(p.barra->corrente(), corrente);
        QCOMPARE(p.correnti(), QList<int>{corrente});
        QVERIFY(p.barra->scheda(corrente)->hasFocus());
    }

    // Tab enters the strip on the current tab, rung as a button, and leaves it at the next
    // control.
    void unaSolaFermata()
    {
        Pagina p;
        QVERIFY(p.mostra());
        p.barra->impostaCorrente(1);
        p.prima->setFocus();
        QTest::keyClick(p.prima, Qt::Key_Tab);
        QTRY_VERIFY(p.barra->scheda(1)->hasFocus());
        // The keyboard's ring goes round the tab.
        const QWidget* anello = p.finestra.findChild<QWidget*>(u"anelloFuoco"_s);
        QVERIFY(anello && anello->isVisible());
        const QWidget* scheda = p.barra->scheda(1);
        QCOMPARE(anello->geometry(),
                 QRect(scheda->mapTo(anello->parentWidget(), QPoint()), scheda->size())
                     .adjusted(-4, -4, 4, 4));
        QTest::keyClick(p.barra->scheda(1), Qt::Key_Tab);
        QTRY_VERIFY(p.dopo->hasFocus());
        QTest::keyClick(p.dopo, Qt::Key_Backtab);
        QTRY_VERIFY(p.barra->scheda(1)->hasFocus());
    }

    // "Dipendenti 12": the count follows the label, which stays as it was.
    void conteggio()
    {
        BarraSchede barra(u"Sezioni anagrafica"_s);
        barra.aggiungi(u"Dipendenti"_s);
        barra.aggiungi(u"Subappaltatori"_s);
        QCOMPARE(barra.scheda(0)->text(), u"Dipendenti"_s);
        barra.impostaConteggio(0, 12);
        barra.impostaConteggio(1, 0);
        QCOMPARE(barra.scheda(0)->text(), u"Dipendenti 12"_s);
        QCOMPARE(barra.scheda(1)->text(), u"Subappaltatori 0"_s);
        QCOMPARE(barra.scheda(0)->etichetta(), u"Dipendenti"_s);
        barra.impostaConteggio(0, std::nullopt);
        QCOMPARE(barra.scheda(0)->text(), u"Dipendenti"_s);
        QVERIFY(!barra.scheda(2));
    }

    // A named tab list; its tabs are page tabs, the current one selected, made current by the
    // press action.
    void accessibile()
    {
        Pagina p;
        QVERIFY(p.mostra());
        QSignalSpy cambi(p.barra, &BarraSchede::correnteCambiata);
        QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(p.barra);
        QVERIFY(barra);
        QCOMPARE(barra->role(), QAccessible::PageTabList);
        QCOMPARE(barra->text(QAccessible::Name), u"Sezioni del cantiere"_s);
        QStringList nomi;
        QList<bool> selezionate;
        for (int i = 0; i < barra->childCount(); ++i) {
            QAccessibleInterface* scheda = barra->child(i);
            QCOMPARE(scheda->role(), QAccessible::PageTab);
            nomi << scheda->text(QAccessible::Name);
            selezionate << scheda->state().selected;
        }
        QCOMPARE(nomi, (QStringList{u"Board lavorazioni"_s, u"Giornale dei lavori"_s,
                                    u"Squadra e conformità"_s}));
        QCOMPARE(selezionate, (QList<bool>{true, false, false}));

        QAccessibleInterface* giornale = QAccessible::queryAccessibleInterface(p.barra->scheda(1));
        giornale->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.barra->corrente(), 1);
        QCOMPARE(indiciDi(cambi), QList<int>{1});
        QVERIFY(giornale->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(p.barra->scheda(0))->state().selected);
        VERIFICA_ACCESSIBILE(&p.finestra);
    }

    // The current tab is underlined in cantiere-500; under the others runs the strip's line.
    void sottolineata()
    {
        Pagina p;
        p.barra->impostaCorrente(1);
        QVERIFY(p.mostra());
        const QImage immagine = p.barra->grab().toImage();
        const qreal scala = immagine.devicePixelRatio();
        const int fondo = p.barra->height() - 1;
        const auto sotto = [&](int i, int dy) {
            const QWidget* s = p.barra->scheda(i);
            return immagine.pixelColor(QPoint(s->geometry().center().x(), fondo - dy) * scala);
        };
        QCOMPARE(sotto(1, 0), CANTIERE_500);
        QCOMPARE(sotto(1, 1), CANTIERE_500);
        QCOMPARE(sotto(0, 0), CEMENTO_300);
        QVERIFY(sotto(0, 1) != CANTIERE_500);
        QCOMPARE(sotto(2, 0), CEMENTO_300);
    }
};

ORVEK_TEST(TstSchede)

#include "tst_schede.moc"
