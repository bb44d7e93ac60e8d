/*
 * Exercises a row of filter chips through the mouse, the keyboard and the accessibility interface,
 * then checks the painted colours of single chips. Filtro builds a window with the chip row
 * between a text field and a button, so that Tab can enter and leave the row on either side. An
 * empty value stands for the "Tutte" chip, which is the choice at the start. The interaction tests
 * build a fresh Filtro and show it before sending input, so no choice or focus carries over from
 * one data row to the next.
 */
#include "shared/ui/chip.h"
#include "shared/ui/palette.h"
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

// The phase filter of a board: "Tutte" and three phases with their counts.
struct Filtro {
    // The window is held by value and owns the widgets below as its children, so the raw pointers
    // are valid as long as the Filtro is and must not be deleted.
    QWidget finestra;
    QLineEdit* prima = nullptr;
    GruppoChip* gruppo = nullptr;
    QPushButton* dopo = nullptr;

    Filtro()
    {
        auto* colonna = new QVBoxLayout(&finestra);
        // Field, row and button are created in the order Tab should visit them, since Qt's default
        // focus chain follows creation order.
        prima = new QLineEdit(&finestra);
        prima->setAccessibleName(u"Cerca"_s);
        gruppo = new GruppoChip(QStringLiteral("Fase"), &finestra);
        // The empty value is what valore() returns while no phase is chosen, so clearing a phase
        // and choosing this chip end in the same state.
        gruppo->aggiungi(QString(), QStringLiteral("Tutte"));
        gruppo->aggiungi(QStringLiteral("fondamenta"), QStringLiteral("Fondamenta"), 3);
        gruppo->aggiungi(QStringLiteral("rustico"), QStringLiteral("Rustico e murature"), 5);
        gruppo->aggiungi(QStringLiteral("impianti"), QStringLiteral("Impianti"), 1);
        dopo = new QPushButton(QStringLiteral("Dopo"), &finestra);
        colonna->addWidget(prima);
        colonna->addWidget(gruppo);
        colonna->addWidget(dopo);
    }

    Chip* chip(const QString& valore) const { return gruppo->chipDi(valore); }

    // The values whose chips show as chosen.
    QStringList scelti() const
    {
        // Asking every chip, instead of trusting valore(), reveals two chips checked at once or
        // none at all. The result follows the order of the row.
        QStringList valori;
        for (const QString& v : {QString(), QStringLiteral("fondamenta"), QStringLiteral("rustico"),
                                 QStringLiteral("impianti")}) {
            if (chip(v)->isChecked())
                valori << v;
        }
        return valori;
    }

    bool mostra()
    {
        finestra.show();
        finestra.activateWindow();
        // Keyboard focus needs an active window, so callers check this result before sending
        // input; it is false if activation times out.
        return QTest::qWaitForWindowActive(&finestra);
    }
};

} // namespace

