/*
 * Opens main windows and checks what a user meets: opening size and centring, the minimum size,
 * the menus, and the place a window keeps from one run to the next. Menu entries are found by
 * their visible text through azione() and triggered in code. The geometry tests depend on the
 * stored settings: a window that called ricordaGeometria() leaves its geometry behind on closing,
 * and a later one picks it up. init() and cleanup() therefore empty those settings around each
 * test.
 */
#include "shell/dialoghi.h"
#include "shell/finestra_principale.h"
#include "shell/identita.h"
#include "support/registro_test.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>

using namespace orvek::shell;
using namespace Qt::StringLiterals;

namespace {

// Both texts must match exactly, ellipsis and case included, and the first match wins. Menu bar
// entries without a submenu are passed over. Returns null when the menu or the entry is missing.
QAction* azione(QMainWindow& finestra, const QString& menu, const QString& testo)
{
    for (QAction* m : finestra.menuBar()->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == testo)
                    return a;
    return nullptr;
}

// The names are spelled out, so the same settings are emptied whatever application name is set.
// The temporary QSettings is destroyed at the end of the statement, which writes the removal out
// before the test goes on.
void svuotaImpostazioni()
{
    QSettings(u"orvek"_s, u"it.orvek.desktop"_s).clear();
}

} // namespace

