/*
 * Drives the dialog that creates a quote the way a user does, by label, key and button, then
 * checks the messages shown, the requests the transport counted and the records left in the demo
 * store. A Caso pairs the input of one run with its expected outcome; a Dialogo opens the page,
 * waits for the drop-downs, fills the form and reads it back. Success is seen through the router:
 * the path turns to the new quote's id, by which the record is then looked up in the store. Fields
 * are found by their visible label, so labels here must match the form's to the letter. Every test
 * builds its own Dialogo, opens the dialog before touching a field and shares no state with the
 * next through it.
 */
#include "banco_elenco.h"
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/lib/orologio.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// One run of the form: what is typed, what the user reads back, what the backend stores.
struct Caso {
    // A customer's id, or "nuovo" for a new customer with no name.
    QString committente = u"cli-1"_s;
    // The values from here to the discount are valid together, so a data row names just the fields
    // it changes, and Caso{} by itself leads to a stored quote.
    QString oggetto = u"Rifacimento copertura"_s;
    // Both dates equal what the dialog proposes on the test's day, as valoriIniziali reads them
    // back. A row that moves the emission past 15/07/2026 must change or empty the validity too.
    QString emissione = u"15/06/2026"_s;
    QString validita = u"15/07/2026"_s;
    QString costo = u"35"_s;
    QString ricarico = u"20"_s;
    QString sconto = u"0"_s;
    // "Field: message", in any order; none when the quote is created.
    QStringList messaggi{};
    // Columns of the stored quote, when it is created.
    QJsonObject salvato{};
};

// The page with the dialog open on its defaults, its customers and sites read.
struct Dialogo {
    // Its page pointer stays null until the screen is first opened; apri() relies on this to tell
    // a first opening from a later one.
    test::SchermataPreventivi s;
    // Null until apri() has run, or until opzioni sets it by hand. The helpers below dereference
    // it unchecked.
    NuovoPreventivo* d = nullptr;

    // Returns true once the dialog is visible and its drop-downs are filled. It can be called
    // again on the same Dialogo: the page is built at the first call and reused afterwards, which
    // is how valoriIniziali and chiusura look at a second opening. Callers wrap it in QVERIFY,
    // because after a false return d may still be null.
    bool apri()
    {
        auto& pagina = s.pagina ? *s.pagina : s.apri();
        auto* nuovo = pagina.findChild<QPushButton*>(u"nuovoPreventivo"_s);
        if (!nuovo)
            return false;
        nuovo->click();
        d = pagina.dialogo();
        // Visibility is tested at once, with no waiting, while pronto() runs the event loop until
        // the lists arrive.
        return d->isVisible() && pronto();
    }

    // Customers and sites come from two separate requests, so both are waited for. The customers
    // are in when the first row turns from "Caricamento…" to the prompt; the sites are in when
    // there is more than the fixed first row, so the store must hold at least one site. On timeout
    // it returns false.
    bool pronto()
    {
        return QTest::qWaitFor([this] {
            return tendina(u"Committente"_s)->itemText(0) == u"Seleziona un committente…"_s &&
                   tendina(u"Cantiere di riferimento"_s)->count() > 1;
        });
    }

    // Returns the first field with exactly this label, whether visible or not. A label that
    // matches nothing ends the program through qFatal, so the callers need no null check.
    ui::Campo* campo(const QString& etichetta) const
    {
        for (auto* c : d->findChildren<ui::Campo*>()) {
            if (c->etichetta() == etichetta)
                return c;
        }
        // qFatal does not return, which is why no value follows it. A mistyped label stops the
        // whole run here instead of crashing later on a null pointer.
        qFatal("campo assente: %s", qPrintable(etichetta));
    }
    // Null when the label's control is not a single-line field; testo() and scrivi() use that null
    // to choose the kind of control.
    QLineEdit* linea(const QString& etichetta) const
    {
        return qobject_cast<QLineEdit*>(campo(etichetta)->controllo());
    }
    QComboBox* tendina(const QString& etichetta) const
    {
        return qobject_cast<QComboBox*>(campo(etichetta)->controllo());
    }
    QPlainTextEdit* area(const QString& etichetta) const
    {
        return qobject_cast<QPlainTextEdit*>(campo(etichetta)->controllo());
    }
    // For a drop-down this gives the data of the chosen row, not its text: "22" where the user
    // reads "22% — ordinaria", and an empty string on the customer prompt.
    QString testo(const QString& etichetta) const
    {
        if (auto* l = linea(etichetta))
            return l->text();
        if (auto* a = area(etichetta))
            return a->toPlainText();
        return tendina(etichetta)->currentData().toString();
    }

    // As the user types: the field emptied, then the keys one by one.
    void scrivi(const QString& etichetta, const QString& testo) const
    {
        if (auto* l = linea(etichetta)) {
            l->selectAll();
            // Needed when the new text is empty: keyClicks then sends nothing, and without the
            // Delete the old selected text would stay in place.
            QTest::keyClick(l, Qt::Key_Delete);
            QTest::keyClicks(l, testo);
        } else {
            // A multi-line field gets its text in one step, not key by key. The label of a
            // drop-down would give a null pointer here; those go through scegli().
            area(etichetta)->setPlainText(testo);
        }
    }
    void scegli(const QString& etichetta, const QString& valore) const
    {
        auto* t = tendina(etichetta);
        // An unknown value gives index -1, which clears the choice without failing here; the
        // mistake shows up later as a missing customer. An empty value leaves testo() empty too,
        // which is how the rows without a customer are set up.
        t->setCurrentIndex(t->findData(valore));
    }
    // Hidden buttons are skipped, so a button in a part of the form that is not on show counts as
    // missing and gives nullptr.
    QPushButton* bottone(const QString& testo) const
    {
        for (auto* b : d->findChildren<QPushButton*>()) {
            if (b->text() == testo && b->isVisible())
                return b;
        }
        return nullptr;
    }
    void premi(const QString& testo) const
    {
        auto* b = bottone(testo);
        // A failed QVERIFY2 leaves just this helper, not the calling test: the test is marked as
        // failed but goes on with its next line.
        QVERIFY2(b, qPrintable(testo));
        b->click();
    }
    // Looked up by object name, so it does not depend on the button's text or on its being
    // visible, unlike bottone().
    ui::Button* crea() const { return d->findChild<ui::Button*>(u"creaPreventivo"_s); }