class TstChip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void sceltaConIlMouse_data()
    {
        QTest::addColumn<QStringList>("clic");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QStringList>("segnali");
        QTest::newRow("una fase") << QStringList{u"fondamenta"_s} << u"fondamenta"_s
                                  << QStringList{u"fondamenta"_s};
        // The second click on the same chip takes the choice away: the value goes back to empty,
        // and two signals arrive, "fondamenta" and then the empty value.
        QTest::newRow("la fase scelta, di nuovo")
            << QStringList{u"fondamenta"_s, u"fondamenta"_s} << QString()
            << QStringList{u"fondamenta"_s, QString()};
        QTest::newRow("una fase, poi Tutte") << QStringList{u"rustico"_s, QString()} << QString()
                                             << QStringList{u"rustico"_s, QString()};
        QTest::newRow("da una fase all'altra")
            << QStringList{u"rustico"_s, u"impianti"_s} << u"impianti"_s
            << QStringList{u"rustico"_s, u"impianti"_s};
        // Clicking the chip that is already the default changes nothing, so no signal is expected,
        // which differs from one signal carrying an empty value.
        QTest::newRow("Tutte, già scelta") << QStringList{QString()} << QString() << QStringList{};
    }

    // One chip at most is chosen; "Tutte" while nothing else is.
    void sceltaConIlMouse()
    {
        QFETCH(QStringList, clic);
        QFETCH(QString, valore);
        QFETCH(QStringList, segnali);
        Filtro f;
        QVERIFY(f.mostra());
        QCOMPARE(f.scelti(), QStringList{QString()});
        // The spy is attached after the initial state is checked and before the first click, so it
        // records only what the clicks cause.
        QSignalSpy cambi(f.gruppo, &GruppoChip::valoreCambiato);
        for (const QString& v : clic)
            QTest::mouseClick(f.chip(v), Qt::LeftButton);
        QCOMPARE(f.gruppo->valore(), valore);
        // Comparing with a list of one element proves that exactly one chip is checked and that it
        // agrees with valore().
        QCOMPARE(f.scelti(), QStringList{valore});
        QStringList ricevuti;
        for (const auto& argomenti : cambi)
            ricevuti << argomenti.at(0).toString();
        QCOMPARE(ricevuti, segnali);
    }

    void tastiera_data()
    {
        QTest::addColumn<QList<int>>("tasti");
        // The focused chip and the chosen value are separate columns because the arrows, Home and
        // End move the focus without choosing.
        QTest::addColumn<QString>("fuoco");
        QTest::addColumn<QString>("valore");
        QTest::newRow("freccia a destra")
            << QList<int>{Qt::Key_Right} << u"fondamenta"_s << QString();
        // Moving left from the first chip wraps round to the last.
        QTest::newRow("a sinistra dal primo, all'ultimo")
            << QList<int>{Qt::Key_Left} << u"impianti"_s << QString();
        QTest::newRow("fine") << QList<int>{Qt::Key_End} << u"impianti"_s << QString();
        QTest::newRow("fine e inizio")
            << QList<int>{Qt::Key_End, Qt::Key_Home} << QString() << QString();
        // Two steps right go from "Tutte" over "fondamenta" to "rustico", and only Space then
        // makes it the value.
        QTest::newRow("spazio sceglie") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}
                                        << u"rustico"_s << u"rustico"_s;
        QTest::newRow("invio sceglie")
            << QList<int>{Qt::Key_Down, Qt::Key_Return} << u"fondamenta"_s << u"fondamenta"_s;
        // The second Return clears the value, but the focus stays on the chip.
        QTest::newRow("invio sulla scelta la toglie")
            << QList<int>{Qt::Key_Right, Qt::Key_Return, Qt::Key_Return} << u"fondamenta"_s
            << QString();
    }

    // Tab enters the row on its chosen chip; the arrows move, Space and Enter choose.
    void tastiera()
    {
        QFETCH(QList<int>, tasti);
        QFETCH(QString, fuoco);
        QFETCH(QString, valore);
        Filtro f;
        QVERIFY(f.mostra());
        f.prima->setFocus();
        QTest::keyClick(f.prima, Qt::Key_Tab);
        // The macro polls until its condition holds or time runs out, which allows for a focus
        // change that is not immediate.
        QTRY_VERIFY(f.chip(QString())->hasFocus());
        // The target is looked up again for every key, since an arrow moves the focus and the next
        // key must go to the newly focused chip.
        for (const int tasto : tasti)
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tasto));
        QVERIFY(f.chip(fuoco)->hasFocus());
        QCOMPARE(f.gruppo->valore(), valore);
    }

    // The row is one stop of Tab, on the chosen chip whichever chip had the focus last.
    void unaSolaFermata()
    {
        Filtro f;
        QVERIFY(f.mostra());
        // Choosing from code, without a click, must also move the point at which Tab enters the
        // row.
        f.gruppo->impostaValore(u"rustico"_s);
        f.prima->setFocus();
        QTest::keyClick(f.prima, Qt::Key_Tab);
        QTRY_VERIFY(f.chip(u"rustico"_s)->hasFocus());
        // The arrow leaves the choice on "rustico" and only the focus on "impianti", so the two
        // differ when the row is left.
        QTest::keyClick(f.chip(u"rustico"_s), Qt::Key_Right);
        QVERIFY(f.chip(u"impianti"_s)->hasFocus());
        QTest::keyClick(f.chip(u"impianti"_s), Qt::Key_Tab);
        QTRY_VERIFY(f.dopo->hasFocus());
        // Coming back must land on the chosen "rustico", not on "impianti", which was both the
        // last focused and the nearest chip.
        QTest::keyClick(f.dopo, Qt::Key_Backtab);
        QTRY_VERIFY(f.chip(u"rustico"_s)->hasFocus());
        QTest::keyClick(f.chip(u"rustico"_s), Qt::Key_Backtab);
        QTRY_VERIFY(f.prima->hasFocus());
    }

    // A toggle button named by label and count; the press action chooses it as a click does.
    void accessibile()
    {
        Filtro f;
        QVERIFY(f.mostra());
        // Qt owns the returned interface and keeps it with the widget, so it is not deleted here
        // and can be queried again after changes.
        QAccessibleInterface* gruppo = QAccessible::queryAccessibleInterface(f.gruppo);
        QVERIFY(gruppo);
        QCOMPARE(gruppo->role(), QAccessible::Grouping);
        QCOMPARE(gruppo->text(QAccessible::Name), u"Fase"_s);

        QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(f.chip(u"rustico"_s));
        QVERIFY(chip);
        QCOMPARE(chip->role(), QAccessible::Button);
        QCOMPARE(chip->text(QAccessible::Name), u"Rustico e murature 5"_s);
        QVERIFY(chip->state().checkable);
        QVERIFY(!chip->state().checked);
        // The action goes through the interface, as a screen reader would do it, and must update
        // the group's value as well as the chip's own state.
        chip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.gruppo->valore(), u"rustico"_s);
        QVERIFY(chip->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(f.chip(QString()))->state().checked);

        // The same interface must report the new count, so a name fixed at creation would fail
        // here.
        f.chip(u"rustico"_s)->impostaConteggio(6);
        QCOMPARE(chip->text(QAccessible::Name), u"Rustico e murature 6"_s);
        VERIFICA_ACCESSIBILE(&f.finestra);
    }

    void aspetto_data()
    {
        QTest::addColumn<bool>("scelto");
        QTest::addColumn<QColor>("sfondo");
        QTest::newRow("scelto") << true << NOTTE_900;
        QTest::newRow("non scelto") << false << BIANCO;
    }

    // Chosen notte-900, otherwise white; the count after the label in cemento-400.
    void aspetto()
    {
        QFETCH(bool, scelto);
        QFETCH(QColor, sfondo);
        QWidget fondo;
        auto* colonna = new QVBoxLayout(&fondo);
        auto* conConteggio = new Chip(u"Impianti"_s, &fondo);
        // This twin without a count shows where the label ends: the extra width of the other chip
        // is the room taken by its count.
        auto* senza = new Chip(u"Impianti"_s, &fondo);
        conConteggio->impostaConteggio(12);
        conConteggio->setChecked(scelto);
        colonna->addWidget(conConteggio);
        colonna->addWidget(senza);
        fondo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fondo));
        QCOMPARE(conConteggio->height(), Chip::ALTEZZA);
        QVERIFY(conConteggio->width() > senza->width());

        const QImage immagine = conConteggio->grab().toImage();
        // The image is in device pixels while the positions are logical, so points are multiplied
        // by this ratio before reading.
        const qreal scala = immagine.devicePixelRatio();
        const int meta = conConteggio->height() / 2;
        // Inside the pill, before the label.
        QCOMPARE(immagine.pixelColor(QPoint(8, meta) * scala), sfondo);
        // Where the count is drawn, after the label: its strongest ink is cemento-400.
        const auto distanza = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                   qAbs(a.blue() - b.blue());
        };
        // The search starts from the background, at distance 0, and keeps the farthest colour.
        // Antialiased pixels lie between ink and background, so the farthest one comes closest to
        // the pure ink.
        QColor inchiostro = sfondo;
        // The window opens 8 px before the right edge of the chip without a count and stops 12 px
        // short of this one's, and 6 rows are left out at top and bottom to keep the border out of
        // the search.
        for (int x = senza->width() - 8; x < conConteggio->width() - 12; ++x) {
            for (int y = 6; y < conConteggio->height() - 6; ++y) {
                const QColor c = immagine.pixelColor(QPoint(x, y) * scala);
                if (distanza(c, sfondo) > distanza(inchiostro, sfondo))
                    inchiostro = c;
            }
        }
        // The three channel differences are summed, so 60 allows about 20 per channel for thin
        // strokes that never reach full ink.
        QVERIFY2(distanza(inchiostro, CEMENTO_400) < 60, qPrintable(inchiostro.name()));
    }
};

ORVEK_TEST(TstChip)

#include "tst_chip.moc"
