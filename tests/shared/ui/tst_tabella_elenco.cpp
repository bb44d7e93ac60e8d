#include "shared/ui/accessibilita.h"
#include "shared/ui/badge.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"
#include "shared/ui/tabella_elenco.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

using namespace orvek::ui;
using namespace Qt::StringLiterals;

namespace {

enum Colonna { Numero, Oggetto, Importo, Stato, Azione, COLONNE };

const QString OGGETTO_LUNGO = u"Rifacimento completo della copertura in legno con isolamento, "
                              "lattonerie, linea vita e smaltimento del vecchio manto"_s;

// A list of three rows: a number, a subject that takes the free width, a right-aligned amount,
// a state badge (the second with a symbol after it) and a column for a button.
struct Elenco {
    // The table on white, as on its card.
    QWidget carta;
    QStandardItemModel modello{3, COLONNE};
    TabellaElenco* tabella = new TabellaElenco(44, &carta);

    Elenco()
    {
        QPalette bianca = carta.palette();
        bianca.setColor(QPalette::Window, BIANCO);
        carta.setPalette(bianca);
        carta.setAutoFillBackground(true);
        auto* colonna = new QVBoxLayout(&carta);
        colonna->setContentsMargins(0, 0, 0, 0);
        colonna->addWidget(tabella);
        modello.setHorizontalHeaderLabels(
            {u"Numero"_s, u"Oggetto"_s, u"Importo"_s, u"Stato"_s, QString()});
        modello.setHeaderData(Importo, Qt::Horizontal,
                              QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
        const QStringList numeri{u"PREV/2026/0001"_s, u"PREV/2026/0002"_s, u"PREV/2026/0010"_s};
        const QStringList oggetti{u"Bagno"_s, OGGETTO_LUNGO, u"Facciata"_s};
        const QStringList importi{u"1.200,00 €"_s, u"128.500,00 €"_s, u"0,00 €"_s};
        for (int r = 0; r < 3; ++r) {
            modello.setData(modello.index(r, Numero), numeri[r]);
            modello.setData(modello.index(r, Oggetto), oggetti[r]);
            modello.setData(modello.index(r, Importo), importi[r]);
            modello.setData(modello.index(r, Importo),
                            QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
            modello.setData(modello.index(r, Stato), r == 1 ? u"Approvato"_s : u"Bozza"_s);
            modello.setData(modello.index(r, Stato),
                            static_cast<int>(r == 1 ? TonoBadge::Valido : TonoBadge::Neutro),
                            RuoloTonoBadge);
            modello.setData(modello.index(r, Azione),
                            QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
        }
        const QModelIndex conSimbolo = modello.index(1, Stato);
        modello.setData(conSimbolo, static_cast<int>(Simbolo::Contratti), RuoloSimbolo);
        modello.setData(conSimbolo, VALIDO, RuoloColoreSimbolo);
        modello.setData(conSimbolo, u"Contratto CONTR/2026/0002"_s, Qt::ToolTipRole);
        tabella->setModel(&modello);
        tabella->impostaColonnaElastica(Oggetto);
        tabella->impostaLarghezzaFissa(Azione, 120);
    }

    bool mostra(int larghezza)
    {
        carta.resize(larghezza, tabella->sizeHint().height() + 40);
        carta.show();
        carta.activateWindow();
        return QTest::qWaitForWindowActive(&carta);
    }

    int larghezza(int colonna) const { return tabella->horizontalHeader()->sectionSize(colonna); }

    QRect cella(int riga, int colonna) const
    {
        return tabella->visualRect(modello.index(riga, colonna));
    }

    // What the tooltip shows when the pointer rests on `punto` of the rows.
    QString suggerimentoIn(const QPoint& punto)
    {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return u"(il suggerimento precedente non si chiude)"_s;
        QHelpEvent evento(QEvent::ToolTip, punto, tabella->viewport()->mapToGlobal(punto));
        QApplication::sendEvent(tabella->viewport(), &evento);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // A pixel of the rows, as the screen shows it.
    QColor pixel(const QPoint& punto)
    {
        const QImage immagine = carta.grab().toImage();
        return immagine.pixelColor(tabella->viewport()->mapTo(&carta, punto) *
                                   immagine.devicePixelRatio());
    }
};

using Gesto = std::function<void(Elenco&)>;

} // namespace

Q_DECLARE_METATYPE(Gesto)

class TstTabellaElenco : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    void colonne_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("stretta");
        QTest::newRow("larga") << 1100 << false;
        QTest::newRow("stretta") << 560 << true;
    }

    // Each column as wide as its widest cell or heading; the elastic one takes what is left,
    // never less than its minimum, and then the table scrolls sideways.
    void colonne()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, stretta);
        Elenco e;
        QVERIFY(e.mostra(larghezza));
        for (const int c : {Numero, Importo, Stato}) {
            int attesa = e.tabella->horizontalHeader()->sectionSizeHint(c);
            for (int r = 0; r < e.modello.rowCount(); ++r)
                attesa = std::max(attesa, TabellaElenco::larghezzaCella(e.modello.index(r, c),
                                                                        e.tabella->font()));
            QCOMPARE(e.larghezza(c), attesa);
        }
        QCOMPARE(e.larghezza(Azione), 120);
        // The numbers are wider than their heading.
        QVERIFY(e.larghezza(Numero) > e.tabella->horizontalHeader()->sectionSizeHint(Numero));
        // The badge with its symbol needs more than the badge alone.
        QVERIFY(TabellaElenco::larghezzaCella(e.modello.index(1, Stato), e.tabella->font()) >
                TabellaElenco::larghezzaCella(e.modello.index(0, Stato), e.tabella->font()) + 20);

