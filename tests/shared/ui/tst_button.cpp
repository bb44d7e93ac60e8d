/*
 * Renders Button widgets to images and measures the pixels, so layout and colour are checked as
 * painted, not as reported by getters alone. The helpers split the work: one paints a recognisable
 * icon, one turns a button into an image at its preferred size, and a column scan with a colour
 * predicate tells icon from label. The tests then compare the found columns with border, padding,
 * icon and gap sums. Image pixels are read as logical ones, which holds at a device pixel ratio of
 * 1.
 */
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace orvek::ui;

// QTest keeps column values by meta-type, so the enum has to be known to it. The macro specialises
// a global template and therefore stands outside any namespace.
Q_DECLARE_METATYPE(orvek::ui::DimensioneButton)

namespace {

// A solid green square: on the dark secondary button it cannot be mistaken for the label.
QIcon quadratoVerde()
{
    // The side of 16 is relied on below: the icon's measured width must come out as exactly 16
    // columns.
    QPixmap pm(16, 16);
    pm.fill(QColor(0, 200, 0));
    return QIcon(pm);
}

bool verde(const QColor& c)
{
    // Green must lead both other channels by more than 80: the square's (0, 200, 0) leads by 200,
    // while white or grey leads by nothing.
    return c.green() - c.red() > 80 && c.green() - c.blue() > 80;
}

// The white label, antialiased on notte-900: light and grey.
bool scritta(const QColor& c)
{
    // Glyph edges that blend down to a red of 90 or less are not counted, so the first label
    // column found can lie slightly inside the letter's real edge.
    return !verde(c) && c.red() > 90 && qAbs(c.red() - c.green()) < 40;
}

// Columns, within the band of rows around the middle, that hold a pixel of that kind.
QList<int> colonne(const QImage& immagine, const std::function<bool(const QColor&)>& tipo)
{
    QList<int> trovate;
    const int centro = immagine.height() / 2;
    for (int x = 0; x < immagine.width(); ++x) {
        // Fifteen rows are scanned, for a height of 32 rows 9 to 23, which leaves out the top and
        // bottom borders. The side borders do cross the band, so a border colour that met the
        // predicate would become the first or last column.
        for (int y = centro - 7; y <= centro + 7; ++y) {
            if (tipo(immagine.pixelColor(x, y))) {
                // Stopping at the first match records a column once, and x only grows, so the list
                // is sorted: first() is the leftmost match and last() the rightmost.
                trovate << x;
                break;
            }
        }
    }
    return trovate;
}

QImage disegna(Button& bottone)
{
    // The size must be set before grabbing, because the tests derive their positions from a button
    // that is exactly as wide as its hint.
    bottone.resize(bottone.sizeHint());
    bottone.show();
    return bottone.grab().toImage();
}

} // namespace

class TstButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void misureDellaDimensione_data()
    {
        QTest::addColumn<DimensioneButton>("dimensione");
        QTest::addColumn<int>("altezza");
        QTest::addColumn<int>("lato");
        QTest::addColumn<int>("testo");
        QTest::addColumn<int>("stacco");
        // With sm the left icon should cover columns 13 to 28 (1 + 12, then 16 wide), and the
        // label should begin at column 35 to 37, after a gap of 6.
        QTest::newRow("sm") << DimensioneButton::Sm << 32 << 12 << 14 << 6;
        QTest::newRow("md") << DimensioneButton::Md << 40 << 16 << 14 << 8;
        QTest::newRow("lg") << DimensioneButton::Lg << 48 << 24 << 16 << 8;
    }

    // Icon, label and trailing icon of the size's height, padding, text size and gap.
    void misureDellaDimensione()
    {
        QFETCH(DimensioneButton, dimensione);
        QFETCH(int, altezza);
        QFETCH(int, lato);
        QFETCH(int, testo);
        QFETCH(int, stacco);
        Button bottone(QStringLiteral("Nuovo"), VarianteButton::Secondario, dimensione);
        bottone.impostaIconaSinistra(quadratoVerde());
        bottone.impostaIconaDestra(quadratoVerde());
        const QImage immagine = disegna(bottone);

        QCOMPARE(bottone.height(), altezza);
        QCOMPARE(bottone.font().pixelSize(), testo);

        const QList<int> verdi = colonne(immagine, verde);
        const QList<int> lettere = colonne(immagine, scritta);
        QVERIFY(!verdi.isEmpty());
        QVERIFY(!lettere.isEmpty());
        // The icons sit right inside the 1 px border and the side padding.
        QCOMPARE(verdi.first(), 1 + lato);
        // The last column has index width - 1; taking off the border and the padding gives width -
        // 2 - lato.
        QCOMPARE(verdi.last(), immagine.width() - 2 - lato);
        // Between icon and label the size's gap; the glyphs' own side bearings add a pixel or
        // two at most.
        int fineIcona = verdi.first();
        // Both icons share one list, so the inner edge of each is found by walking along
        // consecutive green columns until the first break.
        while (verdi.contains(fineIcona + 1))
            ++fineIcona;
        int inizioFreccia = verdi.last();
        while (verdi.contains(inizioFreccia - 1))
            --inizioFreccia;
        QCOMPARE(fineIcona - verdi.first() + 1, 16);
        const int primaLettera = lettere.first();
        const int ultimaLettera = lettere.last();
        // The - 1 turns a difference of positions into a count of columns between them: icon end
        // 28 and first letter 35 leave 35 - 28 - 1 = 6.
        QCOMPARE_GE(primaLettera - fineIcona - 1, stacco);
        QCOMPARE_LE(primaLettera - fineIcona - 1, stacco + 2);
        QCOMPARE_GE(inizioFreccia - ultimaLettera - 1, stacco);
        QCOMPARE_LE(inizioFreccia - ultimaLettera - 1, stacco + 2);
    }

    void anelloAlPostoDellIcona_data()
    {
        QTest::addColumn<DimensioneButton>("dimensione");
        QTest::addColumn<int>("lato");
        QTest::addColumn<int>("stacco");
        QTest::newRow("sm") << DimensioneButton::Sm << 12 << 6;
        QTest::newRow("lg") << DimensioneButton::Lg << 24 << 8;
    }

    // While busy the ring fills the icon's square, the gap stays clear and the label follows.
    void anelloAlPostoDellIcona()
    {
        QFETCH(DimensioneButton, dimensione);
        QFETCH(int, lato);
        QFETCH(int, stacco);
        Button conIcona(QStringLiteral("Salvo"), VarianteButton::Secondario, dimensione);
        conIcona.impostaIconaSinistra(quadratoVerde());
        Button occupato(QStringLiteral("Salvo"), VarianteButton::Secondario, dimensione);
        occupato.impostaInCaricamento(true);
        // Equal hints mean that going busy does not change the button's size, and that the icon
        // positions used below apply to the ring as well.
        QCOMPARE(occupato.sizeHint(), conIcona.sizeHint());

        const QImage immagine = disegna(occupato);
        const int centro = immagine.height() / 2;
        const int inizioIcona = 1 + lato;
        // The background is sampled in the same column at row 2, under the top border and above
        // the icon and label.
        const auto fondo = [&](int x) { return immagine.pixelColor(x, 2); };
        bool anello = false;
        for (int x = inizioIcona; x < inizioIcona + 16; ++x)
            for (int y = centro - 8; y < centro + 8; ++y)
                anello = anello || immagine.pixelColor(x, y) != fondo(x);
        QVERIFY(anello);
        // Here every pixel must equal the background, whereas one differing pixel is enough for
        // the ring and the label. For sm these are columns 29 to 34.
        for (int x = inizioIcona + 16; x < inizioIcona + 16 + stacco; ++x)
            for (int y = centro - 8; y < centro + 8; ++y)
                QCOMPARE(immagine.pixelColor(x, y), fondo(x));
        // Four columns are searched because the first letter may start a pixel or two after its
        // origin.
        bool etichetta = false;
        for (int x = inizioIcona + 16 + stacco; x < inizioIcona + 16 + stacco + 4; ++x)
            for (int y = centro - 8; y < centro + 8; ++y)
                etichetta = etichetta || immagine.pixelColor(x, y) != fondo(x);
        QVERIFY(etichetta);
    }

    // Nothing before the label: no gap is reserved for a missing icon.
    void senzaIconeSoloIlLato()
    {
        Button bottone(QStringLiteral("Nuovo"), VarianteButton::Secondario, DimensioneButton::Md);
        const QImage immagine = disegna(bottone);
        const QList<int> lettere = colonne(immagine, scritta);
        QVERIFY(!lettere.isEmpty());
        // Border 1 plus md padding 16 puts the first letter at column 17 to 19. A reserved gap of
        // 8 would push it to 25 or beyond and fail.
        QCOMPARE_GE(lettere.first(), 1 + 16);
        QCOMPARE_LE(lettere.first(), 1 + 16 + 2);
        QCOMPARE_GE(immagine.width() - 1 - lettere.last(), 1 + 16);
        QCOMPARE_LE(immagine.width() - 1 - lettere.last(), 1 + 16 + 2);
    }

    // A symbol is drawn in the label's colour, half transparent when the button is disabled.
    void simboloNelColoreDelTesto_data()
    {
        QTest::addColumn<bool>("abilitato");
        QTest::addColumn<QColor>("colore");
        QTest::newRow("abilitato") << true << BIANCO;
        QTest::newRow("disabilitato") << false << conOpacita(BIANCO, 0.5);
    }

    void simboloNelColoreDelTesto()
    {
        QFETCH(bool, abilitato);
        QFETCH(QColor, colore);
        Button bottone(QStringLiteral("Avanti"), VarianteButton::Secondario, DimensioneButton::Md);
        bottone.impostaIconaDestra(Simbolo::Freccia);
        bottone.setEnabled(abilitato);
        QCOMPARE(bottone.coloreTesto(), colore);
        const QImage immagine = disegna(bottone);
        // The trailing square, against the arrow drawn in that colour on the button's background.
        const QRect quadrato(immagine.width() - 1 - 16 - 16, (immagine.height() - 16) / 2, 16, 16);
        QImage atteso(16, 16, QImage::Format_ARGB32_Premultiplied);
        // The sample at row 3, half way across, lies above the label, so it is plain background. A
        // half transparent arrow has to be blended over that same colour to match.
        atteso.fill(immagine.pixelColor(immagine.width() / 2, 3));
        {
            QPainter p(&atteso);
            p.drawPixmap(0, 0, pixmapSimbolo(Simbolo::Freccia, colore, 16));
        }
        const QImage letto = immagine.copy(quadrato).convertToFormat(atteso.format());
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QColor a = letto.pixelColor(x, y), b = atteso.pixelColor(x, y);
                // A difference of 2 per channel leaves room for rounding when the translucent
                // arrow is blended.
                QVERIFY2(qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 &&
                             qAbs(a.blue() - b.blue()) <= 2,
                         qPrintable(QStringLiteral("%1,%2: %3 invece di %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(a.name(), b.name())));
            }
        }
    }
};

ORVEK_TEST(TstButton)

#include "tst_button.moc"
