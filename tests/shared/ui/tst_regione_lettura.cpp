#include "shared/lib/errore.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace orvek;
using namespace orvek::ui;

namespace {

// Two screens' rules, registered in the reverse order of their names.
const RegoleStile stileZeta{"zeta/prova", "QLabel#etichettaZetaProva { color: @k500; }\n"};
const RegoleStile stileAlfa{"alfa/prova",
                            "QLabel#etichettaAlfaProva { color: @s100; font-size: 17px; }\n"};

// A read as the region sees it: the cache's handle has the same members.
class LetturaFinta : public QObject {
    Q_OBJECT

public:
    bool inCaricamento() const { return caricamento; }
    std::exception_ptr errore() const { return fallita; }
    bool inAttesaRete() const { return false; }

    bool caricamento = true;
    std::exception_ptr fallita;

Q_SIGNALS:
    void cambiato();
};

// A page's column: a heading, the search, the content, the stretch; the region in the
// content's place.
struct Pagina {
    QWidget pagina;
    QVBoxLayout* colonna = new QVBoxLayout(&pagina);
    QWidget* ricerca = new QWidget(&pagina);
    QWidget* contenuto = new QWidget(&pagina);
    std::optional<RegioneLettura> regione;

    Pagina()
    {
        colonna->addWidget(new QLabel(QStringLiteral("Titolo"), &pagina));
        colonna->addWidget(ricerca);
        colonna->addWidget(contenuto);
        regione.emplace(&pagina, colonna, 2, contenuto);
        regione->impostaRicerca(ricerca);
        colonna->addStretch(1);
        pagina.show();
    }

    int posizioneRegione() const { return colonna->indexOf(regione->regione()); }
};

QString testoErrore(QWidget* regione)
{
    auto* errore = qobject_cast<ErroreRichiesta*>(regione);
    return errore ? errore->testo() : QString();
}

} // namespace

