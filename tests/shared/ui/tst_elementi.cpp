/*
 * Checks the smaller widgets of the kit: that they can be found by their own type, that a label
 * shortens its text to fit, that a row acts as one button, and that a progress bar limits and
 * paints its share. The lookup test fills a hidden window with kit widgets and plain Qt ones, then
 * runs a counting function taken from the data table. The other tests build one widget, show it,
 * and compare its state, signals or pixels with the expected values.
 */
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/elementi.h"
#include "shared/ui/icone.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/logo.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace orvek::ui;

using Conta = std::function<qsizetype(const QWidget&)>;
// Registering the function type lets a table column hold it, so a single test body can count a
// different widget class in each row.
Q_DECLARE_METATYPE(Conta)

namespace {

template <typename T> Conta conta()
{
    // The type is fixed when the lambda is made and only the root is passed later. findChildren
    // matches by meta-object and descends through all levels, so parts nested inside other widgets
    // count too, but the root itself does not.
    return [](const QWidget& radice) { return radice.findChildren<T*>().size(); };
}

// One of each kit widget among plain widgets of the same Qt classes.
struct Vetrina {
    QWidget radice;

    Vetrina()
    {
        // Adding a widget to this layout makes it a child of radice, which then deletes it. That
        // is why the widgets below are created without a parent, and why the search from radice
        // finds them.
        auto* colonna = new QVBoxLayout(&radice);
        // The element type is spelled out because the pointers are of different classes and the
        // list could not be deduced from them.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 new QLabel(QStringLiteral("etichetta")), new QWidget, new QFrame,
                 new QPushButton(QStringLiteral("bottone")), new Badge(QStringLiteral("Bozza")),
                 new Card(QStringLiteral("Dati")), new Input(QStringLiteral("Nome")),
                 new Textarea(QStringLiteral("Note")), new Select(QStringLiteral("Cliente"), {}),
                 new Intestazione(QIcon(), QStringLiteral("Cantieri"), QString()), new Logo,
                 new SchermataCaricamento, new ErroreRichiesta(nullptr),
                 new NessunDato(QStringLiteral("Vuoto"), QString()),
                 new VistaSimbolo(Simbolo::Cantieri, NOTTE_900, 16),
                 new EtichettaTroncata(QStringLiteral("Lunga")), new ButtonRiga,
                 new BarraAvanzamento(40, VALIDO)})
            colonna->addWidget(w);
    }
};

} // namespace