        const int altre =
            e.larghezza(Numero) + e.larghezza(Importo) + e.larghezza(Stato) + e.larghezza(Azione);
        if (stretta) {
            QCOMPARE(e.larghezza(Oggetto), TabellaElenco::MINIMO_ELASTICA);
            QTRY_VERIFY(e.tabella->horizontalScrollBar()->maximum() > 0);
        } else {
            QCOMPARE(altre + e.larghezza(Oggetto), e.tabella->viewport()->width());
            QCOMPARE(e.tabella->horizontalScrollBar()->maximum(), 0);
        }
        // Every row shows under the headings.
        QCOMPARE(e.tabella->sizeHint().height() -
                     (stretta ? e.tabella->horizontalScrollBar()->sizeHint().height() : 0),
                 TabellaElenco::ALTEZZA_INTESTAZIONE + 3 * 44);
    }

    // New rows are measured again.
    void nuoveRighe()
    {
        Elenco e;
        QVERIFY(e.mostra(1100));
        const int prima = e.larghezza(Numero);
        e.modello.setData(e.modello.index(2, Numero), u"PREV/2026/0010 — revisione seconda"_s);
        QVERIFY(e.larghezza(Numero) > prima);
        e.modello.removeRow(2);
        QCOMPARE(e.larghezza(Numero), prima);
    }

