/*
 * Follows one quote from creation through items, parameters and approval to its contract, clicking
 * and typing in the real pages from creaPagina. After an action the test waits for the
 * demonstration store to change, reads the records back as typed values and compares them with the
 * screen. The steps build on one another: ids, order values and the VAT rate found in one are
 * expectations in later ones, so they cannot be reordered or run alone. A counting transport
 * wrapped around the bench's own shows which writes were sent, including one that must not be.
 */
#include "app/app_shell.h"
#include "app/pagine.h"
#include "app/routes/rotte.h"
#include "app/vista_rotte.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/trasporto.h"
#include "shared/records/campi.h"
#include "shared/records/records.h"
#include "shared/ui/modal.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// The dialog with that object name, if it is on screen: dialogs are windows of their own.
ui::Modal* dialogoAperto(const QString& nome)
{
    // The list includes hidden windows too, so a dialog that was closed but not yet destroyed is
    // ruled out by the visibility test below.
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget* w : finestre) {
        auto* modal = qobject_cast<ui::Modal*>(w);
        if (modal && modal->objectName() == nome && modal->isVisible())
            return modal;
    }
    return nullptr;
}

// The visible button showing that text (or, failing that, carrying it as accessible name).
QAbstractButton* pulsante(const QWidget* radice, const QString& testo)
{
    // Accepting a null root lets a lookup be nested in another, as in
    // pulsante(vista.findChild(...), ...), and polled until the card itself exists.
    if (!radice)
        return nullptr;
    const auto pulsanti = radice->findChildren<QAbstractButton*>();
    // Both tests are made on one button before moving to the next, so the first match of either
    // kind in child order wins. Visibility counts the parents as well, so nothing is found until
    // the view is shown.
    for (QAbstractButton* p : pulsanti)
        if (p->isVisible() && (p->text() == testo || p->accessibleName() == testo))
            return p;
    return nullptr;
}

template <typename T> T* campo(const QWidget* radice, const QString& nomeAccessibile)
{
    if (!radice)
        return nullptr;
    // T narrows the search to one widget class; the accessible name must then match exactly,
    // typographic apostrophe included.
    const auto campi = radice->findChildren<T*>();
    for (T* c : campi)
        if (c->isVisible() && c->accessibleName() == nomeAccessibile)
            return c;
    return nullptr;
}

QSet<QString> ids(const QList<QJsonObject>& righe)
{
    // Taken before and after a step, two such sets give the new records by subtraction: {a, b, c}
    // minus {a, b} leaves {c}. The sets are copies, so later writes to the store do not change
    // them.
    QSet<QString> insieme;
    for (const auto& r : righe)
        insieme.insert(r.value(u"id"_s).toString());
    return insieme;
}

std::optional<Preventivo> preventivoNelloStore(test::BancoSchermate& banco, const QString& id)
{
    // Returns a copy parsed from the stored row, not a live view. Ask again after a write; a
    // result kept from before still holds the old values.
    for (const auto& r : banco.store().preventivi)
        if (r.value(u"id"_s).toString() == id)
            return daJson<Preventivo>(r);
    return std::nullopt;
}

// The quote's items as stored, in their order.
QList<PreventivoVoce> vociNelloStore(test::BancoSchermate& banco, const QString& id)
{
    QList<PreventivoVoce> voci;
    for (const auto& r : banco.store().preventivoVoci)
        if (r.value(u"preventivo_id"_s).toString() == id)
            voci.append(daJson<PreventivoVoce>(r));
    // Rows are sorted by their ordine field and not by their place in the store, so a swap of two
    // ordine values shows up here. Items with equal values would come out in no fixed order.
    std::sort(voci.begin(), voci.end(),
              [](const PreventivoVoce& a, const PreventivoVoce& b) { return a.ordine < b.ordine; });
    return voci;
}

