/*
 * Drives the quotes list page as a user would, typing in the search field and clicking chips and
 * buttons, then reads back the rows, the notice and the written file. The page tests each build
 * their own screen, change its demo store and only then open the page, since the rows are loaded
 * from that store. One test leaves the page out and works on the list model directly. The
 * temporary home folder is shared by the whole class, so it is emptied and the dialog state reset
 * before each test.
 */
#include "banco_elenco.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/elenco/modello_preventivi.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/auth/stato_sessione.h"
#include "shared/ui/button.h"
#include "shared/ui/chip.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "shell/casa_di_prova.h"
#include "shell/dialoghi.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace orvek;
using namespace orvek::preventivi;
using orvek::shell::Dialoghi;
using namespace Qt::StringLiterals;

namespace {

// Returns a reference into the list, so callers edit the stored record in place; it must not be
// kept across a change to the list. The first match wins. A missing id aborts the program through
// qFatal, which is why nothing is returned after the loop.
QJsonObject& perId(QList<QJsonObject>& lista, const QString& id)
{
    for (auto& record : lista) {
        if (record.value(u"id").toString() == id)
            return record;
    }
    qFatal("record assente dal dataset");
}

// Reads the ids from the model attached to the view, in row order, so comparing with an expected
// list checks the order as well as the content.
QStringList idRighe(const TabellaPreventivi& tabella)
{
    QStringList id;
    for (int r = 0; r < tabella.model()->rowCount(); ++r)
        id << tabella.model()->index(r, 0).data(ModelloPreventivi::RuoloId).toString();
    return id;
}

// Day one with subjects and a customer that the search must find without accents or case:
// pre-4 is about a "Perché", pre-3's customer is written in capitals.
void preparaDati(test::SchermataPreventivi& s)
{
    perId(s.banco.store().preventivi, u"pre-4"_s)[u"oggetto"_s] =
        u"Perché il capannone perde — opere edili"_s;
    // The customer is reached through the quote's own cliente_id, so the new name lands on the
    // customer record and not on the quote. Another quote with the same customer would change too.
    const QString cliente =
        perId(s.banco.store().preventivi, u"pre-3"_s).value(u"cliente_id").toString();
    perId(s.banco.store().clienti, cliente)[u"ragione_sociale"_s] = u"ROSSI GIOVANNI"_s;
}

// The page with its four rows drawn.
PreventiviPage* pronta(test::SchermataPreventivi& s)
{
    // The data must be changed before the page opens, because the rows are read from the store.
    preparaDati(s);
    auto& pagina = s.apri();
    // Processes events until the rows have arrived. On a timeout the result is null and the caller
    // checks it with QVERIFY: a QVERIFY in this helper would only leave the helper, not the test.
    if (!QTest::qWaitFor([&pagina] {
            return pagina.tabella()->isVisible() && pagina.tabella()->model()->rowCount() == 4;
        }))
        return nullptr;
    return &pagina;
}

// A page that has no such widget counts as not showing it. isVisible() is also false while a
// parent is hidden, so the answer means something only for a page that is on screen.
bool nessunRisultatoVisibile(const PreventiviPage& pagina)
{
    const auto* vuoto = pagina.findChild<ui::NessunDato*>(u"nessunRisultato"_s);
    return vuoto && vuoto->isVisible();
}

} // namespace

