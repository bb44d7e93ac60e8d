#include "shell/dialoghi.h"
#include "shell/finestra_principale.h"
#include "shell/identita.h"
#include "support/registro_test.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

using namespace orvek::shell;
using namespace Qt::StringLiterals;

namespace {

QAction* azione(QMainWindow& finestra, const QString& menu, const QString& testo)
{
    for (QAction* m : finestra.menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == testo)
                    return a;
    return nullptr;
}

} // namespace

class TestFinestra : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aperturaEMisure()
    {
        FinestraPrincipale finestra(new QLabel(u"contenuto"_s));
        QCOMPARE(finestra.objectName(), u"principale"_s);
        QCOMPARE(finestra.windowTitle(), u"ORVEK"_s);
        QCOMPARE(finestra.size(), QSize(1440, 900));
        QCOMPARE(finestra.minimumSize(), QSize(1100, 700));
        QCOMPARE(finestra.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        // Centred on its screen's available area (within the rounding of both centres).
        const QPoint centro = finestra.screen()->availableGeometry().center();
        QVERIFY2((finestra.frameGeometry().center() - centro).manhattanLength() <= 4,
                 qPrintable(u"%1,%2"_s.arg(finestra.frameGeometry().center().x())
                                .arg(finestra.frameGeometry().center().y())));
    }

    void maiPiuPiccolaDelMinimo_data()
    {
        QTest::addColumn<QSize>("richiesta");
        QTest::addColumn<QSize>("ottenuta");
        QTest::newRow("troppo piccola") << QSize(800, 600) << QSize(1100, 700);
        QTest::newRow("stretta") << QSize(900, 1000) << QSize(1100, 1000);
        QTest::newRow("bassa") << QSize(1300, 500) << QSize(1300, 700);
        QTest::newRow("più grande") << QSize(1600, 1000) << QSize(1600, 1000);
    }

    void maiPiuPiccolaDelMinimo()
    {
        QFETCH(QSize, richiesta);
        QFETCH(QSize, ottenuta);
        FinestraPrincipale finestra(new QLabel);
        finestra.show();
        finestra.resize(richiesta);
        QCOMPARE(finestra.size(), ottenuta);
    }

    void menuDelProgramma()
    {
        Dialoghi::azzera();
        FinestraPrincipale finestra(new QLabel);
        QStringList menu;
        for (QAction* m : finestra.menuBar()->actions())
            menu << m->text();
        QCOMPARE(menu, (QStringList{u"ORVEK"_s, u"Modifica"_s, u"Finestra"_s}));

        QAction* informazioni = azione(finestra, u"ORVEK"_s, u"Informazioni su ORVEK"_s);
        QVERIFY(informazioni);
        informazioni->trigger();
        const auto messaggio = Dialoghi::ultimoMessaggio();
        QVERIFY(messaggio);
        QCOMPARE(messaggio->first, u"Informazioni su ORVEK"_s);
        QCOMPARE(messaggio->second, u"ORVEK 0.1.0\nGestionale desktop per imprese edili"_s);

        // Offered to the application, which enables it once someone is signed in.
        QAction* impresa = azione(finestra, u"ORVEK"_s, u"Dati dell’impresa…"_s);
        QVERIFY(impresa);
        QCOMPARE(impresa, finestra.azioneDatiImpresa());
        QVERIFY(!impresa->isEnabled());

        QAction* esci = azione(finestra, u"ORVEK"_s, u"Esci da ORVEK"_s);
        QVERIFY(esci);
        QCOMPARE(esci->shortcut(), QKeySequence(QKeySequence::Quit));
        finestra.show();
        esci->trigger();
        QVERIFY(!finestra.isVisible());
    }

    void modificaAgisceSulCampoConIlFuoco()
    {
        auto* campo = new QLineEdit(u"testo da copiare"_s);
        FinestraPrincipale finestra(campo);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        campo->setFocus();
        azione(finestra, u"Modifica"_s, u"Seleziona tutto"_s)->trigger();
        QCOMPARE(campo->selectedText(), u"testo da copiare"_s);
        azione(finestra, u"Modifica"_s, u"Taglia"_s)->trigger();
        QVERIFY(campo->text().isEmpty());
        azione(finestra, u"Modifica"_s, u"Annulla"_s)->trigger();
        QCOMPARE(campo->text(), u"testo da copiare"_s);
    }
};

ORVEK_TEST(TestFinestra)
#include "tst_finestra.moc"