// Passes every request on to the demonstration transport and counts them by operation: a write
// that must not be sent is looked for once a later one that must be sent has been.
class TrasportoContato final : public Trasporto {
public:
    explicit TrasportoContato(std::shared_ptr<Trasporto> dentro) : m_dentro(std::move(dentro)) {}

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        // Recorded when the request is handed over, before any answer, so the count says what was
        // sent and not what was stored. The name is copied here because the next line moves it
        // away.
        m_inviate.append(operazione);
        // The inner task is returned as it is: the wrapper is no coroutine and adds no suspension
        // of its own, so the order of requests stays that of the calls.
        return m_dentro->invia(std::move(operazione), std::move(documento), std::move(variabili));
    }

    // Counts exact operation names over the wrapper's whole life. Checks on a single step
    // therefore compare with an earlier count, unless the operation has not been used before.
    qsizetype quante(const QString& operazione) const { return m_inviate.count(operazione); }

private:
    std::shared_ptr<Trasporto> m_dentro;
    QStringList m_inviate;
};

std::optional<PreventivoVoce> voceNelloStore(test::BancoSchermate& banco, const QString& id)
{
    for (const auto& r : banco.store().preventivoVoci)
        if (r.value(u"id"_s).toString() == id)
            return daJson<PreventivoVoce>(r);
    return std::nullopt;
}

} // namespace

