/*
 * Drives the personnel dialogs through a real page on a test bench: employee, subcontractor and
 * document are opened from their cards, filled with key events and saved by clicking. What
 * happened is then read from two sides, the records in the bench's in-memory store and the list of
 * operations that went through its request filter, while the bench's archive plays the file
 * storage. Writes, uploads and page reloads finish later than the click that starts them, so the
 * tests wait with QTRY macros or until the dialog is hidden. Most cases follow one order: seed the
 * store, log in and show the page, open a dialog, fill it, save, then compare. Refused input must
 * leave the dialog open, show its message and send no request.
 */
#include "../banco_personale.h"
#include "modules/anagrafica/ui/dialoghi/file_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"
#include "modules/anagrafica/ui/dialoghi/zona_anteprima.h"
#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "modules/anagrafica/ui/personale/scheda_anagrafica.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stati.h"
#include "shell/dialoghi.h"
#include "shell/indirizzi.h"
#include "support/accessibilita_prova.h"
#include "support/campi.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace Qt::StringLiterals;

namespace {

// Looks the label up by its object name and dereferences it unchecked, so the dialog must contain
// a label named titoloModal; renaming it in the dialog would crash these tests, not fail them.
QString titolo(const QWidget* dialogo)
{
    return dialogo->findChild<QLabel*>(u"titoloModal"_s)->text();
}

// As the user types: the field emptied, then the keys one by one.
void scrivi(ui::Input* campo, const QString& testo)
{
    // Real key events make the line edit report an edit by the user, which setting the text from
    // code would not. With an empty text no further key is sent, so the call simply leaves the
    // field empty.
    campo->campo()->selectAll();
    QTest::keyClick(campo->campo(), Qt::Key_Delete);
    QTest::keyClicks(campo->campo(), testo);
}

using test::campo;

// An empty result means that no message box exists, so comparing with an empty string checks that
// nothing was refused. Tests that fetch a column also called messaggio must write ::messaggio,
// because the local variable hides this function.
QString messaggio(const ModaleAnagrafica* d)
{
    return d->messaggio() ? d->messaggio()->testo() : QString();
}

// A one-page PDF and a small picture, written where the test says.
QString scriviPdf(const QString& percorso)
{
    QPdfWriter pdf(percorso);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.fillRect(QRect(0, 0, 2000, 2000), Qt::black);
    // Ending the painter finishes the document, so the PDF is complete on disk before the caller
    // uploads it.
    p.end();
    return percorso;
}

QString scriviPng(const QString& percorso)
{
    // The picture is large on purpose of the preview test, which compares the drawn size with the
    // limits of the zone. The PNG format is given explicitly and does not depend on the extension
    // in the path.
    QImage immagine(1600, 1200, QImage::Format_RGB32);
    immagine.fill(Qt::darkGreen);
    immagine.save(percorso, "PNG");
    return percorso;
}

// The bench for one test: store, page and a temporary folder for files to attach. Members are
// destroyed in reverse order, so the folder goes first, then the page, and the store and filter in
// b outlive the page that uses them.
struct Banco {
    test::BancoPersonale b;
    std::unique_ptr<AnagraficaPage> pagina;
    QTemporaryDir cartella;

    // Seeds the store before a page exists, so the first load already finds the records. dip-1 has
    // a fiscal code, an hourly cost and one document; dip-2 has none of these; sub-1 has a
    // certified e-mail address and a VAT number. Many tests rely on these exact values and ids.
    Banco()
    {
        b.banco.store().dipendenti
            << test::dipendente(u"dip-1"_s, u"Franco"_s, u"Zanetti"_s,
                                {{u"codice_fiscale"_s, u"ZNTFNC72C14B157K"_s},
                                 {u"costo_orario"_s, 27.5},
                                 {u"data_assunzione"_s, u"2015-03-02"_s}});
        b.banco.store().dipendenti << test::dipendente(u"dip-2"_s, u"Luca"_s, u"Bonetti"_s);
        b.banco.store().subappaltatori << test::subappaltatore(
            u"sub-1"_s, u"Scavi S.r.l."_s,
            {{u"pec"_s, u"scavi@pec.it"_s}, {u"partita_iva"_s, u"01958370171"_s}});
        // The expiry fixes the day count read in cambioDiTipo: from 15 June 2026 there are 15 days
        // left in June, 31 in July and 4 in August, 50 in all.
        b.banco.store().documenti << test::documento(u"doc-1"_s, u"dip-1"_s, u"visita_medica"_s,
                                                     u"2026-08-04"_s, {{u"numero"_s, u"VM-1"_s}});
        // The file dialogs are reached through static calls, so their state belongs to the process
        // and not to this bench; it is reset here before the test queues a file of its own.
        shell::Dialoghi::azzera();
    }

    // Logs in before building the page, because the role decides which requests the page sends and
    // which fields it shows. It returns only when the cards are ready, so callers may press them
    // at once. A second call replaces the page, and dialogs must then be fetched again from the
    // new one.
    AnagraficaPage& apri(Ruolo ruolo = Ruolo::Titolare)
    {
        b.banco.accedi(ruolo);
        pagina = std::make_unique<AnagraficaPage>();
        pagina->resize(1200, 900);
        pagina->show();
        if (!test::schedePronte(*pagina))
            qFatal("pagina non pronta");
        return *pagina;
    }
    // Never returns null: a missing id ends the whole test program through qFatal. Callers can
    // therefore chain on the result without a check.
    SchedaAnagrafica* scheda(AnagraficaPage::Scheda tab, const QString& id)
    {
        for (auto* s : pagina->schedeDi(tab))
            if (s->contenuto().id == id)
                return s;
        qFatal("scheda assente");
    }
    ModaleDipendente* modificaDipendente(const QString& id)
    {
        // Control 0 of a card opens the edit dialog of its holder; the documents follow it.
        scheda(AnagraficaPage::Dipendenti, id)->premi(0);
        return pagina->dialogoDipendente();
    }
    ModaleDocumento* apriDocumento(const QString& dip, int riga)
    {
        // Document rows come after the edit control, hence the shift by one: row 0 is pressed as
        // control 1, row 1 as control 2.
        scheda(AnagraficaPage::Dipendenti, dip)->premi(riga + 1);
        return pagina->dialogoDocumento();
    }
    ModaleDocumento* nuovoDocumento(AnagraficaPage::Scheda tab, const QString& id)
    {
        auto* s = scheda(tab, id);
        // The control that adds a document is the last one, so its index depends on how many
        // documents the card lists. With three controls, index 2 is pressed. The count is read at
        // the time of the press, which keeps this right after a document was added or removed.
        s->premi(static_cast<int>(s->controlli().size()) - 1);
        return pagina->dialogoDocumento();
    }
    // Waits for the dialog to close after its write.
    static bool chiuso(QWidget* d)
    {
        // qWaitFor keeps the event loop running while it waits, which lets the write finish, and
        // gives false on timeout, so callers wrap it in QVERIFY. The dialog is only hidden when it
        // closes; tests go on reading the pointer afterwards.
        return QTest::qWaitFor([d] { return !d->isVisible(); });
    }
};

// Opens a personnel dialog and fills it with what a check refuses.
using PreparaDialogo = std::function<ModaleAnagrafica*(Banco&)>;

} // namespace

