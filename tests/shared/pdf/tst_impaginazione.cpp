#include "shared/pdf/impaginazione.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek::pdf;

Q_DECLARE_METATYPE(orvek::pdf::Allineamento)
Q_DECLARE_METATYPE(orvek::pdf::Distribuzione)

namespace {

// A small page, so that page breaks come soon: 200 × 310 pt, 10 pt margins, content 180 × 290,
// Helvetica 10 pt with 12 pt lines.
constexpr double CIMA = 10;
constexpr double FONDO = 300;
constexpr double LARGHEZZA = 180;

Documento documento(std::vector<Nodo> flusso)
{
    Documento d;
    d.larghezzaPagina = 200;
    d.altezzaPagina = 310;
    d.margini = Lati::tutti(10);
    d.stile.corpo = 10;
    d.stile.interlinea = 1.2;
    d.flusso = std::move(flusso);
    return d;
}

struct Scritta {
    int pagina = 0;
    TestoPosato testo;
};

QList<Scritta> scritte(const Impaginato& imp)
{
    QList<Scritta> tutte;
    for (std::size_t p = 0; p < imp.pagine.size(); ++p) {
        for (const Operazione& op : imp.pagine[p].operazioni) {
            if (const auto* t = std::get_if<TestoPosato>(&op))
                tutte.append({static_cast<int>(p) + 1, *t});
        }
    }
    return tutte;
}

// Every line reading `testo`; the tests give each line its own text.
QList<Scritta> trova(const Impaginato& imp, const QByteArray& testo)
{
    QList<Scritta> trovate;
    for (const Scritta& s : scritte(imp)) {
        if (s.testo.byte == testo)
            trovate.append(s);
    }
    return trovate;
}

Scritta unica(const Impaginato& imp, const QByteArray& testo)
{
    const QList<Scritta> trovate = trova(imp, testo);
    return trovate.size() == 1 ? trovate.first() : Scritta{};
}

QList<Rettangolo> riempimenti(const Impaginato& imp, int pagina)
{
    QList<Rettangolo> r;
    for (const Operazione& op : imp.pagine[static_cast<std::size_t>(pagina - 1)].operazioni) {
        if (const auto* rett = std::get_if<Rettangolo>(&op); rett && rett->tratto == 0)
            r.append(*rett);
    }
    return r;
}

QByteArray nome(const char* prefisso, int n, const char* suffisso = "")
{
    return QByteArray(prefisso) + QByteArray::number(n) + suffisso;
}

// A row of two 12 pt lines with 3 pt above and below: 30 pt.
Nodo rigaDoppia(int n, bool indivisibile)
{
    Nodo r = colonna({testo(QString::fromLatin1(nome("riga ", n, " a"))),
                      testo(QString::fromLatin1(nome("riga ", n, " b")))})
                 .imbottitura({3, 0, 3, 0});
    r.indivisibile = indivisibile;
    return r;
}

bool vicino(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

// Boxes, text and page breaks, seen in the drawing operations the engine produces.
class TestImpaginazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 290 pt hold nine rows of 30 pt and 20 pt more: room for the first line of the tenth row
    // with its padding (3 + 12 + 3).
    void righeMaiDivise_data()
    {
        QTest::addColumn<bool>("indivisibile");
        QTest::newRow("righe unite") << true;
        QTest::newRow("righe divisibili") << false;
    }
    void righeMaiDivise()
    {
        QFETCH(bool, indivisibile);
        std::vector<Nodo> flusso;
        for (int n = 1; n <= 20; ++n)
            flusso.push_back(rigaDoppia(n, indivisibile));
        Documento d = documento(std::move(flusso));
        const Impaginato imp = impagina(d);

        QList<int> divise;
        QList<int> perPagina(4, 0);
        for (int n = 1; n <= 20; ++n) {
            const Scritta a = unica(imp, nome("riga ", n, " a"));
            const Scritta b = unica(imp, nome("riga ", n, " b"));
            QVERIFY(a.pagina > 0 && b.pagina > 0);
            QVERIFY(b.testo.linea < FONDO);
            if (a.pagina != b.pagina)
                divise.append(n);
            ++perPagina[b.pagina];
        }
        if (indivisibile) {
            QCOMPARE(divise, QList<int>{});
            QCOMPARE(imp.pagine.size(), std::size_t(3));
            QCOMPARE(perPagina, (QList<int>{0, 9, 9, 2}));
            // The moved row starts at the top of the next page.
            QVERIFY(unica(imp, "riga 10 a").testo.linea < CIMA + 3 + 12);
        } else {
            QCOMPARE(divise, QList<int>{10});
        }
    }

    // The band repeats at the top of every later page, also one with only the closing block.
    void elementoRipetuto_data()
    {
        QTest::addColumn<bool>("ripetuto");
        QTest::addColumn<QList<int>>("pagineBanda");
        QTest::newRow("ripetuto") << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("non ripetuto") << false << QList<int>{1};
    }
    void elementoRipetuto()
    {
        QFETCH(bool, ripetuto);
        QFETCH(QList<int>, pagineBanda);
        std::vector<Nodo> flusso;
        flusso.push_back(testo(QStringLiteral("titolo")));
        Nodo banda = riga({testo(QStringLiteral("BANDA"))}).imbottitura({4, 0, 4, 0});
        banda.ripetuto = ripetuto;
        flusso.push_back(std::move(banda));
        for (int n = 1; n <= 30; ++n)
            flusso.push_back(rigaDoppia(n, true));
        // Pages of 8, 9, 9 and 4 rows; then 200 pt that do not fit under the last four.
        flusso.push_back(colonna({testo(QStringLiteral("chiusura"))}).altezza(200));
        Documento d = documento(std::move(flusso));
        const Impaginato imp = impagina(d);

        QList<int> pagine;
        for (const Scritta& s : trova(imp, "BANDA"))
            pagine.append(s.pagina);
        QCOMPARE(pagine, pagineBanda);
        if (!ripetuto)
            return;
        QCOMPARE(imp.pagine.size(), std::size_t(5));
        QCOMPARE(unica(imp, "chiusura").pagina, 5);
        for (const Scritta& banda : trova(imp, "BANDA")) {
            for (const Scritta& s : scritte(imp)) {
                if (s.pagina == banda.pagina && s.testo.byte != "BANDA" && s.testo.byte != "titolo")
                    QVERIFY2(s.testo.linea > banda.testo.linea, s.testo.byte.constData());
            }
        }
        // Page 1: under the title; later pages: at the top.
        QVERIFY(trova(imp, "BANDA")[0].testo.linea > unica(imp, "titolo").testo.linea);
        QVERIFY(trova(imp, "BANDA")[1].testo.linea < CIMA + 4 + 12);
    }

    // A band that would end a page with nothing under it goes to the next page.
    void legatoAlSeguente_data()
    {
        QTest::addColumn<bool>("legato");
        QTest::addColumn<int>("paginaBanda");
        QTest::newRow("legato") << true << 2;
        QTest::newRow("libero") << false << 1;
    }
    void legatoAlSeguente()
    {
        QFETCH(bool, legato);
        QFETCH(int, paginaBanda);
        Nodo banda = riga({testo(QStringLiteral("BANDA"))}).imbottitura({4, 0, 4, 0});
        banda.conIlSeguente = legato;
        std::vector<Nodo> flusso;
        // 250 + 20 leaves 20 pt: too little for a 30 pt row.
        flusso.push_back(colonna({testo(QStringLiteral("riempitivo"))}).altezza(250));
        flusso.push_back(std::move(banda));
        flusso.push_back(rigaDoppia(1, true));
        Documento d = documento(std::move(flusso));
        const Impaginato imp = impagina(d);

        QCOMPARE(unica(imp, "BANDA").pagina, paginaBanda);
        QCOMPARE(unica(imp, "riga 1 a").pagina, 2);
    }

    // The footer knows the number of pages on the first page already, and sits where it was
    // placed on every page.
    void elementoFissoConNumeroPagine()
    {
        std::vector<Nodo> flusso;
        for (int n = 1; n <= 3; ++n)
            flusso.push_back(
                colonna({testo(QString::fromLatin1(nome("blocco ", n)))}).altezza(200));
        Documento d = documento(std::move(flusso));
        ElementoFisso piede;
        piede.crea = [](int pagina, int pagine) {
            return riga({testo(QStringLiteral("piede")),
                         testo(QStringLiteral("Pagina %1 di %2").arg(pagina).arg(pagine))})
                .distribuisci(Distribuzione::SpazioTra);
        };
        piede.sinistra = 20;
        piede.destra = 20;
        piede.dalBasso = 5;
        d.fissi.push_back(piede);
        const Impaginato imp = impagina(d);

        QCOMPARE(imp.pagine.size(), std::size_t(3));
        for (int p = 1; p <= 3; ++p) {
            const Scritta numero = unica(imp, nome("Pagina ", p, " di 3"));
            QCOMPARE(numero.pagina, p);
            // Right edge 20 pt from the page's; the 12 pt line ends 5 pt above the bottom.
            QVERIFY(vicino(numero.testo.x + numero.testo.larghezza, 180));
            QVERIFY(numero.testo.linea > 310 - 5 - 12 && numero.testo.linea < 310 - 5);
        }
        QCOMPARE(trova(imp, "piede").size(), 3);
        QVERIFY(vicino(trova(imp, "piede")[2].testo.x, 20));
    }

    // 40 lines of 12 pt: 24 fill the 290 pt of the first page.
    void paragrafoSuPiuPagine()
    {
        QStringList linee;
        for (int n = 1; n <= 40; ++n)
            linee.append(QStringLiteral("linea %1").arg(n));
        Documento d = documento({testo(linee.join(QLatin1Char('\n')))});
        const Impaginato imp = impagina(d);

        QCOMPARE(imp.pagine.size(), std::size_t(2));
        for (int n = 1; n <= 40; ++n)
            QCOMPARE(unica(imp, nome("linea ", n)).pagina, n <= 24 ? 1 : 2);
        QVERIFY(vicino(unica(imp, "linea 25").testo.linea, unica(imp, "linea 1").testo.linea));
    }

    // Side by side, each column breaks at the same height and keeps its place.
    void rigaDivisaNelleSueColonne()
    {
        QStringList sinistra;
        QStringList destra;
        for (int n = 1; n <= 40; ++n)
            sinistra.append(QStringLiteral("s%1").arg(n));
        for (int n = 1; n <= 5; ++n)
            destra.append(QStringLiteral("d%1").arg(n));
        Documento d = documento({riga({testo(sinistra.join(QLatin1Char('\n'))).flessibile(),
                                       testo(destra.join(QLatin1Char('\n'))).flessibile()})
                                     .distanza(20)});
        const Impaginato imp = impagina(d);

        QCOMPARE(imp.pagine.size(), std::size_t(2));
        QCOMPARE(unica(imp, "s24").pagina, 1);
        QCOMPARE(unica(imp, "s25").pagina, 2);
        QCOMPARE(unica(imp, "d5").pagina, 1);
        QVERIFY(vicino(unica(imp, "s25").testo.x, 10));
        QVERIFY(vicino(unica(imp, "d1").testo.x, 10 + 80 + 20));
    }

    // A block moved to a new page starts at its top, without its top margin.
    void margineInCimaAllaPagina()
    {
        Documento d = documento({colonna({testo(QStringLiteral("primo"))}).altezza(280),
                                 testo(QStringLiteral("secondo")).sopra(20)});
        const Impaginato imp = impagina(d);
        const Scritta secondo = unica(imp, "secondo");
        QCOMPARE(secondo.pagina, 2);
        QVERIFY(secondo.testo.linea < CIMA + 12);
    }

    void scatoleAlteQuantoLaPiuAlta_data()
    {
        QTest::addColumn<Allineamento>("allineamento");
        QTest::addColumn<double>("altezzaBassa");
        QTest::newRow("estese") << Allineamento::Estendi << 46.0;
        QTest::newRow("in alto") << Allineamento::Inizio << 22.0;
    }
    void scatoleAlteQuantoLaPiuAlta()
    {
        QFETCH(Allineamento, allineamento);
        QFETCH(double, altezzaBassa);
        const Colore a = Colore::hex(0x112233);
        const Colore b = Colore::hex(0x445566);
        Documento d = documento({riga({colonna({testo(QStringLiteral("uno"))})
                                           .fondo(a)
                                           .imbottitura(Lati::tutti(5))
                                           .flessibile(),
                                       colonna({testo(QStringLiteral("x\ny\nz"))})
                                           .fondo(b)
                                           .imbottitura(Lati::tutti(5))
                                           .flessibile()})
                                     .distanza(10)
                                     .allinea(allineamento)});
        const Impaginato imp = impagina(d);

        const QList<Rettangolo> fondi = riempimenti(imp, 1);
        QCOMPARE(fondi.size(), 2);
        QCOMPARE(fondi[0].colore, a);
        QVERIFY(vicino(fondi[0].altezza, altezzaBassa));
        QVERIFY(vicino(fondi[1].altezza, 46));
        QVERIFY(vicino(fondi[0].larghezza, 85) && vicino(fondi[1].larghezza, 85));
        QVERIFY(vicino(fondi[1].x, 10 + 85 + 10));
    }

    // "A" and "B" are 6.67 pt wide each at 10 pt.
    void distribuzioneNellaRiga_data()
    {
        QTest::addColumn<Distribuzione>("distribuzione");
        QTest::addColumn<double>("xA");
        QTest::addColumn<double>("fineB");
        QTest::newRow("inizio") << Distribuzione::Inizio << 10.0 << 23.34;
        QTest::newRow("fine") << Distribuzione::Fine << 176.66 << 190.0;
        QTest::newRow("centro") << Distribuzione::Centro << 93.33 << 106.67;
        QTest::newRow("spazio tra") << Distribuzione::SpazioTra << 10.0 << 190.0;
    }
    void distribuzioneNellaRiga()
    {
        QFETCH(Distribuzione, distribuzione);
        QFETCH(double, xA);
        QFETCH(double, fineB);
        Documento d = documento({riga({testo(QStringLiteral("A")), testo(QStringLiteral("B"))})
                                     .distribuisci(distribuzione)});
        const Impaginato imp = impagina(d);
        const Scritta sa = unica(imp, "A");
        const Scritta sb = unica(imp, "B");
        QVERIFY2(vicino(sa.testo.x, xA), qPrintable(QString::number(sa.testo.x)));
        QVERIFY2(vicino(sb.testo.x + sb.testo.larghezza, fineB),
                 qPrintable(QString::number(sb.testo.x + sb.testo.larghezza)));
    }

    // Fixed columns keep their widths, the flexible one takes the rest; text aligns in its cell.
    void colonneDiTabella()
    {
        Documento d = documento(
            {riga(
                 {testo(QStringLiteral("n")).larghezza(22),
                  testo(QStringLiteral("descrizione")).flessibile(),
                  testo(QStringLiteral("importo")).larghezza(62).testoA(AllineamentoTesto::Destra)})
                 .imbottitura(Lati::vh(5, 6))});
        const Impaginato imp = impagina(d);
        QVERIFY(vicino(unica(imp, "n").testo.x, 10 + 6));
        QVERIFY(vicino(unica(imp, "descrizione").testo.x, 10 + 6 + 22));
        const Scritta importo = unica(imp, "importo");
        QVERIFY(vicino(importo.testo.x + importo.testo.larghezza, 190 - 6));
        // Flexible: 180 - 12 - 22 - 62 = 84 wide, so the amount's cell starts at 10 + 6 + 22 + 84.
        QVERIFY(importo.testo.x > 10 + 6 + 22 + 84);
    }

    // A 1 pt border inside the box, the radius on its middle line, the padding inside it, and
    // text wrapped to what is left.
    void corniceImbottituraEAcapo()
    {
        const Colore c = Colore::hex(0xE5E5E5);
        Documento d =
            documento({colonna({testo(QStringLiteral("iiii iiii iiii iiii iiii iiii iiii iiii"))})
                           .cornice(Lati::tutti(1), c, 4)
                           .imbottitura(Lati::tutti(10))
                           .larghezza(80)});
        const Impaginato imp = impagina(d);

        const auto& ops = imp.pagine[0].operazioni;
        const auto* bordo = std::get_if<Rettangolo>(&ops[0]);
        QVERIFY(bordo);
        QCOMPARE(bordo->tratto, 1.0);
        QCOMPARE(bordo->colore, c);
        QVERIFY(vicino(bordo->x, 10.5) && vicino(bordo->y, 10.5) && vicino(bordo->larghezza, 79));
        QVERIFY(vicino(bordo->raggio, 3.5));
        // Content 80 - 22 = 58 wide: five groups of "iiii" take 55.52, six 67.18.
        const QList<Scritta> righe = scritte(imp);
        QCOMPARE(righe.size(), 2);
        QCOMPARE(righe[0].testo.byte, QByteArray("iiii iiii iiii iiii iiii"));
        QVERIFY(vicino(righe[0].testo.x, 10 + 1 + 10));
        QVERIFY(vicino(righe[1].testo.linea - righe[0].testo.linea, 12));
        QVERIFY(vicino(bordo->altezza, 2 * 12 + 20 + 2 - 1));
    }

    void immagineInProporzione()
    {
        auto img = std::make_shared<Immagine>();
        img->larghezza = 100;
        img->altezza = 50;
        img->rgb = QByteArray(100 * 50 * 3, '\0');
        Documento d = documento({immagine(img, 28, 28)});
        const Impaginato imp = impagina(d);
        const auto* posata = std::get_if<ImmaginePosata>(&imp.pagine[0].operazioni[0]);
        QVERIFY(posata);
        QVERIFY(vicino(posata->larghezza, 28) && vicino(posata->altezza, 14));
        QVERIFY(vicino(posata->x, 10) && vicino(posata->y, 10 + 7));
    }
};

ORVEK_TEST(TestImpaginazione)
#include "tst_impaginazione.moc"
