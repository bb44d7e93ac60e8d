/*
 * Drives the dialog that creates or edits a site, and checks the values it proposes, the input it
 * refuses and what reaches the store. apriDialogo() with nullopt opens it for a new site and with
 * an id for a stored one; CampiDialogo then reaches the fields by their labels. For a new site
 * most cases wait for codiciLetti() before typing, because the proposed code depends on the list
 * of sites. A dialog that has saved is destroyed, so a QPointer taken before the click and turning
 * null is the sign of success, while a refused save leaves it visible with its messages.
 */
#include "banco_cantieri.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cmath>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

// Gives the stored row itself, not a copy: tests use it to alter a record before the dialog opens
// and to read it back after a save. An id that is not there ends the run.
QJsonObject& perId(QList<QJsonObject>& righe, const QString& id)
{
    for (auto& r : righe) {
        if (r[u"id"].toString() == id)
            return r;
    }
    qFatal("record assente: %s", qPrintable(id));
}

// The new site as the demonstration backend stored it; empty when none was stored.
QJsonObject nuovoCantiere(test::SchermataCantieri& s)
{
    // as_const keeps the loop from detaching the list. The prefix marks records created during the
    // run, and the first match wins, so this suits tests that save a single site.
    for (const auto& c : std::as_const(s.banco.store().cantieri)) {
        if (c[u"id"].toString().startsWith(u"nuovo"))
            return c;
    }
    return {};
}

// The messages the dialog shows above its fields, error of the save first.
QStringList messaggi(const ModaleCantiere* d)
{
    QStringList testi;
    for (const auto* box : d->findChildren<ui::ErroreRichiesta*>())
        testi << box->testo();
    return testi;
}

// Waits until the dialog's own subscription to the list of sites holds data. The key must be
// exactly "cantieri" with no further parts, so a subscription to something narrower does not
// count. Gives false when the wait runs out.
bool codiciLetti(const ModaleCantiere* d)
{
    return QTest::qWaitFor([d] {
        for (const auto* lettura : d->findChildren<Sottoscrizione*>()) {
            if (lettura->chiave() == QStringList{u"cantieri"_s} && lettura->haDati())
                return true;
        }
        return false;
    });
}

} // namespace

