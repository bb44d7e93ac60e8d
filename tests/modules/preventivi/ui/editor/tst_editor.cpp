/*
 * Drives the quote editor through its own widgets over a demo backend, and checks what it shows,
 * which requests it sends and what the store holds afterwards. A page test builds a `Schermata`,
 * which puts a recording transport in front of the demo one, edits the store directly where the
 * case needs it, then opens the page and waits for the quote. Expected figures are computed from
 * the store by `attesi`, not written out. Replies come after a short wait, so a check placed right
 * after a click sees the busy state and the `QTRY_` checks see the outcome; moving one past the
 * other changes what is tested.
 */
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/domain/conversioni.h"
#include "modules/preventivi/domain/numerazione.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"
#include "modules/preventivi/ui/editor/modale_cronologia.h"
#include "modules/preventivi/ui/editor/parametro_numerico.h"
#include "modules/preventivi/ui/editor/preventivo_editor.h"
#include "modules/preventivi/ui/voci/barra_inserimento.h"
#include "modules/preventivi/ui/voci/card_voci.h"
#include "modules/preventivi/ui/voci/modello_voci.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/pdf/strumenti_pdf.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "shell/casa_di_prova.h"
#include "shell/dialoghi.h"
#include "shell/scrittura_file.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/esportazione_prova.h"
#include "support/finti_cache.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

// Lets a role be a column of test data, which QTest stores through the meta-type system. The macro
// has to stand outside every namespace.
Q_DECLARE_METATYPE(orvek::Ruolo)

namespace {

// A change to the demonstration store made before the page reads it.
using Modifica = std::function<void(demo::StoreDemo&)>;

// The default text of a refused request and the text the tests expect on the page. Sharing one
// constant keeps both sides equal.
const QString RIFIUTO = u"Il server non risponde."_s;

// Gives a reference into the list, so an `insert` on it edits the store in place. The reference
// does not survive records being added to or removed from that list.
QJsonObject& perId(QList<QJsonObject>& lista, const QString& id)
{
    for (auto& record : lista) {
        if (record.value(u"id").toString() == id)
            return record;
    }
    // A mistyped id stops the test here instead of letting it go on with a record that does not
    // exist.
    throw std::logic_error("record assente dal dataset");
}

// Unlike `perId`, a missing record is an answer and not an error: the deletion test uses null to
// show that the quote is gone.
const QJsonObject* cerca(const QList<QJsonObject>& lista, const QString& id)
{
    for (const auto& record : lista) {
        if (record.value(u"id").toString() == id)
            return &record;
    }
    return nullptr;
}

// Every request goes through to the demo transport and is written down; the operations named
// in `rifiuta` are refused with RIFIUTO after the same wait, before reaching the store.
class TrasportoSpia final : public Trasporto {
public:
    // Only a reference is kept, so the wrapped transport has to outlive every request made through
    // the spy.
    explicit TrasportoSpia(Trasporto& vero) : m_vero(vero) {}

    // The arguments are taken by value because the coroutine goes on after a suspension, when the
    // caller's own strings may be gone.
    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        // Written down before the first suspension, so a test can count a request right after the
        // click that caused it. A request without variables is recorded with an empty object, not
        // skipped.
        inviate.append({operazione, variabili.value_or(QJsonObject())});
        if (rifiuta.contains(operazione)) {
            // The pause lets a test see the page busy before the refusal arrives. It matches the 5
            // milliseconds `Schermata` gives the demo transport, so refused and accepted requests
            // keep the same rhythm.
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            // The refusal has the shape of a GraphQL answer with an `errors` list, so the page
            // meets it on the same path as a refusal by a real server and not as an exception of
            // the transport.
            QJsonObject errore{{u"message"_s, messaggioRifiuto}};
            // Without a code the error carries its text alone. Setting `codiceRifiuto` adds
            // `extensions.code`, from which the page can choose its own sentence.
            if (!codiceRifiuto.isEmpty())
                errore.insert(u"extensions"_s, QJsonObject{{u"code"_s, codiceRifiuto}});
            co_return QJsonObject{{u"errors"_s, QJsonArray{errore}}};
        }
        auto risposta = m_vero.invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

    // The variables of every request of `operazione`, in the order sent.
    QList<QJsonObject> di(const QString& operazione) const
    {
        // Copies, so the list a test holds does not grow when further requests are sent. Ask again
        // to get a fresh count.
        QList<QJsonObject> trovate;
        for (const auto& [nome, variabili] : inviate) {
            if (nome == operazione)
                trovate.append(variabili);
        }
        return trovate;
    }

    // Operation name and variables, in sending order, for the whole life of the screen. Requests
    // of a second client pass through here too, so tests that use one compare counts taken before
    // and after.
    QList<std::pair<QString, QJsonObject>> inviate;
    // Looked up at each request: an operation added here is refused from its next sending on,
    // while earlier ones are not touched.
    QStringList rifiuta;
    QString messaggioRifiuto = RIFIUTO;
    // Empty means that the refusal has no code at all, which is the default.
    QString codiceRifiuto;

private:
    Trasporto& m_vero;
};

using test::TempoSenzaAttese;

// The editor of one quote, signed in with a role, over the demonstration backend.
struct Schermata {
    // Declared first because the spy is built on its transport. Members are destroyed in reverse
    // order, so the page goes first and the bench last.
    test::BancoSchermate banco;
    std::shared_ptr<TrasportoSpia> spia;
    // Empty until `apri`. A test that gives the page a client of its own has to reset this before
    // that client goes out of scope.
    std::unique_ptr<PreventivoEditor> pagina;

    // With no arguments: the owner, on the first day of the demo, with replies after 5
    // milliseconds. That delay is what makes the busy states observable without slowing the tests.
    explicit Schermata(Ruolo ruolo = Ruolo::Titolare, QDateTime oggi = test::giornoUnoDemo())
        : banco(std::chrono::milliseconds(5), oggi),
          spia(std::make_shared<TrasportoSpia>(banco.trasporto()))
    {
        // Installed before any page exists, so even the first read of the page is recorded and can
        // be refused.
        impostaTrasporto(spia);
        banco.accedi(ruolo);
    }

    demo::StoreDemo& store() { return banco.store(); }
    // Direct access to the stored record. A page already open does not notice a change made this
    // way until it reads the quote again, which tests provoke by invalidating its key.
    QJsonObject& preventivo(const QString& id) { return perId(store().preventivi, id); }

    // The width of the page area in a 1440 px window; tall enough for every card.
    PreventivoEditor& apri(const QString& id, int larghezza = 1136)
    {
        // A screen holds one page at a time: opening another quote destroys the page opened
        // before, and pointers to its widgets with it.
        pagina = std::make_unique<PreventivoEditor>(id);
        pagina->resize(larghezza, 1600);
        pagina->show();
        pagina->activateWindow();
        return *pagina;
    }

    // The quote is on screen; the window is active, so fields can take the focus.
    bool pronta() const
    {
        // Both waits have to succeed, and the second is not tried if the window never becomes
        // active. Tests look up widgets without null checks after this returns true, so it comes
        // before them.
        return QTest::qWaitForWindowActive(pagina.get()) && QTest::qWaitFor([this] {
                   const auto* corpo = pagina->findChild<QWidget*>(u"corpoPreventivo"_s);
                   // The body does not exist while the first read is running and stays hidden if
                   // that read fails, so its existence and its visibility are both asked.
                   return corpo && corpo->isVisible();
               });
    }

    // The first descendant with that name and type, or null. It says nothing about visibility;
    // pair it with `visibile` when a widget may exist but be hidden.
    template <typename T = QWidget> T* nome(const QString& nomeOggetto) const
    {
        return pagina->findChild<T*>(nomeOggetto);
    }

    // Found by what a screen reader would say, and only if shown. Null therefore also covers a
    // button that exists but is hidden, which is how tests state that a role or a state does not
    // offer an action.
    ui::Button* bottone(const QString& nomeAccessibile) const
    {
        for (auto* b : pagina->findChildren<ui::Button*>()) {
            if (b->accessibleName() == nomeAccessibile && b->isVisibleTo(pagina.get()))
                return b;
        }
        return nullptr;
    }

    // No visibility filter here: a button left behind hidden would still be listed. Comparing the
    // result with a list therefore checks the number of buttons, their texts and their order
    // together.
    QStringList pulsantiStato() const
    {
        QStringList etichette;
        for (const auto* b : pagina->findChildren<ui::Button*>(u"cambiaStato"_s))
            etichette << b->text();
        return etichette;
    }

    // Finds the input of a parameter row by its label, such as "Sconto". The result is the line
    // edit itself, so tests can type into it and read its text and focus.
    QLineEdit* parametro(const QString& etichetta) const
    {
        for (auto* campo : pagina->findChildren<QLineEdit*>(u"campoParametro"_s)) {
            if (campo->accessibleName() == etichetta)
                return campo;
        }
        return nullptr;
    }

    // Whether each of the four rows takes input.
    QList<bool> parametriAbilitati() const
    {
        QList<bool> abilitati;
        // A missing row makes the list shorter, so a comparison with four equal values checks the
        // count of the rows as well as their state.
        for (const auto* campo : pagina->findChildren<QLineEdit*>(u"campoParametro"_s))
            abilitati << campo->isEnabled();
        return abilitati;
    }

    // The label belongs to the surrounding `Textarea`; what comes back is the plain text edit
    // inside it, the one that takes focus and keys.
    QPlainTextEdit* areaDiTesto(const QString& etichetta) const
    {
        for (auto* area : pagina->findChildren<ui::Textarea*>()) {
            if (area->etichetta() == etichetta)
                return area->campo();
        }
        return nullptr;
    }

    // "Etichetta: valore" of every row of the totals, in the order shown.
    QStringList totali() const
    {
        QStringList righe;
        for (const auto* riga : pagina->findChildren<QWidget*>(u"rigaTotale"_s)) {
            // A row without its value label gives "(assente)", so the comparison fails with a
            // readable text instead of a crash.
            const auto* valore = riga->findChild<QLabel*>(u"valoreTotale"_s);
            righe << riga->accessibleName() + u": "_s + (valore ? valore->text() : u"(assente)"_s);
        }
        return righe;
    }

    // Tells two cases apart: an empty string is a notice that has nothing to say, "(nessun
    // avviso)" is a page without the widget. A test that expects an empty string thus also
    // requires the notice to exist.
    QString avviso() const
    {
        const auto* avviso = pagina->findChild<AvvisoPagina*>();
        return avviso ? avviso->messaggio() : u"(nessun avviso)"_s;
    }