class TestFinestra : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function and before each data row, so no geometry saved
    // earlier can reach the next one.
    void init() { svuotaImpostazioni(); }
    void cleanup() { svuotaImpostazioni(); }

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
        // manhattanLength() adds the two offsets: 2 across and 2 down make 4 and pass, 3 and 2
        // make 5 and fail.
        QVERIFY2((finestra.frameGeometry().center() - centro).manhattanLength() <= 4,
                 qPrintable(u"%1,%2"_s.arg(finestra.frameGeometry().center().x())
                                .arg(finestra.frameGeometry().center().y())));
    }

    // Width and height are limited separately: 900 x 1000 becomes 1100 x 1000, because only the
    // width is below its minimum.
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
        QAction* impresa = azione(finestra, u"ORVEK"_s, u"Dati dell'impresa…"_s);
        QVERIFY(impresa);
        // The same object, not just the same text: enabling the action through this getter changes
        // the entry the user sees.
        QCOMPARE(impresa, finestra.azioneDatiImpresa());
        QVERIFY(!impresa->isEnabled());

        QAction* esci = azione(finestra, u"ORVEK"_s, u"Esci da ORVEK"_s);
        QVERIFY(esci);
        QCOMPARE(esci->shortcut(), QKeySequence(QKeySequence::Quit));
        // Shown first, because a window never shown is already invisible and the check after the
        // trigger would prove nothing.
        finestra.show();
        esci->trigger();
        QVERIFY(!finestra.isVisible());
    }

    void areaRaggiungibile_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QRect>>("schermi");
        QTest::addColumn<bool>("raggiungibile");
        const QRect grande(0, 0, 2560, 1440);
        const QRect destro(2560, 0, 1920, 1080);
        QTest::newRow("dentro") << QRect(100, 80, 1200, 760) << QList{grande} << true;
        // Starts at 2300 on a screen 2560 wide: 260 pixels of width stay visible, which is enough.
        // The next row leaves only 80.
        QTest::newRow("sporge a destra") << QRect(2300, 80, 1200, 760) << QList{grande} << true;
        QTest::newRow("resta un angolo troppo stretto")
            << QRect(2480, 80, 1200, 760) << QList{grande} << false;
        // The same rectangle passes once a second screen begins at 2560: 1120 of its 1200 pixels
        // of width lie there.
        QTest::newRow("a cavallo di due schermi")
            << QRect(2480, 80, 1200, 760) << QList{grande, destro} << true;
        // Rows 0 to 459 would be on screen, but the top edge at -300 is not: a large visible part
        // does not make up for a title bar out of reach.
        QTest::newRow("barra del titolo sopra lo schermo")
            << QRect(100, -300, 1200, 760) << QList{grande} << false;
        QTest::newRow("sul secondo schermo")
            << QRect(2700, 100, 1200, 760) << QList{grande, destro} << true;
        QTest::newRow("il secondo schermo non c'è più")
            << QRect(2700, 100, 1200, 760) << QList{grande} << false;
        QTest::newRow("mai salvata") << QRect() << QList{grande} << false;
    }
    void areaRaggiungibile()
    {
        QFETCH(QRect, area);
        QFETCH(QList<QRect>, schermi);
        QTEST(FinestraPrincipale::areaRaggiungibile(area, schermi), "raggiungibile");
    }

    void primaAperturaCentrata()
    {
        FinestraPrincipale finestra(new QLabel);
        // init() emptied the settings, so there is nothing to restore and the default opening must
        // hold.
        finestra.ricordaGeometria();
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QCOMPARE(finestra.size(), QSize(1440, 900));
        QVERIFY(
            (finestra.frameGeometry().center() - finestra.screen()->availableGeometry().center())
                .manhattanLength() <= 4);
    }

    void geometriaRicordata()
    {
        // Outlives the block below, which closes and destroys the first window before the second
        // one looks for the stored geometry.
        QRect lasciata;
        {
            FinestraPrincipale finestra(new QLabel);
            finestra.ricordaGeometria();
            finestra.show();
            QVERIFY(QTest::qWaitForWindowExposed(&finestra));
            finestra.setGeometry(QRect(140, 120, 1250, 780));
            // The window system may apply the change later, so the test waits for it before noting
            // the geometry.
            QTRY_COMPARE(finestra.geometry(), QRect(140, 120, 1250, 780));
            lasciata = finestra.geometry();
            finestra.close();
        }
        FinestraPrincipale dopo(new QLabel);
        dopo.ricordaGeometria();
        dopo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dopo));
        QCOMPARE(dopo.geometry(), lasciata);

        // A window that is not asked to remember keeps nothing.
        FinestraPrincipale senza(new QLabel);
        senza.show();
        senza.setGeometry(QRect(300, 300, 1100, 700));
        senza.close();
        FinestraPrincipale ancora(new QLabel);
        ancora.ricordaGeometria();
        // Checked without show(): ricordaGeometria() itself applies the stored rectangle.
        QCOMPARE(ancora.geometry(), lasciata);
    }

    // A place that no screen shows any more (the monitor it stood on is gone): the opening size,
    // centred.
    void fuoriDaOgniSchermoTornaAlCentro()
    {
        {
            FinestraPrincipale finestra(new QLabel);
            finestra.ricordaGeometria();
            finestra.show();
            QVERIFY(QTest::qWaitForWindowExposed(&finestra));
            // Where a screen to the right of this one stood.
            finestra.setGeometry(QRect(3000, 200, 1300, 800));
            // The window must really have reached x = 3000 before it closes, or a visible place
            // would be remembered. The test also needs screens that do not extend that far.
            QTRY_COMPARE(finestra.geometry(), QRect(3000, 200, 1300, 800));
            finestra.close();
        }
        FinestraPrincipale dopo(new QLabel);
        dopo.ricordaGeometria();
        dopo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dopo));
        QCOMPARE(dopo.size(), QSize(1440, 900));
        QVERIFY((dopo.frameGeometry().center() - dopo.screen()->availableGeometry().center())
                    .manhattanLength() <= 4);
    }

    void comandoAggiuntoAlMenuDelProgramma()
    {
        FinestraPrincipale finestra(new QLabel);
        QAction* aggiunto = finestra.aggiungiAlMenuProgramma(u"Collegamento al progetto…"_s);
        QCOMPARE(azione(finestra, u"ORVEK"_s, u"Collegamento al progetto…"_s), aggiunto);
        QStringList voci;
        // The program menu is the first in the bar. A dash stands for each separator, so the list
        // checks the grouping too: the added command lands before the last separator.
        for (QAction* a : finestra.menuBar()->actions().first()->menu()->actions())
            voci << (a->isSeparator() ? u"—"_s : a->text());
        QCOMPARE(voci, (QStringList{u"Informazioni su ORVEK"_s, u"—"_s, u"Dati dell'impresa…"_s,
                                    u"Collegamento al progetto…"_s, u"—"_s, u"Esci da ORVEK"_s}));
    }

    void modificaAgisceSulCampoConIlFuoco()
    {
        auto* campo = new QLineEdit(u"testo da copiare"_s);
        FinestraPrincipale finestra(campo);
        finestra.show();
        // The field gets keyboard focus only in an active window, and the commands below act on
        // the focused field.
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        campo->setFocus();
        azione(finestra, u"Modifica"_s, u"Seleziona tutto"_s)->trigger();
        QCOMPARE(campo->selectedText(), u"testo da copiare"_s);
        azione(finestra, u"Modifica"_s, u"Taglia"_s)->trigger();
        QVERIFY(campo->text().isEmpty());
        // Undo must bring the text back, so Taglia has to work as an edit of the field:
        // QLineEdit::setText() would have cleared the undo history.
        azione(finestra, u"Modifica"_s, u"Annulla"_s)->trigger();
        QCOMPARE(campo->text(), u"testo da copiare"_s);
    }
};

ORVEK_TEST(TestFinestra)
#include "tst_finestra.moc"