    // "Field: message" of every field that shows one, sorted.
    QStringList messaggi() const
    {
        // Read at once, without running the event loop: a message must already be there when the
        // press returns. Sorting frees the tests from the order in which the fields are found.
        QStringList letti;
        for (auto* c : d->findChildren<ui::Campo*>()) {
            if (!c->errore().isEmpty())
                letti << c->etichetta() + u": "_s + c->errore();
        }
        letti.sort();
        return letti;
    }
    QString erroreCreazione() const
    {
        auto* e = d->findChild<ui::ErroreRichiesta*>();
        // An error that exists but is hidden counts as none. The empty string lets QTRY_COMPARE
        // poll this method until the expected text appears.
        return e && e->isVisible() ? e->testo() : QString();
    }

    // Fills the customer and the six typed fields. Site, VAT rate and payment terms are left as
    // they stand, as is the name of a new customer, so a test that needs them sets them itself.
    void compila(const Caso& caso)
    {
        if (caso.committente == u"nuovo"_s)
            premi(u"Nuovo committente"_s);
        else
            scegli(u"Committente"_s, caso.committente);
        scrivi(u"Oggetto dell’offerta"_s, caso.oggetto);
        scrivi(u"Data emissione"_s, caso.emissione);
        scrivi(u"Valida fino al"_s, caso.validita);
        scrivi(u"Costo orario manodopera (€/h)"_s, caso.costo);
        scrivi(u"Ricarico (%)"_s, caso.ricarico);
        scrivi(u"Sconto (%)"_s, caso.sconto);
    }

    demo::StoreDemo& store() { return s.banco.store(); }
    // The quote the dialog stored, once the editor's path has been reached.
    std::optional<QJsonObject> creato()
    {
        // The path changes only when the creation has gone through, so this wait covers every
        // request in between. A creation that fails runs into the timeout and gives nullopt, which
        // the caller's QVERIFY reports.
        if (!QTest::qWaitFor(
                [this] { return s.banco.router().percorso().startsWith(u"/preventivi/nuovo-"_s); }))
            return std::nullopt;
        // "/preventivi/nuovo-2" splits at the slashes into an empty part 0, "preventivi" as part 1
        // and "nuovo-2" as part 2, so the section from 2 on is the id.
        const QString id = s.banco.router().percorso().section(u'/', 2);
        for (const auto& p : store().preventivi) {
            if (p.value(u"id").toString() == id)
                return p;
        }
        return std::nullopt;
    }
};

// Keeps the order of the rows, so comparing the result checks the sorting of a drop-down as well
// as its content.
QStringList etichette(const QComboBox* tendina)
{
    QStringList testi;
    for (int i = 0; i < tendina->count(); ++i)
        testi << tendina->itemText(i);
    return testi;
}

// Takes its list by value to sort a copy. It puts expected messages in the same order as
// Dialogo::messaggi(), so rows may list them freely.
QStringList ordinati(QStringList lista)
{
    lista.sort();
    return lista;
}

} // namespace

// Lets Caso be a column of test data and be fetched by QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Caso)