    // The server's own text kept behind the message, with its "Dettagli: " prefix; empty when the
    // message says everything there is.
    QString dettaglioAvviso() const
    {
        const auto* avviso = pagina->findChild<AvvisoPagina*>();
        return avviso ? avviso->dettaglio() : u"(nessun avviso)"_s;
    }
};

// A null widget counts as not visible, so `!visibile(...)` passes both for a part that was never
// built and for one that is hidden. Where the difference matters, tests compare the pointer with
// null.
bool visibile(const QWidget* w, const QWidget* pagina)
{
    return w && w->isVisibleTo(pagina);
}

// Types `testo` in place of what the field holds, as a user would.
void riscrivi(QWidget* campo, const QString& testo)
{
    // Select all and Backspace come before the typing because `testo` may be empty: no key would
    // follow, and a mere selection would leave the old text in place. The field keeps the focus,
    // and nothing is confirmed yet.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, testo);
}

// The figures of a quote in the store, by the quotation rules.
struct Attesi {
    // The order of the two members matters: `totali` unpacks this structure by position.
    ParametriPreventivo parametri;
    TotaliPreventivo totali;
};

// Works out the figures from the raw records with the same domain function, so the page tests
// check which data reaches the totals and how they are shown, not the arithmetic. The quote must
// be in the store.
Attesi attesi(const demo::StoreDemo& store, const QString& id)
{
    const QJsonObject* p = cerca(store.preventivi, id);
    QList<QJsonObject> voci;
    for (const auto& voce : store.preventivoVoci) {
        if (voce.value(u"preventivo_id").toString() == id)
            voci.append(voce);
    }
    // The one order of a quote's items: by order key, then by id.
    std::sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
        // With equal keys the id decides: "pv-a" comes before "pv-c" even if it was stored later.
        // The order is more than cosmetic, since adding decimal amounts in another sequence can
        // move the last cent.
        const double ordineA = a.value(u"ordine").toDouble();
        const double ordineB = b.value(u"ordine").toDouble();
        return ordineA != ordineB ? ordineA < ordineB
                                  : a.value(u"id").toString() < b.value(u"id").toString();
    });
    QList<VoceCalcolabile> calcolabili;
    for (const auto& voce : voci)
        calcolabili.append(demo::StoreDemo::voceCalcolabile(voce));
    Attesi a;
    // Filled by position: hourly cost, markup, discount, VAT. A change in the member order of
    // `ParametriPreventivo` would swap figures here without a compile error, as all four are
    // doubles.
    a.parametri = {p->value(u"costo_orario_manodopera").toDouble(),
                   p->value(u"ricarico_percentuale").toDouble(),
                   p->value(u"sconto_percentuale").toDouble(),
                   p->value(u"aliquota_iva").toDouble()};
    a.totali = calcolaTotali(calcolabili, a.parametri);
    return a;
}

// The three ways out of a parameter field: confirm with Enter, give up with Escape, or move the
// focus to another row.
enum class Uscita { Invio, Esc, Lascia };

// How the PDF export ends.
enum class FineEsportazione { Scritto, Annullato, Fallito };

using test::erroreDiScrittura;
using test::fileSotto;

} // namespace

// Placed after the unnamed namespace is closed, because the macro cannot be used inside one, and
// before the class whose test data uses the types.
Q_DECLARE_METATYPE(Uscita)
Q_DECLARE_METATYPE(FineEsportazione)

class TstPreventivoEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Done once before the first page, so that sizes and positions are checked with the
    // application's own look.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    // The three states of the read before the quote is shown.
    void statiDiLettura_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("letturaRifiutata");
        QTest::addColumn<QString>("testo");
        // Here the request itself succeeds and the answer holds no quote, so the sentence is the
        // page's own.
        QTest::newRow("id sconosciuto") << u"pre-999"_s << false << u"Preventivo non trovato."_s;
        // Here the quote exists but its read is refused, so the text shown is the one that came
        // with the refusal.
        QTest::newRow("lettura fallita") << u"pre-2"_s << true << RIFIUTO;
    }

    // Opens the page without waiting for it, looks at the loading state first and then lets the
    // failure arrive. Both cases end in the same error widget and differ only in its text.
    void statiDiLettura()
    {
        QFETCH(QString, id);
        QFETCH(bool, letturaRifiutata);
        QFETCH(QString, testo);
        Schermata s;
        // Has to be set before the page is opened, since the first read is the one to be refused.
        if (letturaRifiutata)
            s.spia->rifiuta << u"DettaglioPreventivo"_s;
        QueryClient client(std::make_shared<TempoSenzaAttese>(),
                           std::make_shared<ReteSempreDisponibile>());
        // The page now reads through a client that lives only in this test. It is a global
        // setting, which is why the bench's client is put back at the end.
        impostaQueryClient(&client);
        {
            auto& pagina = s.apri(id);
            // First the skeleton, six bars, and nothing else.
            const auto scheletri = pagina.findChildren<ui::Scheletro*>();
            QCOMPARE(scheletri.size(), 1);
            QCOMPARE(scheletri.first()->righe(), 6);
            // At this point the body must not exist at all; after the error below it is enough
            // that it is not visible.
            QVERIFY(!s.nome(u"corpoPreventivo"_s));

            QTRY_COMPARE(pagina.findChildren<ui::ErroreRichiesta*>().size(), 1);
            const auto* errore = pagina.findChild<ui::ErroreRichiesta*>();
            QCOMPARE(errore->titolo(), u"Non è stato possibile caricare i dati"_s);
            QCOMPARE(errore->testo(), testo);
            QVERIFY(pagina.findChildren<ui::Scheletro*>().isEmpty());
            QVERIFY(!visibile(s.nome(u"corpoPreventivo"_s), &pagina));
            // The page goes before `client` does, because it was reading through it.
            s.pagina.reset();
        }
        impostaQueryClient(&s.banco.client());
    }

    // What the page offers in each state.
    void tabellaStati_data()
    {
        // Each row is one situation of a quote with everything the page should offer in it:
        // badges, state buttons, editing, deleting and the reasons against a conversion. Changing
        // a rule of the page usually means revisiting several columns of the same row.
        QTest::addColumn<QString>("id");
        QTest::addColumn<Modifica>("modifica");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<ui::TonoBadge>("tono");
        QTest::addColumn<QString>("contratto");
        QTest::addColumn<QStringList>("pulsanti");
        QTest::addColumn<QString>("primario");
        QTest::addColumn<bool>("modificabile");
        QTest::addColumn<bool>("eliminabile");
        QTest::addColumn<QStringList>("motivi");

        // A change that does nothing, because the column needs something callable in every row.
        const Modifica niente = [](demo::StoreDemo&) {};
        // The returned function runs later, in the test itself, so it holds its own copies of the
        // id and the state.
        const auto inStato = [](const QString& id, const QString& stato) -> Modifica {
            return [id, stato](demo::StoreDemo& s) {
                perId(s.preventivi, id).insert(u"stato", stato);
            };
        };
        const QString daApprovare = u"Il preventivo deve essere approvato dal committente."_s;
        // A draft can only be sent, can be edited and is deletable. The empty `primario` matches
        // no label, so no button may stand out.
        QTest::newRow("bozza") << u"pre-3"_s << niente << u"Bozza"_s << ui::TonoBadge::Info
                               << QString() << QStringList{u"Inviato"_s} << QString() << true
                               << true << QStringList{daApprovare};
        // A sent quote can still be edited but no longer deleted. "Approvato" is the one button
        // that stands out among the four.
        QTest::newRow("inviato") << u"pre-2"_s << niente << u"Inviato"_s << ui::TonoBadge::Info
                                 << QString()
                                 << QStringList{u"Approvato"_s, u"Rifiutato"_s, u"Scaduto"_s,
                                                u"Riporta in bozza"_s}
                                 << u"Approvato"_s << true << false << QStringList{daApprovare};
        // The seed already ties a contract to pre-1. Being approved, it has the contract as its
        // only reason against a conversion.
        QTest::newRow("approvato con contratto")
            << u"pre-1"_s << niente << u"Approvato"_s << ui::TonoBadge::Valido
            << u"Contratto CONTR/2026/0002"_s << QStringList() << QString() << false << false
            << QStringList{u"Esiste già un contratto generato da questo preventivo."_s};
        // The one row without reasons, so the only one where the button is enabled and the ready
        // text exists.
        QTest::newRow("approvato convertibile")
            << u"pre-2"_s << inStato(u"pre-2"_s, u"approvato"_s) << u"Approvato"_s
            << ui::TonoBadge::Valido << QString() << QStringList() << QString() << false << false
            << QStringList();
        QTest::newRow("rifiutato") << u"pre-4"_s << niente << u"Rifiutato"_s << ui::TonoBadge::Info
                                   << QString() << QStringList{u"Riporta in bozza"_s} << QString()
                                   << true << false << QStringList{daApprovare};
        QTest::newRow("scaduto") << u"pre-4"_s << inStato(u"pre-4"_s, u"scaduto"_s) << u"Scaduto"_s
                                 << ui::TonoBadge::Info << QString()
                                 << QStringList{u"Riporta in bozza"_s} << QString() << true << false
                                 << QStringList{daApprovare};
        // Brings all four reasons together: a draft, with the contract of pre-1 moved onto it, and
        // without items, hence with a taxable amount of zero. It fixes the order in which they are
        // listed.
        QTest::newRow("bozza senza voci con contratto")
            << u"pre-3"_s << Modifica([](demo::StoreDemo& s) {
                   // Only the items of pre-3 go; those of the other quotes stay in the store.
                   s.preventivoVoci.removeIf([](const QJsonObject& v) {
                       return v.value(u"preventivo_id").toString() == u"pre-3"_s;
                   });
                   perId(s.contratti, u"con-1"_s).insert(u"preventivo_id", u"pre-3"_s);
               })
            << u"Bozza"_s << ui::TonoBadge::Info << u"Contratto CONTR/2026/0002"_s
            << QStringList{u"Inviato"_s} << QString() << true << true
            << QStringList{daApprovare, u"Esiste già un contratto generato da questo preventivo."_s,
                           u"Il preventivo non contiene voci di capitolato."_s,
                           u"L'imponibile deve essere maggiore di zero."_s};
    }

    void tabellaStati()
    {
        QFETCH(QString, id);
        QFETCH(Modifica, modifica);
        QFETCH(QString, badge);
        QFETCH(ui::TonoBadge, tono);
        QFETCH(QString, contratto);
        QFETCH(QStringList, pulsanti);
        QFETCH(QString, primario);
        QFETCH(bool, modificabile);
        QFETCH(bool, eliminabile);
        QFETCH(QStringList, motivi);
        Schermata s;
        // Applied before the page is opened, so its first read already finds the changed store.
        modifica(s.store());
        auto& pagina = s.apri(id);
        QVERIFY(s.pronta());

        QCOMPARE(s.nome<QLabel>(u"numeroPreventivo"_s)->text(),
                 s.preventivo(id).value(u"numero").toString());
        QCOMPARE(s.nome<QLabel>(u"oggettoPreventivo"_s)->text(),
                 s.preventivo(id).value(u"oggetto").toString());
        auto* stato = s.nome<ui::Badge>(u"badgeStato"_s);
        QCOMPARE(stato->text(), badge);
        QCOMPARE(stato->tono(), tono);
        auto* badgeContratto = s.nome<ui::Badge>(u"badgeContratto"_s);
        // The contract badge is compared both ways: it has to be there when a contract is expected
        // and must not show otherwise. Its text is read only in the first case.
        QCOMPARE(visibile(badgeContratto, &pagina), !contratto.isEmpty());
        if (!contratto.isEmpty()) {
            QCOMPARE(badgeContratto->text(), contratto);
            QCOMPARE(badgeContratto->tono(), ui::TonoBadge::Accento);
        }

        QCOMPARE(s.pulsantiStato(), pulsanti);
        for (const auto* b : pagina.findChildren<ui::Button*>(u"cambiaStato"_s)) {
            // At most one button has the primary look; every other state button must be a ghost
            // button, also when no primary one is expected.
            QCOMPARE(b->variante(), b->text() == primario ? ui::VarianteButton::Primario
                                                          : ui::VarianteButton::Fantasma);
        }
        // Duplication and the PDF export in every state, in this order after the state buttons.
        const ui::Button* duplica = s.bottone(u"Duplica"_s);
        const ui::Button* pdf = s.bottone(u"PDF"_s);
        QVERIFY(duplica);
        QVERIFY(pdf);
        QCOMPARE(pdf->variante(), ui::VarianteButton::Secondario);
        QCOMPARE(pdf->dimensione(), duplica->dimensione());
        // The same top edge puts the two buttons on one line; with the next check, "Duplica" has
        // to end before "PDF" begins.
        QCOMPARE(pdf->y(), duplica->y());
        QVERIFY(duplica->geometry().right() < pdf->geometry().left());
        for (const auto* b : pagina.findChildren<ui::Button*>(u"cambiaStato"_s))
            QVERIFY(b->geometry().right() < duplica->geometry().left());

        QCOMPARE(visibile(s.nome(u"cardOggettoNote"_s), &pagina), modificabile);
        // Outside an approved quote all four rows take input; in an approved one none does.
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, modificabile));
        QCOMPARE(visibile(s.nome(u"pannelloElimina"_s), &pagina), eliminabile);

        QStringList letti;
        for (const auto* motivo : pagina.findChildren<QLabel*>(u"motivo"_s))
            letti << motivo->text();
        // Compared as a list, so a reason too many, one missing or two swapped all fail.
        QCOMPARE(letti, motivi);
        auto* converti = s.bottone(u"Converti in contratto"_s);
        QVERIFY(converti);
        // The button is there in every state; what changes is whether it can be pressed, and that
        // must agree with the list of reasons.
        QCOMPARE(converti->isEnabled(), motivi.isEmpty());
        auto* pronto = s.nome<QLabel>(u"testoPronto"_s);
        // The ready text is built only when nothing stands against the conversion, so the pointer
        // itself is tested and not its visibility.
        QCOMPARE(pronto != nullptr, motivi.isEmpty());
        if (pronto) {
            QCOMPARE(pronto->accessibleName(),
                     u"Il preventivo è pronto per diventare contratto. Prima della firma puoi "
                     "confermare o rinegoziare l'importo a corpo (oggi "_s +
                         euro(attesi(s.store(), id).totali.imponibile) +
                         u", IVA e oneri finanziari esclusi)."_s);
            // The visible text is HTML with the amount in bold, while the accessible name checked
            // above is the same sentence without markup. The amount is escaped here because it
            // ends up inside that HTML.
            QVERIFY(pronto->text().contains(
                u"<b>"_s + euro(attesi(s.store(), id).totali.imponibile).toHtmlEscaped() +
                u"</b>"_s));
        }

        // Back to the list from every state.
        auto* indietro = s.nome<QAbstractButton>(u"tornaAiPreventivi"_s);
        QCOMPARE(indietro->text(), u"Tutti i preventivi"_s);
        indietro->click();
        // The router's path is enough: the list page itself is not built here.
        QCOMPARE(s.banco.router().percorso(), navigazione::PERCORSI::PREVENTIVI);
    }

    // The totals to the cent for each role; the margin only for the owner.
    void totali_data()
    {
        // `conSconto` says whether a discount row is expected. It is given apart from the
        // percentage because the two can disagree, as the last row shows.
        QTest::addColumn<QString>("id");
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<Modifica>("modifica");
        QTest::addColumn<bool>("conSconto");

        const Modifica niente = [](demo::StoreDemo&) {};
        // The same quote for both roles: the rows of the totals must be identical and only the
        // margin box may differ.
        QTest::newRow("pre-2 titolare") << u"pre-2"_s << Ruolo::Titolare << niente << false;
        QTest::newRow("pre-2 impiegato") << u"pre-2"_s << Ruolo::Impiegato << niente << false;
        QTest::newRow("pre-1 con sconto, titolare")
            << u"pre-1"_s << Ruolo::Titolare << niente << true;
        QTest::newRow("pre-1 con sconto, impiegato")
            << u"pre-1"_s << Ruolo::Impiegato << niente << true;
        QTest::newRow("sconto decimale")
            << u"pre-3"_s << Ruolo::Titolare << Modifica([](demo::StoreDemo& s) {
                   // A percentage with decimals, which has to appear in the row's label too and
                   // not only in the amount.
                   perId(s.preventivi, u"pre-3"_s).insert(u"sconto_percentuale", 2.5);
               })
            << true;
        // A discount percentage with nothing to discount: the amount rounds to 0.
        QTest::newRow("sconto senza voci")
            << u"pre-3"_s << Ruolo::Titolare << Modifica([](demo::StoreDemo& s) {
                   // 5 % of zero is zero, so no discount row is expected: the amount decides, not
                   // the percentage.
                   perId(s.preventivi, u"pre-3"_s).insert(u"sconto_percentuale", 5);
                   s.preventivoVoci.removeIf([](const QJsonObject& v) {
                       return v.value(u"preventivo_id").toString() == u"pre-3"_s;
                   });
               })
            << false;
    }

    void totali()
    {
        QFETCH(QString, id);
        QFETCH(Ruolo, ruolo);
        QFETCH(Modifica, modifica);
        QFETCH(bool, conSconto);
        Schermata s(ruolo);
        modifica(s.store());
        auto& pagina = s.apri(id);
        QVERIFY(s.pronta());

        // Taken by position from `Attesi`, after the change to the store, so the figures belong to
        // the quote the page has read.
        const auto [parametri, t] = attesi(s.store(), id);
        QStringList righe{u"Materiali: "_s + euro(t.totaleMateriali),
                          u"Manodopera: "_s + euro(t.totaleManodopera),
                          u"Ricarico: "_s + euro(t.totaleRicarico),
                          u"Imponibile lordo: "_s + euro(t.imponibileLordo)};
        if (conSconto) {
            // Checks the test data: a row that announces a discount has to produce one, otherwise
            // the comparison below would test the wrong case.
            QVERIFY(t.sconto > 0);
            // The discount is shown as a subtraction, with the typographic minus sign and a space
            // before a positive amount, so a plain hyphen would not match.
            righe << u"Sconto "_s + percentuale(parametri.scontoPercentuale) + u": \u2212 "_s +
                         euro(t.sconto);
        }
        righe << u"Imponibile: "_s + euro(t.imponibile)
              << u"IVA "_s + percentuale(parametri.aliquotaIva) + u": "_s + euro(t.iva)
              << u"Totale con IVA: "_s + euro(t.totale);
        // The whole list is compared, so an extra row, such as a discount of zero, fails as well.
        QCOMPARE(s.totali(), righe);
        QVERIFY(pagina.findChild<QLabel*>(u"notaTotali"_s));
        QCOMPARE(pagina.findChild<QLabel*>(u"notaTotali"_s)->text(),
                 u"Stima a corpo. IVA e oneri finanziari esclusi dall'imponibile."_s);

        auto* margine = s.nome(u"boxMargine"_s);
        // For the clerk the box must not exist at all. A hidden one would still carry the margin
        // on a page that role may open.
        QCOMPARE(margine != nullptr, ruolo == Ruolo::Titolare);
        if (margine) {
            QLabel* valore = nullptr;
            QLabel* percentualeMargine = nullptr;
            VERIFICA_UNICO(valore, *margine, u"valoreMargine"_s);
            VERIFICA_UNICO(percentualeMargine, *margine, u"percentualeMargine"_s);
            QCOMPARE(valore->text(), euro(t.margine));
            QCOMPARE(percentualeMargine->text(),
                     percentuale(t.marginePercentuale) +
                         u" sull’imponibile, dopo lo sconto concesso."_s);
        }
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // Without a taxable amount the margin has no percentage.
    void margineSenzaImponibile()
    {
        // Removing the items brings the taxable amount to zero, and a share of zero cannot be
        // worked out: the page puts a dash where the percentage would be.
        Schermata s;
        s.store().preventivoVoci.removeIf([](const QJsonObject& v) {
            return v.value(u"preventivo_id").toString() == u"pre-3"_s;
        });
        s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());
        QCOMPARE(s.nome<QLabel>(u"percentualeMargine"_s)->text(),
                 u"— sull’imponibile, dopo lo sconto concesso."_s);
    }

    void committente_data()
    {
        // `cliente` holds only the fields to overwrite on the client of pre-2. The expected rows
        // are the card's labels from top to bottom, without its title.
        QTest::addColumn<QJsonObject>("cliente");
        QTest::addColumn<bool>("conCantiere");
        QTest::addColumn<QStringList>("righe");

        // Stored as an explicit null, the way a field left empty arrives from the backend, which
        // differs from a key that is missing.
        const QJsonValue nulla = QJsonValue::Null;
        QTest::newRow("completo") << QJsonObject{{u"ragione_sociale"_s, u"Edil Rossi S.r.l."_s},
                                                 {u"partita_iva"_s, u"01234567890"_s},
                                                 {u"indirizzo"_s, u"Via Roma 1"_s},
                                                 {u"citta"_s, u"Bergamo"_s},
                                                 {u"provincia"_s, u"BG"_s},
                                                 {u"telefono"_s, u"035 123456"_s},
                                                 {u"email"_s, u"info@edilrossi.it"_s}}
                                  << true
                                  << QStringList{u"Edil Rossi S.r.l."_s,
                                                 u"P.IVA 01234567890"_s,
                                                 u"Via Roma 1"_s,
                                                 u"Bergamo (BG)"_s,
                                                 u"035 123456 · info@edilrossi.it"_s,
                                                 u"Cantiere"_s,
                                                 u"C-TEST-01 — Villa di prova"_s};
        // Without a phone number the contact row is the e-mail alone, with no separating dot. The
        // missing VAT number drops its row instead of leaving it blank.
        QTest::newRow("senza provincia e telefono")
            << QJsonObject{{u"ragione_sociale"_s, u"Mario Bianchi"_s},
                           {u"partita_iva"_s, nulla},
                           {u"indirizzo"_s, u"Via Po 3"_s},
                           {u"citta"_s, u"Lecco"_s},
                           {u"provincia"_s, nulla},
                           {u"telefono"_s, nulla},
                           {u"email"_s, u"mario@example.it"_s}}
            << false
            << QStringList{u"Mario Bianchi"_s, u"Via Po 3"_s, u"Lecco ()"_s, u"mario@example.it"_s};
        // The city and province are given, yet no row shows them: without a street address the
        // place is left out too.
        QTest::newRow("solo il nome") << QJsonObject{{u"ragione_sociale"_s, u"Anna Verdi"_s},
                                                     {u"partita_iva"_s, nulla},
                                                     {u"indirizzo"_s, nulla},
                                                     {u"citta"_s, u"Como"_s},
                                                     {u"provincia"_s, u"CO"_s},
                                                     {u"telefono"_s, u"031 1"_s},
                                                     {u"email"_s, nulla}}
                                      << false << QStringList{u"Anna Verdi"_s, u"031 1"_s};
    }

    void committente()
    {
        QFETCH(QJsonObject, cliente);
        QFETCH(bool, conCantiere);
        QFETCH(QStringList, righe);
        Schermata s;
        QJsonObject& preventivo = s.preventivo(u"pre-2"_s);
        QJsonObject& record = perId(s.store().clienti, preventivo.value(u"cliente_id").toString());
        // Writes over the seeded client field by field; whatever the row does not mention keeps
        // its seed value.
        for (auto it = cliente.begin(); it != cliente.end(); ++it)
            record.insert(it.key(), it.value());
        if (conCantiere) {
            QJsonObject& cantiere =
                perId(s.store().cantieri, preventivo.value(u"cantiere_id").toString());
            cantiere.insert(u"codice", u"C-TEST-01"_s);
            cantiere.insert(u"denominazione", u"Villa di prova"_s);
        } else {
            // A quote without a building site has a null reference. The site record itself stays
            // in the store.
            preventivo.insert(u"cantiere_id", QJsonValue::Null);
        }
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());

        auto* card = s.nome(u"cardCommittente"_s);
        QStringList lette;
        for (const auto* riga : card->findChildren<QLabel*>()) {
            if (riga->objectName() == u"titoloCard"_s)
                continue;
            // A rich text label would return its markup from `text()`, so its accessible name is
            // read instead, which has the plain words.
            lette << (riga->textFormat() == Qt::RichText ? riga->accessibleName() : riga->text());
        }
        QCOMPARE(lette, righe);
        // The separator belongs to the site's part of the card and must not exist when that part
        // is missing.
        QCOMPARE(card->findChild<QWidget*>(u"separatore"_s) != nullptr, conCantiere);
        Q_UNUSED(pagina);
    }

    void documento_data()
    {
        QTest::addColumn<QJsonValue>("validita");
        QTest::addColumn<QJsonValue>("condizioni");
        QTest::addColumn<QStringList>("righe");
        // The dates are ISO in the store and Italian on the card: 2026-07-03 becomes 03/07/2026.
        QTest::newRow("con validità e condizioni")
            << QJsonValue(u"2026-07-03"_s) << QJsonValue(u"Bonifico a 60 giorni."_s)
            << QStringList{u"Emissione: 02/03/2026"_s, u"Validità: 03/07/2026"_s,
                           u"Bonifico a 60 giorni."_s};
        // The two missing values behave differently: the validity row stays and shows a dash,
        // while the payment terms have no row at all.
        QTest::newRow("senza validità né condizioni")
            << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null)
            << QStringList{u"Emissione: 02/03/2026"_s, u"Validità: —"_s};
    }

    void documento()
    {
        QFETCH(QJsonValue, validita);
        QFETCH(QJsonValue, condizioni);
        QFETCH(QStringList, righe);
        Schermata s;
        QJsonObject& preventivo = s.preventivo(u"pre-2"_s);
        // The issue date is fixed here so that the expected text does not depend on the seed.
        preventivo.insert(u"data_emissione", u"2026-03-02"_s);
        preventivo.insert(u"data_validita", validita);
        preventivo.insert(u"condizioni_pagamento", condizioni);
        s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());

        auto* card = s.nome(u"cardDocumento"_s);
        QStringList lette;
        QVERIFY(card);
        for (const auto* riga : card->findChildren<QWidget*>(u"rigaDocumento"_s)) {
            QLabel* valore = nullptr;
            VERIFICA_UNICO(valore, *riga, u"valoreDocumento"_s);
            lette << riga->accessibleName() + u": "_s + valore->text();
        }
        // Added only if the label exists, so the second case would show an unexpected empty row as
        // a difference.
        if (const auto* testo = card->findChild<QLabel*>(u"condizioniPagamento"_s))
            lette << testo->text();
        QCOMPARE(lette, righe);
    }

    // The typed text of a parameter row, offered when the field is left.
    void parametri_data()
    {
        // `inviato` says whether a request must leave, `valore` is the number in it, and
        // `mostrato` is the text once everything has settled. For the rows that send nothing,
        // `valore` is the stored figure.
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<Uscita>("uscita");
        QTest::addColumn<bool>("inviato");
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("mostrato");

        // pre-2: 35 €/h, markup 20 %, no discount, VAT 22 %.
        const QString iva = u"Aliquota IVA"_s;
        // The comma is a decimal sign when typed and when shown, while the request carries the
        // number 22.5.
        QTest::newRow("virgola decimale e Invio")
            << iva << u"aliquota_iva"_s << u"22,5"_s << Uscita::Invio << true << 22.5 << u"22,5"_s;
        QTest::newRow("non è un numero")
            << iva << u"aliquota_iva"_s << u"abc"_s << Uscita::Lascia << false << 22.0 << u"22"_s;
        // An emptied field counts as zero and is sent, unlike letters, which are dropped.
        QTest::newRow("campo svuotato")
            << iva << u"aliquota_iva"_s << QString() << Uscita::Lascia << true << 0.0 << u"0"_s;
        // 30 would be a valid rate; it is Escape that keeps it from being sent.
        QTest::newRow("Escape ripristina")
            << iva << u"aliquota_iva"_s << u"30"_s << Uscita::Esc << false << 22.0 << u"22"_s;
        QTest::newRow("invariato")
            << iva << u"aliquota_iva"_s << u"22"_s << Uscita::Invio << false << 22.0 << u"22"_s;
        // The comparison is between numbers, not texts: "35,0" equals the stored 35, so nothing is
        // sent and the row goes back to "35".
        QTest::newRow("stesso valore scritto diverso")
            << u"Costo orario manodopera"_s << u"costo_orario_manodopera"_s << u"35,0"_s
            << Uscita::Invio << false << 35.0 << u"35"_s;
        QTest::newRow("spazi attorno") << u"Ricarico"_s << u"ricarico_percentuale"_s << u" 18 "_s
                                       << Uscita::Lascia << true << 18.0 << u"18"_s;
        // Exponent notation is accepted: "1e1" is sent as 10 and shown as "10" afterwards.
        QTest::newRow("esponente") << u"Sconto"_s << u"sconto_percentuale"_s << u"1e1"_s
                                   << Uscita::Invio << true << 10.0 << u"10"_s;
        // The upper limit is itself allowed; `parametroFuoriLimite` covers the figures beyond it.
        QTest::newRow("sconto del cento per cento")
            << u"Sconto"_s << u"sconto_percentuale"_s << u"100"_s << Uscita::Lascia << true << 100.0
            << u"100"_s;
        QTest::newRow("aliquota zero")
            << iva << u"aliquota_iva"_s << u"0"_s << Uscita::Invio << true << 0.0 << u"0"_s;
        // A point for the thousands is not understood: "1.234,5" counts as no number instead of
        // being read as 1234.5 or cut to 1.234.
        QTest::newRow("migliaia col punto")
            << u"Costo orario manodopera"_s << u"costo_orario_manodopera"_s << u"1.234,5"_s
            << Uscita::Invio << false << 35.0 << u"35"_s;
        QTest::newRow("due virgole") << u"Costo orario manodopera"_s << u"costo_orario_manodopera"_s
                                     << u"1,2,3"_s << Uscita::Lascia << false << 35.0 << u"35"_s;
    }

    // Types into one row of pre-2, leaves it in the way asked for and follows the value through
    // its stages: the old figure at once, one request, the store, and then the row as read again.
    void parametri()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, campo);
        QFETCH(QString, digitato);
        QFETCH(Uscita, uscita);
        QFETCH(bool, inviato);
        QFETCH(double, valore);
        QFETCH(QString, mostrato);
        Schermata s;
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        // Read before typing, because the same field of the store changes later in the test.
        const double prima = s.preventivo(u"pre-2"_s).value(campo).toDouble();

        QLineEdit* riga = s.parametro(etichetta);
        QVERIFY(riga);
        riscrivi(riga, digitato);
        QTRY_VERIFY(riga->hasFocus());
        QCOMPARE(riga->text(), digitato);
        switch (uscita) {
        case Uscita::Invio:
            QTest::keyClick(riga, Qt::Key_Return);
            // Enter leaves the field.
            QVERIFY(!riga->hasFocus());
            break;
        case Uscita::Esc:
            QTest::keyClick(riga, Qt::Key_Escape);
            // Escape puts the stored text back while the field is still being edited. The focus is
            // taken away afterwards to show that leaving then sends nothing either.
            QCOMPARE(riga->text(), testo(prima));
            riga->clearFocus();
            break;
        case Uscita::Lascia:
            // The focus has to go to a row other than the one under test, so the hourly cost moves
            // to "Ricarico" and all the others move to the hourly cost.
            s.parametro(u"Costo orario manodopera"_s == etichetta ? u"Ricarico"_s
                                                                  : u"Costo orario manodopera"_s)
                ->setFocus();
            break;
        }
        QVERIFY(!riga->hasFocus());

        // The typed text is dropped at once: the stored value shows until the next read.
        QCOMPARE(riga->text(), testo(prima));
        const auto inviate = s.spia->di(u"AggiornaParametri"_s);
        // Input that is not sent must not lock the rows even for a moment: they are checked at
        // once, without waiting.
        if (!inviato) {
            QVERIFY(inviate.isEmpty());
            QCOMPARE(s.parametriAbilitati(), QList<bool>(4, true));
            QCOMPARE(riga->text(), mostrato);
            return;
        }
        QCOMPARE(inviate.size(), 1);
        // Only the changed field travels. Sending all four would overwrite figures that someone
        // else may have changed in the meantime.
        QCOMPARE(inviate.first(), (QJsonObject{{u"id"_s, u"pre-2"_s},
                                               {u"modifiche"_s, QJsonObject{{campo, valore}}}}));
        // All four rows wait for the save.
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, false));
        // The order follows the save: first the store changes, then the page shows what it read
        // again, and then the rows are released.
        QTRY_COMPARE(s.preventivo(u"pre-2"_s).value(campo).toDouble(), valore);
        QTRY_COMPARE(riga->text(), mostrato);
        QTRY_COMPARE(s.parametriAbilitati(), QList<bool>(4, true));
        Q_UNUSED(pagina);
    }

    // A figure the quote cannot have is refused under its row and not sent; it stays typed,
    // so that the user can correct it, until Escape brings the stored value back.
    void parametroFuoriLimite_data()
    {
        // Discount and VAT have both ends tested, markup and hourly cost only the lower one, as
        // their messages speak of negative figures alone.
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("sconto negativo") << u"Sconto"_s << u"-5"_s << u"Lo sconto va da 0 a 100."_s;
        // Half a point beyond the limit, typed with a comma: the check works on the number that
        // was read, not on whole percentages.
        QTest::newRow("sconto oltre il cento")
            << u"Sconto"_s << u"100,5"_s << u"Lo sconto va da 0 a 100."_s;
        QTest::newRow("aliquota oltre il cento")
            << u"Aliquota IVA"_s << u"122"_s << u"L'aliquota IVA va da 0 a 100."_s;
        QTest::newRow("aliquota negativa")
            << u"Aliquota IVA"_s << u"-1"_s << u"L'aliquota IVA va da 0 a 100."_s;
        QTest::newRow("ricarico negativo")
            << u"Ricarico"_s << u"-0,5"_s << u"Il ricarico non può essere negativo."_s;
        QTest::newRow("costo orario negativo") << u"Costo orario manodopera"_s << u"-35"_s
                                               << u"Il costo orario non può essere negativo."_s;
    }

    // Goes through the whole life of a refusal: shown on Enter, still there after leaving, cleared
    // by Escape, shown again, and cleared by typing. A figure in range then ends it with the only
    // request of the test.
    void parametroFuoriLimite()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, digitato);
        QFETCH(QString, messaggio);
        Schermata s;
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        // Kept as shown text and not as a number, because Escape has to restore exactly that text.
        const QString prima = s.parametro(etichetta)->text();

        QLineEdit* riga = s.parametro(etichetta);
        riscrivi(riga, digitato);
        QTest::keyClick(riga, Qt::Key_Return);
        // The line edit sits directly inside the row widget that holds the error. Another layer
        // between them would make this cast null.
        auto* parametro = qobject_cast<editor::ParametroNumerico*>(riga->parentWidget());
        QVERIFY(parametro);
        QCOMPARE(parametro->errore(), messaggio);
        QCOMPARE(riga->text(), digitato);
        // The refusal is marked on the field and given as its description too, so it reaches
        // people who cannot see the message below the row.
        QVERIFY(riga->property("invalido").toBool());
        QCOMPARE(riga->accessibleDescription(), messaggio);
        // Leaving the field again changes nothing.
        s.parametro(u"Costo orario manodopera"_s == etichetta ? u"Ricarico"_s
                                                              : u"Costo orario manodopera"_s)
            ->setFocus();
        QCOMPARE(parametro->errore(), messaggio);
        // Neither Enter nor leaving the field has sent the figure.
        QVERIFY(s.spia->di(u"AggiornaParametri"_s).isEmpty());

        // Escape gives the stored value back, without the message.
        riga->setFocus();
        QTest::keyClick(riga, Qt::Key_Escape);
        QCOMPARE(riga->text(), prima);
        QCOMPARE(parametro->errore(), QString());
        QVERIFY(!riga->property("invalido").toBool());

        // Typing removes the message; a figure in range is sent as usual.
        riscrivi(riga, digitato);
        QTest::keyClick(riga, Qt::Key_Return);
        QCOMPARE(parametro->errore(), messaggio);
        riscrivi(riga, u"1"_s);
        // Typing alone clears the message, before the new figure is confirmed.
        QCOMPARE(parametro->errore(), QString());
        QTest::keyClick(riga, Qt::Key_Return);
        // Exactly one request after three confirmations: the two out of range never left the page.
        QTRY_COMPARE(s.spia->di(u"AggiornaParametri"_s).size(), 1);
        QTRY_COMPARE(riga->text(), u"1"_s);
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // The reading of a typed parameter, row by row, without a page around it.
    void letturaParametro_data()
    {
        // `numero` false stands for an empty result; the value beside it is then only a filler and
        // is not compared.
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valore");
        QTest::newRow("intero") << u"7"_s << true << 7.0;
        QTest::newRow("virgola") << u"7,25"_s << true << 7.25;
        QTest::newRow("punto") << u"7.25"_s << true << 7.25;
        // The digit before or after the comma may be missing: ",5" is 0.5 and, in the next row,
        // "5," is 5.
        QTest::newRow("virgola iniziale") << u",5"_s << true << 0.5;
        QTest::newRow("virgola finale") << u"5,"_s << true << 5.0;
        // Nothing typed, or only spaces, is a valid zero and not a failed reading. This is why
        // clearing a row sends 0.
        QTest::newRow("vuoto") << QString() << true << 0.0;
        QTest::newRow("spazi") << u"   "_s << true << 0.0;
        QTest::newRow("segno") << u"+3"_s << true << 3.0;
        QTest::newRow("lettere") << u"abc"_s << false << 0.0;
        QTest::newRow("numero e lettere") << u"12a"_s << false << 0.0;
        QTest::newRow("percentuale") << u"10%"_s << false << 0.0;
        // Too large for a double: it must be refused, not passed on as infinity.
        QTest::newRow("infinito") << u"1e400"_s << false << 0.0;
        QTest::newRow("solo segno") << u"-"_s << false << 0.0;
    }

    void letturaParametro()
    {
        QFETCH(QString, digitato);
        QFETCH(bool, numero);
        QFETCH(double, valore);
        const auto letto = editor::ParametroNumerico::leggi(digitato);
        QCOMPARE(letto.has_value(), numero);
        if (numero)
            QCOMPARE(*letto, valore);
    }

    // A stored value that changes while the user types does not overwrite the typed text.
    void parametroNonSovrascritto()
    {
        Schermata s;
        s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        QLineEdit* ricarico = s.parametro(u"Ricarico"_s);
        QLineEdit* iva = s.parametro(u"Aliquota IVA"_s);
        // Typed but not confirmed, with the focus still in the field: this is the edit that the
        // refresh below must respect.
        riscrivi(ricarico, u"2"_s);
        // Both figures change directly in the store, as if written from somewhere else. The VAT
        // row is not being edited and serves as the comparison.
        s.preventivo(u"pre-2"_s).insert(u"ricarico_percentuale", 25);
        s.preventivo(u"pre-2"_s).insert(u"aliquota_iva", 10);
        // Returns once the quote has been read again, so the next lines can compare at once.
        test::attendi(s.banco.client().invalida(chiavePreventivo(u"pre-2"_s)));
        QCOMPARE(iva->text(), u"10"_s);
        QCOMPARE(ricarico->text(), u"2"_s);
        // Escape brings back the value as read last.
        QTest::keyClick(ricarico, Qt::Key_Escape);
        // 25 is the refreshed figure. A row that had remembered the value from the start of the
        // edit would show 20.
        QCOMPARE(ricarico->text(), u"25"_s);
    }

    // Subject and notes are saved when their field is left, by their own rules.
    void oggettoNote_data()
    {
        // With `riscritto` false the field is only entered and left, to show that this alone saves
        // nothing.
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<bool>("riscritto");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QJsonValue>("inviato");
        QTest::addColumn<QString>("mostrato");

        // pre-3 has a subject and the note "In attesa del rilievo definitivo.".
        const QString oggetto = u"Oggetto"_s;
        const QString note = u"Note (testo libero sul lavoro)"_s;
        // Undefined stands for "no request expected". Null would not do, since it is a real value
        // that the emptied note sends.
        const QJsonValue niente = QJsonValue::Undefined;
        QTest::newRow("oggetto ripulito")
            << oggetto << true << u"  Ampliamento deposito  "_s << u"oggetto"_s
            << QJsonValue(u"Ampliamento deposito"_s) << u"Ampliamento deposito"_s;
        // A quote cannot lose its subject: spaces alone are not sent, and they stay in the field
        // as typed.
        QTest::newRow("oggetto svuotato")
            << oggetto << true << u"   "_s << u"oggetto"_s << niente << u"   "_s;
        QTest::newRow("oggetto lasciato com'è")
            << oggetto << false << QString() << u"oggetto"_s << niente
            << u"Ampliamento con nuovo locale deposito — Sig. Giovanni Rinaldi"_s;
        QTest::newRow("nota ripulita") << note << true << u" Da rivedere "_s << u"note"_s
                                       << QJsonValue(u"Da rivedere"_s) << u"Da rivedere"_s;
        // A note can be removed, and then null is sent instead of an empty string.
        QTest::newRow("nota svuotata")
            << note << true << u"  "_s << u"note"_s << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("nota lasciata com'è") << note << false << QString() << u"note"_s << niente
                                             << u"In attesa del rilievo definitivo."_s;
    }

    void oggettoNote()
    {
        QFETCH(QString, etichetta);
        QFETCH(bool, riscritto);
        QFETCH(QString, digitato);
        QFETCH(QString, campo);
        QFETCH(QJsonValue, inviato);
        QFETCH(QString, mostrato);
        Schermata s;
        s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());
        // Compared again in the cases without a request, to show that the store has not moved.
        const QJsonValue prima = s.preventivo(u"pre-3"_s).value(campo);

        QPlainTextEdit* area = s.areaDiTesto(etichetta);
        QVERIFY(area);
        if (riscritto)
            riscrivi(area, digitato);
        else
            area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        // Leaving the field is the only trigger; there is no button to save these texts.
        s.parametro(u"Ricarico"_s)->setFocus();
        QVERIFY(!area->hasFocus());

        const auto inviate = s.spia->di(u"AggiornaParametri"_s);
        if (inviato.isUndefined()) {
            QVERIFY(inviate.isEmpty());
            QCOMPARE(area->toPlainText(), mostrato);
            QCOMPARE(s.preventivo(u"pre-3"_s).value(campo), prima);
            return;
        }
        QCOMPARE(inviate.size(), 1);
        // Only the field that changed is sent, already trimmed: "  Ampliamento deposito  " travels
        // without its outer spaces.
        QCOMPARE(inviate.first(), (QJsonObject{{u"id"_s, u"pre-3"_s},
                                               {u"modifiche"_s, QJsonObject{{campo, inviato}}}}));
        // The parameter rows wait for this save too.
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, false));
        QTRY_COMPARE(s.preventivo(u"pre-3"_s).value(campo), inviato);
        // Filled again from the quote as read.
        QTRY_COMPARE(area->toPlainText(), mostrato);
        // The rows become available again only after the save and the new read are through.
        QTRY_COMPARE(s.parametriAbilitati(), QList<bool>(4, true));
    }

    // The texts follow the quote only when its subject or note has changed.
    void oggettoNoteRiempiti()
    {
        Schermata s;
        s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());
        QPlainTextEdit* oggetto = s.areaDiTesto(u"Oggetto"_s);
        QPlainTextEdit* note = s.areaDiTesto(u"Note (testo libero sul lavoro)"_s);
        // An unconfirmed note with the focus still in it, as while someone is writing.
        riscrivi(note, u"appunti in corso"_s);

        // Another write refreshes the quote: what is being typed stays.
        s.preventivo(u"pre-3"_s).insert(u"aliquota_iva", 10);
        test::attendi(s.banco.client().invalida(chiavePreventivo(u"pre-3"_s)));
        // The new VAT rate proves that the refresh has reached the page; without this check the
        // note could seem kept only because nothing had happened yet.
        QCOMPARE(s.parametro(u"Aliquota IVA"_s)->text(), u"10"_s);
        QCOMPARE(note->toPlainText(), u"appunti in corso"_s);

        // A new subject fills both texts again.
        s.preventivo(u"pre-3"_s).insert(u"oggetto", u"Deposito attrezzi"_s);
        test::attendi(s.banco.client().invalida(chiavePreventivo(u"pre-3"_s)));
        QCOMPARE(oggetto->toPlainText(), u"Deposito attrezzi"_s);
        // The two texts are filled as a pair: a new subject also replaces the unfinished note with
        // the stored one.
        QCOMPARE(note->toPlainText(), u"In attesa del rilievo definitivo."_s);
        QCOMPARE(s.nome<QLabel>(u"oggettoPreventivo"_s)->text(), u"Deposito attrezzi"_s);
    }

    // From draft to sent to approved, through the state buttons.
    void flussoStati()
    {
        // Follows one quote through its life in a single test, since each step needs the state
        // left by the one before. The count of state requests is checked along the way to show
        // which clicks really sent something.
        Schermata s;
        auto& pagina = s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());

        ui::Button* inviato = s.bottone(u"Inviato"_s);
        QVERIFY(inviato);
        inviato->click();
        // Sending needs no question, so the request leaves with the click and the button is busy
        // until the answer.
        QVERIFY(inviato->inCaricamento());
        QCOMPARE(s.spia->di(u"CambiaStatoPreventivo"_s),
                 (QList<QJsonObject>{{{u"id"_s, u"pre-3"_s}, {u"stato"_s, u"inviato"_s}}}));
        // The badge follows the quote as read again, not the click, so it has to be waited for.
        QTRY_COMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), u"Inviato"_s);
        QCOMPARE(s.preventivo(u"pre-3"_s).value(u"stato").toString(), u"inviato"_s);
        QCOMPARE(s.pulsantiStato(), (QStringList{u"Approvato"_s, u"Rifiutato"_s, u"Scaduto"_s,
                                                 u"Riporta in bozza"_s}));
        // Deleting is for drafts only; the panel goes as soon as the quote has been sent.
        QVERIFY(!visibile(s.nome(u"pannelloElimina"_s), &pagina));

        // Approving locks the quote: it is asked first, and "Annulla" sends nothing.
        auto* conferma = pagina.confermaApprovazione();
        QVERIFY(!visibile(conferma, &pagina));
        s.bottone(u"Approvato"_s)->click();
        QVERIFY(visibile(conferma, &pagina));
        // The focus moves into the question, so the keyboard can answer it without looking for it
        // first.
        QVERIFY(conferma->pulsante()->hasFocus());
        conferma->annulla()->click();
        QVERIFY(!visibile(conferma, &pagina));
        // Escape inside the question is the same answer.
        s.bottone(u"Approvato"_s)->click();
        QTest::keyClick(conferma->pulsante(), Qt::Key_Escape);
        QVERIFY(!visibile(conferma, &pagina));
        // Still the single request that sent the quote: neither way of backing out has reached the
        // backend.
        QCOMPARE(s.spia->di(u"CambiaStatoPreventivo"_s).size(), 1);
        QCOMPARE(s.preventivo(u"pre-3"_s).value(u"stato").toString(), u"inviato"_s);

        // One change at a time: every state button is busy while it runs.
        s.bottone(u"Approvato"_s)->click();
        // Checked with the question open, because that is a part of the page the other
        // accessibility checks do not see.
        VERIFICA_ACCESSIBILE(&pagina);
        conferma->pulsante()->click();
        // The question goes at the confirmation, without waiting for the answer of the server.
        QVERIFY(!visibile(conferma, &pagina));
        QCOMPARE(s.spia->di(u"CambiaStatoPreventivo"_s).last(),
                 (QJsonObject{{u"id"_s, u"pre-3"_s}, {u"stato"_s, u"approvato"_s}}));
        for (const auto* b : pagina.findChildren<ui::Button*>(u"cambiaStato"_s))
            QVERIFY2(b->inCaricamento(), qPrintable(b->text()));
        QTRY_COMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), u"Approvato"_s);
        QCOMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->tono(), ui::TonoBadge::Valido);
        QCOMPARE(s.preventivo(u"pre-3"_s).value(u"stato").toString(), u"approvato"_s);

        // Approved for good: read-only, but it can still be copied and converted.
        QVERIFY(s.pulsantiStato().isEmpty());
        QVERIFY(!visibile(s.nome(u"cardOggettoNote"_s), &pagina));
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, false));
        QVERIFY(!visibile(s.nome(u"pannelloElimina"_s), &pagina));
        QVERIFY(s.bottone(u"Duplica"_s));
        QVERIFY(s.bottone(u"Converti in contratto"_s)->isEnabled());
        // Two in all, one for sending and one for approving.
        QCOMPARE(s.spia->di(u"CambiaStatoPreventivo"_s).size(), 2);
    }

    // Who changed the quote last shows under its subject; only the owner opens the history,
    // which lists every change of the quote and its items, newest first, and follows the writes
    // made while it is open.
    void ultimaModificaECronologia()
    {
        // Starts as the clerk so that the first change has a different author from the later ones.
        // The roles then alternate on one open page, which also checks that it follows a sign-in
        // without being opened again.
        Schermata s(Ruolo::Impiegato);
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        auto* ultima = s.nome<QLabel>(u"ultimaModificaPreventivo"_s);
        QVERIFY(ultima);
        // Written by the seed: nobody to name.
        QVERIFY(!visibile(ultima, &pagina));
        QVERIFY(!s.bottone(u"Cronologia"_s));

        s.bottone(u"Riporta in bozza"_s)->click();
        QTRY_COMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), u"Bozza"_s);
        QTRY_VERIFY(visibile(ultima, &pagina));
        // The hour is that of the demo's clock, which has not moved yet.
        QCOMPARE(ultima->text(), u"Ultima modifica: Paolo Gualeni, 15/06/2026 alle 10:00"_s);
        QVERIFY(!s.bottone(u"Cronologia"_s));

        s.banco.accedi(Ruolo::Titolare);
        QTRY_VERIFY(s.bottone(u"Cronologia"_s));
        // Five minutes later, so that the owner's changes can be told apart from the clerk's by
        // their time.
        const QDateTime dopo = test::giornoUnoDemo().addSecs(5 * 60);
        orologio::imposta([dopo] { return dopo; });
        QLineEdit* sconto = s.parametro(u"Sconto"_s);
        riscrivi(sconto, u"5"_s);
        QTest::keyClick(sconto, Qt::Key_Return);
        // Waits until the page has read its own change back before the next write begins.
        QTRY_COMPARE(ultima->text(), u"Ultima modifica: Marta Ferraris, 15/06/2026 alle 10:05"_s);
        NuovaVoce voce;
        voce.preventivo_id = u"pre-2"_s;
        voce.descrizione = u"Tinteggiatura pareti"_s;
        voce.unita_misura = UnitaMisura::Mq;
        voce.quantita = 40;
        voce.ordine = 6;
        const std::optional<QString> nuova = test::attendi(aggiungiVoce(queryClient(), voce));
        // The id of the new item is needed further down to change its quantity.
        QVERIFY(nuova);

        s.bottone(u"Cronologia"_s)->click();
        ModaleCronologia* cronologia = pagina.cronologia();
        QVERIFY(cronologia);
        QVERIFY(cronologia->isVisible());
        // Reads the model afresh at each call, so it can be polled while the list is still
        // loading. The five parts are when, who, what, the old value and the new one.
        const auto righe = [cronologia] {
            QStringList testi;
            for (const auto& r : cronologia->modello()->righe())
                testi << u"%1 | %2 | %3 | %4 | %5"_s.arg(r.quando, r.chi, r.cosa, r.da, r.a);
            return testi;
        };
        // The two changes of 10:05 share their time, yet the item added later comes first. An
        // added item has no old and new value, hence the two empty ends of its row.
        const QStringList attese{
            u"15/06/2026 alle 10:05 | Marta Ferraris | Voce aggiunta: Tinteggiatura pareti |  | "_s,
            u"15/06/2026 alle 10:05 | Marta Ferraris | Preventivo · Sconto | 0% | 5%"_s,
            u"15/06/2026 alle 10:00 | Paolo Gualeni | Preventivo · Stato | Inviato | Bozza"_s};
        QTRY_COMPARE(righe(), attese);
        QVERIFY(cronologia->tabella()->isVisible());
        QCOMPARE(cronologia->tabella()->model()->rowCount(), 3);
        VERIFICA_ACCESSIBILE(cronologia);

        // A change written while the list is open shows on top once written.
        DatiVoce modifica;
        // The description and unit are repeated unchanged, so the update adds one row, for the
        // quantity, and not one for each field.
        modifica.descrizione = voce.descrizione;
        modifica.unita_misura = voce.unita_misura;
        modifica.quantita = 42;
        test::attendi(aggiornaVoce(queryClient(), u"pre-2"_s, *nuova, modifica));
        // The list is not opened again: the row has to arrive in the model that is already on
        // screen.
        QTRY_COMPARE(righe().size(), 4);
        QCOMPARE(righe().first(),
                 u"15/06/2026 alle 10:05 | Marta Ferraris | Voce «Tinteggiatura pareti» · "
                 "Quantità | 40 | 42"_s);

        // Another role takes over: the list closes, the button goes.
        s.banco.accedi(Ruolo::Impiegato);
        // An open history must not stay in front of someone who may not see it, so the dialog goes
        // as well as the button.
        QTRY_VERIFY(!pagina.cronologia());
        QTRY_VERIFY(!s.bottone(u"Cronologia"_s));
        QCOMPARE(s.spia->di(u"CronologiaPreventivo"_s).first(),
                 (QJsonObject{{u"id"_s, u"pre-2"_s}}));
    }

    // The copy is numbered in the current year, dated today, and opened.
    void duplicazione_data()
    {
        QTest::addColumn<QDate>("oggi");
        QTest::newRow("stesso anno dell'originale") << QDate(2026, 6, 15);
        // A year with no numbers yet: the copy must not continue the count of the original's year.
        QTest::newRow("anno nuovo") << QDate(2027, 1, 10);
    }

    void duplicazione()
    {
        QFETCH(QDate, oggi);
        // The clerk is enough to duplicate. The clock is set through the bench, so "today" is the
        // date of the row in every place that asks for it.
        Schermata s(Ruolo::Impiegato, QDateTime(oggi, QTime(9, 0)));
        s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        // Collected before the click: the expected number has to come from the same list the page
        // will find.
        QStringList numeri;
        for (const auto& p : s.store().preventivi)
            numeri << p.value(u"numero").toString();
        const QString oggetto = s.preventivo(u"pre-2"_s).value(u"oggetto").toString();
        const qsizetype quanti = s.store().preventivi.size();

        ui::Button* duplica = s.bottone(u"Duplica"_s);
        duplica->click();
        QVERIFY(duplica->inCaricamento());
        // The router starts at "/", so any other path means that the copy has been made and is
        // being opened.
        QTRY_VERIFY(s.banco.router().percorso() != u"/"_s);
        QVERIFY(!duplica->inCaricamento());

        QCOMPARE(s.store().preventivi.size(), quanti + 1);
        // New quotes are added at the end of the store's list, so the last one is the copy.
        const QJsonObject copia = s.store().preventivi.last();
        QCOMPARE(s.banco.router().percorso(),
                 navigazione::DETTAGLIO::preventivo(copia.value(u"id").toString()));
        QCOMPARE(copia.value(u"oggetto").toString(), oggetto + u" (copia)"_s);
        QCOMPARE(copia.value(u"stato").toString(), u"bozza"_s);
        QCOMPARE(copia.value(u"data_emissione").toString(), oggi.toString(Qt::ISODate));
        QCOMPARE(copia.value(u"numero").toString(), prossimoNumero(u"PREV"_s, oggi.year(), numeri));
        // Checked apart from `prossimoNumero`, so that a mistake in that function about the year
        // would not pass on both sides.
        QVERIFY(copia.value(u"numero").toString().startsWith(u"PREV/%1/"_s.arg(oggi.year())));
        // The numbers were read just before the copy.
        QStringList ordine;
        // The other requests are left out, because reads before and after the copy would get in
        // the way of the order being checked.
        for (const auto& [nome, variabili] : s.spia->inviate) {
            if (nome == u"NumeriEsistenti"_s || nome == u"DuplicaPreventivo"_s)
                ordine << nome;
        }
        QCOMPARE(ordine, (QStringList{u"NumeriEsistenti"_s, u"DuplicaPreventivo"_s}));
    }

    void eliminazione()
    {
        Schermata s;
        // Starts from the quote's own address, so the later change to the list is a real move.
        s.banco.router().vai(navigazione::DETTAGLIO::preventivo(u"pre-3"_s));
        s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());
        auto* conferma = s.pagina->confermaEliminazione();
        // The button in the panel, which only asks. The one that deletes has another name and
        // belongs to the question.
        ui::Button* elimina = s.bottone(u"Elimina"_s);
        QVERIFY(elimina);
        // The panel's button asks; "Annulla" puts the panel back and deletes nothing.
        elimina->click();
        QVERIFY(visibile(conferma, s.pagina.get()));
        // The question takes the place of the panel; the two are never shown together.
        QVERIFY(!visibile(s.nome(u"pannelloElimina"_s), s.pagina.get()));
        QVERIFY(conferma->pulsante()->hasFocus());
        conferma->annulla()->click();
        QVERIFY(!visibile(conferma, s.pagina.get()));
        QVERIFY(visibile(s.nome(u"pannelloElimina"_s), s.pagina.get()));
        QVERIFY(s.spia->di(u"EliminaPreventivo"_s).isEmpty());
        QVERIFY(cerca(s.store().preventivi, u"pre-3"_s));

        elimina->click();
        // Run while the question is open, so that it is covered too.
        VERIFICA_ACCESSIBILE(s.pagina.get());
        ui::Button* definitivo = s.bottone(u"Elimina definitivamente"_s);
        QVERIFY(definitivo);
        definitivo->click();
        QVERIFY(definitivo->inCaricamento());
        QTRY_COMPARE(s.banco.router().percorso(), navigazione::PERCORSI::PREVENTIVI);
        QVERIFY(!cerca(s.store().preventivi, u"pre-3"_s));
        // The items go with their quote: none may be left pointing to an id that no longer exists.
        QVERIFY(std::none_of(s.store().preventivoVoci.cbegin(), s.store().preventivoVoci.cend(),
                             [](const QJsonObject& v) {
                                 return v.value(u"preventivo_id").toString() == u"pre-3"_s;
                             }));
        // One request in all, although the deletion was asked for twice: the first time it was
        // cancelled.
        QCOMPARE(s.spia->di(u"EliminaPreventivo"_s), (QList<QJsonObject>{{{u"id"_s, u"pre-3"_s}}}));
    }

    // The contract dialog gets the quote and the computed taxable amount; a created contract
    // sends the user to the contract list.
    void conversione()
    {
        Schermata s;
        // Written to the store before opening, as only an approved quote without a contract can be
        // converted.
        s.preventivo(u"pre-2"_s).insert(u"stato", u"approvato"_s);
        s.banco.router().vai(navigazione::DETTAGLIO::preventivo(u"pre-2"_s));
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        auto* modale = pagina.findChild<ModaleConversioneContratto*>();
        QVERIFY(modale);
        // The dialog belongs to the page from the start and is merely closed, so the pointer stays
        // good through several openings.
        QVERIFY(!modale->aperta());
        // The dialog's own close asks the page, which closes it.
        s.bottone(u"Converti in contratto"_s)->click();
        QTRY_VERIFY(modale->aperta());
        modale->reject();
        QTRY_VERIFY(!modale->aperta());

        // Opened a second time, which also shows that closing it left the page able to open it
        // again.
        s.bottone(u"Converti in contratto"_s)->click();
        QTRY_VERIFY(modale->aperta());
        // Proposed: the taxable amount as computed here.
        const QString proposto = euro(attesi(s.store(), u"pre-2"_s).totali.imponibile);
        const auto etichette = modale->findChildren<QLabel*>();
        // Some labels may be HTML, so the amount is accepted in its plain form or in its escaped
        // one.
        QVERIFY(std::any_of(etichette.cbegin(), etichette.cend(), [&proposto](const QLabel* l) {
            return l->text().contains(proposto) || l->text().contains(proposto.toHtmlEscaped());
        }));

        // Counted just before the signal, since opening the page has already caused reads of its
        // own.
        const qsizetype letture = s.spia->di(u"DettaglioPreventivo"_s).size();
        // The signal stands in for a contract really created: nothing is written, and only what
        // the page does with the news is tested.
        Q_EMIT modale->contrattoCreato(u"CONTR/2026/0003"_s);
        QCOMPARE(s.banco.router().percorso(), navigazione::PERCORSI::CONTRATTI);
        // The quote is read again on the way, without waiting for it.
        QCOMPARE(s.spia->di(u"DettaglioPreventivo"_s).size(), letture + 1);
        // Closed by hand, so that no dialog is still open when the page is destroyed.
        modale->impostaAperta(false);
    }

    // A write that fails is reported at the top of the page; the page keeps its data and the
    // busy indicator ends.
    void scrittureFallite_data()
    {
        // A row brings its own gesture and its own way to tell that the page is busy, so one test
        // body serves every kind of write. `operazione` is both the request to refuse and the one
        // to count.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<std::function<void(Schermata&)>>("azione");
        QTest::addColumn<std::function<bool(Schermata&)>>("inCorso");

        using Azione = std::function<void(Schermata&)>;
        using InCorso = std::function<bool(Schermata&)>;
        // Parameters and subject are saved by the same operation and lock the same rows, so the
        // two cases share this test.
        const InCorso parametriBloccati = [](Schermata& s) {
            return s.parametriAbilitati() != QList<bool>(4, true);
        };
        QTest::newRow("cambio di stato")
            << u"pre-2"_s << u"CambiaStatoPreventivo"_s
            << Azione([](Schermata& s) { s.bottone(u"Rifiutato"_s)->click(); })
            << InCorso([](Schermata& s) {
                   const auto pulsanti = s.pagina->findChildren<ui::Button*>(u"cambiaStato"_s);
                   return std::any_of(pulsanti.cbegin(), pulsanti.cend(),
                                      [](const ui::Button* b) { return b->inCaricamento(); });
               });
        QTest::newRow("parametro")
            << u"pre-2"_s << u"AggiornaParametri"_s << Azione([](Schermata& s) {
                   QLineEdit* iva = s.parametro(u"Aliquota IVA"_s);
                   riscrivi(iva, u"10"_s);
                   QTest::keyClick(iva, Qt::Key_Return);
               })
            << parametriBloccati;
        QTest::newRow("oggetto") << u"pre-3"_s << u"AggiornaParametri"_s
                                 << Azione([](Schermata& s) {
                                        // The subject is sent when its field is left, so the focus
                                        // has to move away for the write to start.
                                        riscrivi(s.areaDiTesto(u"Oggetto"_s), u"Altro lavoro"_s);
                                        s.parametro(u"Ricarico"_s)->setFocus();
                                    })
                                 << parametriBloccati;
        QTest::newRow("duplicazione")
            << u"pre-2"_s << u"DuplicaPreventivo"_s
            << Azione([](Schermata& s) { s.bottone(u"Duplica"_s)->click(); })
            << InCorso([](Schermata& s) { return s.bottone(u"Duplica"_s)->inCaricamento(); });
        QTest::newRow("eliminazione")
            << u"pre-3"_s << u"EliminaPreventivo"_s << Azione([](Schermata& s) {
                   // Deleting takes two clicks: the first opens the question, the second sends the
                   // request.
                   s.bottone(u"Elimina"_s)->click();
                   s.bottone(u"Elimina definitivamente"_s)->click();
               })
            << InCorso([](Schermata& s) {
                   return s.pagina->confermaEliminazione()->pulsante()->inCaricamento();
               });
    }

    void scrittureFallite()
    {
        QFETCH(QString, id);
        QFETCH(QString, operazione);
        QFETCH(std::function<void(Schermata&)>, azione);
        QFETCH(std::function<bool(Schermata&)>, inCorso);
        Schermata s;
        // Only the write under test is refused; the reads still work, so the page opens normally.
        s.spia->rifiuta << operazione;
        const QString percorso = navigazione::DETTAGLIO::preventivo(id);
        s.banco.router().vai(percorso);
        auto& pagina = s.apri(id);
        QVERIFY(s.pronta());
        // Copies taken before the attempt: a refused write may leave no trace, either in the store
        // or on the page.
        const auto preventivi = s.store().preventivi;
        const QString stato = s.nome<ui::Badge>(u"badgeStato"_s)->text();
        const QStringList totali = s.totali();
        // The notice has to start silent, otherwise an earlier message could be taken for the
        // answer.
        QCOMPARE(s.avviso(), QString());

        azione(s);
        // Asked right after the gesture, while the refusal is still on its way.
        QVERIFY(inCorso(s));
        QTRY_COMPARE(s.avviso(), RIFIUTO);
        // One attempt only: a failed write is reported and not repeated on its own.
        QCOMPARE(s.spia->di(operazione).size(), 1);
        QVERIFY(!inCorso(s));
        QCOMPARE(s.banco.router().percorso(), percorso);
        QCOMPARE(s.store().preventivi, preventivi);
        QVERIFY(visibile(s.nome(u"corpoPreventivo"_s), &pagina));
        QCOMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), stato);
        QCOMPARE(s.totali(), totali);
    }

    // A write refused with a code the program knows is told in Italian; the server's own text
    // stays on the notice for support. Unknown texts are shown as they are, with no detail.
    void scritturaRifiutataConCodice_data()
    {
        // Only the beginning of the message is compared, so the rest of the sentence may change
        // without touching this test.
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("attesoInizio");
        QTest::addColumn<bool>("conDettaglio");
        QTest::newRow("vincolo") << u"constraint-violation"_s
                                 << u"L'operazione è in conflitto con dati già presenti"_s << true;
        QTest::newRow("convalida")
            << u"validation-failed"_s << u"Il server non ha accettato la richiesta"_s << true;
        // With a code nobody knows, the message is already the server's text, so repeating it as a
        // detail would add nothing.
        QTest::newRow("sconosciuto")
            << u"codice-mai-visto"_s << u"Uniqueness violation. duplicate key"_s << false;
    }

    void scritturaRifiutataConCodice()
    {
        QFETCH(QString, codice);
        QFETCH(QString, attesoInizio);
        QFETCH(bool, conDettaglio);
        const QString originale = u"Uniqueness violation. duplicate key value violates unique "
                                  u"constraint \"preventivi_numero_key\""_s;
        Schermata s;
        s.spia->rifiuta << u"DuplicaPreventivo"_s;
        // From here the refusal speaks with the words and the code of a database rule instead of
        // the default text.
        s.spia->messaggioRifiuto = originale;
        s.spia->codiceRifiuto = codice;
        s.banco.router().vai(navigazione::DETTAGLIO::preventivo(u"pre-2"_s));
        s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());

        s.bottone(u"Duplica"_s)->click();
        QTRY_VERIFY(!s.avviso().isEmpty());
        QVERIFY2(s.avviso().startsWith(attesoInizio), qPrintable(s.avviso()));
        // The detail has to carry the original text in full, since it is what support would ask
        // for; without one it has to be empty.
        QCOMPARE(s.dettaglioAvviso(), conDettaglio ? u"Dettagli: "_s + originale : QString());
    }

    // The quote as shown, with the totals computed on the page, saved where the user chooses.
    void esportazionePdf_data()
    {
        // `scelta` is a path below the test's home folder, and an empty one means that the user
        // cancels. `nome` is the file name the page proposes, with dashes where the quote number
        // has slashes.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<FineEsportazione>("esito");
        QTest::newRow("inviato, salvato in Documenti")
            << u"pre-2"_s << u"PREV-2026-0007.pdf"_s << u"Documents/offerta.pdf"_s
            << FineEsportazione::Scritto;
        QTest::newRow("approvato, salvato fuori da Documenti")
            << u"pre-1"_s << u"PREV-2026-0004.pdf"_s << u"altrove/PREV-2026-0004.pdf"_s
            << FineEsportazione::Scritto;
        QTest::newRow("annullato")
            << u"pre-3"_s << u"PREV-2026-0008.pdf"_s << QString() << FineEsportazione::Annullato;
        // The chosen name already belongs to a folder, so no file can be written under it.
        QTest::newRow("scelta una cartella")
            << u"pre-2"_s << u"PREV-2026-0007.pdf"_s << u"Documents/cartella"_s
            << FineEsportazione::Fallito;
        // "manca" is the one folder the test does not create: the export has to report it and not
        // make it by itself.
        QTest::newRow("cartella inesistente")
            << u"pre-2"_s << u"PREV-2026-0007.pdf"_s << u"manca/offerta.pdf"_s
            << FineEsportazione::Fallito;
    }

    void esportazionePdf()
    {
        QFETCH(QString, id);
        QFETCH(QString, nome);
        QFETCH(QString, scelta);
        QFETCH(FineEsportazione, esito);
        test::CasaDiProva casa;
        QVERIFY(casa.valida());
        for (const auto& cartella : {u"Documents"_s, u"altrove"_s, u"Documents/cartella"_s})
            QVERIFY(QDir().mkpath(casa.percorso(cartella)));
        // Clears what an earlier row left behind; without this the check that no dialog has opened
        // yet would see the old request.
        shell::Dialoghi::azzera();
        const QString percorso = scelta.isEmpty() ? QString() : casa.percorso(scelta);
        // The answer is prepared in advance because no real dialog can be operated here. An empty
        // optional is the cancel button.
        shell::Dialoghi::prossimoNomeFile(percorso.isEmpty() ? std::nullopt
                                                             : std::optional(percorso));

        Schermata s;
        const QString pagina = navigazione::DETTAGLIO::preventivo(id);
        s.banco.router().vai(pagina);
        s.apri(id);
        QVERIFY(s.pronta());
        const Attesi a = attesi(s.store(), id);
        ui::Button* pdf = s.bottone(u"PDF"_s);
        pdf->click();
        // Busy, and drawn so, before the save dialog opens.
        QVERIFY(pdf->inCaricamento());
        // The request is still missing right after the click, which shows that the dialog waits
        // for the page to have drawn its busy state.
        QVERIFY(!shell::Dialoghi::ultimaRichiesta());
        QTRY_VERIFY(!pdf->inCaricamento());

        const auto richiesta = shell::Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        // The proposal is in Documents whatever the user then picks.
        QCOMPARE(richiesta->percorsoProposto, casa.percorso(u"Documents/"_s + nome));
        QCOMPARE(richiesta->filtro, u"PDF (*.pdf)"_s);
        QCOMPARE(s.banco.router().percorso(), pagina);
        // Lists every file below the home folder: the chosen one and no other after a success,
        // none after a cancel or a failure, so a leftover temporary file would show here.
        QCOMPARE(fileSotto(casa.percorso()),
                 esito == FineEsportazione::Scritto ? QStringList{percorso} : QStringList());
        if (esito == FineEsportazione::Fallito) {
            const QString atteso = erroreDiScrittura(percorso);
            // The message has to name the path in the form of the platform, so that the user can
            // find the place.
            QVERIFY(atteso.contains(QDir::toNativeSeparators(percorso)));
            QCOMPARE(s.avviso(), atteso);
        } else {
            // A cancelled export is no error and leaves the notice empty, just as a successful one
            // does.
            QCOMPARE(s.avviso(), QString());
        }
        if (esito != FineEsportazione::Scritto)
            return;
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contenuto = file.readAll();
        QVERIFY(contenuto.startsWith("%PDF"));
        const test::PdfLetto letto(contenuto);
        QCOMPARE(letto.info(u"Title"_s),
                 u"Preventivo "_s + s.preventivo(id).value(u"numero").toString());
        // The figures of the page, not figures of its own.
        const QString testo = letto.testoContinuo();
        // Amounts are formatted with a non-breaking space, which is turned into an ordinary one
        // before searching the text extracted from the document.
        for (const double importo : {a.totali.imponibileLordo, a.totali.iva, a.totali.totale})
            QVERIFY2(testo.contains(euro(importo).replace(QChar(0x00A0), u' ')),
                     qPrintable(euro(importo)));
    }

    // The items card reports its own failed writes through the page's notice, and the page
    // reads the quote again.
    void erroreDelleVoci()
    {
        Schermata s;
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        auto* voci = pagina.findChild<CardVoci*>();
        QVERIFY(voci);
        const qsizetype letture = s.spia->di(u"DettaglioPreventivo"_s).size();
        // The signal is sent by hand in place of a real failure, so this covers only the path from
        // the card to the notice. The error travels as an exception pointer, and the page has to
        // get the text out of it.
        Q_EMIT voci->erroreScrittura(std::make_exception_ptr(Errore(u"Voce non eliminata."_s)));
        QCOMPARE(s.avviso(), u"Voce non eliminata."_s);
        // The card may have shown something that was never saved, so the page asks for the stored
        // quote at once.
        QCOMPARE(s.spia->di(u"DettaglioPreventivo"_s).size(), letture + 1);
    }

    // The quote approved elsewhere (another window, its own cache) while this page still shows
    // it editable: a change sent from here is refused by the backend's rule. The page says so in
    // its notice with the server's whole text behind "Dettagli", reads the quote again and turns
    // read-only; nothing was written.
    void modificaDiUnPreventivoApprovatoAltrove_data()
    {
        // The refusal comes from the rule of the demo backend and not from the spy. `codice` and
        // `frase` are the two parts of the text it sends.
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<std::function<void(Schermata&)>>("azione");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("frase");
        using Azione = std::function<void(Schermata&)>;
        const QString approvato = u"Un preventivo approvato non si può modificare."_s;
        QTest::newRow("parametro") << u"AggiornaParametri"_s << Azione([](Schermata& s) {
            QLineEdit* sconto = s.parametro(u"Sconto"_s);
            riscrivi(sconto, u"5"_s);
            QTest::keyClick(sconto, Qt::Key_Return);
        }) << u"preventivo_approvato"_s
                                   << approvato;
        QTest::newRow("stato") << u"CambiaStatoPreventivo"_s
                               << Azione([](Schermata& s) { s.bottone(u"Rifiutato"_s)->click(); })
                               << u"preventivo_approvato"_s << approvato;
        // Items have a rule of their own in the backend, with its own code and sentence.
        QTest::newRow("voce") << u"AggiungiVoce"_s << Azione([](Schermata& s) {
            s.pagina->findChild<BarraInserimento*>()->aCorpo()->click();
        }) << u"voci_preventivo_approvato"_s
                              << u"Le voci di un preventivo approvato non si possono modificare."_s;
    }

    void modificaDiUnPreventivoApprovatoAltrove()
    {
        QFETCH(QString, operazione);
        QFETCH(std::function<void(Schermata&)>, azione);
        QFETCH(QString, codice);
        QFETCH(QString, frase);
        Schermata s;
        auto& pagina = s.apri(u"pre-2"_s);
        QVERIFY(s.pronta());
        // The page has to be editable before the approval, otherwise the stale state below would
        // prove nothing.
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, true));

        // A client with its own cache: a write through the page's client would refresh the page
        // and there would be no stale screen to test.
        QueryClient altrove(std::make_shared<TempoReale>(),
                            std::make_shared<ReteSempreDisponibile>());
        test::attendi(cambiaStatoPreventivo(altrove, u"pre-2"_s, StatoPreventivo::Approvato));
        QCOMPARE(s.preventivo(u"pre-2"_s).value(u"stato").toString(), u"approvato"_s);
        // Still the stale page.
        QCOMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), u"Inviato"_s);
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, true));
        // Taken after the approval, so the final comparison covers only the refused change.
        const auto preventivi = s.store().preventivi;
        const auto voci = s.store().preventivoVoci;
        const qsizetype letture = s.spia->di(u"DettaglioPreventivo"_s).size();
        // The approval from elsewhere went through the same backend.
        const qsizetype inviate = s.spia->di(operazione).size();

        azione(s);
        QTRY_COMPARE(s.avviso(), frase);
        // The full text as the backend sends it: the code lets the page recognise the case, and
        // the sentence after it is what the notice shows.
        const QString intero = u"Check constraint violation. orvek:%1: %2"_s.arg(codice, frase);
        QCOMPARE(s.dettaglioAvviso(), u"Dettagli: "_s + intero);
        auto* avviso = pagina.findChild<AvvisoPagina*>();
        QToolButton* dettagli = avviso->pulsanteDettagli();
        QVERIFY(visibile(dettagli, &pagina));
        QCOMPARE(dettagli->text(), u"Dettagli"_s);
        auto* testoDettagli = avviso->findChild<QLabel*>(u"dettaglioAvviso"_s);
        // Kept closed until asked for: the user reads the sentence first and the technical text
        // only on request.
        QVERIFY(!visibile(testoDettagli, &pagina));
        dettagli->click();
        QVERIFY(visibile(testoDettagli, &pagina));
        // The details text comes without the "Dettagli: " prefix that the notice's detail carries
        // above.
        QCOMPARE(avviso->testoDettagli(), intero);

        // Read again: the page now shows what the refusal was about.
        QTRY_COMPARE(s.nome<ui::Badge>(u"badgeStato"_s)->text(), u"Approvato"_s);
        // More than before, without fixing how many: what counts is that the quote was read again
        // after the refusal.
        QVERIFY(s.spia->di(u"DettaglioPreventivo"_s).size() > letture);
        QCOMPARE(s.parametriAbilitati(), QList<bool>(4, false));
        QVERIFY(s.pulsantiStato().isEmpty());
        QVERIFY(!visibile(s.nome(u"cardOggettoNote"_s), &pagina));
        QVERIFY(!visibile(pagina.findChild<BarraInserimento*>(), &pagina));
        // The new read must not wipe the message, or the user would see the page lock without
        // knowing why.
        QCOMPARE(s.avviso(), frase);

        // One request for the change, on top of any sent by the approval itself: a refused write
        // is not tried again.
        QCOMPARE(s.spia->di(operazione).size(), inviate + 1);
        QCOMPARE(s.store().preventivi, preventivi);
        QCOMPARE(s.store().preventivoVoci, voci);
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // Items that share their order key are listed, summed and totalled in one order: by id.
    // These three were stored out of id order, and summed in that order the taxable amount
    // would be a cent lower: the page's totals are still the list's, cent for cent.
    void totaliNellOrdineDelleVoci()
    {
        Schermata s;
        auto& store = s.store();
        store.preventivoVoci.removeIf(
            [](const QJsonObject& v) { return v.value(u"preventivo_id").toString() == u"pre-3"; });
        // Builds an item with the same order key as the others, no labour and no markup of its
        // own, so that only the id can decide its place.
        const auto voce = [](const QString& id, double quantita, double costo) {
            return QJsonObject{{u"id"_s, id},
                               {u"preventivo_id"_s, u"pre-3"_s},
                               {u"ordine"_s, 1},
                               {u"descrizione"_s, u"Fornitura "_s + id},
                               {u"unita_misura"_s, u"mq"_s},
                               {u"quantita"_s, quantita},
                               {u"costo_unitario_materiale"_s, costo},
                               {u"ore_manodopera_unitarie"_s, 0},
                               {u"ricarico_percentuale"_s, QJsonValue::Null},
                               {u"note"_s, QJsonValue::Null}};
        };
        // The material costs are 29.31208, 119.9862 and 610.68922, together 759.9875, and with 20
        // % markup 911.985. Being exactly on half a cent, the rounding hangs on the tiny error of
        // the sum, which changes with the order. Other figures would hide the difference.
        const QList<QJsonObject> inserite{voce(u"pv-c"_s, 24.632, 1.19),
                                          voce(u"pv-a"_s, 31.41, 3.82),
                                          voce(u"pv-b"_s, 76.913, 7.94)};
        store.preventivoVoci.append(inserite);
        // Part of the calculation above: without this markup the total would not fall on half a
        // cent.
        s.preventivo(u"pre-3"_s).insert(u"ricarico_percentuale", 20);
        auto& pagina = s.apri(u"pre-3"_s);
        QVERIFY(s.pronta());

        const auto* modello = pagina.findChild<ModelloVoci*>();
        QVERIFY(modello);
        QStringList righe;
        for (const auto& v : modello->voci())
            righe << v.id;
        // The list first: the items are shown by id although they were stored as c, a, b.
        QCOMPARE(righe, (QStringList{u"pv-a"_s, u"pv-b"_s, u"pv-c"_s}));

        QList<VoceCalcolabile> comeInserite;
        for (const auto& v : inserite)
            comeInserite.append(demo::StoreDemo::voceCalcolabile(v));
        // The same calculation on the same items in the order they were stored, to have the wrong
        // figure at hand.
        const double inOrdineDiInserimento =
            calcolaTotali(comeInserite, attesi(store, u"pre-3"_s).parametri).imponibile;

        // The list page's own reading of the quotes, which works out its totals apart from the
        // editor.
        const QList<PreventivoElenco> elenco = test::attendi(elencoPreventivi());
        const auto riga = std::find_if(elenco.cbegin(), elenco.cend(),
                                       [](const auto& p) { return p.id == u"pre-3"_s; });
        QVERIFY(riga != elenco.cend());
        // Guards the data: if both orders gave the same amount, the checks below could not tell
        // them apart.
        QVERIFY(riga->totali.imponibile != inOrdineDiInserimento);
        const QStringList totali = s.totali();
        // Compared as formatted text, because the cent the user reads is what has to agree between
        // the two pages.
        QVERIFY2(totali.contains(u"Imponibile: "_s + euro(riga->totali.imponibile)),
                 qPrintable(totali.join(u" | "_s)));
        QVERIFY2(totali.contains(u"Totale con IVA: "_s + euro(riga->totali.totale)),
                 qPrintable(totali.join(u" | "_s)));
    }

    // Side by side in a wide page, one under the other in a narrow one.
    void colonne_data()
    {
        // One width on each side of the point where the layout changes; the point itself is not
        // fixed here.
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<bool>("affiancate");
        QTest::newRow("finestra larga") << 1136 << true;
        QTest::newRow("finestra stretta") << 700 << false;
    }

    void colonne()
    {
        QFETCH(int, larghezza);
        QFETCH(bool, affiancate);
        Schermata s;
        auto& pagina = s.apri(u"pre-2"_s, larghezza);
        QVERIFY(s.pronta());
        QCOMPARE(pagina.colonneAffiancate(), affiancate);
        const QWidget* laterale = s.nome(u"colonnaLaterale"_s);
        const QWidget* voci = pagina.findChild<CardVoci*>();
        if (affiancate) {
            // Side by side, the side column has a fixed width and the items take what is left.
            QCOMPARE(laterale->width(), PreventivoEditor::LARGHEZZA_LATERALE);
            QVERIFY(voci->geometry().right() < laterale->geometry().left());
        } else {
            // In a narrow page the items come first, with the side column below them.
            QVERIFY(voci->geometry().bottom() < laterale->geometry().top());
        }
    }
};

ORVEK_TEST(TstPreventivoEditor)

#include "tst_editor.moc"
