/*
 * Checks the look on real windows by comparing widget geometry and grabbed pixels with the
 * palette's colours. The focus ring is found by its object name and measured by mapping the
 * focused control into the ring's parent and growing that rectangle by the expected margin. This
 * is repeated for different ways of getting the focus, after scrolling and during a pending
 * layout. The remaining tests drag the text area's grip, compare a field before and after it is
 * disabled, and sample a scroll bar. Focus tests must wait for an active window first.
 */
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvek::ui;

namespace {

// Which kind of control Banco puts under test; the expected ring differs between the two.
enum class Controllo { Bottone, Campo };
// How the focus reaches the control. The last two both call setFocus() from code and differ only
// in the input that came just before: a key press or a mouse click.
enum class Arrivo { Tab, Mouse, ProgrammaDopoTastiera, ProgrammaDopoMouse };

} // namespace

Q_DECLARE_METATYPE(Controllo)
Q_DECLARE_METATYPE(Arrivo)

namespace {

// A plain button to start from, then the control under test, in an active window.
struct Banco {
    // Owns all the widgets created below as its children, so the two raw pointers are valid for as
    // long as the Banco is.
    QWidget finestra;
    QPushButton* primo;
    // The widget that really takes the focus. For a field this is the inner editor from campo(),
    // not the Input around it.
    QWidget* bersaglio;

    // Only asks for the window to be activated. The caller has to wait until it is active before
    // relying on focus.
    explicit Banco(Controllo controllo)
    {
        auto* colonna = new QVBoxLayout(&finestra);
        // Leaves clear background around the control, more than the 4 px that the widest ring
        // needs.
        colonna->setContentsMargins(24, 24, 24, 24);
        primo = new QPushButton(QStringLiteral("Primo"), &finestra);
        colonna->addWidget(primo);
        if (controllo == Controllo::Bottone) {
            bersaglio = new Button(QStringLiteral("Salva"), &finestra);
            // Left alignment keeps the button at its own width instead of stretching it across the
            // column.
            colonna->addWidget(bersaglio, 0, Qt::AlignLeft);
        } else {
            auto* input = new Input(QStringLiteral("Nome"), &finestra);
            colonna->addWidget(input);
            bersaglio = input->campo();
        }
        finestra.resize(320, 200);
        finestra.show();
        finestra.activateWindow();
    }

    // Looked up again on each call, since the ring may not exist yet or may have changed parent.
    // It returns null when there is none, which anelloVisibile() counts as not visible.
    QWidget* anello() const { return finestra.findChild<QWidget*>(QStringLiteral("anelloFuoco")); }
    bool anelloVisibile() const { return anello() && anello()->isVisible(); }
};

// Paints sopra over an opaque sotto, channel by channel, and returns an opaque colour. With 30 %
// opacity, a channel of 100 over 200 gives 100 * 0.3 + 200 * 0.7 = 170.
QColor mescola(const QColor& sotto, const QColor& sopra)
{
    const qreal a = sopra.alphaF();
    return QColor::fromRgbF(sopra.redF() * a + sotto.redF() * (1 - a),
                            sopra.greenF() * a + sotto.greenF() * (1 - a),
                            sopra.blueF() * a + sotto.blueF() * (1 - a));
}

// Allows a difference of 2 per channel, because blending to 8 bits may round differently from
// mescola(): 100 and 102 match, 100 and 103 don't. Alpha is not compared.
bool vicino(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 &&
           qAbs(a.blue() - b.blue()) <= 2;
}

} // namespace

