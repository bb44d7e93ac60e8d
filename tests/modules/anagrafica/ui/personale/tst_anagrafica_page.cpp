/*
 * Checks the personnel page from the stored data to what the user sees, hears and presses. Each
 * test fills the demonstration store, then signs in and opens the page through a small fixture,
 * waits for the cards and compares their contents, controls and dialogs with the expected values.
 * Filling the store comes first because the page reads it after opening. Tests with several cases
 * take their rows from the function with the same name ending in _data. Besides the normal cases
 * they cover narrow cards, missing or expired documents, keyboard and assistive technology, and a
 * refused read.
 */
#include "../banco_personale.h"
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"
#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "modules/anagrafica/ui/personale/scheda_anagrafica.h"
#include "shared/ui/button.h"
#include "shared/ui/stati.h"
#include "support/accessibilita_prova.h"
#include "support/finti_cache.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace orvek;
using namespace orvek::anagrafica;
using namespace Qt::StringLiterals;

namespace {

using Tipo = SchedaAnagrafica::TipoControllo;

// Returns the states in checklist order, one per mandatory type, so a comparison also checks the
// order: four entries for an employee, six for a subcontractor.
QStringList statiChecklist(const ContenutoScheda& c)
{
    QStringList stati;
    for (const RigaChecklist& r : c.checklist)
        stati << r.stato;
    return stati;
}

// The badges of the card's header, as the card paints them and names them to screen readers.
QStringList badge(const ContenutoScheda& c)
{
    // The documentation state is always first; a count of zero adds no badge. With 2 expired and 1
    // expiring the list has three entries, in that order.
    QStringList b{c.statoDocumentazione()};
    if (c.scaduti > 0)
        b << u"%1 scaduti"_s.arg(c.scaduti);
    if (c.inScadenza > 0)
        b << u"%1 in scadenza"_s.arg(c.inScadenza);
    return b;
}

// The four mandatory types of an employee, valid on 2026-06-15.
void documentiInRegola(test::BancoPersonale& b, const QString& dip)
{
    const char* tipi[] = {"tesserino", "visita_medica", "attestato_sicurezza", "formazione_base"};
    // Numbers the ids so that they differ within one person: dip-1-ok-1 to dip-1-ok-4.
    int n = 0;
    for (const char* tipo : tipi)
        b.banco.store().documenti << test::documento(u"%1-ok-%2"_s.arg(dip).arg(++n), dip,
                                                     QString::fromLatin1(tipo), u"2027-12-31"_s);
}

// Finds the label by its object name and reads it without a null check, so the dialog passed in
// must contain a "titoloModal" label.
QString titolo(const QWidget* dialogo)
{
    return dialogo->findChild<QLabel*>(u"titoloModal"_s)->text();
}

// Fixture of one test. b is declared before pagina, so the page is destroyed first, while the
// store and the session it works with still exist.
struct Pagina {
    test::BancoPersonale b;
    std::unique_ptr<AnagraficaPage> pagina;

    // Signs in before creating the page, so that the page is built for that role. Fill the store
    // before calling it. The returned reference is valid until the fixture is destroyed or apri is
    // called again.
    AnagraficaPage& apri(Ruolo ruolo = Ruolo::Titolare)
    {
        b.banco.accedi(ruolo);
        pagina = std::make_unique<AnagraficaPage>();
        pagina->resize(1200, 900);
        pagina->show();
        return *pagina;
    }
    // Returns nullptr when the tab has no card at that position, so callers verify the pointer
    // before using it. It needs apri to have been called.
    SchedaAnagrafica* scheda(AnagraficaPage::Scheda tab, int i)
    {
        const auto schede = pagina->schedeDi(tab);
        return i < schede.size() ? schede[i] : nullptr;
    }
};

} // namespace