class TstNuovoPreventivo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the look is applied before any widget is
    // built; correzioneDopoIlMessaggio measures geometry under it.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    // The defaults are taken at each opening, with that day's date.
    void valoriIniziali()
    {
        Dialogo t;
        QVERIFY(t.apri());
        QCOMPARE(t.d->windowTitle(), u"Nuovo preventivo"_s);
        // Empty because the chosen row is the prompt, whose data is empty; its visible text is
        // checked in opzioni.
        QCOMPARE(t.testo(u"Committente"_s), QString());
        QCOMPARE(t.testo(u"Cantiere di riferimento"_s), QString());
        QCOMPARE(t.testo(u"Oggetto dell’offerta"_s), QString());
        QCOMPARE(t.testo(u"Data emissione"_s), u"15/06/2026"_s);
        QCOMPARE(t.testo(u"Valida fino al"_s), u"15/07/2026"_s);
        QCOMPARE(t.testo(u"Costo orario manodopera (€/h)"_s), u"35"_s);
        QCOMPARE(t.testo(u"Ricarico (%)"_s), u"20"_s);
        QCOMPARE(t.testo(u"Sconto (%)"_s), u"0"_s);
        QCOMPARE(t.testo(u"Aliquota IVA"_s), u"22"_s);
        QCOMPARE(t.testo(u"Condizioni di pagamento"_s), QString());
        QVERIFY(!t.d->inserisceNuovoCliente());
        QCOMPARE(t.messaggi(), QStringList());
        QCOMPARE(t.area(u"Oggetto dell’offerta"_s)->placeholderText(),
                 u"Es. Rifacimento copertura e lattoneria — villetta via Roma 12"_s);
        QCOMPARE(t.area(u"Condizioni di pagamento"_s)->placeholderText(),
                 u"Es. 30% alla firma, 40% a metà lavori, saldo alla consegna."_s);
        VERIFICA_ACCESSIBILE(t.d);

        // The dialog has to be closed before the date changes, since the defaults belong to the
        // opening and not to the life of the dialog.
        t.premi(u"Annulla"_s);
        // Another day: New Year's Eve, the validity runs into the next year.
        orologio::imposta([] { return QDateTime(QDate(2026, 12, 31), QTime(18, 0)); });
        QVERIFY(t.apri());
        QCOMPARE(t.testo(u"Data emissione"_s), u"31/12/2026"_s);
        // Tells thirty days from one month: 31/12/2026 plus 30 days is 30/01/2027, while a month
        // later would be 31/01/2027. The June default cannot show this, as 15/06 plus 30 days is
        // also 15/07.
        QCOMPARE(t.testo(u"Valida fino al"_s), u"30/01/2027"_s);
    }

    // Opens page and dialog step by step instead of through Dialogo::apri(), because it has to
    // look at the moments in between: before the dialog opens, and before its lists have arrived.
    void opzioni()
    {
        Dialogo t;
        auto& pagina = t.s.apri();
        // The page must have finished its own loading first. Without this wait the zero counts
        // below could mean just that no request had started yet.
        QVERIFY(QTest::qWaitFor([&pagina] { return pagina.tabella()->isVisible(); }));
        // Nothing of the dialog is read while it is closed.
        QCOMPARE(t.s.trasporto->quante(u"ElencoClienti"_s), 0);
        QCOMPARE(t.s.trasporto->quante(u"ElencoCantieri"_s), 0);
        QPushButton* nuovo = nullptr;
        VERIFICA_UNICO(nuovo, pagina, u"nuovoPreventivo"_s);
        nuovo->click();
        t.d = pagina.dialogo();
        // Read right after the click, before the event loop runs again, so the loading text is
        // still there. Any wait placed before this line would lose it.
        QCOMPARE(t.tendina(u"Committente"_s)->itemText(0), u"Caricamento…"_s);
        QVERIFY(t.pronto());
        // The prompt comes first, then the customers by name.
        QCOMPARE(etichette(t.tendina(u"Committente"_s)),
                 (QStringList{u"Seleziona un committente…"_s, u"Condominio Le Magnolie"_s,
                              u"Edilnord Costruzioni S.p.A."_s, u"Immobiliare Colle Verde S.r.l."_s,
                              u"Sig. Giovanni Rinaldi"_s}));
        // The sites run from the highest code to the lowest, after the row that stands for none.
        QCOMPARE(etichette(t.tendina(u"Cantiere di riferimento"_s)),
                 (QStringList{u"Nessuno — verrà assegnato più avanti"_s,
                              u"C-2026-03 — Capannone artigianale lotto 4"_s,
                              u"C-2026-02 — Rifacimento facciate Condominio Le Magnolie"_s,
                              u"C-2026-01 — Villa bifamiliare Colle Verde"_s,
                              u"C-2025-11 — Ristrutturazione cascina a Polaveno"_s}));
        QCOMPARE(etichette(t.tendina(u"Aliquota IVA"_s)),
                 (QStringList{u"22% — ordinaria"_s, u"10% — manutenzione straordinaria"_s,
                              u"4% — prima casa / nuova costruzione"_s,
                              u"0% — reverse charge / non imponibile"_s}));
        QCOMPARE(t.campo(u"Partita IVA"_s)->suggerimento(),
                 u"11 cifre, oppure lascia vuoto per un privato"_s);

        // Closed again, a change of the customers is not read.
        t.premi(u"Annulla"_s);
        // Opening the dialog has already read the customers, so the count is compared with its own
        // value after closing and not with zero.
        const qsizetype letture = t.s.trasporto->quante(u"ElencoClienti"_s);
        test::attendi(t.s.banco.client().invalida({u"clienti"_s}));
        QCOMPARE(t.s.trasporto->quante(u"ElencoClienti"_s), letture);
    }

    void validazione_data()
    {
        // A row either expects messages or a stored quote, not both: when messaggi is filled,
        // validazione() stops before it looks at salvato.
        QTest::addColumn<Caso>("caso");
        const QString cliente = u"Committente: Scegli un committente o creane uno nuovo."_s;
        // The label is written with the curved apostrophe and the message with the straight one.
        // The comparison is exact, so the two must not be made alike.
        const QString oggetto =
            u"Oggetto dell’offerta: Descrivi l'oggetto dell'offerta (almeno 5 caratteri)."_s;
        const QString validita = u"Valida fino al: La validità non può precedere l’emissione."_s;
        const QString costo =
            u"Costo orario manodopera (€/h): Il costo orario deve essere maggiore di zero."_s;
        const QString sconto = u"Sconto (%): Lo sconto va da 0 a 100."_s;

        QTest::newRow("valori iniziali")
            << Caso{.salvato = {{u"costo_orario_manodopera"_s, 35},
                                {u"sconto_percentuale"_s, 0},
                                {u"data_validita"_s, u"2026-07-15"_s}}};
        QTest::newRow("nessun committente") << Caso{.committente = {}, .messaggi = {cliente}};
        // A new customer's name is not required: the empty name is accepted and the customer
        // stored under the id nuovo-1.
        QTest::newRow("nuovo committente senza nome")
            << Caso{.committente = u"nuovo"_s, .salvato = {{u"cliente_id"_s, u"nuovo-1"_s}}};
        // The length counts after trimming: ten characters typed, four left, so it is refused. The
        // next row leaves five, which is enough, and is stored without its spaces.
        QTest::newRow("oggetto di quattro lettere tra spazi")
            << Caso{.oggetto = u"   Muro   "_s, .messaggi = {oggetto}};
        QTest::newRow("oggetto di cinque lettere")
            << Caso{.oggetto = u"  Tetto "_s, .salvato = {{u"oggetto"_s, u"Tetto"_s}}};
        // The lower bound is included: a quote may expire on the day it is issued, while one day
        // earlier, 14/06 against 15/06, is refused below.
        QTest::newRow("validità uguale all'emissione") << Caso{
            .validita = u"15/06/2026"_s, .salvato = {{u"data_validita"_s, u"2026-06-15"_s}}};
        // An empty date is allowed here and is stored as null, not as an empty string.
        QTest::newRow("validità vuota")
            << Caso{.validita = {}, .salvato = {{u"data_validita"_s, QJsonValue::Null}}};
        QTest::newRow("validità prima dell'emissione")
            << Caso{.validita = u"14/06/2026"_s, .messaggi = {validita}};
        // The upper bound is included; the next row, 100,5, is just past it and also shows that
        // the comma is read as the decimal sign.
        QTest::newRow("sconto 100")
            << Caso{.sconto = u"100"_s, .salvato = {{u"sconto_percentuale"_s, 100}}};
        QTest::newRow("sconto 100,5") << Caso{.sconto = u"100,5"_s, .messaggi = {sconto}};
        QTest::newRow("sconto negativo") << Caso{.sconto = u"-1"_s, .messaggi = {sconto}};
        const QString ricarico = u"Ricarico (%): Il ricarico non può essere negativo."_s;
        QTest::newRow("ricarico negativo") << Caso{.ricarico = u"-5"_s, .messaggi = {ricarico}};
        // Guards against rounding before the check: -0,1 cut to a whole number would be 0 and
        // would pass.
        QTest::newRow("ricarico di un decimo sotto zero")
            << Caso{.ricarico = u"-0,1"_s, .messaggi = {ricarico}};
        QTest::newRow("ricarico zero")
            << Caso{.ricarico = u"0"_s, .salvato = {{u"ricarico_percentuale"_s, 0}}};
        // Unlike the discount, the markup has no limit at 100.
        QTest::newRow("ricarico oltre il cento")
            << Caso{.ricarico = u"150"_s, .salvato = {{u"ricarico_percentuale"_s, 150}}};
        // Text that is no number is stored as 0 and raises no message.
        QTest::newRow("sconto non numerico")
            << Caso{.sconto = u"abc"_s, .salvato = {{u"sconto_percentuale"_s, 0}}};
        QTest::newRow("costo 32,50")
            << Caso{.costo = u"32,50"_s, .salvato = {{u"costo_orario_manodopera"_s, 32.5}}};
        // A dot for thousands is not accepted: the field gets the same message as a zero cost, so
        // 1234.5 is not stored. The row above shows that a plain comma works, 32,50 becoming 32.5.
        QTest::newRow("costo 1.234,50") << Caso{.costo = u"1.234,50"_s, .messaggi = {costo}};
        QTest::newRow("costo zero") << Caso{.costo = u"0"_s, .messaggi = {costo}};
        // The validity is emptied along with the emission, so that the emission date alone is
        // under test in this row and the next.
        QTest::newRow("emissione vuota")
            << Caso{.emissione = {},
                    .validita = {},
                    .messaggi = {u"Data emissione: Indica la data di emissione."_s}};
        // Well formed, but February has no 31st day. The message differs from the one for an empty
        // field, so the two cases must stay apart.
        QTest::newRow("emissione che non è un giorno")
            << Caso{.emissione = u"31/02/2026"_s,
                    .validita = {},
                    .messaggi = {u"Data emissione: Data non valida: scrivila come gg/mm/aaaa."_s}};
        QTest::newRow("validità incompleta")
            << Caso{.validita = u"1/7"_s,
                    .messaggi = {u"Valida fino al: Data non valida: scrivila come gg/mm/aaaa."_s}};
        // Days and months of one digit are accepted and come out padded in the stored form:
        // 1/7/2026 becomes 2026-07-01.
        QTest::newRow("data con una cifra")
            << Caso{.emissione = u"1/7/2026"_s,
                    .validita = {},
                    .salvato = {{u"data_emissione"_s, u"2026-07-01"_s}}};
        // Six wrong fields must give six messages at one press: the check does not stop at the
        // first. The emission keeps its default, 15/06/2026, so a validity of 01/01/2026 comes
        // before it.
        QTest::newRow("tutto da correggere")
            << Caso{.committente = {},
                    .oggetto = u"Muro"_s,
                    .validita = u"01/01/2026"_s,
                    .costo = u"-3"_s,
                    .ricarico = u"-1"_s,
                    .sconto = u"101"_s,
                    .messaggi = {cliente, oggetto, validita, costo, ricarico, sconto}};
    }

    void validazione()
    {
        QFETCH(Caso, caso);
        Dialogo t;
        QVERIFY(t.apri());
        t.compila(caso);
        t.premi(u"Crea e compila"_s);
        // Compared with no wait after the press, so the form has to check its fields within the
        // click itself. For valid input the expected list is empty.
        QCOMPARE(t.messaggi(), ordinati(caso.messaggi));
        if (!caso.messaggi.isEmpty()) {
            QVERIFY(t.d->isVisible());
            QVERIFY(!t.crea()->inCaricamento());
            // Neither request may have left while a message stands. The return below matters too:
            // creato() would otherwise wait for its whole timeout.
            QCOMPARE(t.s.trasporto->quante(u"CreaPreventivo"_s), 0);
            QCOMPARE(t.s.trasporto->quante(u"CreaCliente"_s), 0);
            return;
        }
        const auto salvato = t.creato();
        QVERIFY(salvato);
        // Compares just the columns the row names; creaConNuovoCommittente checks a whole record.
        for (auto it = caso.salvato.begin(); it != caso.salvato.end(); ++it)
            QCOMPARE(salvato->value(it.key()), it.value());
    }

    // Changing a field takes its message away and leaves the others.
    void messaggioTolto_data()
    {
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("nuovo");
        QTest::newRow("committente") << u"Committente"_s << u"cli-2"_s;
        QTest::newRow("oggetto") << u"Oggetto dell’offerta"_s << u"Muro a secco"_s;
        // A date field speaks while typed: it loses its message once it names a day.
        QTest::newRow("emissione") << u"Data emissione"_s << u"1/7/2026"_s;
        // The keys follow the "1/1" already in the field, which gives 1/1/2027, a complete date.
        QTest::newRow("validità") << u"Valida fino al"_s << u"/2027"_s;
        QTest::newRow("costo") << u"Costo orario manodopera (€/h)"_s << u"30"_s;
        // Typed after "-2" it gives "-25", still negative, so the message must go because the
        // field changed and not because its value became valid. The discount row does the same:
        // "200" becomes "2005".
        QTest::newRow("ricarico") << u"Ricarico (%)"_s << u"5"_s;
        QTest::newRow("sconto") << u"Sconto (%)"_s << u"5"_s;
    }

    void messaggioTolto()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, nuovo);
        Dialogo t;
        QVERIFY(t.apri());
        // Seven fields, each wrong in its own way, one for every row of the data, so that each run
        // removes one message out of the same full set.
        t.compila(Caso{.committente = {},
                       .oggetto = {},
                       .emissione = {},
                       .validita = u"1/1"_s,
                       .costo = u"0"_s,
                       .ricarico = u"-2"_s,
                       .sconto = u"200"_s});
        t.premi(u"Crea e compila"_s);
        const QStringList tutti = t.messaggi();
        QCOMPARE(tutti.size(), 7);
        // Keys are sent directly to the field and not through scrivi(), which would empty it
        // first: that is already a change and would hide what the typed text does.
        if (etichetta == u"Committente"_s)
            t.scegli(etichetta, nuovo);
        else
            QTest::keyClicks(t.linea(etichetta) ? static_cast<QWidget*>(t.linea(etichetta))
                                                : t.area(etichetta),
                             nuovo);
        QStringList restanti = tutti;
        restanti.removeIf(
            [&etichetta](const QString& m) { return m.startsWith(etichetta + u':'); });
        // Makes sure the label matched exactly one message. The colon in the filter keeps a label
        // from matching a longer one that begins the same way, and removal leaves the sorted order
        // intact for the comparison below.
        QCOMPARE(restanti.size(), 6);
        QCOMPARE(t.messaggi(), restanti);
    }

    // The user's way through the messages: a discount out of range in an otherwise empty form,
    // "Crea e compila", then the field clicked and typed into again. Its message goes, the form
    // shrinks under the focused field, and its focus ring follows it to its new place.
    void correzioneDopoIlMessaggio()
    {
        Dialogo t;
        QVERIFY(t.apri());
        t.d->activateWindow();
        // A widget has keyboard focus only in the active window, so without this wait the
        // hasFocus() checks could not succeed.
        QVERIFY(QTest::qWaitForWindowActive(t.d));
        QLineEdit* sconto = t.linea(u"Sconto (%)"_s);
        // The field is as tall as label, field and line below: the form has settled.
        ui::Campo* campoSconto = t.campo(u"Sconto (%)"_s);
        const auto assestato = [campoSconto] {
            return campoSconto->height() == campoSconto->sizeHint().height();
        };
        // Real mouse clicks are used here instead of click(), because focus has to move as it does
        // for a user.
        QTest::mouseClick(sconto, Qt::LeftButton);
        QTRY_VERIFY(sconto->hasFocus());
        sconto->selectAll();
        QTest::keyClicks(sconto, u"100,5"_s);
        QTest::mouseClick(t.crea(), Qt::LeftButton);
        const QStringList messaggi = t.messaggi();
        // Customer, subject and discount: the other defaults are valid, so an untouched form lacks
        // just the first two.
        QCOMPARE(messaggi.size(), 3);
        QVERIFY(messaggi.contains(u"Sconto (%): Lo sconto va da 0 a 100."_s));
        // The new message lines push the fields down. The form must have settled before the next
        // click, or the geometry would still be changing under it.
        QTRY_VERIFY(assestato());

        QTest::mouseClick(sconto, Qt::LeftButton);
        QTRY_VERIFY(sconto->hasFocus());
        // Backspace turns "100,5" into "100," and the 5 restores it. The final value is still out
        // of range, so the message is gone because of the edit alone. The text comparison also
        // confirms that the cursor stood at the end.
        QTest::keyClick(sconto, Qt::Key_Backspace);
        QTest::keyClicks(sconto, u"5"_s);
        QCOMPARE(sconto->text(), u"100,5"_s);
        QCOMPARE(t.messaggi().size(), 2);
        QVERIFY(!t.messaggi().contains(u"Sconto (%): Lo sconto va da 0 a 100."_s));
        QTRY_VERIFY(assestato());
        // Once the form has settled, one ring hugs the field where it is now.
        const auto alPostoGiusto = [&] {
            QList<QWidget*> visibili;
            for (QWidget* a : t.d->findChildren<QWidget*>(u"anelloFuoco"_s))
                if (a->isVisible())
                    visibili << a;
            // Exactly one visible ring: none means the focus is not shown, two mean that one was
            // left behind at the old place.
            if (visibili.size() != 1)
                return false;
            const QWidget* anello = visibili.front();
            // A widget's geometry is given in its parent's coordinates, so the field's corner is
            // mapped to the ring's parent before the two are compared.
            const QRect campo(sconto->mapTo(anello->parentWidget(), QPoint()), sconto->size());
            // The ring goes two pixels beyond the field on every side: a field at (10, 20) of 100
            // by 30 needs a ring at (8, 18) of 104 by 34.
            return anello->geometry() == campo.adjusted(-2, -2, 2, 2);
        };
        QTRY_VERIFY(alPostoGiusto());
        QVERIFY(sconto->hasFocus());
    }

    // A new customer is stored once, then the quote under the next number of the year, then
    // the editor opens on it.
    void creaConNuovoCommittente()
    {
        Dialogo t;
        QVERIFY(t.apri());
        // Sizes are compared with this count, so the test does not depend on how many customers
        // the demo store starts with.
        const qsizetype clientiPrima = t.store().clienti.size();
        t.premi(u"Nuovo committente"_s);
        QVERIFY(t.d->inserisceNuovoCliente());
        QVERIFY(!t.tendina(u"Committente"_s)->isVisible());
        // Opening the new customer's part moves the cursor to the name, ready for typing.
        QCOMPARE(t.d->focusWidget(), t.linea(u"Nome / ragione sociale"_s));
        VERIFICA_ACCESSIBILE(t.d);
        // The space at the end is deliberate test input: the name is stored as typed, while
        // subject and payment terms, also typed with spaces around them, are stored trimmed.
        t.scrivi(u"Nome / ragione sociale"_s, u"Bianchi Costruzioni "_s);
        t.scrivi(u"Città"_s, u"Iseo"_s);
        t.scrivi(u"Email"_s, u"uffici@bianchi.it"_s);
        t.scrivi(u"Oggetto dell’offerta"_s, u"  Rifacimento tetto — capannone  "_s);
        t.scegli(u"Cantiere di riferimento"_s, u"can-1"_s);
        t.scegli(u"Aliquota IVA"_s, u"10"_s);
        t.scrivi(u"Ricarico (%)"_s, u"18,5"_s);
        t.scrivi(u"Condizioni di pagamento"_s, u" 30% alla firma "_s);
        t.premi(u"Crea e compila"_s);
        // Checked before the event loop runs again, so the creation is still under way.
        QVERIFY(t.crea()->inCaricamento());

        const auto salvato = t.creato();
        QVERIFY(salvato);
        // The store numbers new records in one series: the customer took nuovo-1 and the quote
        // nuovo-2, which also shows that the customer came first.
        QCOMPARE(t.s.banco.router().percorso(), u"/preventivi/nuovo-2"_s);
        QCOMPARE(t.store().clienti.size(), clientiPrima + 1);
        const QJsonObject cliente = t.store().clienti.last();
        // Fields left empty must reach the store as null and not as empty strings.
        const QJsonObject clienteAtteso{{u"id"_s, u"nuovo-1"_s},
                                        {u"ragione_sociale"_s, u"Bianchi Costruzioni "_s},
                                        {u"partita_iva"_s, QJsonValue::Null},
                                        {u"indirizzo"_s, QJsonValue::Null},
                                        {u"citta"_s, u"Iseo"_s},
                                        {u"provincia"_s, QJsonValue::Null},
                                        {u"email"_s, u"uffici@bianchi.it"_s},
                                        {u"telefono"_s, QJsonValue::Null},
                                        {u"referente"_s, QJsonValue::Null}};
        for (auto it = clienteAtteso.begin(); it != clienteAtteso.end(); ++it)
            QCOMPARE(cliente.value(it.key()), it.value());

        const QJsonObject atteso{{u"id"_s, u"nuovo-2"_s},
                                 {u"numero"_s, u"PREV/2026/0009"_s},
                                 {u"cliente_id"_s, u"nuovo-1"_s},
                                 {u"cantiere_id"_s, u"can-1"_s},
                                 {u"stato"_s, u"bozza"_s},
                                 {u"oggetto"_s, u"Rifacimento tetto — capannone"_s},
                                 {u"data_emissione"_s, u"2026-06-15"_s},
                                 {u"data_validita"_s, u"2026-07-15"_s},
                                 {u"costo_orario_manodopera"_s, 35},
                                 {u"ricarico_percentuale"_s, 18.5},
                                 {u"sconto_percentuale"_s, 0},
                                 {u"aliquota_iva"_s, 10},
                                 {u"condizioni_pagamento"_s, u"30% alla firma"_s},
                                 {u"note"_s, QJsonValue::Null}};
        // Who wrote it and when is the backend's to record, not the form's.
        QJsonObject scritto = *salvato;
        // An author must have been recorded, but its value is not fixed here. The four columns are
        // then removed so that the rest can be compared whole, where a missing or an extra column
        // would fail.
        QVERIFY(!scritto.value(u"creato_da"_s).toString().isEmpty());
        for (const auto& campo :
             {u"creato_da"_s, u"creato_il"_s, u"modificato_da"_s, u"modificato_il"_s})
            scritto.remove(campo);
        QCOMPARE(scritto, atteso);
        QCOMPARE(t.s.trasporto->quante(u"CreaCliente"_s), 1);
        // The list and the customers were read again before the editor opened; the dialog is
        // closed and back to its defaults.
        QCOMPARE(t.s.pagina->tabella()->model()->rowCount(), 5);
        QVERIFY(!t.d->isVisible());
        // The second half of a clean closing: besides being hidden, the form is back to choosing
        // an existing customer.
        QVERIFY(!t.d->inserisceNuovoCliente());
        QCOMPARE(t.testo(u"Oggetto dell’offerta"_s), QString());
    }

    // A new customer's VAT number and province are checked before anything is sent.
    void controlliDelNuovoCommittente_data()
    {
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<QString>("provincia");
        QTest::addColumn<QStringList>("messaggi");
        // The last digit checks the ten before it. In 0123456789 the digits at odd places add up
        // to 20; the others, doubled and less 9 when above 9, add up to 23; 43 needs 7 to reach
        // 50, so 01234567897 is valid and the same number ending in 0 is not. A province in lower
        // case is accepted.
        QTest::newRow("validi") << u"01234567897"_s << u"bs"_s << QStringList{};
        QTest::newRow("vuoti") << QString() << QString() << QStringList{};
        QTest::newRow("cifra di controllo sbagliata")
            << u"01234567890"_s << QString()
            << QStringList{u"Partita IVA: La partita IVA non è valida: la cifra di controllo "
                           u"non corrisponde."_s};
        // Ten digits give the message about length, not the one about the check digit, and the
        // wrong province is reported at the same press.
        QTest::newRow("dieci cifre e provincia inesistente")
            << u"0123456789"_s << u"XY"_s
            << QStringList{u"Partita IVA: La partita IVA deve essere di 11 cifre."_s,
                           u"Provincia: XY non è la sigla di una provincia italiana (es. BS)."_s};
    }
    void controlliDelNuovoCommittente()
    {
        QFETCH(QString, partitaIva);
        QFETCH(QString, provincia);
        QFETCH(QStringList, messaggi);
        Dialogo t;
        QVERIFY(t.apri());
        t.premi(u"Nuovo committente"_s);
        t.scrivi(u"Nome / ragione sociale"_s, u"Bianchi Costruzioni"_s);
        t.scrivi(u"Partita IVA"_s, partitaIva);
        t.scrivi(u"Provincia"_s, provincia);
        t.scrivi(u"Oggetto dell’offerta"_s, u"Rifacimento tetto"_s);
        t.premi(u"Crea e compila"_s);
        // The expected list is not sorted here, so a row with several messages must write them in
        // sorted order, as "Partita IVA" before "Provincia".
        QCOMPARE(t.messaggi(), messaggi);
        if (!messaggi.isEmpty()) {
            QVERIFY(t.d->isVisible());
            QCOMPARE(t.s.trasporto->quante(u"CreaCliente"_s), 0);
            QCOMPARE(t.s.trasporto->quante(u"CreaPreventivo"_s), 0);
            return;
        }
        QVERIFY(t.creato());
        // A default QJsonValue is null, which is what an empty number is stored as. A filled one
        // is a string, so its leading zero survives.
        QCOMPARE(t.store().clienti.last().value(u"partita_iva"),
                 partitaIva.isEmpty() ? QJsonValue() : QJsonValue(partitaIva));
    }

    // The number follows the year of the emission date, not the current one.
    void numeroDellAnnoDiEmissione()
    {
        Dialogo t;
        QVERIFY(t.apri());
        // The validity has to be emptied: the default, 15/07/2026, comes before this emission date
        // and would be refused. No number of 2027 is taken, so the count starts at 0001.
        t.compila(Caso{.emissione = u"10/01/2027"_s, .validita = {}});
        t.premi(u"Crea e compila"_s);
        const auto salvato = t.creato();
        QVERIFY(salvato);
        QCOMPARE(salvato->value(u"numero"), u"PREV/2027/0001"_s);
        QCOMPARE(salvato->value(u"data_emissione"), u"2027-01-10"_s);
    }

    // The insert fails after the new customer was stored: the dialog turns to that customer,
    // so that the next attempt does not store it a second time.
    void fallimentoDopoIlCommittente()
    {
        Dialogo t;
        QVERIFY(t.apri());
        const qsizetype clientiPrima = t.store().clienti.size();
        // The refusal holds for one request, so the second press further down goes through with
        // nothing else changed.
        t.s.trasporto->rifiutaUnaVolta(u"CreaPreventivo"_s, u"Servizio non disponibile"_s);
        t.premi(u"Nuovo committente"_s);
        t.scrivi(u"Nome / ragione sociale"_s, u"Ferrari Impianti"_s);
        t.scrivi(u"Oggetto dell’offerta"_s, u"Nuovo impianto elettrico"_s);
        t.premi(u"Crea e compila"_s);

        QTRY_COMPARE(t.erroreCreazione(), u"Servizio non disponibile"_s);
        QVERIFY(!t.crea()->inCaricamento());
        QVERIFY(t.d->isVisible());
        QVERIFY(!t.d->inserisceNuovoCliente());
        // The customer just stored is now the chosen row of the drop-down, name included, so the
        // list must have taken it in before the failure is shown.
        QCOMPARE(t.testo(u"Committente"_s), u"nuovo-1"_s);
        QCOMPARE(t.tendina(u"Committente"_s)->currentText(), u"Ferrari Impianti"_s);
        QCOMPARE(t.testo(u"Oggetto dell’offerta"_s), u"Nuovo impianto elettrico"_s);
        QCOMPARE(t.store().clienti.size(), clientiPrima + 1);
        // The path has not moved: a failed creation must not open the editor.
        QCOMPARE(t.s.banco.router().percorso(), u"/"_s);

        t.premi(u"Crea e compila"_s);
        const auto salvato = t.creato();
        QVERIFY(salvato);
        QCOMPARE(t.store().clienti.size(), clientiPrima + 1);
        // One request over both attempts: the second press sends the id of the customer already
        // stored.
        QCOMPARE(t.s.trasporto->quante(u"CreaCliente"_s), 1);
        QCOMPARE(salvato->value(u"cliente_id"), u"nuovo-1"_s);
        // Each attempt reads the numbers again.
        QCOMPARE(t.s.trasporto->quante(u"NumeriEsistenti"_s), 2);
    }

    // A failed step shows its message on top of the form, which keeps what was typed.
    void fallimenti_data()
    {
        // Each row carries a function that prepares the transport for its fault, so that one test
        // body covers faults of different steps.
        QTest::addColumn<bool>("nuovoCliente");
        QTest::addColumn<std::function<void(test::TrasportoOsservato&)>>("guasto");
        QTest::addColumn<QString>("messaggio");
        // The request succeeds but brings back no customer, and the dialog has to treat that as a
        // failure, with a message of its own.
        QTest::newRow("committente non restituito")
            << true << std::function<void(test::TrasportoOsservato&)>([](auto& tr) {
                   tr.rispondi(u"CreaCliente"_s, {{u"cliente"_s, QJsonValue::Null}});
               })
            << u"Creazione committente fallita."_s;
        // The transport is left alone: the refusal comes from the store, because the test types a
        // VAT number that is already taken.
        QTest::newRow("committente rifiutato")
            << true << std::function<void(test::TrasportoOsservato&)>([](auto&) {})
            << u"Esiste già un committente con questa partita IVA."_s;
        QTest::newRow("lettura dei numeri")
            << false << std::function<void(test::TrasportoOsservato&)>([](auto& tr) {
                   tr.rifiutaUnaVolta(u"NumeriEsistenti"_s, u"Connessione interrotta"_s);
               })
            << u"Connessione interrotta"_s;
        // The canned reply gives 0007 as the highest number of 2026, so the form tries
        // PREV/2026/0008. The store already holds that number and refuses the quote.
        QTest::newRow("numero già usato")
            << false << std::function<void(test::TrasportoOsservato&)>([](auto& tr) {
                   tr.rispondi(u"NumeriEsistenti"_s,
                               {{u"preventivi"_s,
                                 QJsonArray{QJsonObject{{u"numero"_s, u"PREV/2026/0007"_s}}}},
                                {u"contratti"_s, QJsonArray{}}});
               })
            << u"Numero di preventivo già usato."_s;
    }

    void fallimenti()
    {
        QFETCH(bool, nuovoCliente);
        QFETCH(std::function<void(test::TrasportoOsservato&)>, guasto);
        QFETCH(QString, messaggio);
        Dialogo t;
        QVERIFY(t.apri());
        // Applied after the opening, so that the fault meets the creation and not the reading of
        // the drop-downs.
        guasto(*t.s.trasporto);
        const qsizetype preventiviPrima = t.store().preventivi.size();
        if (nuovoCliente) {
            t.premi(u"Nuovo committente"_s);
            t.scrivi(u"Nome / ragione sociale"_s, u"Colle Verde bis"_s);
            // The first customer's VAT number: the backend refuses a second one.
            t.scrivi(u"Partita IVA"_s, u"03481250987"_s);
        } else {
            t.scegli(u"Committente"_s, u"cli-2"_s);
        }
        t.scrivi(u"Oggetto dell’offerta"_s, u"Manutenzione coperture"_s);
        t.premi(u"Crea e compila"_s);
        QTRY_COMPARE(t.erroreCreazione(), messaggio);
        QVERIFY(t.d->isVisible());
        QVERIFY(!t.crea()->inCaricamento());
        // The form stays in the mode it was in. No customer was stored in these rows, so there is
        // none to turn to, unlike in fallimentoDopoIlCommittente.
        QCOMPARE(t.d->inserisceNuovoCliente(), nuovoCliente);
        if (nuovoCliente)
            QCOMPARE(t.testo(u"Nome / ragione sociale"_s), u"Colle Verde bis"_s);
        else
            QCOMPARE(t.testo(u"Committente"_s), u"cli-2"_s);
        QCOMPARE(t.testo(u"Oggetto dell’offerta"_s), u"Manutenzione coperture"_s);
        QCOMPARE(t.store().preventivi.size(), preventiviPrima);
        QCOMPARE(t.s.banco.router().percorso(), u"/"_s);
    }

    // Whichever way it closes, the dialog forgets everything.
    void chiusura_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("Annulla") << u"annulla"_s;
        QTest::newRow("croce di chiusura") << u"croce"_s;
        QTest::newRow("Esc") << u"esc"_s;
    }

    // Leaves a trace in each part of the dialog first: a failed request, a chosen customer, a
    // changed discount, a new customer's name and a field message. It then closes in one of three
    // ways and looks for all of them at the next opening.
    void chiusura()
    {
        QFETCH(QString, modo);
        Dialogo t;
        QVERIFY(t.apri());
        t.s.trasporto->rifiutaUnaVolta(u"NumeriEsistenti"_s, u"Connessione interrotta"_s);
        t.compila(Caso{.committente = u"cli-3"_s, .sconto = u"7"_s});
        t.premi(u"Crea e compila"_s);
        QTRY_COMPARE(t.erroreCreazione(), u"Connessione interrotta"_s);
        t.premi(u"Nuovo committente"_s);
        t.scrivi(u"Nome / ragione sociale"_s, u"Da scartare"_s);
        t.scrivi(u"Oggetto dell’offerta"_s, u"no"_s);
        t.premi(u"Crea e compila"_s);
        // Just the subject is wrong, "no" being shorter than five letters: the discount of 7 is
        // valid and a new customer stands in for the chosen one.
        QCOMPARE(t.messaggi().size(), 1);

        if (modo == u"annulla"_s)
            t.premi(u"Annulla"_s);
        else if (modo == u"croce"_s) {
            QToolButton* croce = nullptr;
            VERIFICA_UNICO(croce, *t.d, u"chiudiModal"_s);
            croce->click();
        } else
            QTest::keyClick(t.d, Qt::Key_Escape);
        QTRY_VERIFY(!t.d->isVisible());

        // The same page is used again, so what is read from here on shows what the dialog itself
        // kept or dropped.
        QVERIFY(t.apri());
        QVERIFY(!t.d->inserisceNuovoCliente());
        QCOMPARE(t.messaggi(), QStringList());
        QCOMPARE(t.erroreCreazione(), QString());
        QCOMPARE(t.testo(u"Committente"_s), QString());
        QCOMPARE(t.testo(u"Oggetto dell’offerta"_s), QString());
        QCOMPARE(t.testo(u"Sconto (%)"_s), u"0"_s);
        // The new customer's part is opened again because a form that had merely gone back to the
        // drop-down could still hold the old name in it.
        t.premi(u"Nuovo committente"_s);
        QCOMPARE(t.testo(u"Nome / ragione sociale"_s), QString());
    }

    // "Crea e compila" stays busy until the creation ends: a second press sends nothing.
    void unaSolaCreazione()
    {
        Dialogo t;
        QVERIFY(t.apri());
        t.compila(Caso{});
        t.premi(u"Crea e compila"_s);
        QVERIFY(t.crea()->inCaricamento());
        t.crea()->click();
        QVERIFY(t.creato());
        // Counted once the editor's path has been reached, so that the whole creation, and not
        // just its start, lies behind the number.
        QCOMPARE(t.s.trasporto->quante(u"CreaPreventivo"_s), 1);
    }

    // The calendar fills the field with the day picked.
    void calendario()
    {
        Dialogo t;
        QVERIFY(t.apri());
        // The date field is itself the Campo found by its label, so it is cast directly, not
        // through controllo(). The QVERIFY below stops the test if the cast gives null.
        auto* validita = qobject_cast<ui::InputData*>(t.campo(u"Valida fino al"_s));
        QVERIFY(validita);
        validita->apriCalendario();
        QVERIFY(validita->calendario());
        QCOMPARE(validita->calendario()->selectedDate(), QDate(2026, 7, 15));
        // The signal is emitted by hand in place of a click on a day's cell, whose position would
        // depend on the layout of the calendar.
        Q_EMIT validita->calendario()->clicked(QDate(2026, 9, 30));
        QCOMPARE(t.testo(u"Valida fino al"_s), u"30/09/2026"_s);
        // The text shown and the ISO form must name the same day: 30/09/2026 and 2026-09-30.
        QCOMPARE(validita->iso(), u"2026-09-30"_s);
        // Picking a day also closes the calendar, after which calendario() is null again. This is
        // waited for, as it need not happen within the signal.
        QTRY_VERIFY(!validita->calendario());
    }
};

// The include below pulls in moc's code for the test class, which is needed because a class with
// Q_OBJECT is declared in a .cpp file here.
ORVEK_TEST(TstNuovoPreventivo)

#include "tst_nuovo_preventivo.moc"