// A quote from the first click to its contract, through the program's real pages and the
// demonstration backend, checking at every step what the screen shows and what was stored.
class TestPercorsoPreventivo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dalNuovoPreventivoAlContratto()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        // Wraps the transport in force once the bench exists, and is installed before the view is
        // built so that the pages' requests pass through it.
        const auto contato = std::make_shared<TrasportoContato>(trasporto());
        impostaTrasporto(contato);
        banco.router().vai(navigazione::PERCORSI::PREVENTIVI);
        VistaRotte vista(true, creaPagina);
        vista.resize(1440, 900);
        vista.show();
        // The lookup helpers find only visible widgets, so the window has to be on screen before
        // the first search.
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        QTRY_VERIFY(vista.shell() && vista.shell()->pagina());

        // The store already holds records when the test starts, so new ones are recognised by
        // their absence from these three sets, not by position or count.
        const QSet<QString> clientiPrima = ids(banco.store().clienti);
        const QSet<QString> preventiviPrima = ids(banco.store().preventivi);
        const QSet<QString> contrattiPrima = ids(banco.store().contratti);

        // 1. A new quote for a new customer.
        QAbstractButton* nuovo = nullptr;
        // The assignment inside the polled condition keeps the pointer from the successful poll;
        // the extra parentheses keep it a single macro argument and mark the assignment as
        // intended.
        QTRY_VERIFY((nuovo = pulsante(vista.shell()->pagina(), u"Nuovo preventivo"_s)));
        QTest::mouseClick(nuovo, Qt::LeftButton);
        ui::Modal* dialogo = nullptr;
        QTRY_VERIFY((dialogo = dialogoAperto(u"modaleNuovoPreventivo"_s)));
        QAbstractButton* nuovoCommittente = pulsante(dialogo, u"Nuovo committente"_s);
        QVERIFY(nuovoCommittente);
        // The customer's name field is searched for after this click, because campo() skips fields
        // that are not visible.
        QTest::mouseClick(nuovoCommittente, Qt::LeftButton);
        auto* nome = campo<QLineEdit>(dialogo, u"Nome / ragione sociale"_s);
        QVERIFY(nome);
        QTest::keyClicks(nome, u"Impresa Ferretti Giacomo"_s);
        auto* oggetto = campo<QPlainTextEdit>(dialogo, u"Oggetto dell’offerta"_s);
        QVERIFY(oggetto);
        QTest::keyClicks(oggetto, u"Ristrutturazione bagno, via Po 4"_s);
        QAbstractButton* crea = pulsante(dialogo, u"Crea e compila"_s);
        QVERIFY(crea);
        QTest::mouseClick(crea, Qt::LeftButton);

        QTRY_VERIFY(banco.router().percorso().startsWith(u"/preventivi/"_s));
        // What follows the prefix is the id: the prefix has 12 characters, so "/preventivi/abc"
        // gives "abc".
        const QString preventivoId = banco.router().percorso().mid(u"/preventivi/"_s.size());
        QVERIFY(!preventivoId.isEmpty());
        QVERIFY(!dialogoAperto(u"modaleNuovoPreventivo"_s));

        QSet<QString> clientiNuovi = ids(banco.store().clienti) - clientiPrima;
        QCOMPARE(clientiNuovi.size(), 1);
        const QString clienteId = *clientiNuovi.cbegin();
        QSet<QString> preventiviNuovi = ids(banco.store().preventivi) - preventiviPrima;
        // Comparing whole sets checks two things at once: exactly one quote was added, and it is
        // the one whose address was opened.
        QCOMPARE(preventiviNuovi, QSet<QString>{preventivoId});
        for (const auto& r : banco.store().clienti)
            if (r.value(u"id"_s).toString() == clienteId)
                QCOMPARE(r.value(u"ragione_sociale"_s).toString(), u"Impresa Ferretti Giacomo"_s);
        std::optional<Preventivo> preventivo = preventivoNelloStore(banco, preventivoId);
        QVERIFY(preventivo);
        // A fixed number, so the test relies on the bench starting from the same records and the
        // same year at each run. The contract number further down relies on this too.
        QCOMPARE(preventivo->numero, u"PREV/2026/0009"_s);
        QCOMPARE(preventivo->cliente_id, clienteId);
        QCOMPARE(preventivo->oggetto, u"Ristrutturazione bagno, via Po 4"_s);
        QCOMPARE(preventivo->stato, StatoPreventivo::Bozza);
        // The editor shows the new quote.
        QLabel* numero = nullptr;
        QTRY_VERIFY((numero = vista.findChild<QLabel*>(u"numeroPreventivo"_s)));
        QTRY_COMPARE(numero->text(), u"PREV/2026/0009"_s);

        // 2. A price-list item with its quantity, then a lump-sum item edited in its dialog.
        QWidget* carta = nullptr;
        QTRY_VERIFY((carta = vista.findChild<QWidget*>(u"cardVoci"_s)));
        auto* listino = carta->findChild<QComboBox*>(u"campoListino"_s);
        QVERIFY(listino);
        // Index 1 is selected next, so the combo box must hold at least two rows; the wait leaves
        // the price list time to load.
        QTRY_VERIFY(listino->count() > 1);
        listino->setCurrentIndex(1);
        const QString listinoId = listino->currentData().toString();
        QVERIFY(!listinoId.isEmpty());
        QString descrizioneListino;
        for (const auto& r : banco.store().listino)
            if (r.value(u"id"_s).toString() == listinoId)
                descrizioneListino = r.value(u"descrizione"_s).toString();
        QVERIFY(!descrizioneListino.isEmpty());
        auto* quantita = carta->findChild<QLineEdit*>(u"campoQuantitaInserimento"_s);
        QVERIFY(quantita);
        // The field already contains text; selecting it makes the typed quantity replace it
        // instead of being added to it.
        quantita->selectAll();
        QTest::keyClicks(quantita, u"2,5"_s);
        QCOMPARE(quantita->text(), u"2,5"_s);
        QAbstractButton* aggiungi = pulsante(carta, u"Aggiungi"_s);
        QVERIFY(aggiungi && aggiungi->isEnabled());
        QTest::mouseClick(aggiungi, Qt::LeftButton);
        QTRY_COMPARE(vociNelloStore(banco, preventivoId).size(), 1);
        const PreventivoVoce daListino = vociNelloStore(banco, preventivoId).front();
        // Typed as "2,5" with a decimal comma and stored as the number 2.5.
        QCOMPARE(daListino.quantita, 2.5);
        QCOMPARE(daListino.listino_voce_id, std::optional<QString>(listinoId));
        QCOMPARE(daListino.descrizione, descrizioneListino);
        // The bar is ready for the next item.
        QTRY_COMPARE(quantita->text(), u"1"_s);

        QAbstractButton* aCorpo = pulsante(carta, u"Voce a corpo"_s);
        QVERIFY(aCorpo);
        QTest::mouseClick(aCorpo, Qt::LeftButton);
        ui::Modal* modifica = nullptr;
        QTRY_VERIFY((modifica = dialogoAperto(u"modificaVoce"_s)));
        // The item is already in the store while its dialog is still open: the click creates it,
        // and the dialog then edits an existing record.
        QTRY_COMPARE(vociNelloStore(banco, preventivoId).size(), 2);
        // The new item comes after the price-list one, hence position 1. From here on it is
        // followed by id, because the next step changes its position.
        const QString aCorpoId = vociNelloStore(banco, preventivoId).at(1).id;
        QCOMPARE(vociNelloStore(banco, preventivoId).at(1).unita_misura, UnitaMisura::Corpo);
        // The dialog is on the new item.
        auto* descrizione = modifica->findChild<QPlainTextEdit*>(u"descrizioneVoceCampo"_s);
        QVERIFY(descrizione);
        QCOMPARE(descrizione->toPlainText(), vociNelloStore(banco, preventivoId).at(1).descrizione);
        descrizione->selectAll();
        QTest::keyClick(descrizione, Qt::Key_Delete);
        QTest::keyClicks(descrizione, u"Demolizione e smaltimento sanitari"_s);
        auto* materiale = modifica->findChild<QLineEdit*>(u"materialeVoceCampo"_s);
        QVERIFY(materiale);
        QCOMPARE(materiale->accessibleName(), u"Importo a corpo / materiale (€)"_s);
        materiale->selectAll();
        // With the decimal comma, "1250,40" must be stored as 1250.4, checked after saving.
        QTest::keyClicks(materiale, u"1250,40"_s);
        QAbstractButton* salva = pulsante(modifica, u"Salva"_s);
        QVERIFY(salva && salva->isEnabled());
        QTest::mouseClick(salva, Qt::LeftButton);
        QTRY_VERIFY(!dialogoAperto(u"modificaVoce"_s));
        // Read without a wait: once the dialog has closed, the saved values must already be in the
        // store.
        std::optional<PreventivoVoce> salvata = voceNelloStore(banco, aCorpoId);
        QVERIFY(salvata);
        QCOMPARE(salvata->descrizione, u"Demolizione e smaltimento sanitari"_s);
        QCOMPARE(salvata->costo_unitario_materiale, 1250.4);
        QCOMPARE(salvata->quantita, 1.0);

        // 3. The lump-sum item goes up, above the price-list one.
        const int ordinePrimo = voceNelloStore(banco, daListino.id)->ordine;
        const int ordineSecondo = salvata->ordine;
        QVERIFY(ordinePrimo < ordineSecondo);
        // The row's button carries the item's description in its accessible name. That singles out
        // the right row, and it works because the description was saved in step 2.
        const QString nomeSposta = u"Sposta su Demolizione e smaltimento sanitari"_s;
        QAbstractButton* su = nullptr;
        QTRY_VERIFY((su = pulsante(vista.findChild<QWidget*>(u"cardVoci"_s), nomeSposta)));
        QVERIFY(su->isEnabled());
        QTest::mouseClick(su, Qt::LeftButton);
        // Two writes, one per item: the second may still be on its way when the first is stored.
        QTRY_COMPARE(voceNelloStore(banco, aCorpoId)->ordine, ordinePrimo);
        QTRY_COMPARE(voceNelloStore(banco, daListino.id)->ordine, ordineSecondo);
        QCOMPARE(vociNelloStore(banco, preventivoId).front().id, aCorpoId);
        // On screen the first row is now the lump sum: its "up" is off.
        QTRY_VERIFY((su = pulsante(vista.findChild<QWidget*>(u"cardVoci"_s), nomeSposta)) &&
                    !su->isEnabled());

        // 4. Parameters: a VAT rate typed with a comma and confirmed with Enter; a discount
        // that is no number is dropped when the field is left.
        QWidget* parametri = vista.findChild<QWidget*>(u"cardParametri"_s);
        QVERIFY(parametri);
        auto* iva = campo<QLineEdit>(parametri, u"Aliquota IVA"_s);
        auto* sconto = campo<QLineEdit>(parametri, u"Sconto"_s);
        QVERIFY(iva && sconto);
        // A widget gets keyboard focus only in the active window. The discount check below depends
        // on real focus changes, so activation is awaited first.
        vista.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&vista));
        iva->setFocus();
        iva->selectAll();
        QTest::keyClicks(iva, u"22,5"_s);
        QTest::keyClick(iva, Qt::Key_Return);
        QTRY_COMPARE(preventivoNelloStore(banco, preventivoId)->aliquota_iva, 22.5);
        // The stored 22.5 must come back on screen with the comma, as it was typed.
        QTRY_COMPARE(iva->text(), u"22,5"_s);

        const double scontoPrima = preventivoNelloStore(banco, preventivoId)->sconto_percentuale;
        // Taken after the VAT rate has been stored, so that write is already in the count and any
        // increase from here would come from the discount.
        const qsizetype scrittureParametri = contato->quante(u"AggiornaParametri"_s);
        const QString testoScontoPrima = sconto->text();
        sconto->setFocus();
        QTRY_VERIFY(sconto->hasFocus());
        sconto->selectAll();
        QTest::keyClicks(sconto, u"abc"_s);
        // The field accepts letters while it is being edited; the text is judged when the field
        // loses focus.
        QCOMPARE(sconto->text(), u"abc"_s);
        // Moving to the other field is what makes the discount field lose focus. The next line
        // makes sure that has happened before the text is compared.
        iva->setFocus();
        QTRY_VERIFY(!sconto->hasFocus());
        QCOMPARE(sconto->text(), testoScontoPrima);

        // 5. Sent, then approved: the quote can no longer be edited.
        QWidget* testata = vista.findChild<QWidget*>(u"testataEditor"_s);
        QVERIFY(testata);
        QAbstractButton* inviato = pulsante(testata, u"Inviato"_s);
        QVERIFY(inviato);
        QTest::mouseClick(inviato, Qt::LeftButton);
        QTRY_COMPARE(preventivoNelloStore(banco, preventivoId)->stato, StatoPreventivo::Inviato);
        // Writes go out in the order of the user's steps: with the state's write sent, a write of
        // the dropped discount would have been sent before it.
        QCOMPARE(contato->quante(u"CambiaStatoPreventivo"_s), 1);
        QCOMPARE(contato->quante(u"AggiornaParametri"_s), scrittureParametri);
        QCOMPARE(preventivoNelloStore(banco, preventivoId)->sconto_percentuale, scontoPrima);
        QCOMPARE(preventivoNelloStore(banco, preventivoId)->aliquota_iva, 22.5);
        QAbstractButton* approvato = nullptr;
        // The button may stay disabled for a while after the previous change, so the wait covers
        // its enabled state as well as its presence.
        QTRY_VERIFY((approvato = pulsante(testata, u"Approvato"_s)) && approvato->isEnabled());
        QTest::mouseClick(approvato, Qt::LeftButton);
        // Approving is asked first: nothing is sent until the user confirms.
        QAbstractButton* approva = nullptr;
        QTRY_VERIFY((approva = pulsante(vista.findChild<QWidget*>(u"confermaApprovazione"_s),
                                        u"Approva"_s)) &&
                    approva->isVisible());
        // Still the one write made for Inviato: opening the confirmation has sent nothing.
        QCOMPARE(contato->quante(u"CambiaStatoPreventivo"_s), 1);
        QTest::mouseClick(approva, Qt::LeftButton);
        QTRY_COMPARE(preventivoNelloStore(banco, preventivoId)->stato, StatoPreventivo::Approvato);
        auto* badge = testata->findChild<QLabel*>(u"badgeStato"_s);
        QVERIFY(badge);
        QTRY_COMPARE(badge->text(), u"Approvato"_s);
        QWidget* oggettoNote = vista.findChild<QWidget*>(u"cardOggettoNote"_s);
        // The card may have been removed or merely hidden; either counts as no longer editable.
        QTRY_VERIFY(!oggettoNote || !oggettoNote->isVisible());
        // pulsante() skips hidden buttons, so a null result covers both a missing and a hidden
        // insertion bar.
        QTRY_VERIFY(!pulsante(vista.findChild<QWidget*>(u"cardVoci"_s), u"Aggiungi"_s));
        QVERIFY(!iva->isEnabled());

        // 6. The contract, for the taxable amount of what was stored.
        preventivo = preventivoNelloStore(banco, preventivoId);
        const QList<PreventivoVoce> voci = vociNelloStore(banco, preventivoId);
        QCOMPARE(voci.size(), 2);
        // Worked out by the domain functions from the stored quote and items. This one figure is
        // then expected in the dialog, in the contract record and in the contract list.
        const double imponibile =
            preventivi::calcolaTotali(preventivi::vociCalcolabili(voci),
                                      preventivi::parametriPreventivo(*preventivo))
                .imponibile;
        // Rules out a zero or partial figure before it becomes the expected value: the result must
        // exceed the 1250.4 entered for the lump-sum item.
        QVERIFY(imponibile > 1250.4);

        QAbstractButton* converti = nullptr;
        QTRY_VERIFY((converti = pulsante(vista.findChild<QWidget*>(u"cardContratto"_s),
                                         u"Converti in contratto"_s)) &&
                    converti->isEnabled());
        QTest::mouseClick(converti, Qt::LeftButton);
        ui::Modal* conversione = nullptr;
        QTRY_VERIFY((conversione = dialogoAperto(u"modaleConversioneContratto"_s)));
        auto* proposta = conversione->findChild<QLabel*>(u"imponibileProposto"_s);
        QVERIFY(proposta);
        // The label holds HTML, so the amount is escaped in the same way before the search. A
        // substring is enough because other text may surround it; on failure the whole label is
        // printed.
        QVERIFY2(proposta->text().contains(euro(imponibile).toHtmlEscaped()),
                 qPrintable(proposta->text()));
        QAbstractButton* genera = pulsante(conversione, u"Genera contratto"_s);
        QVERIFY(genera);
        QTest::mouseClick(genera, Qt::LeftButton);

        QTRY_COMPARE(banco.router().percorso(), QString(navigazione::PERCORSI::CONTRATTI));
        QTRY_VERIFY(!dialogoAperto(u"modaleConversioneContratto"_s));
        const QSet<QString> contrattiNuovi = ids(banco.store().contratti) - contrattiPrima;
        QCOMPARE(contrattiNuovi.size(), 1);
        std::optional<Contratto> contratto;
        for (const auto& r : banco.store().contratti)
            if (contrattiNuovi.contains(r.value(u"id"_s).toString()))
                contratto = daJson<Contratto>(r);
        QVERIFY(contratto);
        QCOMPARE(contratto->numero, u"CONTR/2026/0003"_s);
        QCOMPARE(contratto->preventivo_id, preventivoId);
        QCOMPARE(contratto->cliente_id, clienteId);
        // The stored amount is the taxable one, without the 22.5% VAT set in step 4.
        QCOMPARE(contratto->importo, imponibile);

        // The contract list: the new row with its amount, and the count below the total.
        QTableView* tabella = nullptr;
        QTRY_VERIFY((tabella = vista.findChild<QTableView*>(u"tabellaContratti"_s)));
        QAbstractItemModel* modello = tabella->model();
        constexpr int colonnaNumero = 0;
        // The amount column is found by its header, so its position may change. -1 means not found
        // and is rejected before the index is used. The number column, by contrast, is taken to be
        // the first.
        int colonnaImporto = -1;
        for (int c = 0; c < modello->columnCount(); ++c)
            if (modello->headerData(c, Qt::Horizontal).toString() == u"Importo"_s)
                colonnaImporto = c;
        QVERIFY(colonnaImporto >= 0);
        // Searches the model again at each call and gives -1 while the row is missing, so it can
        // be polled during loading and also serves as a row index afterwards.
        const auto rigaDelContratto = [modello] {
            for (int r = 0; r < modello->rowCount(); ++r)
                if (modello->index(r, colonnaNumero).data().toString() == u"CONTR/2026/0003"_s)
                    return r;
            return -1;
        };
        QTRY_VERIFY(rigaDelContratto() >= 0);
        QCOMPARE(modello->rowCount(), contrattiPrima.size() + 1);
        // The cell holds formatted text and not a number, so it is compared with what euro() gives
        // for the same amount.
        QCOMPARE(modello->index(rigaDelContratto(), colonnaImporto).data().toString(),
                 euro(imponibile));
        auto* conteggio = vista.findChild<QLabel*>(u"conteggioContratti"_s);
        QVERIFY(conteggio);
        // Guards the literal "2" in the next line: it holds if the bench starts with one contract,
        // 1 + 1 = 2. Should the starting data change, this line fails first and points at the
        // cause.
        QCOMPARE(contrattiPrima.size() + 1, 2);
        QTRY_COMPARE(conteggio->text(), u"su 2 contratti (IVA esclusa)"_s);
    }
};

ORVEK_TEST(TestPercorsoPreventivo)

#include "tst_percorso_preventivo.moc"