class TstAspetto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void anelloDiFuoco_data()
    {
        QTest::addColumn<Controllo>("controllo");
        QTest::addColumn<Arrivo>("arrivo");
        // Room the ring takes around the control: 0 when there is no ring.
        QTest::addColumn<int>("margine");
        // The 4 is the 2 px gap plus the 2 px line; a field's ring touches its border, so its rows
        // have 2.
        QTest::newRow("bottone da Tab") << Controllo::Bottone << Arrivo::Tab << 4;
        QTest::newRow("bottone col mouse") << Controllo::Bottone << Arrivo::Mouse << 0;
        QTest::newRow("bottone dal programma, utente alla tastiera")
            << Controllo::Bottone << Arrivo::ProgrammaDopoTastiera << 4;
        QTest::newRow("bottone dal programma, utente al mouse")
            << Controllo::Bottone << Arrivo::ProgrammaDopoMouse << 0;
        QTest::newRow("campo da Tab") << Controllo::Campo << Arrivo::Tab << 2;
        QTest::newRow("campo col mouse") << Controllo::Campo << Arrivo::Mouse << 2;
    }

    // Buttons: a 2 px cantiere-500 outline 2 px away, from the keyboard only. Fields: a 2 px
    // ring at 30 % against their border, however they got the focus.
    void anelloDiFuoco()
    {
        QFETCH(Controllo, controllo);
        QFETCH(Arrivo, arrivo);
        QFETCH(int, margine);
        Banco banco(controllo);
        // Keyboard focus belongs to the active window, so the steps below would be unreliable
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&banco.finestra));
        switch (arrivo) {
        case Arrivo::Tab:
            // The target is created right after this button, so one Tab from here lands on it.
            banco.primo->setFocus();
            QTest::keyClick(banco.primo, Qt::Key_Tab);
            break;
        case Arrivo::Mouse:
            QTest::mouseClick(banco.bersaglio, Qt::LeftButton, {}, QPoint(10, 10));
            break;
        case Arrivo::ProgrammaDopoTastiera:
            // The letter does nothing to a push button. It only makes the keyboard the latest
            // input before setFocus().
            QTest::keyClick(banco.primo, Qt::Key_A);
            banco.bersaglio->setFocus();
            break;
        case Arrivo::ProgrammaDopoMouse:
            // Makes the mouse the latest input, so the same setFocus() must now show no ring on a
            // button.
            QTest::mouseClick(banco.primo, Qt::LeftButton);
            banco.bersaglio->setFocus();
            break;
        }
        // Checked before the rows without a ring, so that a missing ring can't be explained by
        // missing focus.
        QVERIFY(banco.bersaglio->hasFocus());
        if (margine == 0) {
            QVERIFY(!banco.anelloVisibile());
            return;
        }
        QVERIFY(banco.anelloVisibile());
        QWidget* anello = banco.anello();
        // A widget's geometry is relative to its parent, so the control is mapped into the ring's
        // parent first. A button at (24, 60) with margin 4 needs a ring that starts at (20, 56)
        // and is 8 px wider and taller.
        const QRect controlloNellOspite(banco.bersaglio->mapTo(anello->parentWidget(), QPoint()),
                                        banco.bersaglio->size());
        QCOMPARE(anello->geometry(),
                 controlloNellOspite.adjusted(-margine, -margine, margine, margine));

        // Read across the control's left edge, halfway down.
        const QImage immagine = banco.finestra.grab().toImage();
        const QPoint bordo =
            banco.bersaglio->mapTo(&banco.finestra, QPoint(0, banco.bersaglio->height() / 2));
        // Inside the 24 px window margin and out of the ring's reach, so this is plain background.
        const QColor fondo = immagine.pixelColor(4, 4);
        // Reads dx pixels from the control's left edge: negative values are outside it, 0 is its
        // first column. Widget coordinates serve as pixel indices, which needs a device pixel
        // ratio of 1.
        const auto a = [&](int dx) { return immagine.pixelColor(bordo.x() + dx, bordo.y()); };
        if (controllo == Controllo::Bottone) {
            // From the outside in: two columns of line, then two of untouched background.
            QCOMPARE(a(-4), CANTIERE_500);
            QCOMPARE(a(-3), CANTIERE_500);
            QCOMPARE(a(-2), fondo);
            QCOMPARE(a(-1), fondo);
        } else {
            // The ring is translucent, so the expected colour is worked out over the sampled
            // background. The exact background at -3 shows that the ring is no wider than 2 px.
            const QColor alone = mescola(fondo, conOpacita(CANTIERE_500, 0.3));
            QVERIFY2(vicino(a(-2), alone), qPrintable(a(-2).name()));
            QVERIFY2(vicino(a(-1), alone), qPrintable(a(-1).name()));
            QCOMPARE(a(-3), fondo);
            // The field's own border turns cantiere-500 as well.
            QCOMPARE(a(0), CANTIERE_500);
        }

        // Clicking elsewhere takes the ring away.
        QTest::mouseClick(banco.primo, Qt::LeftButton);
        QVERIFY(!banco.anelloVisibile());
    }

    // Scrolling moves the focused control inside the viewport; the ring goes with it.
    void anelloSegueLoScorrimento()
    {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        auto* area = new QScrollArea(&finestra);
        colonna->addWidget(area);
        auto* contenuto = new QWidget;
        auto* righe = new QVBoxLayout(contenuto);
        // Flush with the content's left edge: the ring only fits in the viewport.
        righe->setContentsMargins(0, 16, 0, 16);
        auto* primo = new QPushButton(QStringLiteral("Primo"));
        righe->addWidget(primo);
        righe->addSpacing(60);
        auto* bottone = new Button(QStringLiteral("Salva"));
        righe->addWidget(bottone, 0, Qt::AlignLeft);
        righe->addSpacing(600);
        // Set after the rows are in place, because the area takes the content's size from its size
        // hint at this point. It also takes ownership of the content.
        area->setWidget(contenuto);
        finestra.resize(300, 240);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        primo->setFocus();
        QTest::keyClick(primo, Qt::Key_Tab);
        QVERIFY(bottone->hasFocus());
        auto* anello = finestra.findChild<QWidget*>(QStringLiteral("anelloFuoco"));
        QVERIFY(anello && anello->isVisible());
        // The ring must be a child of the viewport, not of the content, so scrolling doesn't carry
        // it along by itself.
        QCOMPARE(anello->parentWidget(), area->viewport());

        // The content is far taller than the window, so 50 is within range. The button starts at
        // least 76 px down (16 + 60), so it is still in view afterwards. The ring must have moved
        // by the time setValue() returns, as no events are processed before the comparison.
        area->verticalScrollBar()->setValue(50);
        const QRect atteso(bottone->mapTo(area->viewport(), QPoint()), bottone->size());
        QCOMPARE(anello->geometry(), atteso.adjusted(-4, -4, 4, 4));
    }

    // The focus arrives while the window's layout is still to be redone: showing the ring
    // settles that layout, which shrinks the group under the field and then moves the field.
    // The ring ends in one piece around the field where it is now.
    void anelloDuranteUnRiassetto()
    {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        colonna->setContentsMargins(24, 24, 24, 24);
        colonna->setSpacing(0);
        // Takes the focus when the window opens.
        auto* primo = new QPushButton(QStringLiteral("Primo"), &finestra);
        primo->setFixedHeight(32);
        colonna->addWidget(primo);
        auto* gruppo = new QWidget(&finestra);
        // Lets the group take all the height that the fixed-height widgets leave.
        gruppo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto* righe = new QVBoxLayout(gruppo);
        righe->setContentsMargins(8, 8, 8, 8);
        righe->addStretch(1);
        // At the bottom of its group: the group shrinks before the field moves up.
        auto* campo = new QLineEdit(gruppo);
        righe->addWidget(campo);
        auto* sotto = new QWidget(&finestra);
        // At 1 px the group first gets 400 - 48 - 32 - 1 = 319 px.
        sotto->setFixedHeight(1);
        colonna->addWidget(gruppo);
        colonna->addWidget(sotto);
        finestra.resize(320, 400);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&finestra));

        // The later setFocus() must be a real change of focus, away from this button.
        QVERIFY(primo->hasFocus());

        // Taller below: the next layout pass, still pending, shrinks the group.
        sotto->setFixedHeight(120);
        // No events have run since the height changed, so the old layout is still in place when
        // the focus arrives.
        campo->setFocus();
        QVERIFY(campo->hasFocus());

        QList<QWidget*> visibili;
        // Collects every ring in the window, not just the first, so a second one left visible at
        // the old place would be caught.
        for (QWidget* anello : finestra.findChildren<QWidget*>(QStringLiteral("anelloFuoco")))
            if (anello->isVisible())
                visibili << anello;
        QCOMPARE(visibili.size(), 1);
        QWidget* anello = visibili.front();
        const QRect campoNellOspite(campo->mapTo(anello->parentWidget(), QPoint()), campo->size());
        QCOMPARE(anello->geometry(), campoNellOspite.adjusted(-2, -2, 2, 2));
        // Window height less the two 24 px margins, the button and the widget below: 200 px. The
        // group has shrunk by 119, which proves that the pending layout was applied.
        QCOMPARE(gruppo->height(), 400 - 48 - 32 - 120);
    }

    void textareaCambiaSoloAltezza_data()
    {
        // The drag has a horizontal part as well, but only the change in height is expected; the
        // width must stay the same.
        QTest::addColumn<QPoint>("trascinamento");
        QTest::addColumn<int>("variazione");
        QTest::newRow("giù e a destra") << QPoint(40, 30) << 30;
        QTest::newRow("su e a sinistra") << QPoint(-25, -10) << -10;
        // Never below the minimum, however far it is pulled.
        QTest::newRow("molto su") << QPoint(0, -500)
                                  << Textarea::ALTEZZA_MINIMA - Textarea::ALTEZZA_INIZIALE;
    }

    void textareaCambiaSoloAltezza()
    {
        QFETCH(QPoint, trascinamento);
        QFETCH(int, variazione);
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        auto* area = new Textarea(QStringLiteral("Note"), &finestra);
        colonna->addWidget(area);
        // Takes up the spare height, so that the field opens at its initial height and has room to
        // grow.
        colonna->addStretch(1);
        finestra.resize(360, 400);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QPlainTextEdit* campo = area->campo();
        QCOMPARE(campo->height(), Textarea::ALTEZZA_INIZIALE);
        const int larghezza = campo->width();

        auto* maniglia = campo->findChild<QWidget*>(QStringLiteral("manigliaTextarea"));
        QVERIFY(maniglia);
        // In the field's bottom-right corner.
        const QRect angolo = QRect(maniglia->mapTo(campo, QPoint()), maniglia->size());
        // The last column is width - 1, so this allows at most 5 px between the grip and the
        // field's right edge; the next line does the same for the bottom.
        QVERIFY(angolo.right() >= campo->width() - 6);
        QVERIFY(angolo.bottom() >= campo->height() - 6);

        const QPoint centro = maniglia->rect().center();
        // Positions are relative to the grip. Pressing at its centre and releasing at centre +
        // trascinamento makes the drag exactly as long as the row says.
        QTest::mousePress(maniglia, Qt::LeftButton, {}, centro);
        QTest::mouseMove(maniglia, centro + trascinamento);
        QTest::mouseRelease(maniglia, Qt::LeftButton, {}, centro + trascinamento);
        // Lets the pending layout and resize events run before the sizes are read.
        QApplication::processEvents();

        QCOMPARE(campo->height(), Textarea::ALTEZZA_INIZIALE + variazione);
        QCOMPARE(campo->width(), larghezza);
        // The grip stays in the corner of the resized field.
        QCOMPARE(maniglia->geometry(), angolo.translated(0, variazione));
    }

    void campoDisabilitato_data()
    {
        QTest::addColumn<bool>("multiriga");
        QTest::addColumn<QColor>("testoSpento");
        QTest::newRow("input") << false << CEMENTO_500;
        // A text area keeps its text colour: only the background changes.
        QTest::newRow("textarea") << true << NOTTE_900;
    }

    void campoDisabilitato()
    {
        QFETCH(bool, multiriga);
        QFETCH(QColor, testoSpento);
        // A full block gives pixels entirely in the text colour.
        const QString testo = QStringLiteral("\u2588\u2588\u2588");
        // The field has no parent, so this pointer deletes it. The text is set through the
        // concrete type before the field is handed over.
        std::unique_ptr<Campo> campo;
        if (multiriga) {
            auto* area = new Textarea(QStringLiteral("Note"));
            area->impostaTesto(testo);
            campo.reset(area);
        } else {
            auto* input = new Input(QStringLiteral("Nome"));
            input->impostaTesto(testo);
            campo.reset(input);
        }
        campo->resize(300, campo->sizeHint().height());
        campo->show();
        QVERIFY(QTest::qWaitForWindowExposed(campo.get()));
        QWidget* controllo = campo->controllo();
        // Unfocused: the focused border is another matter.
        controllo->clearFocus();

        // Colours sampled from one grab of the control.
        struct Letto {
            QColor bordo, fondo, testo;
        };
        const auto leggi = [&] {
            const QImage immagine = controllo->grab().toImage();
            // The border is read halfway down the first column, and the background 30 px from the
            // right edge, away from the text on the left.
            Letto l{immagine.pixelColor(0, immagine.height() / 2),
                    immagine.pixelColor(immagine.width() - 30, 6), QColor(Qt::white)};
            // Finds the darkest pixel in the left half. It starts from white, so white is returned
            // if nothing darker is drawn. The scan includes the border, so it yields the text
            // colour only while the text is darker than the border.
            for (int y = 0; y < immagine.height(); ++y)
                for (int x = 0; x < immagine.width() / 2; ++x)
                    if (immagine.pixelColor(x, y).lightness() < l.testo.lightness())
                        l.testo = immagine.pixelColor(x, y);
            return l;
        };
        const Letto acceso = leggi();
        QCOMPARE(acceso.bordo, CEMENTO_300);
        QCOMPARE(acceso.fondo, BIANCO);
        QCOMPARE(acceso.testo, NOTTE_900);

        // Disables the inner control itself, then reads it again, so both samples come from the
        // same widget.
        controllo->setEnabled(false);
        const Letto spento = leggi();
        QCOMPARE(spento.bordo, acceso.bordo);
        QCOMPARE(spento.fondo, CEMENTO_100);
        QCOMPARE(spento.testo, testoSpento);
    }

    // Thin bars: a cemento-400 thumb, and the track lets the page show through.
    void barreDiScorrimentoSottili()
    {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        colonna->setContentsMargins(0, 0, 0, 0);
        auto* area = new QScrollArea(&finestra);
        area->setFrameShape(QFrame::NoFrame);
        colonna->addWidget(area);
        auto* contenuto = new QWidget;
        // Much taller than the 300 px window, so a vertical bar is needed, but narrow enough not
        // to need a horizontal one.
        contenuto->setMinimumSize(100, 2000);
        area->setWidget(contenuto);
        finestra.resize(300, 300);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QScrollBar* barra = area->verticalScrollBar();
        QVERIFY(barra->isVisible());
        QCOMPARE_LE(barra->width(), 8);

        const QImage immagine = barra->grab().toImage();
        // The middle column, clear of the bar's side edges. Only 300 of 2000 px are in view and
        // nothing is scrolled, so the thumb is short and at the top.
        const int x = immagine.width() / 2;
        // At the top: the thumb; at the bottom: the track, transparent over the page.
        QCOMPARE(immagine.pixelColor(x, 10), CEMENTO_400);
        const QColor pagina = finestra.palette().color(QPalette::Window);
        // Grabbed from the window rather than the bar, because a transparent track shows the page
        // only when both are painted together.
        QCOMPARE(finestra.grab().toImage().pixelColor(
                     barra->mapTo(&finestra, QPoint(x, barra->height() - 10))),
                 pagina);
    }
};

ORVEK_TEST(TstAspetto)

#include "tst_aspetto.moc"