// Every test builds its own Pagina, so no store content, role or open dialog passes from one to
// the next.
class TstAnagraficaPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The detail line of a card shows the hourly cost if the role may see it and it is set,
    // otherwise the hire date.
    void dettaglioDelDipendente_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<QJsonValue>("costo");
        QTest::addColumn<QString>("atteso");
        // The form of the personnel read: the foreman's has no hourly cost.
        QTest::addColumn<QString>("operazione");
        const QJsonValue nessuno(QJsonValue::Null);
        const QString ufficio = u"ElencoPersonale"_s;
        QTest::newRow("titolare, costo")
            << Ruolo::Titolare << QJsonValue(32.5) << u"32,50\u00A0€/h"_s << ufficio;
        QTest::newRow("impiegato, costo")
            << Ruolo::Impiegato << QJsonValue(32.5) << u"32,50\u00A0€/h"_s << ufficio;
        // The store does hold a cost of 32.5 here, yet the foreman's card must show the hire date,
        // and the read sent must be the one without the cost.
        QTest::newRow("capocantiere, costo")
            << Ruolo::Capocantiere << QJsonValue(32.5) << u"dal 02/03/2015"_s
            << u"ElencoPersonaleCapocantiere"_s;
        // A null cost makes the office card fall back to the hire date: 2015-03-02 becomes "dal
        // 02/03/2015".
        QTest::newRow("titolare senza costo")
            << Ruolo::Titolare << nessuno << u"dal 02/03/2015"_s << ufficio;
    }
    void dettaglioDelDipendente()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(QJsonValue, costo);
        QFETCH(QString, atteso);
        QFETCH(QString, operazione);
        Pagina p;
        p.b.banco.store().dipendenti << test::dipendente(
            u"dip-1"_s, u"Franco"_s, u"Zanetti"_s,
            {{u"costo_orario"_s, costo}, {u"data_assunzione"_s, u"2015-03-02"_s}});
        auto& pagina = p.apri(ruolo);
        QVERIFY(test::schedePronte(pagina));
        // The filter matches by substring, so it catches both forms of the read. Equality with a
        // one-item list proves that a single read was sent and that it was the right form for the
        // role.
        QCOMPARE(p.b.filtro->inviate.filter(u"ElencoPersonale"_s), QStringList{operazione});
        auto* s = p.scheda(AnagraficaPage::Dipendenti, 0);
        QVERIFY(s);
        QCOMPARE(s->contenuto().titolo, u"Zanetti Franco"_s);
        QCOMPARE(s->contenuto().dettaglio, atteso);
        QVERIFY(s->contenuto().dettaglio.contains(u"€") == (atteso.contains(u"€")));
        // What a screen reader hears holds the same detail.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s);
        QVERIFY(iface->text(QAccessible::Description).contains(atteso));
    }

    // Nothing the user needs is cut, however narrow the card: every contact and the detail
    // whole on some line of the header, a document's number and "Blocca il cantiere" under
    // its type when they do not fit beside it; phone and e-mail heard by screen readers.
    void nienteTagliato_data()
    {
        QTest::addColumn<int>("larghezza");
        // The document row's number and warning go under its type.
        QTest::addColumn<bool>("dueRighe");
        // The two narrow widths need the second line in the document row, the wide one does not.
        QTest::newRow("360") << 360 << true;
        QTest::newRow("480") << 480 << true;
        QTest::newRow("1400") << 1400 << false;
    }
    void nienteTagliato()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, dueRighe);
        Pagina p;
        // Deliberately long, to put the header under pressure at 360 and 480 pixels.
        const QString email = u"francesco.zanetti-bonomelli@impresa-edile-esempio.it"_s;
        p.b.banco.store().dipendenti << test::dipendente(u"dip-1"_s, u"Francesco"_s, u"Zanetti"_s,
                                                         {{u"telefono"_s, u"+39 030 1234567"_s},
                                                          {u"email"_s, email},
                                                          {u"data_assunzione"_s, u"2015-11-09"_s}});
        // A mandatory type already expired, so the row has to find room for the site warning as
        // well as for the number.
        p.b.banco.store().documenti
            << test::documento(u"doc-1"_s, u"dip-1"_s, u"visita_medica"_s, u"2026-01-10"_s,
                               {{u"numero"_s, u"VM-2025-000123"_s}});
        auto& pagina = p.apri(Ruolo::Capocantiere);
        QVERIFY(test::schedePronte(pagina));
        auto* s = p.scheda(AnagraficaPage::Dipendenti, 0);
        QVERIFY(s);
        // Takes the card out of the page, whose layout would otherwise decide its width. From here
        // on the test owns it, hence the delete at the end.
        s->setParent(nullptr);
        // The height is asked for the same width, as a layout would do, so that the header and the
        // rows have the space they claim.
        s->resize(larghezza, s->heightForWidth(larghezza));
        QStringList testi;
        for (const auto& pezzo : s->testa()) {
            testi << pezzo.testo;
            QFont f = s->font();
            // The font must match the one the card paints with, or the widths computed here would
            // say nothing about the drawn text.
            f.setPixelSize(13);
            f.setWeight(pezzo.forte ? QFont::DemiBold : QFont::Normal);
            const int serve =
                QFontMetrics(f).horizontalAdvance(pezzo.testo) + (pezzo.simbolo ? 18 : 0);
            // Only a text longer than a whole line may be elided.
            const int riga = s->testa().front().area.left();
            // Texts that fit on a line of their own must get their full width. With the first
            // piece starting at x = 60, a card 360 wide allows 360 - 60 - 60 = 240 pixels; a
            // longer text is exempt from this check but must still lie inside the card.
            if (serve <= larghezza - riga - 60)
                QVERIFY2(pezzo.area.width() >= serve, qPrintable(pezzo.testo));
            QVERIFY(s->rect().contains(pezzo.area));
        }
        // Also fixes the order: phone, e-mail, then the detail, which for the foreman is the hire
        // date.
        QCOMPARE(testi, (QStringList{u"+39 030 1234567"_s, email, u"dal 09/11/2015"_s}));
        // Control 0 is the edit button, so the only document is control 1.
        const auto& riga = s->controlli().at(1);
        QCOMPARE(riga.tipo, SchedaAnagrafica::TipoControllo::Documento);
        QVERIFY(riga.nome.contains(u"VM-2025-000123"_s));
        QVERIFY(riga.nome.contains(u"Blocca il cantiere"_s));
        // Beside its type when there is room, else on a second line: the row says which.
        QCOMPARE(riga.dueRighe, dueRighe);
        // Text moved to further lines must make the card taller, otherwise it would overlap what
        // follows.
        QVERIFY(s->heightForWidth(360) > s->heightForWidth(1400));
        const QString descrizione =
            QAccessible::queryAccessibleInterface(s)->text(QAccessible::Description);
        QVERIFY(descrizione.contains(u"Telefono +39 030 1234567"_s));
        QVERIFY(descrizione.contains(u"Email "_s + email));
        delete s;
    }

    void dipendenteSenzaDocumenti()
    {
        Pagina p;
        p.b.banco.store().dipendenti << test::dipendente(u"dip-1"_s, u"Franco"_s, u"Zanetti"_s);
        auto& pagina = p.apri();
        QVERIFY(test::schedePronte(pagina));
        auto* s = p.scheda(AnagraficaPage::Dipendenti, 0);
        QVERIFY(s);
        QCOMPARE(badge(s->contenuto()), QStringList{u"Documentazione incompleta"_s});
        // Four copies of "Manca", one for each mandatory type of an employee.
        QCOMPARE(statiChecklist(s->contenuto()), QStringList(4, u"Manca"_s));
        QCOMPARE(s->contenuto().sottotitolo, u"Mansione non indicata"_s);
        // With no document rows just the edit button and the add button remain.
        QCOMPARE(s->controlli().size(), 2u);
        QCOMPARE(s->controlli()[0].nome, u"Modifica Zanetti Franco"_s);
        QCOMPARE(s->controlli()[1].nome, u"Aggiungi documento"_s);
        VERIFICA_ACCESSIBILE(&pagina);
    }

    void statoDeiDocumenti_data()
    {
        QTest::addColumn<QString>("persona");
        // Documents added to the person's own; employees also start with the four valid mandatory
        // ones, subcontractors with none.
        QTest::addColumn<QList<QJsonObject>>("documenti");
        QTest::addColumn<QStringList>("badgeAttesi");
        QTest::addColumn<QStringList>("checklistAttesa");
        // Types of the rows in urgency order, "!" after those that block the site.
        QTest::addColumn<QStringList>("righeAttese");

        // A document of a type that is not mandatory counts in the expired badge and goes to the
        // top of the rows, but leaves the documentation in order and does not block the site.
        QTest::newRow("altro scaduto, obbligatori in regola")
            << u"dip-1"_s
            << QList<QJsonObject>{test::documento(u"a"_s, u"dip-1"_s, u"altro"_s, u"2026-06-01"_s)}
            << QStringList{u"Operativo in regola"_s, u"1 scaduti"_s} << QStringList(4, u"valido"_s)
            << QStringList{u"Altro documento"_s, u"Tesserino di riconoscimento"_s,
                           u"Visita medica di idoneità"_s, u"Attestato di sicurezza"_s,
                           u"Formazione generale sicurezza"_s};
        // One expired document is enough to mark its type as expired, even beside a valid one of
        // the same type. The two visits stay separate rows: the expired one first with "!", the
        // valid one in its usual place.
        QTest::newRow("visita scaduta e visita valida")
            << u"dip-1"_s
            << QList<QJsonObject>{test::documento(u"v1"_s, u"dip-1"_s, u"visita_medica"_s,
                                                  u"2026-06-10"_s)}
            << QStringList{u"Documentazione incompleta"_s, u"1 scaduti"_s}
            << QStringList{u"valido"_s, u"scaduto"_s, u"valido"_s, u"valido"_s}
            << QStringList{u"Visita medica di idoneità!"_s, u"Tesserino di riconoscimento"_s,
                           u"Visita medica di idoneità"_s, u"Attestato di sicurezza"_s,
                           u"Formazione generale sicurezza"_s};
        // Blocking comes before the date: the DURC expired on 13 June precedes the company record
        // expired on 1 May. The POS ends 16 days after 2026-06-15 and counts as expiring. The
        // three missing types appear in the checklist but add nothing to the badges.
        QTest::newRow("DURC scaduto blocca, visura scaduta no")
            << u"sub-1"_s
            << QList<QJsonObject>{test::documento(u"d"_s, u"sub-1"_s, u"durc"_s, u"2026-06-13"_s),
                                  test::documento(u"v"_s, u"sub-1"_s, u"visura_camerale"_s,
                                                  u"2026-05-01"_s),
                                  test::documento(u"p"_s, u"sub-1"_s, u"pos"_s, u"2026-07-01"_s)}
            << QStringList{u"Documentazione incompleta"_s, u"2 scaduti"_s, u"1 in scadenza"_s}
            << QStringList{u"scaduto"_s,     u"Manca"_s, u"scaduto"_s,
                           u"in scadenza"_s, u"Manca"_s, u"Manca"_s}
            << QStringList{u"DURC!"_s, u"Visura camerale"_s, u"Piano Operativo di Sicurezza"_s};
    }
    void statoDeiDocumenti()
    {
        QFETCH(QString, persona);
        QFETCH(QList<QJsonObject>, documenti);
        QFETCH(QStringList, badgeAttesi);
        QFETCH(QStringList, checklistAttesa);
        QFETCH(QStringList, righeAttese);
        Pagina p;
        // The prefix of the id chooses the kind of person, and with it the store list, the tab and
        // the starting documents.
        const bool dip = persona.startsWith(u"dip");
        if (dip) {
            p.b.banco.store().dipendenti << test::dipendente(persona, u"Franco"_s, u"Zanetti"_s);
            documentiInRegola(p.b, persona);
        } else {
            p.b.banco.store().subappaltatori << test::subappaltatore(
                persona, u"Scavi Rossi S.r.l."_s, {{u"referente"_s, u"Mario Rossi"_s}});
        }
        // Appended after the valid documents, so in the employee cases an expired row at the top
        // can come only from the sorting, not from the order of insertion.
        p.b.banco.store().documenti << documenti;
        auto& pagina = p.apri();
        QVERIFY(test::schedePronte(pagina));
        if (!dip)
            pagina.schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
        auto* s = p.scheda(dip ? AnagraficaPage::Dipendenti : AnagraficaPage::Subappaltatori, 0);
        QVERIFY(s);
        QCOMPARE(badge(s->contenuto()), badgeAttesi);
        QCOMPARE(statiChecklist(s->contenuto()), checklistAttesa);
        QStringList righe;
        for (const RigaDocumento& r : s->contenuto().documenti)
            righe << r.etichetta + (r.bloccaCantiere ? u"!"_s : QString());
        // The "!" is added by this test to compare order and blocking in one list; it is not part
        // of the card's text.
        QCOMPARE(righe, righeAttese);
        // Every row is a control named by its type, with the site warning when it blocks.
        QCOMPARE(s->controlli().size(), static_cast<std::size_t>(righe.size() + 2));
        // Row i is control i + 1, because the edit button comes first. Three rows therefore give
        // five controls, the last one being the add button.
        for (int i = 0; i < righe.size(); ++i)
            QCOMPARE(s->controlli()[static_cast<std::size_t>(i + 1)].nome.contains(
                         u"Blocca il cantiere"),
                     righe[i].endsWith(u'!'));
        // The contact person of a subcontractor is shown as the second contact of the card.
        if (!dip)
            QCOMPARE(s->contenuto().secondoContatto, std::optional(u"Mario Rossi"_s));
        VERIFICA_ACCESSIBILE(&pagina);
    }

    void schedeEPulsanteNuovo()
    {
        Pagina p;
        // The second employee is not active and must still be counted and get a card, hence the 2
        // expected below.
        p.b.banco.store().dipendenti
            << test::dipendente(u"dip-1"_s, u"Franco"_s, u"Zanetti"_s)
            << test::dipendente(u"dip-2"_s, u"Luca"_s, u"Bonetti"_s, {{u"attivo"_s, false}});
        p.b.banco.store().subappaltatori << test::subappaltatore(u"sub-1"_s, u"Scavi S.r.l."_s);
        auto& pagina = p.apri();
        // Before the answer: no counts, the placeholder rows.
        QVERIFY(!pagina.schede()->scheda(0)->conteggio());
        QVERIFY(pagina.findChild<ui::Scheletro*>());
        // The checks above hold only while the answer is pending; those on counts and cards need
        // it to have arrived.
        QVERIFY(test::schedePronte(pagina));
        QCOMPARE(pagina.schede()->scheda(0)->conteggio(), std::optional(2));
        QCOMPARE(pagina.schede()->scheda(1)->conteggio(), std::optional(1));
        QCOMPARE(pagina.schedeDi(AnagraficaPage::Dipendenti).size(), 2);

        QCOMPARE(pagina.pulsanteNuovo()->text(), u"Nuovo dipendente"_s);
        pagina.pulsanteNuovo()->click();
        QVERIFY(pagina.dialogoDipendente()->isVisible());
        // No id being edited is what tells a new person from a change to an existing one.
        QVERIFY(!pagina.dialogoDipendente()->idInModifica());
        QCOMPARE(titolo(pagina.dialogoDipendente()), u"Nuovo dipendente"_s);
        pagina.dialogoDipendente()->chiudi();

        pagina.schede()->impostaCorrente(AnagraficaPage::Subappaltatori);
        QCOMPARE(pagina.pulsanteNuovo()->text(), u"Nuovo subappaltatore"_s);
        // Both lists exist at the same time and the tab change only swaps which one is visible, so
        // visibility is checked and not existence.
        QVERIFY(!pagina.findChild<QWidget*>(u"elencoDipendenti"_s)->isVisible());
        QVERIFY(pagina.findChild<QWidget*>(u"elencoSubappaltatori"_s)->isVisible());
        pagina.pulsanteNuovo()->click();
        QVERIFY(pagina.dialogoSubappaltatore()->isVisible());
        QVERIFY(!pagina.dialogoSubappaltatore()->idInModifica());
        pagina.dialogoSubappaltatore()->chiudi();
        VERIFICA_ACCESSIBILE(&pagina);
    }

    void controlliDellaScheda()
    {
        Pagina p;
        p.b.banco.store().dipendenti << test::dipendente(u"dip-1"_s, u"Franco"_s, u"Zanetti"_s);
        p.b.banco.store().documenti << test::documento(u"doc-1"_s, u"dip-1"_s, u"tesserino"_s,
                                                       u"2027-01-01"_s, {{u"numero"_s, u"T-1"_s}});
        auto& pagina = p.apri();
        QVERIFY(test::schedePronte(pagina));
        auto* s = p.scheda(AnagraficaPage::Dipendenti, 0);
        QVERIFY(s);
        // The pencil, the row of the only document and the add button, in this order. The indexes
        // 0, 1 and 2 used below rely on it.
        QCOMPARE(s->controlli().size(), 3u);

        // A click on the pencil edits the person.
        QTest::mouseClick(s, Qt::LeftButton, {}, s->controlli()[0].area.center());
        QVERIFY(pagina.dialogoDipendente()->isVisible());
        QCOMPARE(pagina.dialogoDipendente()->idInModifica(), std::optional(u"dip-1"_s));
        pagina.dialogoDipendente()->chiudi();

        // A click on a row opens that document, the holder named surname first.
        QTest::mouseClick(s, Qt::LeftButton, {}, s->controlli()[1].area.center());
        auto* documento = pagina.dialogoDocumento();
        QVERIFY(documento->isVisible());
        QCOMPARE(titolo(documento), u"Tesserino di riconoscimento"_s);
        QCOMPARE(documento->dati().dipendente_id, std::optional(u"dip-1"_s));
        QCOMPARE(documento->dati().numero, std::optional(u"T-1"_s));
        documento->chiudi();

        // The keyboard: Tab walks the controls, Space presses "Aggiungi documento".
        pagina.activateWindow();
        // Without an active window the card could not receive the focus, and the key presses would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&pagina));
        // Drops any focus left by the clicks, so that the card is entered again as with Tab and
        // starts from its first control.
        s->clearFocus();
        s->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(s->hasFocus());
        QCOMPARE(s->controlloAFuoco(), 0);
        // Tab moves inside the card, from control 0 to 2 in two presses, without leaving it for
        // the next widget.
        QTest::keyClick(s, Qt::Key_Tab);
        QTest::keyClick(s, Qt::Key_Tab);
        QCOMPARE(s->controlloAFuoco(), 2);
        QTest::keyClick(s, Qt::Key_Space);
        QVERIFY(documento->isVisible());
        // The same dialog showed document T-1 a moment ago; opened for a new one, it must keep
        // nothing of that number.
        QVERIFY(!documento->dati().numero);
        QCOMPARE(documento->dati().tipo, TipoDocumento::Tesserino);
        documento->chiudi();

        // Assistive technology presses the same controls.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s);
        // The accessible children mirror the controls, so child 1 is the document row that was
        // clicked above.
        QCOMPARE(iface->childCount(), 3);
        QAccessibleInterface* riga = iface->child(1);
        QCOMPARE(riga->role(), QAccessible::Button);
        QVERIFY(riga->text(QAccessible::Name).startsWith(u"Tesserino di riconoscimento n. T-1"));
        riga->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(documento->isVisible());
        // The number is back after the empty form, so the press did load the document of that row.
        QCOMPARE(documento->dati().numero, std::optional(u"T-1"_s));
        documento->chiudi();
    }

    void letturaFallita()
    {
        Pagina p;
        // The refusal has to be in place before the page opens, because opening it sends the read.
        p.b.filtro->rifiutate << u"ElencoPersonale"_s;
        auto& pagina = p.apri();
        QTRY_VERIFY(pagina.findChild<ui::ErroreRichiesta*>());
        // After a failure the list may either not have been built or be hidden; both are accepted,
        // as long as no empty list is shown as if it were the answer.
        QVERIFY(!pagina.findChild<QWidget*>(u"elencoDipendenti"_s) ||
                !pagina.findChild<QWidget*>(u"elencoDipendenti"_s)->isVisible());
        VERIFICA_ACCESSIBILE(&pagina);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included below, after the
// class definition it refers to.
ORVEK_TEST(TstAnagraficaPage)

#include "tst_anagrafica_page.moc"