class TstRegioneLettura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    // Each state shows its own widget in the content's place, rebuilt only when it changes;
    // the content is visible only in its state, the search with it and over no results.
    void ogniStatoAlSuoPosto()
    {
        Pagina p;
        LetturaFinta lettura;

        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        auto* scheletro = qobject_cast<Scheletro*>(p.regione->regione());
        QVERIFY(scheletro);
        QCOMPARE(scheletro->righe(), 3);
        QCOMPARE(p.posizioneRegione(), 2);
        QVERIFY(!p.contenuto->isVisible());
        QVERIFY(!p.ricerca->isVisible());
        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        QCOMPARE(p.regione->regione(), scheletro);

        lettura.caricamento = false;
        lettura.fallita = std::make_exception_ptr(Errore(QStringLiteral("Primo guasto")));
        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        QWidget* errore = p.regione->regione();
        QCOMPARE(testoErrore(errore), QStringLiteral("Primo guasto"));
        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        QCOMPARE(p.regione->regione(), errore);
        lettura.fallita = std::make_exception_ptr(Errore(QStringLiteral("Secondo guasto")));
        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        QCOMPARE(testoErrore(p.regione->regione()), QStringLiteral("Secondo guasto"));

        lettura.fallita = nullptr;
        QVERIFY(!p.regione->attesaOErrore(&lettura, 3));
        p.regione->mostraNonTrovato(QStringLiteral("Preventivo non trovato."));
        QWidget* nonTrovato = p.regione->regione();
        QCOMPARE(testoErrore(nonTrovato), QStringLiteral("Preventivo non trovato."));
        p.regione->mostraNonTrovato(QStringLiteral("Preventivo non trovato."));
        QCOMPARE(p.regione->regione(), nonTrovato);
        QVERIFY(!p.contenuto->isVisible());

        p.regione->mostraVuoto(QStringLiteral("Nessun preventivo"), QString());
        QVERIFY(qobject_cast<NessunDato*>(p.regione->regione()));
        QCOMPARE(p.regione->regione()->accessibleName(), QStringLiteral("Nessun preventivo"));
        QVERIFY(!p.ricerca->isVisible());
        QVERIFY(!p.regione->risultatiMostrati());

        int fatti = 0;
        const auto avviso = [&] {
            ++fatti;
            return new NessunDato(QStringLiteral("Nessun risultato"), QString(), nullptr,
                                  &p.pagina);
        };
        p.regione->mostraNessunRisultato(avviso);
        p.regione->mostraNessunRisultato(avviso);
        QCOMPARE(fatti, 1);
        QCOMPARE(p.regione->regione()->accessibleName(), QStringLiteral("Nessun risultato"));
        QVERIFY(p.ricerca->isVisible());
        QVERIFY(!p.contenuto->isVisible());
        QCOMPARE(p.posizioneRegione(), p.colonna->indexOf(p.ricerca) + 1);
        QVERIFY(p.regione->risultatiMostrati());
        QVERIFY(!p.regione->contenutoMostrato());

        p.regione->mostraContenuto();
        QVERIFY(!p.regione->regione());
        QVERIFY(p.contenuto->isVisible());
        QVERIFY(p.ricerca->isVisible());
        QVERIFY(p.regione->contenutoMostrato());
        // The page's own widgets stay; only the region's widget came and went.
        QCOMPARE(p.colonna->count(), 4);

        // A failure over shown content hides it, search included.
        lettura.fallita = std::make_exception_ptr(Errore(QStringLiteral("Terzo guasto")));
        QVERIFY(p.regione->attesaOErrore(&lettura, 3));
        QVERIFY(!p.contenuto->isVisible());
        QVERIFY(!p.ricerca->isVisible());
        QVERIFY(!p.regione->contenutoMostrato());
    }

    // A page that makes its content at the first answer hands it over then: hidden until the
    // content's state, and shown at once when it is already that state.
    void contenutoDatoDopo()
    {
        QWidget pagina;
        auto* colonna = new QVBoxLayout(&pagina);
        colonna->addStretch(1);
        RegioneLettura regione(&pagina, colonna, 0);
        pagina.show();
        LetturaFinta lettura;
        QVERIFY(regione.attesaOErrore(&lettura, 2));

        auto* primo = new QWidget(&pagina);
        colonna->insertWidget(0, primo);
        regione.impostaContenuto(primo);
        QVERIFY(!primo->isVisible());
        regione.mostraContenuto();
        QVERIFY(primo->isVisible());
        QVERIFY(!regione.regione());

        auto* secondo = new QWidget(&pagina);
        colonna->insertWidget(0, secondo);
        regione.impostaContenuto(secondo);
        QVERIFY(secondo->isVisible());
    }

    // The screens' rules are in the application's sheet, after the kit's, in the order of the
    // screens' names, with the palette's names replaced by the colours.
    void regoleDelleSchermateNelFoglio()
    {
        const QString foglio = foglioDiStile();
        const qsizetype alfa = foglio.indexOf(QStringLiteral("QLabel#etichettaAlfaProva"));
        const qsizetype zeta = foglio.indexOf(QStringLiteral("QLabel#etichettaZetaProva"));
        QVERIFY(alfa > 0);
        QVERIFY(zeta > alfa);
        QVERIFY(foglio.indexOf(QStringLiteral("orvek--ui--BarraSchede")) < alfa);
        QVERIFY(!foglio.contains(u'@'));
        QVERIFY(foglio.contains(
            QStringLiteral("QLabel#etichettaAlfaProva { color: %1;").arg(SCADUTO.name())));

        QLabel etichetta(QStringLiteral("Prova"));
        etichetta.setObjectName(QStringLiteral("etichettaAlfaProva"));
        etichetta.ensurePolished();
        QCOMPARE(etichetta.palette().color(QPalette::WindowText), SCADUTO);
        QCOMPARE(etichetta.font().pixelSize(), 17);
    }
};

ORVEK_TEST(TstRegioneLettura)

#include "tst_regione_lettura.moc"