    void scelta_data()
    {
        QTest::addColumn<Gesto>("gesto");
        QTest::addColumn<int>("riga");
        QTest::newRow("clic sulla seconda riga") << Gesto([](Elenco& e) {
            QTest::mouseClick(e.tabella->viewport(), Qt::LeftButton, {},
                              e.cella(1, Oggetto).center());
        }) << 1;
        QTest::newRow("clic sul badge della terza") << Gesto([](Elenco& e) {
            QTest::mouseClick(e.tabella->viewport(), Qt::LeftButton, {},
                              e.cella(2, Stato).center());
        }) << 2;
        QTest::newRow("invio sulla prima") << Gesto([](Elenco& e) {
            e.tabella->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e.tabella, Qt::Key_Return);
        }) << 0;
        QTest::newRow("giù e invio") << Gesto([](Elenco& e) {
            e.tabella->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e.tabella, Qt::Key_Down);
            QTest::keyClick(e.tabella, Qt::Key_Down);
            QTest::keyClick(e.tabella, Qt::Key_Enter);
        }) << 2;
    }

    // A click anywhere on a row, or Enter on the current one, chooses that row, once.
    void scelta()
    {
        QFETCH(Gesto, gesto);
        QFETCH(int, riga);
        Elenco e;
        QVERIFY(e.mostra(1100));
        QSignalSpy scelte(e.tabella, &TabellaElenco::rigaScelta);
        gesto(e);
        QCOMPARE(scelte.count(), 1);
        QCOMPARE(scelte.at(0).at(0).toInt(), riga);
    }

    // The row under the pointer and, with the keyboard focus, the current row are lit, the
    // current one marked at its start; a line parts the rows.
    void righeIlluminate()
    {
        Elenco e;
        QVERIFY(e.mostra(1100));
        const auto fondo = [&](int riga) {
            return e.pixel(
                QPoint(e.cella(riga, Oggetto).right() - 4, e.cella(riga, 0).center().y()));
        };
        const auto inizio = [&](int riga) {
            return e.pixel(QPoint(1, e.cella(riga, 0).center().y()));
        };
        QCOMPARE(fondo(1), BIANCO);
        QCOMPARE(e.pixel(QPoint(20, e.cella(1, 0).top())), CEMENTO_200);
        QCOMPARE(e.pixel(QPoint(20, e.cella(1, 0).top() + 1)), BIANCO);

        QTest::mouseMove(e.tabella->viewport(), e.cella(1, Importo).center());
        QTRY_COMPARE(e.tabella->rigaSopra(), 1);
        QCOMPARE(fondo(1), CEMENTO_50);
        QCOMPARE(fondo(0), BIANCO);
        QEvent uscita(QEvent::Leave);
        QApplication::sendEvent(e.tabella->viewport(), &uscita);
        QCOMPARE(e.tabella->rigaSopra(), -1);
        QCOMPARE(fondo(1), BIANCO);

        // Focus handed by the program: nothing marked until the user is on the keyboard.
        e.tabella->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(e.tabella->hasFocus());
        QCOMPARE(e.tabella->currentIndex().row(), 0);
        QVERIFY(!e.tabella->correnteVisibile());
        QCOMPARE(inizio(0), BIANCO);
        QTest::keyClick(e.tabella, Qt::Key_Down);
        QVERIFY(e.tabella->correnteVisibile());
        QCOMPARE(inizio(1), CANTIERE_500);
        QCOMPARE(fondo(1), CEMENTO_50);
        QCOMPARE(fondo(0), BIANCO);
        QCOMPARE(inizio(0), BIANCO);
        // A click puts the keyboard aside.
        QTest::mouseClick(e.tabella->viewport(), Qt::LeftButton, {}, e.cella(2, Importo).center());
        QVERIFY(!e.tabella->correnteVisibile());
        QVERIFY(inizio(2) != CANTIERE_500);
        // Tab shows the current row at once.
        e.tabella->clearFocus();
        e.tabella->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(e.tabella->hasFocus());
        QVERIFY(e.tabella->correnteVisibile());
        QCOMPARE(inizio(e.tabella->currentIndex().row()), CANTIERE_500);
    }

    // A badge cell is a pill in its tone's colours, with its symbol after it in the symbol's
    // colour; the symbol alone carries the cell's tooltip.
    void badgeESimbolo()
    {
        Elenco e;
        QVERIFY(e.mostra(1100));
        const QRect stato = e.cella(1, Stato);
        const QPoint nelBadge(stato.left() + TabellaElenco::MARGINE_CELLA + 4, stato.center().y());
        const QColor badge = e.pixel(nelBadge);
        QVERIFY2(vicino(badge, mescolaSuBianco(coloriBadge(TonoBadge::Valido).sfondo)),
                 qPrintable(badge.name()));
        QCOMPARE(e.pixel(QPoint(e.cella(0, Stato).left() + TabellaElenco::MARGINE_CELLA + 4,
                                e.cella(0, Stato).center().y())),
                 coloriBadge(TonoBadge::Neutro).sfondo);

        QVERIFY(e.tabella->areaSimbolo(e.modello.index(0, Stato)).isEmpty());
        const QRect simbolo = e.tabella->areaSimbolo(e.modello.index(1, Stato));
        QCOMPARE(simbolo.size(), QSize(16, 16));
        QVERIFY(stato.contains(simbolo));
        int verdi = 0;
        for (int x = simbolo.left(); x <= simbolo.right(); ++x) {
            for (int y = simbolo.top(); y <= simbolo.bottom(); ++y)
                verdi += vicino(e.pixel(QPoint(x, y)), VALIDO, 40);
        }
        QVERIFY2(verdi > 10, qPrintable(QString::number(verdi)));

        QCOMPARE(e.suggerimentoIn(simbolo.center()), u"Contratto CONTR/2026/0002"_s);
        QCOMPARE(e.suggerimentoIn(nelBadge), QString());
    }

    void testoTagliato_data()
    {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("suggerimento");
        QTest::newRow("intero") << 1100 << 0 << QString();
        QTest::newRow("tagliato") << 560 << 1 << OGGETTO_LUNGO;
    }

    // A text the cell cuts shows whole in its tooltip; a whole one shows none.
    void testoTagliato()
    {
        QFETCH(int, larghezza);
        QFETCH(int, riga);
        QFETCH(QString, suggerimento);
        Elenco e;
        QVERIFY(e.mostra(larghezza));
        const QModelIndex indice = e.modello.index(riga, Oggetto);
        e.tabella->scrollTo(indice);
        QCOMPARE(e.suggerimentoIn(e.tabella->visualRect(indice).center()), suggerimento);
    }

    void widgetNellaCella_data()
    {
        QTest::addColumn<bool>("destra");
        QTest::newRow("cella allineata a destra") << true;
        QTest::newRow("cella allineata a sinistra") << false;
    }

    // A widget in a cell keeps its size, on the middle of the row, at the cell's side; a
    // screen reader finds it in that cell.
    void widgetNellaCella()
    {
        QFETCH(bool, destra);
        Elenco e;
        esponiWidgetDelleCelle(e.tabella);
        if (!destra)
            e.modello.setData(e.modello.index(1, Azione),
                              QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
        auto* pulsante = new QPushButton(u"PDF"_s);
        e.tabella->setIndexWidget(e.modello.index(1, Azione), pulsante);
        QVERIFY(e.mostra(1100));
        const QRect cella = e.cella(1, Azione);
        QTRY_COMPARE(pulsante->size(), pulsante->sizeHint());
        QCOMPARE(pulsante->geometry().center().y(), cella.center().y());
        if (destra)
            QCOMPARE(pulsante->geometry().right(), cella.right() - TabellaElenco::MARGINE_CELLA);
        else
            QCOMPARE(pulsante->geometry().left(), cella.left() + TabellaElenco::MARGINE_CELLA);
        VERIFICA_ACCESSIBILE(e.tabella);
    }

private:
    static bool vicino(const QColor& a, const QColor& b, int tolleranza = 3)
    {
        return qAbs(a.red() - b.red()) <= tolleranza && qAbs(a.green() - b.green()) <= tolleranza &&
               qAbs(a.blue() - b.blue()) <= tolleranza;
    }

    // A colour with opacity as it shows on white.
    static QColor mescolaSuBianco(const QColor& colore)
    {
        const qreal a = colore.alphaF();
        const auto canale = [a](int c) { return qRound(c * a + 255 * (1 - a)); };
        return QColor(canale(colore.red()), canale(colore.green()), canale(colore.blue()));
    }
};

ORVEK_TEST(TstTabellaElenco)

#include "tst_tabella_elenco.moc"