// QTest::addColumn takes only types known to the meta-type system, so the function type is
// declared here, at global scope and ahead of the class that uses it as a column.
Q_DECLARE_METATYPE(PreparaDialogo)

class TstAnagraficaDialoghi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Unreadable text and no text are kept apart. "32,5" is read with a decimal comma as 32.5;
    // "abc" and "1.234,5", whose thousands separator is not accepted, are stored as 0 and do not
    // stop the save; an empty field or one of blanks is stored as null, meaning no cost given.
    void costoOrario_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QJsonValue>("salvato");
        QTest::newRow("virgola") << u"32,5"_s << QJsonValue(32.5);
        QTest::newRow("zero") << u"0"_s << QJsonValue(0);
        QTest::newRow("lettere") << u"abc"_s << QJsonValue(0);
        QTest::newRow("migliaia") << u"1.234,5"_s << QJsonValue(0);
        QTest::newRow("vuoto") << QString() << QJsonValue(QJsonValue::Null);
        QTest::newRow("spazi") << u"  "_s << QJsonValue(QJsonValue::Null);
    }
    void costoOrario()
    {
        QFETCH(QString, scritto);
        QFETCH(QJsonValue, salvato);
        Banco t;
        auto& pagina = t.apri();
        pagina.pulsanteNuovo()->click();
        auto* d = pagina.dialogoDipendente();
        QVERIFY(d->isVisible());
        QCOMPARE(titolo(d), u"Nuovo dipendente"_s);
        // The blanks around the name are typed on purpose: the stored value is compared with
        // "Marco", so the dialog has to trim it.
        scrivi(d->campoNome(), u" Marco "_s);
        scrivi(d->campoCognome(), u"Rossi"_s);
        scrivi(d->campoCosto(), scritto);
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));
        // The store names a created record nuovo-1, and the other creation tests look up their new
        // record by the same id.
        const QJsonObject* nuovo = t.b.cerca(t.b.banco.store().dipendenti, u"nuovo-1"_s);
        QVERIFY(nuovo);
        QCOMPARE(nuovo->value(u"nome"), QJsonValue(u"Marco"_s));
        QCOMPARE(nuovo->value(u"costo_orario"), salvato);
        // The personnel list, then the dashboard.
        const QStringList dopo =
            t.b.filtro->inviate.mid(t.b.filtro->inviate.indexOf(u"CreaDipendente"_s));
        // The list starts at the creation, so index 0 is CreaDipendente and index 1 the request
        // that followed it; the load done when the page opened is left out. Using value(1) gives
        // an empty string if nothing followed, which fails the comparison without an out-of-range
        // access.
        QCOMPARE(dopo.value(1), u"ElencoPersonale"_s);
    }

    // The foreman's token neither reads nor writes the hourly cost: his screens send their own
    // forms without it, and the stored cost stays.
    void costoNascostoAlCapocantiere()
    {
        Banco t;
        t.apri(Ruolo::Capocantiere);
        // A reference, not a copy: the lambda below reads the same list after each save and sees
        // the operations added since.
        const QStringList& inviate = t.b.filtro->inviate;
        // The foreman's operations carry the role as a suffix. Both checks are needed, since a
        // page that sent the two lists would still pass the first one.
        QVERIFY(inviate.contains(u"ElencoPersonaleCapocantiere"_s));
        QVERIFY(!inviate.contains(u"ElencoPersonale"_s));
        auto* d = t.modificaDipendente(u"dip-1"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(titolo(d), u"Modifica dipendente"_s);
        QVERIFY(!d->campoCosto()->isVisible());
        scrivi(d->campoMansione(), u"Capocantiere"_s);
        // What the dialog sent under the foreman's name and none under the office's.
        const auto inviato = [&t, &inviate](ModaleDipendente* dialogo, const QString& operazione,
                                            const QString& variabile) {
            dialogo->pulsanteSalva()->click();
            // A dialog that stays open, or an operation sent under the office's name, gives an
            // empty object. For this reason each call is followed by a check of a value that must
            // be present: checking only that the cost is absent would also pass on an empty
            // object.
            if (!Banco::chiuso(dialogo) || inviate.contains(operazione))
                return QJsonObject();
            // The name is built from the plain one: AggiornaDipendente becomes
            // AggiornaDipendenteCapocantiere, and its variable "modifiche" holds the fields sent.
            return t.b.filtro->ultimeVariabili.value(operazione + u"Capocantiere"_s)[variabile]
                .toObject();
        };
        const QJsonObject modifiche = inviato(d, u"AggiornaDipendente"_s, u"modifiche"_s);
        QCOMPARE(modifiche.value(u"mansione"), QJsonValue(u"Capocantiere"_s));
        QVERIFY(!modifiche.contains(u"costo_orario"));
        const QJsonObject* salvato = t.b.cerca(t.b.banco.store().dipendenti, u"dip-1"_s);
        // The seeded cost is still there after the update: a field left out of the changes is
        // kept, whereas one sent as null would be a new value.
        QCOMPARE(salvato->value(u"costo_orario"), QJsonValue(27.5));
        QCOMPARE(salvato->value(u"mansione"), QJsonValue(u"Capocantiere"_s));
        VERIFICA_ACCESSIBILE(d);

        t.pagina->pulsanteNuovo()->click();
        auto* nuovo = t.pagina->dialogoDipendente();
        QVERIFY(nuovo->isVisible());
        scrivi(nuovo->campoNome(), u"Ada"_s);
        scrivi(nuovo->campoCognome(), u"Neri"_s);
        const QJsonObject creato = inviato(nuovo, u"CreaDipendente"_s, u"dipendente"_s);
        QCOMPARE(creato.value(u"nome"), QJsonValue(u"Ada"_s));
        QVERIFY(!creato.contains(u"costo_orario"));
    }

    // A surname of blanks counts as missing, because the check looks at the trimmed text. The
    // given name is valid here, so the shared message must come from the surname alone.
    void nomeECognomeObbligatori()
    {
        Banco t;
        auto& pagina = t.apri();
        pagina.pulsanteNuovo()->click();
        auto* d = pagina.dialogoDipendente();
        scrivi(d->campoNome(), u"Marco"_s);
        scrivi(d->campoCognome(), u"   "_s);
        // Counted just before the press, so the requests of the page load do not matter and any
        // difference comes from the save.
        const qsizetype inviate = t.b.filtro->inviate.size();
        d->pulsanteSalva()->click();
        QCOMPARE(messaggio(d), u"Nome e cognome sono obbligatori."_s);
        QVERIFY(d->isVisible());
        QCOMPARE(t.b.filtro->inviate.size(), inviate);
    }

    void codiceFiscaleRifiutato_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("messaggio");
        // Only the last letter is wrong. The first fifteen characters add up to 122 by the code's
        // odd and even tables, and 122 modulo 26 is 18, the letter S, where the row has A.
        QTest::newRow("carattere di controllo sbagliato")
            << u"RSSMRA85T10A562A"_s
            << u"Il codice fiscale non è valido: il carattere di controllo non corrisponde."_s;
        // The control letter is right for this text: with Z as the month the sum is 131, and 131
        // modulo 26 is 1, the letter B. The month is thus the sole error, and the message must
        // name it.
        QTest::newRow("mese inesistente")
            << u"RSSMRA85Z10A562B"_s << u"Il codice fiscale non è valido: Z non indica un mese."_s;
        // Fourteen characters: the length is reported, not the control letter that cannot be
        // worked out from a cut code.
        QTest::newRow("troppo corto")
            << u"RSSMRA85T10A56"_s << u"Il codice fiscale di una persona ha 16 caratteri."_s;
    }
    void codiceFiscaleRifiutato()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, messaggio);
        Banco t;
        t.apri();
        auto* d = t.modificaDipendente(u"dip-1"_s);
        scrivi(d->campoCodiceFiscale(), scritto);
        const qsizetype inviate = t.b.filtro->inviate.size();
        d->pulsanteSalva()->click();
        QCOMPARE(::messaggio(d), messaggio);
        QVERIFY(d->isVisible());
        QCOMPARE(t.b.filtro->inviate.size(), inviate);
        // The refused text must not reach the record either: the seeded code is still in the
        // store.
        QCOMPARE(t.b.cerca(t.b.banco.store().dipendenti, u"dip-1"_s)->value(u"codice_fiscale"),
                 QJsonValue(u"ZNTFNC72C14B157K"_s));
    }

    // An empty field on an existing employee means that the code stays as it is, not that it is to
    // be deleted. The second row shows that a typed code does replace it, in upper case.
    void codiceFiscaleConservato_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("non scritto") << QString() << u"ZNTFNC72C14B157K"_s;
        QTest::newRow("scritto in minuscolo") << u"rssmra80a01h501u"_s << u"RSSMRA80A01H501U"_s;
    }
    void codiceFiscaleConservato()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, atteso);
        Banco t;
        t.apri();
        auto* d = t.modificaDipendente(u"dip-1"_s);
        // The field opens empty even though the record has a code, so the dialog cannot use the
        // field's text to tell whether one is stored.
        QCOMPARE(d->campoCodiceFiscale()->testo(), QString());
        // Upper case as it is typed.
        scrivi(d->campoCodiceFiscale(), scritto);
        QCOMPARE(d->campoCodiceFiscale()->testo(), scritto.toUpper());
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));
        QCOMPARE(t.b.cerca(t.b.banco.store().dipendenti, u"dip-1"_s)->value(u"codice_fiscale"),
                 QJsonValue(atteso));
    }

    // The certified e-mail address follows the same rule as the fiscal code: empty on opening,
    // kept when nothing is typed, replaced when something is.
    void pecConservata_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("non scritta") << QString() << u"scavi@pec.it"_s;
        QTest::newRow("scritta") << u"nuova@pec.it"_s << u"nuova@pec.it"_s;
    }
    void pecConservata()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, atteso);
        Banco t;
        auto& pagina = t.apri();
        // The subcontractors' tab is made current first, so that the card pressed next is on the
        // visible tab, as it would be for a user.
        pagina.schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
        t.scheda(AnagraficaPage::Subappaltatori, u"sub-1"_s)->premi(0);
        auto* d = pagina.dialogoSubappaltatore();
        QCOMPARE(titolo(d), u"Modifica subappaltatore"_s);
        QCOMPARE(d->campoPec()->testo(), QString());
        scrivi(d->campoPec(), scritto);
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));
        QCOMPARE(t.b.cerca(t.b.banco.store().subappaltatori, u"sub-1"_s)->value(u"pec"),
                 QJsonValue(atteso));
    }

    void partitaIva_data()
    {
        QTest::addColumn<QString>("ragioneSociale");
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QJsonValue>("salvata");
        // In the rows with a message this value is never compared, since the test returns before
        // reading the store; it counts only for the empty number, which is accepted and stored as
        // null.
        const QJsonValue nessuna(QJsonValue::Null);
        QTest::newRow("dieci cifre") << u"Edil"_s << u"0123456789"_s
                                     << u"La partita IVA deve essere di 11 cifre."_s << nessuna;
        QTest::newRow("lettere") << u"Edil"_s << u"0123456789A"_s
                                 << u"La partita IVA deve essere di 11 cifre."_s << nessuna;
        // Blanks are trimmed before the digits are counted. The number passes the control: the
        // digits in odd places give 20, those in even places, doubled and with 9 taken off above
        // 9, give 23; 43 needs 7 to reach 50.
        QTest::newRow("undici con spazi")
            << u"Edil"_s << u"  01234567897 "_s << QString() << QJsonValue(u"01234567897"_s);
        // The same ten digits as the accepted row, ending in 0 where the control requires 7, so
        // length and characters are right and only the last check can refuse it.
        QTest::newRow("cifra di controllo sbagliata")
            << u"Edil"_s << u"01234567890"_s
            << u"La partita IVA non è valida: la cifra di controllo non corrisponde."_s << nessuna;
        QTest::newRow("vuota") << u"Edil"_s << QString() << QString() << nessuna;
        // Both fields are wrong here, and the message must be about the name: this fixes the order
        // in which the dialog checks them.
        QTest::newRow("ragione sociale prima")
            << u"  "_s << u"0123"_s << u"La ragione sociale è obbligatoria."_s << nessuna;
    }
    void partitaIva()
    {
        QFETCH(QString, ragioneSociale);
        QFETCH(QString, partitaIva);
        QFETCH(QString, messaggio);
        QFETCH(QJsonValue, salvata);
        Banco t;
        auto& pagina = t.apri();
        pagina.schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
        pagina.pulsanteNuovo()->click();
        auto* d = pagina.dialogoSubappaltatore();
        QCOMPARE(titolo(d), u"Nuovo subappaltatore"_s);
        scrivi(d->campoRagioneSociale(), ragioneSociale);
        scrivi(d->campoPartitaIva(), partitaIva);
        d->pulsanteSalva()->click();
        // A refused row ends here: the dialog is still open and no record nuovo-1 exists, so the
        // checks below would fail. The accessibility check runs while the message is on screen.
        if (!messaggio.isEmpty()) {
            QCOMPARE(::messaggio(d), messaggio);
            QVERIFY(d->isVisible());
            QVERIFY(!t.b.filtro->inviate.contains(u"CreaSubappaltatore"_s));
            VERIFICA_ACCESSIBILE(d);
            return;
        }
        QVERIFY(Banco::chiuso(d));
        const QJsonObject* nuovo = t.b.cerca(t.b.banco.store().subappaltatori, u"nuovo-1"_s);
        QVERIFY(nuovo);
        QCOMPARE(nuovo->value(u"partita_iva"), salvata);
    }

    // The expiry is required and the issue date is not. The two dates may be equal, and they are
    // compared only when both are given. The accepted rows share the expiry 10/05/2026, which lets
    // the test compare the stored date with one fixed value.
    void dateDelDocumento_data()
    {
        QTest::addColumn<QString>("emissione");
        QTest::addColumn<QString>("scadenza");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("scadenza prima") << u"10/05/2026"_s << u"09/05/2026"_s
                                        << u"La scadenza non può precedere l’emissione."_s;
        QTest::newRow("stesso giorno") << u"10/05/2026"_s << u"10/05/2026"_s << QString();
        QTest::newRow("senza scadenza")
            << u"10/05/2026"_s << QString() << u"La data di scadenza è obbligatoria."_s;
        QTest::newRow("senza emissione") << QString() << u"10/05/2026"_s << QString();
    }
    void dateDelDocumento()
    {
        QFETCH(QString, emissione);
        QFETCH(QString, scadenza);
        QFETCH(QString, messaggio);
        Banco t;
        t.apri();
        auto* d = t.nuovoDocumento(AnagraficaPage::Dipendenti, u"dip-2"_s);
        QCOMPARE(titolo(d), u"Nuovo documento"_s);
        scrivi(d->campoEmissione(), emissione);
        scrivi(d->campoScadenza(), scadenza);
        d->pulsanteSalva()->click();
        if (!messaggio.isEmpty()) {
            QCOMPARE(::messaggio(d), messaggio);
            QVERIFY(!t.b.filtro->inviate.contains(u"CreaDocumento"_s));
            return;
        }
        QVERIFY(Banco::chiuso(d));
        const QJsonObject* nuovo = t.b.cerca(t.b.banco.store().documenti, u"nuovo-1"_s);
        QVERIFY(nuovo);
        // No type is chosen in this test, so this is the default for an employee's document; a
        // subcontractor's starts from DURC.
        QCOMPARE(nuovo->value(u"tipo"), QJsonValue(u"tesserino"_s));
        QCOMPARE(nuovo->value(u"dipendente_id"), QJsonValue(u"dip-2"_s));
        // A document has one holder. The other id is expected to be null and present, which is
        // different from a missing key: value() on a missing key gives an undefined value, and
        // that does not equal null.
        QCOMPARE(nuovo->value(u"subappaltatore_id"), QJsonValue(QJsonValue::Null));
        QCOMPARE(nuovo->value(u"data_scadenza"), QJsonValue(u"2026-05-10"_s));
        // The page shows the new document in the holder's card.
        QTRY_COMPARE(t.scheda(AnagraficaPage::Dipendenti, u"dip-2"_s)->contenuto().documenti.size(),
                     1);
    }

    void documentoDelSubappaltatore()
    {
        Banco t;
        auto& pagina = t.apri();
        pagina.schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
        auto* d = t.nuovoDocumento(AnagraficaPage::Subappaltatori, u"sub-1"_s);
        QCOMPARE(d->tipo(), TipoDocumento::Durc);
        // The visible text joins the name of the type with its notice period in days, so a change
        // to either one shows up here.
        QCOMPARE(d->campoTipo()->campo()->currentText(),
                 u"DURC (obbligatorio operativo) — preavviso 45 gg"_s);
        // The entry is found by its stored value and not by its position, so reordering the list
        // does not break the check.
        const int tesserino = d->campoTipo()->campo()->findData(u"tesserino"_s);
        QCOMPARE(d->campoTipo()->campo()->itemText(tesserino),
                 u"Tesserino di riconoscimento — preavviso 30 gg"_s);
        QCOMPARE(d->campoTipo()->campo()->count(), 11);
        // Only the expiry is typed, as it is the one date the dialog insists on.
        scrivi(d->campoScadenza(), u"01/01/2027"_s);
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));
        const QJsonObject* nuovo = t.b.cerca(t.b.banco.store().documenti, u"nuovo-1"_s);
        QVERIFY(nuovo);
        QCOMPARE(nuovo->value(u"subappaltatore_id"), QJsonValue(u"sub-1"_s));
        QCOMPARE(nuovo->value(u"dipendente_id"), QJsonValue(QJsonValue::Null));
    }

    // The expiry strip judges only a real day: nothing while the date is half typed or does
    // not exist.
    void strisciaSoloPerUnGiornoVero_data()
    {
        // The rows separate form from calendar: "12/0" is unfinished, while 31/02/2026 and
        // 29/02/2025 are complete but do not exist, 2025 not being a leap year. The last row is
        // the day the bench takes as today, so its text does not depend on the real clock.
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("testo");
        QTest::newRow("a metà") << u"12/0"_s << QString();
        QTest::newRow("31 febbraio") << u"31/02/2026"_s << QString();
        QTest::newRow("29 febbraio 2025") << u"29/02/2025"_s << QString();
        QTest::newRow("oggi") << u"15/06/2026"_s << u"15/06/2026 — oggi"_s;
    }
    void strisciaSoloPerUnGiornoVero()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, testo);
        Banco t;
        t.apri();
        auto* d = t.nuovoDocumento(AnagraficaPage::Dipendenti, u"dip-1"_s);
        scrivi(d->campoScadenza(), scritto);
        // The strip and the field's error exclude each other: a real day shows the strip with its
        // text, anything else hides it and marks the field.
        QCOMPARE(d->striscia()->isVisible(), !testo.isEmpty());
        if (!testo.isEmpty())
            QCOMPARE(d->testoStriscia()->text(), testo);
        else
            QCOMPARE(d->campoScadenza()->errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
    }

    void cambioDiTipo()
    {
        Banco t;
        t.apri();
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        QVERIFY(d->isVisible());
        // 2026-08-04 is 50 days after 2026-06-15: inside the medical visit's 60.
        QCOMPARE(titolo(d), u"Visita medica di idoneità"_s);
        QCOMPARE(d->campoNote()->suggerimento(),
                 u"Idoneità alla mansione rilasciata dal medico competente."_s);
        QVERIFY(d->striscia()->isVisible());
        QCOMPARE(d->badgeStriscia()->text(), u"In scadenza"_s);
        QCOMPARE(d->badgeStriscia()->tono(), ui::TonoBadge::Scadenza);
        QCOMPARE(d->testoStriscia()->text(), u"04/08/2026 — fra 50 giorni"_s);
        QVERIFY(!d->avvisoStriscia()->isVisible());

        // The date is unchanged, yet the badge turns to valid: the same 50 days fall outside this
        // type's notice period. Title, hint and badge must all be worked out again when the type
        // changes, not only when the date does.
        d->campoTipo()->impostaValore(u"assicurazione"_s);
        QCOMPARE(titolo(d), u"Polizza assicurativa"_s);
        QCOMPARE(d->campoNote()->suggerimento(), QString());
        QCOMPARE(d->badgeStriscia()->text(), u"Valido"_s);
        QCOMPARE(d->badgeStriscia()->tono(), ui::TonoBadge::Valido);

        // An expired blocking type warns; emptying the date takes the strip away.
        scrivi(d->campoScadenza(), u"01/06/2026"_s);
        QCOMPARE(d->badgeStriscia()->text(), u"Scaduto"_s);
        QVERIFY(d->avvisoStriscia()->isVisible());
        QCOMPARE(d->avvisoStriscia()->text(), u" · impedisce l’accesso al cantiere"_s);
        // The date is still expired, so the warning disappears because of the type alone: this one
        // does not keep anybody off the site.
        d->campoTipo()->impostaValore(u"altro"_s);
        QVERIFY(!d->avvisoStriscia()->isVisible());
        scrivi(d->campoScadenza(), QString());
        QVERIFY(!d->striscia()->isVisible());
        VERIFICA_ACCESSIBILE(d);
    }

    // The upper-case extension is deliberate: a file named scan.PDF must be recognised as a PDF
    // too.
    void anteprima_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("scan.PDF") << u"scan.PDF"_s << true;
        QTest::newRow("foto.png") << u"foto.png"_s << false;
    }
    void anteprima()
    {
        QFETCH(QString, nome);
        QFETCH(bool, pdf);
        Banco t;
        t.apri();
        const QString percorso = t.cartella.filePath(nome);
        pdf ? scriviPdf(percorso) : scriviPng(percorso);
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        QCOMPARE(d->nomeFile()->text(), u"Nessun file allegato"_s);
        QCOMPARE(d->pulsanteAllega()->text(), u"Allega file"_s);
        QVERIFY(!d->apriOriginaleButton()->isVisible());

        // The path is queued before the click, since the button asks for a file at once and takes
        // the queued one in place of a system dialog.
        shell::Dialoghi::prossimoFileDaAprire(percorso);
        d->pulsanteAllega()->click();
        QCOMPARE(shell::Dialoghi::ultimoFiltroApertura(), QString(shell::FILTRO_IMMAGINI_PDF));
        // The upload runs on after the click; an address for the preview marks its end, and the
        // checks below hold only from then on.
        QTRY_VERIFY(d->indirizzoAnteprima().has_value());
        QVERIFY(!d->inCaricamento());
        QCOMPARE(t.b.archivio->bucket, QStringList{u"documenti"_s});
        QCOMPARE(d->nomeFile()->text(), nome);
        QCOMPARE(d->pulsanteAllega()->text(), u"Sostituisci"_s);
        QVERIFY(d->apriOriginaleButton()->isVisible());
        // The mode follows the kind of file just attached; the link to open the PDF is shown in
        // PDF mode alone.
        QCOMPARE(d->zona()->modo(), pdf ? ZonaAnteprima::Modo::Pdf : ZonaAnteprima::Modo::Immagine);
        QCOMPARE(d->zona()->collegamentoPdf()->isVisible(), pdf);
        // The first page, or the picture, drawn no larger than the zone.
        QTRY_VERIFY(d->zona()->haDisegno());
        // The size is compared in device-independent units, because on a screen with a scale
        // factor the pixmap has more pixels than the space it takes up in the layout.
        const QPixmap disegno = d->zona()->immagine()->pixmap();
        QVERIFY(disegno.deviceIndependentSize().height() <= ZonaAnteprima::ALTEZZA_IMMAGINE);
        QVERIFY(disegno.deviceIndependentSize().width() <= ZonaAnteprima::LARGHEZZA);
        if (!pdf)
            QCOMPARE(d->zona()->immagine()->accessibleName(),
                     u"Anteprima Visita medica di idoneità"_s);

        // Saved, the document refers to the stored file; reopened it reads "Allegato salvato".
        const QString id = *d->fileId();
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));
        QCOMPARE(t.b.cerca(t.b.banco.store().documenti, u"doc-1"_s)->value(u"file_id"),
                 QJsonValue(id));
        // Fetched again after the save: the dialog is now filled from the stored record, which has
        // the file's id but not its original name, hence the generic text.
        d = t.apriDocumento(u"dip-1"_s, 0);
        QCOMPARE(d->nomeFile()->text(), u"Allegato salvato"_s);
        QTRY_VERIFY(d->indirizzoAnteprima().has_value());
        // The demo address carries no ".pdf": the stored file is taken for a picture.
        QCOMPARE(d->zona()->modo(), ZonaAnteprima::Modo::Immagine);
        VERIFICA_ACCESSIBILE(d);
    }

    void caricamentoFallito_data()
    {
        QTest::addColumn<QString>("errore");
        QTest::addColumn<QString>("messaggio");
        // The archive's own message is shown as it is; the second row has the upload fail without
        // one, and the dialog must then supply its own sentence so that the user is not left with
        // an empty box.
        QTest::newRow("messaggio dell'archivio") << u"Spazio esaurito"_s << u"Spazio esaurito"_s;
        QTest::newRow("senza messaggio") << QString() << u"Caricamento del file non riuscito."_s;
    }
    void caricamentoFallito()
    {
        QFETCH(QString, errore);
        QFETCH(QString, messaggio);
        Banco t;
        t.apri();
        // Set before the file is chosen, because the upload starts with the click.
        t.b.archivio->erroreCarica = errore;
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        shell::Dialoghi::prossimoFileDaAprire(scriviPng(t.cartella.filePath(u"foto.png"_s)));
        d->pulsanteAllega()->click();
        QTRY_COMPARE(::messaggio(d), messaggio);
        // After a failure both the dialog and its button must stop showing progress, otherwise the
        // user could not try again, and no id may be left behind that a later save would write
        // into the document.
        QVERIFY(!d->inCaricamento());
        QVERIFY(!d->pulsanteAllega()->inCaricamento());
        QCOMPARE(d->nomeFile()->text(), u"Nessun file allegato"_s);
        QVERIFY(!d->fileId());
    }

    // A scan larger than 20 MB is refused before it goes up, with the reason.
    void scansioneTroppoGrande()
    {
        Banco t;
        t.apri();
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        QFile grande(t.cartella.filePath(u"scansione.pdf"_s));
        QVERIFY(grande.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing 20 MB of content: the refusal depends
        // on the size, one byte above the limit.
        QVERIFY(grande.resize(MASSIMO_SCANSIONE + 1));
        grande.close();
        // Calls the upload directly, without the button and the queued path.
        d->caricaFile(grande.fileName());
        QTRY_COMPARE(::messaggio(d), MESSAGGIO_SCANSIONE_TROPPO_GRANDE);
        QCOMPARE(d->messaggio()->titolo(), u"Caricamento non riuscito"_s);
        // The archive notes a bucket for each upload it receives, so an empty list proves that the
        // file was stopped before it was sent.
        QVERIFY(t.b.archivio->bucket.isEmpty());
        QVERIFY(!d->inCaricamento());

        // One of exactly 20 MB goes up.
        QVERIFY(grande.open(QIODevice::ReadWrite));
        // The limit itself is allowed. The same file shrinks by one byte and goes through, and the
        // message of the refusal must be gone afterwards.
        QVERIFY(grande.resize(MASSIMO_SCANSIONE));
        grande.close();
        d->caricaFile(grande.fileName());
        QTRY_COMPARE(t.b.archivio->bucket.size(), 1);
        QTRY_VERIFY(!d->inCaricamento());
        QVERIFY(!d->messaggio());
    }

    // "Sostituisci" that fails keeps the scan still attached and its preview.
    void sostituzioneFallitaTieneLaScansione()
    {
        Banco t;
        t.apri();
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        d->caricaFile(scriviPng(t.cartella.filePath(u"prima.png"_s)));
        QTRY_VERIFY(d->zona()->haDisegno());
        // Copies taken after the first upload has been drawn, to be compared once the second has
        // failed.
        const auto file = d->fileId();
        const auto indirizzo = d->indirizzoAnteprima();
        QCOMPARE(d->pulsanteAllega()->text(), u"Sostituisci"_s);
        // Set only now: earlier it would have made the first upload fail as well, leaving no scan
        // to keep.
        t.b.archivio->erroreCarica = u"Spazio esaurito"_s;
        d->caricaFile(scriviPng(t.cartella.filePath(u"seconda.png"_s)));
        QTRY_COMPARE(::messaggio(d), u"Spazio esaurito"_s);
        QCOMPARE(d->messaggio()->titolo(), u"Caricamento non riuscito"_s);
        QCOMPARE(d->fileId(), file);
        QCOMPARE(d->indirizzoAnteprima(), indirizzo);
        QCOMPARE(d->nomeFile()->text(), u"prima.png"_s);
        QVERIFY(d->zona()->haDisegno());
    }

    // "Salva" pressed while the scan goes up waits for it: the document is saved with the scan,
    // or not at all when the upload fails.
    void salvaAttendeIlCaricamento_data()
    {
        QTest::addColumn<bool>("riesce");
        QTest::newRow("caricamento riuscito") << true;
        QTest::newRow("caricamento fallito") << false;
    }
    void salvaAttendeIlCaricamento()
    {
        QFETCH(bool, riesce);
        Banco t;
        t.apri();
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        // Holds the upload inside the archive, which gives the test a fixed moment to press the
        // button in; without it the upload might end before the click. It must be set before the
        // file is handed over.
        t.b.archivio->trattieni = true;
        if (!riesce)
            t.b.archivio->erroreCarica = u"Spazio esaurito"_s;
        d->caricaFile(scriviPng(t.cartella.filePath(u"foto.png"_s)));
        // The bucket is noted even while the upload is held, so this waits until the upload has
        // really begun.
        QTRY_COMPARE(t.b.archivio->bucket.size(), 1);
        d->pulsanteSalva()->click();
        // The press is remembered and shown as in progress, but the document has not been sent
        // yet.
        QVERIFY(d->pulsanteSalva()->inCaricamento());
        QVERIFY(!t.b.filtro->inviate.contains(u"AggiornaDocumento"_s));
        t.b.archivio->trattieni = false;
        if (riesce) {
            QVERIFY(Banco::chiuso(d));
            // Exactly one update: the press that waited must not be sent both at the click and
            // again when the upload ends.
            QCOMPARE(t.b.filtro->inviate.count(u"AggiornaDocumento"_s), 1);
            const QString salvato =
                t.b.cerca(t.b.banco.store().documenti, u"doc-1"_s)->value(u"file_id").toString();
            QVERIFY(!salvato.isEmpty());
        } else {
            QTRY_COMPARE(::messaggio(d), u"Spazio esaurito"_s);
            // The pending save is dropped together with the failed upload. The button is free
            // again, and the dialog stays open with the reason.
            QVERIFY(!d->pulsanteSalva()->inCaricamento());
            QVERIFY(d->isVisible());
            QVERIFY(!t.b.filtro->inviate.contains(u"AggiornaDocumento"_s));
        }
    }

    // A check names what to correct: its box says so, and the fields it refused are invalid
    // (for assistive technology too) until the next press.
    void controlloSegnaICampi_data()
    {
        using Prepara = PreparaDialogo;
        // Each row carries a function that opens its own dialog and the label of the field
        // expected to be refused. The lambdas state their return type because they return
        // different dialogs through the common base class.
        QTest::addColumn<Prepara>("prepara");
        QTest::addColumn<QString>("campo");
        QTest::newRow("cognome vuoto") << Prepara([](Banco& t) -> ModaleAnagrafica* {
            t.pagina->pulsanteNuovo()->click();
            auto* d = t.pagina->dialogoDipendente();
            // The surname is left empty. The message speaks of both names, but the field to be
            // marked is the empty one.
            scrivi(d->campoNome(), u"Marco"_s);
            return d;
        }) << u"Cognome"_s;
        QTest::newRow("codice fiscale") << Prepara([](Banco& t) -> ModaleAnagrafica* {
            auto* d = t.modificaDipendente(u"dip-1"_s);
            scrivi(d->campoCodiceFiscale(), u"RSSMRA85T10A562A"_s);
            return d;
        }) << u"Codice fiscale"_s;
        QTest::newRow("partita IVA") << Prepara([](Banco& t) -> ModaleAnagrafica* {
            t.pagina->schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
            t.scheda(AnagraficaPage::Subappaltatori, u"sub-1"_s)->premi(0);
            auto* d = t.pagina->dialogoSubappaltatore();
            // The seeded number with its last digit changed from 1 to 2: the first ten digits give
            // 39 in the control sum, so only 1 brings it to 40.
            scrivi(campo<ui::Input>(d, u"Partita IVA"_s), u"01958370172"_s);
            return d;
        }) << u"Partita IVA"_s;
        QTest::newRow("scadenza mancante") << Prepara([](Banco& t) -> ModaleAnagrafica* {
            auto* d = t.apriDocumento(u"dip-1"_s, 0);
            // An empty ISO date clears the expiry that the stored document came with.
            d->campoScadenza()->impostaIso({});
            return d;
        }) << u"Data scadenza"_s;
    }
    void controlloSegnaICampi()
    {
        QFETCH(PreparaDialogo, prepara);
        QFETCH(QString, campo);
        Banco t;
        t.apri();
        // Runs only after the page is open, since the functions press its cards and buttons.
        ModaleAnagrafica* d = prepara(t);
        const qsizetype inviate = t.b.filtro->inviate.size();
        d->pulsanteSalva()->click();
        QVERIFY(d->messaggio());
        QCOMPARE(d->messaggio()->titolo(), u"Dati da correggere"_s);
        // Finds the field by its label. The qualified name is needed because the fetched column
        // campo hides the function inside this test.
        auto* rifiutato = test::campo<ui::Campo>(d, campo);
        QVERIFY(rifiutato);
        // The same sentence stands in the box and at the field, so the two cannot tell the user
        // different things.
        QCOMPARE(rifiutato->errore(), d->messaggio()->testo());
        QVERIFY(QAccessible::queryAccessibleInterface(rifiutato)->state().invalid);
        // The keyboard focus moves to the refused field, ready for the correction.
        QCOMPARE(d->focusWidget(), rifiutato->controllo());
        QCOMPARE(t.b.filtro->inviate.size(), inviate);
        // Closed, nothing is left marked for the next opening.
        d->chiudi();
        QVERIFY(rifiutato->errore().isEmpty());
    }

    // The foreman does not see the hourly cost: the fields after it close up, no hole is left.
    void costoNascostoSenzaBuchi()
    {
        Banco t;
        t.apri(Ruolo::Capocantiere);
        t.pagina->pulsanteNuovo()->click();
        auto* d = t.pagina->dialogoDipendente();
        QVERIFY(!d->campoCosto()->isVisible());
        // Waits for the dialog to be laid out; the positions read below mean nothing before that.
        QTRY_VERIFY(d->campoTelefono()->isVisible());
        // Data assunzione and Telefono share a row, e-mail starts the next.
        QCOMPARE(d->campoTelefono()->y(), d->campoAssunzione()->y());
        QVERIFY(d->campoTelefono()->x() > d->campoAssunzione()->x());
        QCOMPARE(d->campoEmail()->x(), d->campoAssunzione()->x());
        d->chiudi();

        // The owner sees it, in its place.
        t.apri(Ruolo::Titolare);
        t.pagina->pulsanteNuovo()->click();
        d = t.pagina->dialogoDipendente();
        QTRY_VERIFY(d->campoCosto()->isVisible());
        // With the cost shown, it takes the place next to the hire date and pushes the telephone
        // to the start of the next row, where the foreman has the e-mail.
        QCOMPARE(d->campoCosto()->y(), d->campoAssunzione()->y());
        QCOMPARE(d->campoTelefono()->x(), d->campoAssunzione()->x());
    }

    void trascinamento()
    {
        Banco t;
        t.apri();
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        auto* zona = d->zona();
        QMimeData dati;
        dati.setUrls({QUrl::fromLocalFile(scriviPdf(t.cartella.filePath(u"a.pdf"_s))),
                      QUrl::fromLocalFile(scriviPng(t.cartella.filePath(u"b.png"_s)))});
        // The events are built and sent by hand, as no real drag can be made in a test. Entering
        // comes first and sets the highlight that the drop must then clear.
        QDragEnterEvent entra(zona->rect().center(), Qt::CopyAction, &dati, Qt::LeftButton, {});
        QApplication::sendEvent(zona, &entra);
        QVERIFY(entra.isAccepted());
        QVERIFY(zona->trascinamento());
        QDropEvent lascia(QPointF(zona->rect().center()), Qt::CopyAction, &dati, Qt::LeftButton,
                          {});
        QApplication::sendEvent(zona, &lascia);
        QVERIFY(!zona->trascinamento());
        // Only the first file goes up.
        QTRY_COMPARE(d->nomeFile()->text(), u"a.pdf"_s);
        // Two files were dropped and one upload reached the archive.
        QCOMPARE(t.b.archivio->bucket.size(), 1);

        // Something that is neither picture nor PDF is not taken.
        QFile testo(t.cartella.filePath(u"note.txt"_s));
        QVERIFY(testo.open(QIODevice::WriteOnly));
        testo.write("appunti");
        testo.close();
        QMimeData altri;
        altri.setUrls({QUrl::fromLocalFile(testo.fileName())});
        QDragEnterEvent rifiutato(zona->rect().center(), Qt::CopyAction, &altri, Qt::LeftButton,
                                  {});
        // Starts as refused, so an accepted event afterwards could only be the work of the zone.
        rifiutato.setAccepted(false);
        QApplication::sendEvent(zona, &rifiutato);
        QVERIFY(!rifiutato.isAccepted());
        QVERIFY(!zona->trascinamento());
    }

    void erroreNonPassaAdAltroDialogo()
    {
        Banco t;
        t.apri();
        // The bench's server refuses this operation by name. The refusal is added after the page
        // has loaded and lasts until it is cleared.
        t.b.filtro->rifiutate << u"AggiornaDipendente"_s;
        auto* d = t.modificaDipendente(u"dip-1"_s);
        d->pulsanteSalva()->click();
        QTRY_VERIFY(d->erroreSalvataggio());
        QVERIFY(d->isVisible());
        QVERIFY(d->erroreSalvataggio()->testo().contains(u"Rifiutato dal server di prova"));
        // A failed save keeps the dialog's contents, so the user can press the button again
        // without retyping.
        QCOMPARE(d->campoNome()->testo(), u"Franco"_s);
        d->chiudi();
        d = t.modificaDipendente(u"dip-2"_s);
        // The error belongs to the employee it arose on. Opening another one must start without it
        // and with that person's own data.
        QVERIFY(!d->erroreSalvataggio());
        QVERIFY(!d->messaggio());
        QCOMPARE(d->campoNome()->testo(), u"Luca"_s);
    }

    void eliminazione()
    {
        Banco t;
        t.apri();
        t.b.filtro->rifiutate << u"EliminaDocumento"_s;
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        QVERIFY(d->pulsanteElimina()->isVisible());
        // The first press only asks.
        d->pulsanteElimina()->click();
        QVERIFY(d->conferma()->isVisible());
        QVERIFY(!t.b.filtro->inviate.contains(u"EliminaDocumento"_s));
        VERIFICA_ACCESSIBILE(d);
        d->conferma()->pulsante()->click();
        // An error of deletion is kept apart from one of saving, so the message fits what the user
        // tried; the document is still in the store.
        QTRY_VERIFY(d->erroreEliminazione());
        QVERIFY(d->isVisible());
        QVERIFY(!d->erroreSalvataggio());
        QVERIFY(t.b.cerca(t.b.banco.store().documenti, u"doc-1"_s));

        // Allowed, the document goes and the dialog closes.
        t.b.filtro->rifiutate.clear();
        // After a failure the whole sequence is repeated: the delete button first, then its
        // confirmation.
        d->pulsanteElimina()->click();
        d->conferma()->pulsante()->click();
        QVERIFY(Banco::chiuso(d));
        QVERIFY(!t.b.cerca(t.b.banco.store().documenti, u"doc-1"_s));
        // The card is filled again by a reload that may end after the dialog has closed, hence the
        // wait.
        QTRY_COMPARE(t.scheda(AnagraficaPage::Dipendenti, u"dip-1"_s)->contenuto().documenti.size(),
                     0);
    }

    // The dialog names who changed the document last, once someone has; a new one says nothing.
    void ultimaModificaDelDocumento()
    {
        Banco t;
        t.apri(Ruolo::Capocantiere);
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        // The seeded document has no record of who changed it, so the line stays hidden until the
        // save below creates one.
        QVERIFY(!d->ultimaModificaDocumento()->isVisible());
        d->campoNote()->campo()->setPlainText(u"Rinnovata"_s);
        d->pulsanteSalva()->click();
        QVERIFY(Banco::chiuso(d));

        d = t.apriDocumento(u"dip-1"_s, 0);
        QVERIFY(d->ultimaModificaDocumento()->isVisible());
        // Name and time come from the logged-in user and from the bench's fixed clock, which is
        // why the full text can be compared.
        QCOMPARE(d->ultimaModificaDocumento()->text(),
                 u"Ultima modifica: Sergio Bettoni, 15/06/2026 alle 10:00"_s);
        VERIFICA_ACCESSIBILE(d);
        // Closes the dialog without saving, before the card is pressed again for a new document.
        d->impostaAperta(false);

        d = t.nuovoDocumento(AnagraficaPage::Dipendenti, u"dip-1"_s);
        QVERIFY(!d->ultimaModificaDocumento()->isVisible());
    }

    void nuovoDocumentoSenzaElimina()
    {
        Banco t;
        t.apri();
        auto* d = t.nuovoDocumento(AnagraficaPage::Dipendenti, u"dip-1"_s);
        QVERIFY(!d->pulsanteElimina()->isVisible());
        // The holder is written surname first, although the record keeps given name and surname
        // apart.
        QCOMPARE(d->findChild<QLabel*>(u"descrizioneModal"_s)->text(), u"Zanetti Franco"_s);
        // The hint belongs to the type a new document starts with, so it is already there before
        // any choice.
        QCOMPARE(d->campoNote()->suggerimento(),
                 u"Art. 18 D.Lgs. 81/2008: tesserino con foto e dati del lavoratore."_s);
    }

    void apriOriginale()
    {
        Banco t;
        t.apri();
        QList<QUrl> aperti;
        // The replacement only records the address and reports success, so no external program
        // starts. It holds a reference to the list, which is declared first and therefore lives
        // longer than the guard below.
        const auto prima = shell::sostituisciApritore([&aperti](const QUrl& u) {
            aperti << u;
            return true;
        });
        // A failed QVERIFY returns from the function at once; the guard still puts the former
        // opener back and removes the folder of copies, which the next test would otherwise find.
        const auto ripristina = qScopeGuard([&prima] {
            shell::sostituisciApritore(prima);
            rimuoviCartellaOriginali();
        });
        auto* d = t.apriDocumento(u"dip-1"_s, 0);
        shell::Dialoghi::prossimoFileDaAprire(scriviPdf(t.cartella.filePath(u"scan.PDF"_s)));
        d->pulsanteAllega()->click();
        QTRY_VERIFY(d->apriOriginaleButton()->isVisible());
        d->apriOriginaleButton()->click();
        QTRY_COMPARE(aperti.size(), 1);
        QVERIFY(!d->messaggio());

        const QString cartella = cartellaOriginali();
        QVERIFY(aperti[0].isLocalFile());
        const QFileInfo copia(aperti[0].toLocalFile());
        QCOMPARE(copia.absolutePath(), QDir(cartella).absolutePath());
        // The copy's extension is written in lower case, whatever the attached file had.
        QCOMPARE(copia.fileName(), u"scan.pdf"_s);
        QCOMPARE(QDir(cartella).entryList(QDir::Files), QStringList{u"scan.pdf"_s});
        // The folder and the copy are the user's alone; the copy cannot be run.
        const QFile::Permissions altri = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(!(QFileInfo(cartella).permissions() & altri));
        QVERIFY(!(copia.permissions() & altri));
        QVERIFY(!copia.isExecutable());
        QFile letta(copia.absoluteFilePath());
        QVERIFY(letta.open(QIODevice::ReadOnly));
        // The first bytes show that the copy has the content of the attached file and not just its
        // name.
        QVERIFY(letta.readAll().startsWith("%PDF"));

        // The PDF link of the preview opens it too, as a second copy.
        QVERIFY(QMetaObject::invokeMethod(d->zona()->collegamentoPdf(), "linkActivated",
                                          Q_ARG(QString, u"#"_s)));
        QTRY_COMPARE(aperti.size(), 2);
        // The second copy stands beside the first and does not overwrite it, so a file already
        // open in a viewer is left alone.
        QCOMPARE(QDir(cartella).entryList(QDir::Files).size(), 2);
    }

    void nomeCopiaSicura_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("pdf") << u"scan.PDF"_s << QByteArray("%PDF-1.4 …") << u"scan.pdf"_s;
        // Only the last part of the path is used, so the name cannot lead the copy out of its
        // folder.
        QTest::newRow("cartelle nel nome")
            << u"../../etc/passwd.pdf"_s << QByteArray("%PDF-1.4") << u"passwd.pdf"_s;
        // The extension comes from the content, which starts with %PDF. The given .exe is dropped
        // and the dot left in "fattura.pdf" becomes an underscore, giving fattura_pdf and then
        // .pdf.
        QTest::newRow("estensione che mente")
            << u"fattura.pdf.exe"_s << QByteArray("%PDF-1.7") << u"fattura_pdf.pdf"_s;
        // The name claims a PDF but the content does not start like one, so no name is given at
        // all. The length is passed because the data contains a zero byte, at which the plain
        // constructor would stop.
        QTest::newRow("eseguibile") << u"scan.pdf"_s << QByteArray("MZ\x90\x00", 4) << QString();
        QTest::newRow("senza nome") << QString() << QByteArray("%PDF") << u"documento.pdf"_s;
    }
    void nomeCopiaSicura()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, contenuto);
        QFETCH(QString, atteso);
        // A missing result is read as an empty string, which is how the rows write "no copy".
        QCOMPARE(anagrafica::nomeCopiaSicura(nome, contenuto).value_or(QString()), atteso);
    }
};

ORVEK_TEST(TstAnagraficaDialoghi)

#include "tst_anagrafica_dialoghi.moc"