// Finding a quote in the list: by number, customer or subject, accents and case aside, and by
// state; kept while the user goes to a quote and back; exported as the spreadsheet sees it.
class TestRicercaElenco : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::applicaAspetto(*qApp);
        m_casa = std::make_unique<test::CasaDiProva>();
        // A failure here makes Qt Test skip all the test functions, so none of them runs without a
        // valid temporary home.
        QVERIFY(m_casa->valida());
    }
    void cleanupTestCase() { m_casa.reset(); }
    void init()
    {
        Dialoghi::azzera();
        // Emptying comes before mkpath, since it would otherwise remove the Documents folder that
        // the export tests write into and inspect.
        QVERIFY(m_casa->svuota());
        QVERIFY(QDir().mkpath(m_casa->percorso(u"Documents"_s)));
    }

    // Each row gives the typed text, the state to click and the ids expected in display order. An
    // empty text or state sets no limit.
    void ricerca_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<QStringList>("attesi");
        const QStringList tutti{u"pre-3"_s, u"pre-2"_s, u"pre-4"_s, u"pre-1"_s};
        QTest::newRow("niente") << QString() << QString() << tutti;
        QTest::newRow("senza accento") << u"perche"_s << QString() << QStringList{u"pre-4"_s};
        QTest::newRow("committente in minuscolo")
            << u"rossi"_s << QString() << QStringList{u"pre-3"_s};
        QTest::newRow("maiuscole") << u"MAGNOLIE"_s << QString() << QStringList{u"pre-1"_s};
        QTest::newRow("numero") << u"2026/0007"_s << QString() << QStringList{u"pre-2"_s};
        // The words are typed in the opposite order to the data, so matching the whole text as one
        // phrase would not find pre-1.
        QTest::newRow("due parole in ordine diverso")
            << u"facciate condominio"_s << QString() << QStringList{u"pre-1"_s};
        QTest::newRow("parte del numero") << u"prev/2026/000"_s << QString() << tutti;
        QTest::newRow("solo lo stato") << QString() << u"approvato"_s << QStringList{u"pre-1"_s};
        // "2026" occurs in the number of all four quotes, so here it is the state alone that
        // narrows the result to pre-3.
        QTest::newRow("testo e stato") << u"2026"_s << u"bozza"_s << QStringList{u"pre-3"_s};
        // Each condition matches one quote on its own, "rossi" pre-3 and "approvato" pre-1. Both
        // must hold for the same quote, so the result is empty.
        QTest::newRow("testo e stato senza risultati")
            << u"rossi"_s << u"approvato"_s << QStringList{};
        QTest::newRow("testo assente") << u"grattacielo"_s << QString() << QStringList{};
    }

    void ricerca()
    {
        QFETCH(QString, testo);
        QFETCH(QString, stato);
        QFETCH(QStringList, attesi);
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);

        QTest::keyClicks(pagina->ricerca()->campo(), testo);
        // With no state in the row no chip is clicked, and the filter's value must then be the
        // empty string, equal to the column.
        if (!stato.isEmpty())
            pagina->filtroStato()->chipDi(stato)->click();
        QCOMPARE(pagina->filtroStato()->valore(), stato);
        // Compared without waiting: the filter has to be applied within the key press or click
        // itself, not on a later turn of the event loop.
        QCOMPARE(idRighe(*pagina->tabella()), attesi);
        // The switch between table and empty result may come later, so it is waited for; the plain
        // comparisons after it rely on that wait.
        QTRY_COMPARE(nessunRisultatoVisibile(*pagina), attesi.isEmpty());
        QCOMPARE(pagina->tabella()->isVisible(), !attesi.isEmpty());
        QCOMPARE(pagina->esportaCsv()->isEnabled(), !attesi.isEmpty());
        // An empty search result is not an empty list.
        for (const auto* vuoto : pagina->findChildren<ui::NessunDato*>())
            QVERIFY(vuoto->accessibleName() != u"Nessun preventivo"_s);
        VERIFICA_ACCESSIBILE(pagina);
    }

    // The rows' search keys are folded when the event loop is next idle; a search made before
    // that, in the same turn as the rows' arrival, finds the same rows as one made after.
    void ricercaPrimaDellaPiegaturaDelleChiavi()
    {
        // Builds a row through the JSON parser instead of filling the struct, with a customer id
        // derived from the row's: "a" gives "cli-a".
        const auto riga = [](const QString& id, const QString& numero, const QString& cliente,
                             const QString& oggetto, const QString& stato) {
            return PreventivoElenco::daJson(
                QJsonObject{{u"id"_s, id},
                            {u"numero"_s, numero},
                            {u"oggetto"_s, oggetto},
                            {u"stato"_s, stato},
                            {u"data_emissione"_s, u"2026-05-01"_s},
                            {u"cliente"_s, QJsonObject{{u"id"_s, u"cli-"_s + id},
                                                       {u"ragione_sociale"_s, cliente}}}});
        };
        // "colle" occurs in the customers of a and c, in different case, and nowhere in b.
        // "Perché" is only in a, and b and c are both drafts.
        const QList<PreventivoElenco> righe{
            riga(u"a"_s, u"PREV/2026/0001"_s, u"Immobiliare Colle Verde S.r.l."_s,
                 u"Perché no: bagno"_s, u"inviato"_s),
            riga(u"b"_s, u"PREV/2026/0002"_s, u"Rossi"_s, u"Tetto"_s, u"bozza"_s),
            riga(u"c"_s, u"PREV/2026/0003"_s, u"COLLE & figli"_s, u"Facciata"_s, u"bozza"_s)};
        const auto ids = [](const ModelloPreventivi& m) {
            QStringList id;
            for (int r = 0; r < m.rowCount(); ++r)
                id << m.preventivo(r).id;
            return id;
        };

        ModelloPreventivi subito;
        subito.impostaPreventivi(righe);
        // No event is processed between setting the rows and filtering them, so the keys cannot
        // have been prepared by the event loop yet.
        subito.impostaFiltro(u"colle"_s, std::nullopt);
        QCOMPARE(ids(subito), (QStringList{u"a"_s, u"c"_s}));
        // Two of the rows are drafts, but only c contains "colle": the count follows the text and
        // gives 1, not 2.
        QCOMPARE(subito.conteggiPerStato().at(StatoPreventivo::Bozza), 1);
        subito.impostaFiltro(u"perche"_s, StatoPreventivo::Inviato);
        QCOMPARE(ids(subito), QStringList{u"a"_s});

        ModelloPreventivi dopo;
        dopo.impostaPreventivi(righe);
        // Delivers the events already posted to this model at once, standing in for an idle event
        // loop, so the filter below meets prepared keys.
        QCoreApplication::sendPostedEvents(&dopo);
        dopo.impostaFiltro(u"colle"_s, std::nullopt);
        QCOMPARE(ids(dopo), (QStringList{u"a"_s, u"c"_s}));

        // A new answer folds its own keys, not the earlier ones.
        dopo.impostaPreventivi({righe.at(1)});
        // Row b now sits at position 0, where a was before. Keys left over from the earlier rows
        // would be a's, which lack "rossi", and the result would be empty.
        dopo.impostaFiltro(u"rossi"_s, std::nullopt);
        QCOMPARE(ids(dopo), QStringList{u"b"_s});
    }

    // The chips count the quotes of each state that the text finds.
    void conteggiDegliStati()
    {
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);
        // A chip without a count gives -1, so a missing count cannot pass for a count of zero.
        const auto conteggio = [pagina](const QString& stato) {
            return pagina->filtroStato()->chipDi(stato)->conteggio().value_or(-1);
        };
        QCOMPARE(conteggio(u"bozza"_s), 1);
        QCOMPARE(conteggio(u"approvato"_s), 1);
        QCOMPARE(conteggio(u"scaduto"_s), 0);
        // "rossi" finds only pre-3, a draft: that count stays at 1 while the approved one drops
        // from 1 to 0.
        QTest::keyClicks(pagina->ricerca()->campo(), u"rossi"_s);
        QCOMPARE(conteggio(u"bozza"_s), 1);
        QCOMPARE(conteggio(u"approvato"_s), 0);
    }

    // "Azzera la ricerca" in the empty result brings every quote back.
    void azzeraRicerca()
    {
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);
        // The rejected quote is pre-4 and "rossi" belongs to pre-3, so the two together find
        // nothing and the empty result appears.
        pagina->filtroStato()->chipDi(u"rifiutato"_s)->click();
        QTest::keyClicks(pagina->ricerca()->campo(), u"rossi"_s);
        QTRY_VERIFY(nessunRisultatoVisibile(*pagina));
        auto* azzera = pagina->findChild<ui::Button*>(u"azzeraRicerca"_s);
        QVERIFY(azzera);
        azzera->click();
        QTRY_COMPARE(idRighe(*pagina->tabella()).size(), 4);
        // The button has to clear both the text and the state. With either one left in place,
        // fewer than four rows would come back.
        QCOMPARE(pagina->ricerca()->testo(), QString());
        QCOMPARE(pagina->filtroStato()->valore(), QString());
        QVERIFY(!nessunRisultatoVisibile(*pagina));
    }

    // The page is made anew at each visit: the search and the state come back with it, and go
    // when the session ends.
    void conservataTraLePagine()
    {
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);
        QTest::keyClicks(pagina->ricerca()->campo(), u"capannone"_s);
        pagina->filtroStato()->chipDi(u"rifiutato"_s)->click();
        QCOMPARE(idRighe(*pagina->tabella()), QStringList{u"pre-4"_s});

        // Opening the quote replaces the page; coming back makes a new one.
        s.pagina.reset();
        // The second page uses the same screen and session, so whatever it restores must have been
        // kept outside the first page.
        auto& ritorno = s.apri();
        QCOMPARE(ritorno.ricerca()->testo(), u"capannone"_s);
        QCOMPARE(ritorno.filtroStato()->valore(), u"rifiutato"_s);
        // The filter's value and the chip's checked look are tested separately, since a restored
        // value alone would not show the user which state is active.
        QVERIFY(ritorno.filtroStato()->chipDi(u"rifiutato"_s)->isChecked());
        // The text and the state are back as soon as the page exists, while the rows still have to
        // load and are waited for.
        QTRY_COMPARE(idRighe(*ritorno.tabella()), QStringList{u"pre-4"_s});
        QVERIFY(ritorno.tabella()->isVisible());

        // Signing out ends the session: signing in again starts from every quote.
        s.pagina.reset();
        test::attendi(useAuth().esci());
        // The old user must be gone before signing in again, or the next wait for a user could be
        // met by the session that is ending.
        QTRY_VERIFY(!useAuth().utente());
        s.banco.accedi(Ruolo::Titolare);
        QTRY_VERIFY(useAuth().utente());
        auto& altro = s.apri();
        QCOMPARE(altro.ricerca()->testo(), QString());
        QCOMPARE(altro.filtroStato()->valore(), QString());
        QTRY_COMPARE(idRighe(*altro.tabella()).size(), 4);
    }

    // Ctrl+F puts the focus in the search, its text selected, wherever the focus was.
    void ctrlF()
    {
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);
        // A widget has keyboard focus only in the active window, so without this wait the
        // hasFocus() checks would say nothing about the shortcut.
        pagina->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pagina));
        QTest::keyClicks(pagina->ricerca()->campo(), u"rossi"_s);
        pagina->tabella()->setFocus();
        QVERIFY(!pagina->ricerca()->campo()->hasFocus());
        // The keys go to the table, not to the field, so the shortcut must work from elsewhere in
        // the page.
        QTest::keySequence(pagina->tabella(), QKeySequence::Find);
        QTRY_VERIFY(pagina->ricerca()->campo()->hasFocus());
        QCOMPARE(pagina->ricerca()->campo()->selectedText(), u"rossi"_s);
        // Typing replaces the selected search.
        QTest::keyClicks(pagina->ricerca()->campo(), u"magnolie"_s);
        // Had the text been appended, the search would be "rossimagnolie" and find no row.
        QCOMPARE(idRighe(*pagina->tabella()), QStringList{u"pre-1"_s});
    }

    // "Esporta CSV" writes the rows shown, through the save dialog, as a spreadsheet in Italian
    // reads them; the page says where the file went.
    void esportaCsv()
    {
        test::SchermataPreventivi s;
        // The subject holds a semicolon, double quotes and a line break, the three things that
        // force a CSV field to be quoted. It is set before pronta() opens the page.
        perId(s.banco.store().preventivi, u"pre-2"_s)[u"oggetto"_s] =
            u"Impianti; finiture \"chiavi in mano\"\nVilla Colle Verde"_s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);
        // The text alone matches all four quotes; the state then leaves one, so the file also
        // shows that hidden rows are not exported.
        QTest::keyClicks(pagina->ricerca()->campo(), u"2026/000"_s);
        pagina->filtroStato()->chipDi(u"inviato"_s)->click();
        QCOMPARE(idRighe(*pagina->tabella()), QStringList{u"pre-2"_s});

        const QString percorso = m_casa->percorso(u"Documents/offerte inviate.csv"_s);
        // The dialog's answer is queued before the click, because the export asks for it while it
        // runs.
        Dialoghi::prossimoNomeFile(percorso);
        pagina->esportaCsv()->click();
        QTRY_VERIFY(pagina->avviso()->isVisible());
        QVERIFY(pagina->avviso()->esito());
        QCOMPARE(pagina->avviso()->messaggio(),
                 u"Esportato 1 preventivo in %1."_s.arg(QDir::toNativeSeparators(percorso)));
        const auto richiesta = Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        QCOMPARE(richiesta->filtro, u"CSV (*.csv)"_s);
        QCOMPARE(QFileInfo(richiesta->percorsoProposto).fileName(), u"preventivi-2026-06-15.csv"_s);

        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray letto = file.readAll();
        // These three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding of a CSV file.
        QVERIFY(letto.startsWith("\xEF\xBB\xBF"));
        // The amount is taken from the demo data's own totals. Being above 1000, it also shows
        // that no thousands separator is written: 1234.5 would become "1234,50".
        const double imponibile =
            s.banco.trasporto().statoDemo().totaliDi(u"pre-2"_s)[u"imponibile"].toDouble();
        QVERIFY(imponibile > 1000);
        const QString importo = QString::number(imponibile, 'f', 2).replace(u'.', u',');
        // The mark is dropped before comparing. Records end with CRLF while the break inside the
        // quoted subject stays a bare LF, inner quotes are doubled, and the empty contract leaves
        // a semicolon at the end of the row.
        QCOMPARE(QString::fromUtf8(letto.mid(3)),
                 u"Numero;Committente;Oggetto;Emissione;Imponibile;Stato;Contratto\r\n"
                 u"PREV/2026/0007;Immobiliare Colle Verde S.r.l.;"
                 u"\"Impianti; finiture \"\"chiavi in mano\"\"\nVilla Colle Verde\";"
                 u"03/06/2026;"_s +
                     importo + u";Inviato;\r\n"_s);
    }

    // Runs a cancelled and a failed export on the same page. The cancelled one goes first, so that
    // the notice is still hidden when its absence is checked.
    void esportaCsvAnnullataOFallita()
    {
        test::SchermataPreventivi s;
        PreventiviPage* pagina = pronta(s);
        QVERIFY(pagina);

        // Cancelled: nothing written, nothing said.
        Dialoghi::prossimoNomeFile(std::nullopt);
        pagina->esportaCsv()->click();
        // A cancelled export leaves no message to wait for, so its end is read from the button
        // being enabled and no longer loading.
        QTRY_VERIFY(pagina->esportaCsv()->isEnabled() && !pagina->esportaCsv()->inCaricamento());
        // Shows that the dialog was really asked, since an export that never started would also
        // write nothing.
        QVERIFY(Dialoghi::ultimaRichiesta());
        QVERIFY(!pagina->avviso()->isVisible());
        QVERIFY(QDir(m_casa->percorso(u"Documents"_s)).isEmpty());

        // A path that cannot be written: the shell's reason, in the error tone.
        const QString cartella = m_casa->percorso(u"Documents/una cartella"_s);
        // An existing folder cannot be opened as a file, which makes the write fail without
        // touching permissions.
        QVERIFY(QDir().mkpath(cartella));
        Dialoghi::prossimoNomeFile(cartella);
        pagina->esportaCsv()->click();
        QTRY_VERIFY(pagina->avviso()->isVisible());
        QVERIFY(!pagina->avviso()->esito());
        QVERIFY2(pagina->avviso()->messaggio().startsWith(u"Impossibile scrivere il file"_s),
                 qPrintable(pagina->avviso()->messaggio()));
        // The failed write must not have replaced or removed the folder standing at the chosen
        // path.
        QVERIFY(QFileInfo(cartella).isDir());
    }

private:
    std::unique_ptr<test::CasaDiProva> m_casa;
};

ORVEK_TEST(TestRicercaElenco)
#include "tst_ricerca_elenco.moc"