// Its cases share no state: they build their own screen and store, so a site saved in one is not
// seen by the next.
class TstModaleCantiere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    // Amounts are typed in the Italian way: the dot groups thousands and the comma starts the
    // decimals, so "1.234,50" is stored as 1234.5. Text that is no number becomes 0, while an
    // empty field becomes null.
    void importoSalvato_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QJsonValue>("salvato");
        QTest::newRow("1.234,50") << u"1.234,50"_s << QJsonValue(1234.5);
        QTest::newRow("12,5") << u"12,5"_s << QJsonValue(12.5);
        QTest::newRow("lettere") << u"tanti"_s << QJsonValue(0);
        QTest::newRow("vuoto") << u""_s << QJsonValue(QJsonValue::Null);
    }
    void importoSalvato()
    {
        QFETCH(QString, testo);
        QFETCH(QJsonValue, salvato);
        test::SchermataCantieri s;
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QVERIFY(d.d && d.d->isVisible());
        QVERIFY(codiciLetti(d.d));
        d.scrivi(u"Denominazione"_s, u"Box auto"_s);
        d.scrivi(u"Importo contrattuale (€)"_s, testo);
        // Taken before the click, because d.d would dangle once the saved dialog is destroyed,
        // while a QPointer clears itself.
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        QTRY_VERIFY(!dialogo);
        const QJsonObject c = nuovoCantiere(s);
        QCOMPARE(c[u"importo_contrattuale"], salvato);
        QCOMPARE(c[u"codice"].toString(), u"C-2026-04"_s);
    }

    // The proposal follows the codes of the same year: with 01 and 02 of 2026 it is 03, and
    // C-2025-11 does not count. With only that one left the numbering starts again from 01.
    void codiceProposto_data()
    {
        QTest::addColumn<QStringList>("codici");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("dopo il 02")
            << QStringList{u"C-2026-01"_s, u"C-2026-02"_s, u"C-2025-11"_s} << u"C-2026-03"_s;
        QTest::newRow("nessuno dell'anno") << QStringList{u"C-2025-11"_s} << u"C-2026-01"_s;
    }
    void codiceProposto()
    {
        QFETCH(QStringList, codici);
        QFETCH(QString, proposto);
        test::SchermataCantieri s;
        auto& cantieri = s.banco.store().cantieri;
        // Leaves only the sites of the row in the store, before the dialog opens and reads them.
        cantieri.removeIf(
            [&codici](const QJsonObject& c) { return !codici.contains(c[u"codice"].toString()); });
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QCOMPARE(d.d->windowTitle(), u"Nuovo cantiere"_s);
        QVERIFY(codiciLetti(d.d));
        // Retried because the subscription may have its data a moment before the field shows the
        // new code.
        QTRY_COMPARE(d.linea(u"Codice"_s)->text(), proposto);
        QCOMPARE(d.tendina(u"Stato"_s)->currentData().toString(), u"pianificato"_s);
        VERIFICA_ACCESSIBILE(d.d);
    }

    // The list arrives after the dialog opened: only an untouched code follows it.
    void codiceInRitardo_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("non toccato") << QString() << u"C-2026-04"_s;
        QTest::newRow("scritto dall'utente") << u"C-2026-77"_s << u"C-2026-77"_s;
    }
    void codiceInRitardo()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, atteso);
        test::SchermataCantieri s;
        // Holds back the answer so that the dialog opens without the list; with no codes known it
        // proposes 01.
        s.trasporto->trattieni(u"ElencoCantieri"_s);
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QCOMPARE(d.linea(u"Codice"_s)->text(), u"C-2026-01"_s);
        // Makes sure the request has really gone out and is waiting before anything is typed, so
        // the answer released below does arrive late.
        QTRY_COMPARE(s.trasporto->quante(u"ElencoCantieri"_s), 1);
        d.scrivi(u"Denominazione"_s, u"Magazzino"_s);
        // An empty value means the row leaves the code field alone; writing an empty text would
        // already count as touching it.
        if (!scritto.isEmpty())
            d.scrivi(u"Codice"_s, scritto);
        s.trasporto->rilascia(u"ElencoCantieri"_s);
        QVERIFY(codiciLetti(d.d));
        QCOMPARE(d.linea(u"Codice"_s)->text(), atteso);
        // Nothing else typed is lost.
        QCOMPARE(d.linea(u"Denominazione"_s)->text(), u"Magazzino"_s);
    }

    // An empty message means the save has to go through. Equal dates are allowed, and so is one
    // date without the other. The row across two years catches a comparison that looks at text or
    // at day and month only: 31/12 seems later than 02/01, yet 31/12/2026 comes before 02/01/2027.
    void controlli_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QString>("messaggio");
        const QString date = u"La fine prevista non può precedere l’inizio."_s;
        QTest::newRow("date uguali")
            << u"C-2026-09"_s << u"01/07/2026"_s << u"01/07/2026"_s << QString();
        QTest::newRow("fine un giorno prima")
            << u"C-2026-09"_s << u"01/07/2026"_s << u"30/06/2026"_s << date;
        QTest::newRow("fine prima, anno prima")
            << u"C-2026-09"_s << u"02/01/2027"_s << u"31/12/2026"_s << date;
        QTest::newRow("solo inizio") << u"C-2026-09"_s << u"01/07/2026"_s << QString() << QString();
        QTest::newRow("solo fine") << u"C-2026-09"_s << QString() << u"30/06/2026"_s << QString();
        // Two spaces count as an empty code. The dates of this row are in the wrong order as well,
        // but only the message on the required fields is expected, so that check comes before the
        // one on the dates.
        QTest::newRow("codice vuoto") << u"  "_s << u"01/07/2026"_s << u"30/06/2026"_s
                                      << u"Codice e denominazione sono obbligatori."_s;
    }
    void controlli()
    {
        QFETCH(QString, codice);
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(QString, messaggio);
        test::SchermataCantieri s;
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QVERIFY(codiciLetti(d.d));
        d.scrivi(u"Codice"_s, codice);
        d.scrivi(u"Denominazione"_s, u"Recinzione"_s);
        d.scrivi(u"Data inizio"_s, inizio);
        d.scrivi(u"Fine prevista"_s, fine);
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        if (messaggio.isEmpty()) {
            QTRY_VERIFY(!dialogo);
            QCOMPARE(nuovoCantiere(s)[u"codice"].toString(), codice);
            return;
        }
        // Comparing the whole list also proves that no second message box is shown.
        QCOMPARE(messaggi(d.d), QStringList{messaggio});
        QCOMPARE(d.d->findChild<ui::ErroreRichiesta*>()->titolo(), u"Dati da correggere"_s);
        // The check stops the save inside the dialog: nothing has been sent to the backend.
        QCOMPARE(s.trasporto->quante(u"CreaCantiere"_s), 0);
        QVERIFY(d.d->isVisible());
        VERIFICA_ACCESSIBILE(d.d);
    }

    // An empty message again means the site is saved. A code can fail in two ways, with a message
    // for each: two letters that are no Italian province, or fewer than two letters.
    void provincia_data()
    {
        QTest::addColumn<QString>("scritta");
        QTest::addColumn<QString>("messaggio");
        // Upper case as typed, two letters at most.
        QTest::newRow("sigla in minuscolo") << u"bsx"_s << QString();
        QTest::newRow("sigla sarda ripristinata") << u"OT"_s << QString();
        QTest::newRow("sigla inesistente")
            << u"XY"_s << u"XY non è la sigla di una provincia italiana (es. BS)."_s;
        QTest::newRow("una lettera")
            << u"B"_s << u"Indica la sigla di due lettere della provincia (es. BS)."_s;
    }
    void provincia()
    {
        QFETCH(QString, scritta);
        QFETCH(QString, messaggio);
        test::SchermataCantieri s;
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QVERIFY(codiciLetti(d.d));
        d.scrivi(u"Prov."_s, scritta);
        // Works out what the field should hold after typing: "bsx" is cut to "bs" and raised to
        // "BS". The same text is later expected in the stored record.
        const QString sigla = scritta.left(2).toUpper();
        QCOMPARE(d.linea(u"Prov."_s)->text(), sigla);
        d.scrivi(u"Denominazione"_s, u"Tettoia"_s);
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        if (!messaggio.isEmpty()) {
            QCOMPARE(messaggi(d.d), QStringList{messaggio});
            QCOMPARE(s.trasporto->quante(u"CreaCantiere"_s), 0);
            QVERIFY(d.d->isVisible());
            return;
        }
        QTRY_VERIFY(!dialogo);
        const QJsonObject c = nuovoCantiere(s);
        QCOMPARE(c[u"provincia"].toString(), sigla);
        // Empty texts go as null.
        QVERIFY(c[u"comune"].isNull());
        QVERIFY(c[u"cliente_id"].isNull());
        QVERIFY(c[u"responsabile_id"].isNull());
    }

    // A foreman whose documents are not in order can be picked but not saved. The block follows
    // the current choice, so going back to nobody or to someone in order lifts it at once.
    void capocantiereBloccato()
    {
        test::SchermataCantieri s;
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        // The names and their notes come from the staff records, so the entries can be checked
        // only after these have been read.
        QVERIFY(d.personaleLetto());
        auto* capo = d.tendina(u"Capocantiere responsabile"_s);
        QCOMPARE(capo->itemText(0), u"Non assegnato"_s);
        // findData looks the entry up by the stored id, so the check does not depend on how the
        // names are sorted.
        QCOMPARE(capo->itemText(capo->findData(u"dip-2"_s)), u"Bonetti Luca (documenti non ok)"_s);
        QCOMPARE(capo->itemText(capo->findData(u"dip-1"_s)), u"Zanetti Franco"_s);
        QVERIFY(d.salva()->isEnabled());
        d.scegli(u"Capocantiere responsabile"_s, u"dip-2"_s);
        QVERIFY(d.d->capocantiereBloccato());
        QVERIFY(!d.salva()->isEnabled());
        QCOMPARE(d.campo(u"Capocantiere responsabile"_s)->errore(),
                 u"Bonetti Luca: documenti obbligatori non in regola."_s);
        d.scegli(u"Capocantiere responsabile"_s, QString());
        QVERIFY(d.salva()->isEnabled());
        QVERIFY(d.campo(u"Capocantiere responsabile"_s)->errore().isEmpty());
        d.scegli(u"Capocantiere responsabile"_s, u"dip-1"_s);
        QVERIFY(d.salva()->isEnabled());
    }

    void vistaCapocantiere()
    {
        test::SchermataCantieri s(Ruolo::Capocantiere);
        test::CampiDialogo d{s.apriDialogo(u"can-1"_s)};
        QCOMPARE(d.d->windowTitle(), u"Modifica cantiere"_s);
        QVERIFY(!d.campo(u"Importo contrattuale (€)"_s));
        // The filled code shows that the site has reached the form. Typing earlier would put text
        // in a form still waiting for its data.
        QTRY_COMPARE(d.linea(u"Codice"_s)->text(), u"C-2026-01"_s);
        d.scrivi(u"Comune"_s, u"Gussago alta"_s);
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        QTRY_VERIFY(!dialogo);
        // His forms: the amount his token does not read is neither read nor sent, and the stored
        // one stays.
        QCOMPARE(s.trasporto->quante(u"DettaglioCantiere"_s), 0);
        // At least one, not exactly one: what matters is which form was read, not how often.
        QVERIFY(s.trasporto->quante(u"DettaglioCantiereCapocantiere"_s) >= 1);
        QCOMPARE(s.trasporto->quante(u"AggiornaCantiere"_s), 0);
        QCOMPARE(s.trasporto->quante(u"AggiornaCantiereCapocantiere"_s), 1);
        const QJsonObject modifiche =
            s.trasporto->variabili(u"AggiornaCantiereCapocantiere"_s)[u"modifiche"].toObject();
        // The key has to be missing altogether; a null sent in its place would be a change to the
        // amount.
        QVERIFY(!modifiche.contains(u"importo_contrattuale"));
        QCOMPARE(modifiche[u"comune"].toString(), u"Gussago alta"_s);
        QCOMPARE(perId(s.banco.store().cantieri, u"can-1"_s)[u"importo_contrattuale"].toDouble(),
                 412000.0);
    }

    // Opening a stored site fills the fields with its values, and the combo boxes are compared by
    // the stored value they carry, not by the label shown.
    void modificaCompila()
    {
        test::SchermataCantieri s;
        test::CampiDialogo d{s.apriDialogo(u"can-1"_s)};
        QTRY_COMPARE(d.linea(u"Codice"_s)->text(), u"C-2026-01"_s);
        QCOMPARE(d.linea(u"Denominazione"_s)->text(), u"Villa bifamiliare Colle Verde"_s);
        // The field holds the bare number, without the grouping and the euro sign that the card
        // uses for the same amount (412.000,00 €).
        QCOMPARE(d.linea(u"Importo contrattuale (€)"_s)->text(), u"412000"_s);
        QCOMPARE(d.tendina(u"Stato"_s)->currentData().toString(), u"in_corso"_s);
        QCOMPARE(d.tendina(u"Committente"_s)->currentData().toString(), u"cli-1"_s);
        QCOMPARE(d.tendina(u"Capocantiere responsabile"_s)->currentData().toString(), u"dip-1"_s);
        // The cast is unchecked and relies on this label belonging to a date field; iso() then
        // gives the date in year-month-day order whatever the field displays.
        QCOMPARE(static_cast<ui::InputData*>(d.campo(u"Data inizio"_s))->iso(), u"2026-03-12"_s);
        // The list of sites is not read for an existing one.
        QCOMPARE(s.trasporto->quante(u"ElencoCantieri"_s), 0);
        VERIFICA_ACCESSIBILE(d.d);
        // Escape closes without saving.
        QPointer<ModaleCantiere> dialogo(d.d);
        QTest::keyClick(d.d, Qt::Key_Escape);
        QTRY_VERIFY(!dialogo);
        QCOMPARE(s.trasporto->quante(u"AggiornaCantiere"_s), 0);
    }

    // Until the site is in the form an empty form could overwrite it: nothing can be saved.
    void cantiereAssente()
    {
        test::SchermataCantieri s;
        // Holding the answer makes the loading state last, so the first check on the save button
        // can't run too late. The id is not in the demonstration store, so the answer, once
        // released, brings no site.
        s.trasporto->trattieni(u"DettaglioCantiere"_s);
        test::CampiDialogo d{s.apriDialogo(u"can-99"_s)};
        QVERIFY(!d.salva()->isEnabled());
        s.trasporto->rilascia(u"DettaglioCantiere"_s);
        QTRY_COMPARE(messaggi(d.d), QStringList{u"Cantiere non trovato."_s});
        // The button stays off after the answer too, because there is still no site behind the
        // form.
        QVERIFY(!d.salva()->isEnabled());
        QCOMPARE(d.d->findChild<ui::ErroreRichiesta*>()->titolo(),
                 u"Non è stato possibile caricare i dati"_s);
    }

    // A save refused by the backend leaves the dialog open with the typed values. The refusal is
    // set for one request only, so the second click can succeed with no other change.
    void rifiutoMantieneValori()
    {
        test::SchermataCantieri s;
        const QString rifiuto = u"Codice cantiere già in uso."_s;
        s.trasporto->rifiutaUnaVolta(u"CreaCantiere"_s, rifiuto);
        test::CampiDialogo d{s.apriDialogo(std::nullopt)};
        QVERIFY(codiciLetti(d.d));
        d.scrivi(u"Denominazione"_s, u"Piscina"_s);
        d.scrivi(u"Comune"_s, u"Iseo"_s);
        d.salva()->click();
        QTRY_COMPARE(messaggi(d.d), QStringList{rifiuto});
        const auto* box = d.d->findChild<ui::ErroreRichiesta*>();
        QCOMPARE(box->titolo(), u"Salvataggio non riuscito"_s);
        QVERIFY(d.d->isVisible());
        QCOMPARE(d.linea(u"Denominazione"_s)->text(), u"Piscina"_s);
        QCOMPARE(d.linea(u"Comune"_s)->text(), u"Iseo"_s);
        QCOMPARE(d.linea(u"Codice"_s)->text(), u"C-2026-04"_s);
        // Retried, as the button may come back slightly after the message appears.
        QTRY_VERIFY(d.salva()->isEnabled());
        // The next "Salva" tries again.
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        QTRY_VERIFY(!dialogo);
        QCOMPARE(nuovoCantiere(s)[u"denominazione"].toString(), u"Piscina"_s);
        // One request refused and one accepted; the refused one was not repeated by itself.
        QCOMPARE(s.trasporto->quante(u"CreaCantiere"_s), 2);
    }

    // A foreman or customer no longer active keeps the stored id.
    void nonAttiviConservati()
    {
        test::SchermataCantieri s;
        // Both records are switched off before the dialog opens, while the site still refers to
        // them.
        perId(s.banco.store().dipendenti, u"dip-1"_s)[u"attivo"_s] = false;
        perId(s.banco.store().clienti, u"cli-1"_s)[u"attivo"_s] = false;
        test::CampiDialogo d{s.apriDialogo(u"can-1"_s)};
        QTRY_COMPARE(d.linea(u"Codice"_s)->text(), u"C-2026-01"_s);
        QVERIFY(d.personaleLetto());
        auto* capo = d.tendina(u"Capocantiere responsabile"_s);
        auto* cliente = d.tendina(u"Committente"_s);
        // Retried because the staff and the customers are read apart from the site, so the name
        // may come after the code.
        QTRY_COMPARE(capo->currentText(), u"Zanetti Franco (non attivo)"_s);
        QTRY_COMPARE(cliente->currentText(), u"Immobiliare Colle Verde S.r.l. (non attivo)"_s);
        QCOMPARE(cliente->itemText(0), u"Nessuno"_s);
        QVERIFY(d.salva()->isEnabled());
        QPointer<ModaleCantiere> dialogo(d.d);
        d.salva()->click();
        QTRY_VERIFY(!dialogo);
        const QJsonObject modifiche =
            s.trasporto->variabili(u"AggiornaCantiere"_s)[u"modifiche"].toObject();
        // Saved without touching either field: the ids have to go back as they were, not as null
        // because the person or customer is no longer active.
        QCOMPARE(modifiche[u"responsabile_id"].toString(), u"dip-1"_s);
        QCOMPARE(modifiche[u"cliente_id"].toString(), u"cli-1"_s);
    }

    // Follows the whole path from the page's button to the new card: the four sites of the
    // demonstration store become five without the page being opened again.
    void nuovoDallaPagina()
    {
        test::SchermataCantieri s;
        auto& pagina = s.apri();
        auto* nuovo = pagina.findChild<QPushButton*>(u"nuovoCantiere"_s);
        QVERIFY(nuovo);
        nuovo->click();
        // The dialog is found as soon as click() returns, so it opens without blocking the page;
        // one that ran its own loop would stop the test at the click.
        auto* d = pagina.findChild<ModaleCantiere*>();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), u"Nuovo cantiere"_s);
        test::CampiDialogo campi{d};
        QVERIFY(codiciLetti(d));
        campi.scrivi(u"Denominazione"_s, u"Cantina"_s);
        campi.salva()->click();
        // Saved, the list read again shows it.
        QTRY_COMPARE(pagina.carte().size(), 5);
        // Either outcome is accepted, dialog gone or just hidden, because the list may be
        // refreshed before the closed dialog is destroyed.
        QVERIFY(!pagina.findChild<ModaleCantiere*>() ||
                !pagina.findChild<ModaleCantiere*>()->isVisible());
    }
};

ORVEK_TEST(TstModaleCantiere)

#include "tst_modale_cantiere.moc"