class TstElementi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void trovatiPerTipoDelKit_data()
    {
        QTest::addColumn<Conta>("quanti");
        QTest::addColumn<qsizetype>("attesi");
        // QTest requires a row value to have exactly the column's type, so the plain numbers are
        // converted to qsizetype.
        QTest::newRow("Badge") << conta<Badge>() << qsizetype(1);
        QTest::newRow("Card") << conta<Card>() << qsizetype(1);
        // Input, Textarea and Select are the three fields.
        QTest::newRow("Campo") << conta<Campo>() << qsizetype(3);
        QTest::newRow("Input") << conta<Input>() << qsizetype(1);
        QTest::newRow("Textarea") << conta<Textarea>() << qsizetype(1);
        QTest::newRow("Select") << conta<Select>() << qsizetype(1);
        QTest::newRow("Intestazione") << conta<Intestazione>() << qsizetype(1);
        QTest::newRow("Logo") << conta<Logo>() << qsizetype(1);
        QTest::newRow("SchermataCaricamento") << conta<SchermataCaricamento>() << qsizetype(1);
        QTest::newRow("ErroreRichiesta") << conta<ErroreRichiesta>() << qsizetype(1);
        QTest::newRow("NessunDato") << conta<NessunDato>() << qsizetype(1);
        // The error box draws its warning and the empty-state box its inbox as symbols too.
        QTest::newRow("VistaSimbolo") << conta<VistaSimbolo>() << qsizetype(3);
        QTest::newRow("EtichettaTroncata") << conta<EtichettaTroncata>() << qsizetype(1);
        QTest::newRow("ButtonRiga") << conta<ButtonRiga>() << qsizetype(1);
        QTest::newRow("BarraAvanzamento") << conta<BarraAvanzamento>() << qsizetype(1);
        // Vetrina holds a QPushButton and a ButtonRiga but no Button, so zero shows that neither
        // is taken for one.
        QTest::newRow("Button") << conta<Button>() << qsizetype(0);
    }

    // Every kit class has its own meta-object: a search by kit type finds only that type, not
    // every widget of the Qt class it derives from.
    void trovatiPerTipoDelKit()
    {
        QFETCH(Conta, quanti);
        QFETCH(qsizetype, attesi);
        Vetrina vetrina;
        QCOMPARE(quanti(vetrina.radice), attesi);
    }

    void etichettaTroncata_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("troncata");
        // At 600 px the text is expected to fit whole, and at 60 px to be cut; the flag then
        // decides ending, prefix and tooltip below.
        QTest::newRow("larga") << 600 << false;
        QTest::newRow("stretta") << 60 << true;
    }

    void etichettaTroncata()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, troncata);
        const QString intero = QStringLiteral("Ristrutturazione completa Condominio Le Magnolie");
        EtichettaTroncata etichetta(intero);
        etichetta.resize(larghezza, etichetta.sizeHint().height());
        etichetta.show();
        // Shortening affects only what is shown: text() must still give back the full string.
        QCOMPARE(etichetta.text(), intero);
        const QString mostrato = etichetta.testoMostrato();
        QCOMPARE(mostrato.endsWith(QStringLiteral("…")), troncata);
        // The ellipsis is a single character, so chopping one leaves the part taken from the text,
        // which must be its beginning. An uncut text is compared whole.
        QVERIFY(intero.startsWith(mostrato.chopped(troncata ? 1 : 0)));
        QCOMPARE_LE(etichetta.fontMetrics().horizontalAdvance(mostrato), larghezza);
        // The whole text is a hover away when it does not fit.
        QCOMPARE(etichetta.toolTip(), troncata ? intero : QString());
        // It gives up width in a layout: its minimum is an ellipsis, not the text.
        QCOMPARE_LT(etichetta.minimumSizeHint().width(), 30);
    }

    // A click on a label inside the row is a click on the row.
    void rigaPulsanteSiPremeOvunque()
    {
        ButtonRiga riga;
        auto* linea = new QHBoxLayout(&riga);
        auto* titolo = new QLabel(QStringLiteral("Villa bifamiliare"), &riga);
        linea->addWidget(titolo);
        linea->addWidget(new Badge(QStringLiteral("In corso"), TonoBadge::Info, &riga));
        riga.resize(400, 56);
        riga.show();
        QVERIFY(QTest::qWaitForWindowExposed(&riga));
        // The spy is never cleared, so the counts below are running totals: one click and three
        // key presses make 4.
        QSignalSpy premuta(&riga, &QAbstractButton::clicked);
        // The event is sent to the label and not to the row, so the signal appears only if the
        // press and release get through to riga.
        QTest::mouseClick(titolo, Qt::LeftButton);
        QCOMPARE(premuta.count(), 1);
        // The click must also leave the focus on the row, so that the keyboard can carry on from
        // there.
        QVERIFY(riga.hasFocus());
        riga.setFocus();
        QTest::keyClick(&riga, Qt::Key_Space);
        QCOMPARE(premuta.count(), 2);
        // Enter opens a row too, from either key.
        QTest::keyClick(&riga, Qt::Key_Return);
        QCOMPARE(premuta.count(), 3);
        // Return and the keypad's Enter are different key codes in Qt, so handling one does not
        // cover the other.
        QTest::keyClick(&riga, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(premuta.count(), 4);
    }

    void barraAvanzamento_data()
    {
        QTest::addColumn<int>("percentuale");
        QTest::addColumn<int>("letta");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("metà") << 50 << 50;
        QTest::newRow("piena") << 100 << 100;
        // Values outside 0 to 100 are brought to the nearest limit: 140 reads as 100 and -5 as 0.
        QTest::newRow("oltre il cento") << 140 << 100;
        QTest::newRow("negativa") << -5 << 0;
    }

    void barraAvanzamento()
    {
        QFETCH(int, percentuale);
        QFETCH(int, letta);
        BarraAvanzamento barra(percentuale, VALIDO);
        // A width of 200 makes one per cent 2 px, which keeps the boundary a whole number.
        barra.resize(200, barra.height());
        barra.show();
        QCOMPARE(barra.percentuale(), letta);
        // The name is built from the limited value, so a bar given 140 is announced as "100%".
        QCOMPARE(barra.accessibleName(), QString::number(letta) + u'%');
        QCOMPARE(barra.height(), 6);
        // Filled up to the share, track beyond it (away from the rounded ends).
        const QImage immagine = barra.grab().toImage();
        const int y = immagine.height() / 2;
        for (int x = 10; x < 190; x += 10) {
            // Columns within 4 px of the boundary are not checked, as the edge may be rounded. At
            // 50 the boundary is 100: columns 10 to 90 must be filled, 110 to 180 must be track,
            // and 100 is skipped.
            const bool pieno = x < 200 * letta / 100 - 4;
            const bool vuoto = x > 200 * letta / 100 + 4;
            if (pieno)
                QCOMPARE(immagine.pixelColor(x, y), VALIDO);
            else if (vuoto)
                QCOMPARE(immagine.pixelColor(x, y), CEMENTO_200);
        }
    }
};

ORVEK_TEST(TstElementi)

#include "tst_elementi.moc"
