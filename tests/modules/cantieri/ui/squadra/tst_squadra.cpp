/*
 * Checks the panel that judges whether a building site may be entered, from its people, their
 * documents and the site's own papers. Pannello prepares most tests: it signs in as office staff,
 * lets the test alter the demonstration store, then creates and shows the panel, and pronto waits
 * until both readings are in. Tests then act on the widgets and wait for the panel to show the new
 * state, comparing it with the requests kept by the spy. One test uses Trattenuta instead, to stop
 * the panel halfway, with the site known and the personnel still on its way.
 */
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/squadra/squadra_conformita.h"
#include "shared/navigazione/router.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/button_icona.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stati.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <qcoro/qcorosignal.h>

#include <functional>
#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

// Holds the answers to one operation back until the test lets them go.
class Trattenuta : public QObject, public Trasporto {
    Q_OBJECT

public:
    // The real transport is kept by reference and has to outlive this object; answers to
    // operations other than the named one pass straight through.
    Trattenuta(Trasporto& vero, QString operazione)
        : m_vero(vero), m_operazione(std::move(operazione))
    {}

    // The flag is cleared before the signal: the coroutines that wake up check it again, and would
    // go back to waiting if it were still set.
    void rilascia()
    {
        m_chiusa = false;
        Q_EMIT aperta();
    }

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        // The request goes out at once and just the answer is held, so it reflects the store as it
        // was when asked, not at the release. The parameters are taken by value because the
        // coroutine goes on using them after the caller's arguments may be gone.
        auto risposta = m_vero.invia(operazione, documento, variabili);
        QJsonObject pronta = co_await risposta;
        // A loop rather than a single test, so that waking up is not enough to pass: the answer
        // leaves only when the flag is down. Once released, later requests are no longer held.
        while (m_chiusa && operazione == m_operazione)
            co_await qCoro(this, &Trattenuta::aperta);
        co_return pronta;
    }

Q_SIGNALS:
    void aperta();

private:
    Trasporto& m_vero;
    QString m_operazione;
    bool m_chiusa = true;
};

using Modifica = std::function<void(demo::StoreDemo&)>;

// As members are destroyed in reverse order, the panel goes first, then the spy, and last the
// bench whose transport the spy refers to.
struct Pannello {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    std::unique_ptr<SquadraConformita> pannello;

    explicit Pannello(const QString& cantiere = u"can-1"_s, const Modifica& modifica = {})
        : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        impostaTrasporto(spia);
        banco.accedi(Ruolo::Impiegato);
        // Runs before the panel is created, so that its first readings already see the change. The
        // default is an empty function, and calling that would throw.
        if (modifica)
            modifica(banco.store());
        pannello = std::make_unique<SquadraConformita>(cantiere);
        pannello->resize(1100, 2000);
        pannello->show();
    }

    // The site and the personnel list have both arrived.
    bool pronto() const
    {
        // persone() is null until the site has arrived, and testi gives an empty list for null:
        // without the first condition the second would hold at once and the wait would end too
        // early.
        return QTest::qWaitFor([this] {
            return pannello->persone() &&
                   !testi(pannello->persone()).contains(u"Caricamento anagrafica…"_s);
        });
    }

    // Collects the text of each label below the widget, hidden ones included; texts of buttons are
    // not among them.
    static QStringList testi(const QWidget* w)
    {
        QStringList t;
        if (!w)
            return t;
        for (const QLabel* l : w->findChildren<QLabel*>())
            t << l->text();
        return t;
    }

    // The first entry is the prompt, so one option means that nobody is on offer.
    QStringList opzioni() const
    {
        QStringList t;
        const QComboBox* c = pannello->dipendente()->campo();
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }

    // The accessible name of each block is the person's name, surname first. Needs persone() to be
    // there, so pronto has to come before; gives null when nobody has that name.
    QFrame* persona(const QString& nome) const
    {
        for (auto* f : pannello->persone()->findChildren<QFrame*>(u"personaConformita"_s)) {
            if (f->accessibleName() == nome)
                return f;
        }
        return nullptr;
    }
};

} // namespace

class TstSquadra : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cantiereSenzaPersone()
    {
        // People reach a site in three ways, as foreman, as team members or through work items,
        // and all three have to be emptied for the list to be empty.
        Pannello p(u"can-3"_s, [](demo::StoreDemo& s) {
            for (auto& c : s.cantieri) {
                if (c.value(u"id").toString() == u"can-3"_s) {
                    c.insert(u"responsabile_id"_s, QJsonValue());
                    // Later than 2026-06-15, the joining date the panel sends in
                    // aggiuntaConRuoloVuoto, so the POS counts as valid.
                    c.insert(u"pos_scadenza"_s, u"2026-12-31"_s);
                    c.insert(u"notifica_preliminare"_s, QJsonValue());
                }
            }
            s.cantiereSquadra.removeIf(
                [](const QJsonObject& r) { return r.value(u"cantiere_id") == u"can-3"_s; });
            s.lavorazioni.removeIf(
                [](const QJsonObject& r) { return r.value(u"cantiere_id") == u"can-3"_s; });
        });
        QVERIFY(p.pronto());
        // A missing preliminary notification does not forbid access: it shows up below as a badge
        // with the warning tone, while the reasons stay empty.
        QVERIFY(p.pannello->banner()->consentito());
        QCOMPARE(p.pannello->banner()->titolo(),
                 u"Personale e documenti di cantiere operativi in regola."_s);
        QVERIFY(p.pannello->banner()->motivi().isEmpty());
        QCOMPARE(p.pannello->badgeNotifica()->text(), u"Notifica da verificare"_s);
        QCOMPARE(p.pannello->badgeNotifica()->tono(), ui::TonoBadge::Scadenza);
        QCOMPARE(p.pannello->badgePos()->text(), u"POS valido"_s);
        QCOMPARE(p.pannello->badgePsc()->text(), u"PSC ok"_s);
        QVERIFY(Pannello::testi(p.pannello->squadra())
                    .contains(u"Nessun membro in squadra oltre al capocantiere e agli assegnati "
                              u"sulle lavorazioni."_s));
        QVERIFY(Pannello::testi(p.pannello->persone())
                    .contains(u"Assegna un capocantiere o aggiungi personale alla squadra."_s));
        VERIFICA_ACCESSIBILE(p.pannello.get());
    }

    void anagraficaInArrivo()
    {
        // Built by hand because Pannello would install the spy as transport. The panel is declared
        // last, so it is destroyed before the transport and the bench.
        test::BancoSchermate banco;
        // The name has to be that of the request sent under the role signed in below, otherwise
        // the answer would not be held and the loading text would go away by itself.
        auto trattenuta =
            std::make_shared<Trattenuta>(banco.trasporto(), u"ElencoPersonaleCapocantiere"_s);
        impostaTrasporto(trattenuta);
        banco.accedi(Ruolo::Capocantiere);
        SquadraConformita pannello(u"can-1"_s);
        pannello.resize(1100, 1600);
        pannello.show();
        QTRY_VERIFY(pannello.persone() &&
                    Pannello::testi(pannello.persone()).contains(u"Caricamento anagrafica…"_s));
        // Without documents everybody gathered is blocked, and the banner says so already.
        QVERIFY(!pannello.banner()->consentito());
        // This reference is used only up to the release below, while the judgement still rests on
        // the site alone.
        const auto& persone = pannello.conformita()->persone;
        QVERIFY(!persone.empty());
        // As many reasons as people: each person is blocked, and no reason is left over for the
        // site's own documents.
        QCOMPARE(pannello.banner()->motivi().size(), static_cast<qsizetype>(persone.size()));
        for (const auto& persona : persone)
            QVERIFY(persona.bloccaAccesso);
        // Just the prompt: the people who could be added come from the list still held back.
        QCOMPARE(pannello.dipendente()->campo()->count(), 1);

        trattenuta->rilascia();
        QTRY_VERIFY(!Pannello::testi(pannello.persone()).contains(u"Caricamento anagrafica…"_s));
        QVERIFY(pannello.persone()->findChild<QFrame*>(u"personaConformita"_s));
        QVERIFY(pannello.dipendente()->campo()->count() > 1);
    }

    void personeEChecklist()
    {
        Pannello p;
        QVERIFY(p.pronto());
        QVERIFY(!p.pannello->banner()->consentito());
        QCOMPARE(p.pannello->banner()->titolo(), u"Accesso cantiere non conforme"_s);
        QCOMPARE(p.pannello->banner()->motivi(), p.pannello->conformita()->motiviBlocco);
        QVERIFY(!p.pannello->banner()->motivi().isEmpty());

        // Employees first in gathering order, then subcontractors; the foreman leads.
        const auto& persone = p.pannello->conformita()->persone;
        // The foreman is also in charge of a work item, yet he gets a single block with his roles
        // joined in one label.
        QFrame* capo = p.persona(u"Zanetti Franco"_s);
        QVERIFY(capo);
        QVERIFY(Pannello::testi(capo).contains(u"Capocantiere · Responsabile lavorazione"_s));
        // The expected values come from the panel's own judgement, so this loop proves that the
        // widgets show it faithfully, not that the judgement is right.
        for (const auto& persona : persone) {
            QFrame* blocco = p.persona(persona.nome);
            QVERIFY2(blocco, qPrintable(persona.nome));
            // Relies on the order in which the badges are found: the one for access comes first,
            // so checklist entry i is badge i + 1, and three entries would give four badges.
            const QList<ui::Badge*> badge = blocco->findChildren<ui::Badge*>();
            // The access badge, then one per mandatory document.
            QCOMPARE(badge.size(), static_cast<qsizetype>(persona.checklist.size() + 1));
            QCOMPARE(badge.first()->text(),
                     persona.inRegola ? u"In regola"_s : u"Accesso bloccato"_s);
            for (std::size_t i = 0; i < persona.checklist.size(); ++i) {
                const ui::Badge* b = badge.at(static_cast<qsizetype>(i + 1));
                // Missing and expired share one tone and differ in the text alone, hence both are
                // compared in each case.
                switch (persona.checklist[i].stato) {
                case anagrafica::StatoChecklist::Mancante:
                    QCOMPARE(b->text(), u"Manca"_s);
                    QCOMPARE(b->tono(), ui::TonoBadge::Scaduto);
                    break;
                case anagrafica::StatoChecklist::Scaduto:
                    QCOMPARE(b->text(), u"scaduto"_s);
                    QCOMPARE(b->tono(), ui::TonoBadge::Scaduto);
                    break;
                case anagrafica::StatoChecklist::InScadenza:
                    QCOMPARE(b->text(), u"in scadenza"_s);
                    QCOMPARE(b->tono(), ui::TonoBadge::Scadenza);
                    break;
                case anagrafica::StatoChecklist::Valido:
                    QCOMPARE(b->text(), u"valido"_s);
                    QCOMPARE(b->tono(), ui::TonoBadge::Valido);
                    break;
                }
            }
        }
        QVERIFY(persone.back().genere == GenerePersona::Subappaltatore);

        // Searched inside the foreman's block, since other people may have a button with the same
        // name.
        auto* vai = capo->findChild<QPushButton*>(u"vaiAnagrafica"_s);
        QVERIFY(vai);
        QCOMPARE(vai->text(), u"Vai all'anagrafica documenti"_s);
        QTest::mouseClick(vai, Qt::LeftButton);
        QCOMPARE(p.banco.router().percorso(), u"/anagrafica"_s);
        VERIFICA_ACCESSIBILE(p.pannello.get());
    }

    void posSvuotato()
    {
        Pannello p;
        QVERIFY(p.pronto());
        QCOMPARE(p.pannello->badgePos()->text(), u"POS valido"_s);
        // An empty date clears the field; the badge keeps the saved value until the button below
        // has been clicked and the save answered.
        p.pannello->pos()->impostaIso({});
        QTest::mouseClick(p.pannello->salvaDocumenti(), Qt::LeftButton);
        QTRY_COMPARE(p.pannello->badgePos()->text(), u"POS assente/scaduto"_s);
        QCOMPARE(p.pannello->badgePos()->tono(), ui::TonoBadge::Scaduto);
        const QJsonObject modifiche =
            p.spia->di(u"AggiornaCantiere"_s).first().value(u"modifiche").toObject();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical. Exactly these
        // three fields are sent, and the rest of the site stays out of the request.
        QCOMPARE(modifiche.keys(),
                 (QStringList{u"notifica_preliminare"_s, u"pos_scadenza"_s, u"psc_presente"_s}));
        // isNull is false for a missing key, so the date has to be sent explicitly as null.
        QVERIFY(modifiche.value(u"pos_scadenza").isNull());
        // The notification was not touched: its stored date travels along, so saving the POS does
        // not clear it.
        QCOMPARE(modifiche.value(u"notifica_preliminare").toString(), u"2026-03-07"_s);
        QVERIFY(p.pannello->banner()->motivi().contains(
            u"POS impresa affidataria assente o scaduto"_s));
        // The typed field is not overwritten by the site read again.
        QVERIFY(p.pannello->pos()->iso().isEmpty());
    }

    void pscSoloDopoIlSalvataggio()
    {
        Pannello p;
        QVERIFY(p.pronto());
        const QString motivo = u"PSC mancante con più imprese sul cantiere"_s;
        QVERIFY(p.pannello->psc()->isChecked());
        p.pannello->psc()->setChecked(false);
        // Badge and banner follow the saved site, not the checkbox: unticking alone changes
        // neither.
        QCOMPARE(p.pannello->badgePsc()->text(), u"PSC ok"_s);
        QVERIFY(!p.pannello->banner()->motivi().contains(motivo));
        QTest::mouseClick(p.pannello->salvaDocumenti(), Qt::LeftButton);
        // A missing PSC becomes a reason for refusal because more than one company works on can-1,
        // as the text of the reason says.
        QTRY_COMPARE(p.pannello->badgePsc()->text(), u"PSC richiesto"_s);
        QVERIFY(p.pannello->banner()->motivi().contains(motivo));
    }

    void dipendentiOfferti()
    {
        Pannello p(u"can-1"_s, [](demo::StoreDemo& s) {
            // Done through the store before the panel exists, so the personnel list already
            // arrives with him inactive.
            for (auto& d : s.dipendenti) {
                if (d.value(u"id").toString() == u"dip-5"_s)
                    d.insert(u"attivo"_s, false);
            }
        });
        QVERIFY(p.pronto());
        // Not the foreman (Zanetti), nor the team (Bonetti, Popescu), nor the inactive Moretti;
        // Gatti, only in charge of a work item, may join.
        QCOMPARE(p.opzioni(),
                 (QStringList{u"Aggiungi…"_s, u"Gatti Giuseppe"_s, u"Lombardi Chiara"_s}));
        // The prompt is not a choice, so adding stays disabled until someone is picked.
        QVERIFY(!p.pannello->aggiungi()->isEnabled());
        p.pannello->dipendente()->impostaValore(u"dip-4"_s);
        QVERIFY(p.pannello->aggiungi()->isEnabled());
    }

    void aggiuntaConRuoloVuoto()
    {
        Pannello p;
        QVERIFY(p.pronto());
        p.pannello->dipendente()->impostaValore(u"dip-4"_s);
        // Spaces count as no role: the request carries the default Operaio, while the field keeps
        // what was typed.
        p.pannello->ruolo()->impostaTesto(u"  "_s);
        QTest::mouseClick(p.pannello->aggiungi(), Qt::LeftButton);
        // Waits for the team list to show him; the checks on the request and on the emptied
        // selection follow, when the addition is complete.
        QTRY_VERIFY(Pannello::testi(p.pannello->squadra()).contains(u"Gatti Giuseppe"_s));
        const QJsonObject membro =
            p.spia->di(u"AggiungiSquadra"_s).first().value(u"membro").toObject();
        QCOMPARE(membro.value(u"cantiere_id").toString(), u"can-1"_s);
        QCOMPARE(membro.value(u"dipendente_id").toString(), u"dip-4"_s);
        QCOMPARE(membro.value(u"ruolo").toString(), u"Operaio"_s);
        // The panel fills in the joining date by itself; the team list then shows the same day as
        // 15/06/2026.
        QCOMPARE(membro.value(u"data_ingresso").toString(), u"2026-06-15"_s);
        QVERIFY(membro.value(u"note").isNull());
        QVERIFY(Pannello::testi(p.pannello->squadra()).contains(u"Operaio · dal 15/06/2026"_s));
        // Once he is in the team the selection is emptied, and he is no longer among the options.
        QVERIFY(p.pannello->dipendente()->valore().isEmpty());
        QVERIFY(!p.opzioni().contains(u"Gatti Giuseppe"_s));
        QCOMPARE(p.pannello->ruolo()->testo(), u"  "_s);
        // Team role first, then the work item he is in charge of.
        QFrame* gatti = p.persona(u"Gatti Giuseppe"_s);
        QVERIFY(gatti);
        QVERIFY(Pannello::testi(gatti).contains(u"Operaio · Responsabile lavorazione"_s));
    }

    void aggiuntaRifiutata()
    {
        Pannello p;
        QVERIFY(p.pronto());
        // Set after the panel is ready, so the readings succeed and the addition alone is refused.
        p.spia->rifiuta << u"AggiungiSquadra"_s;
        p.pannello->dipendente()->impostaValore(u"dip-6"_s);
        QTest::mouseClick(p.pannello->aggiungi(), Qt::LeftButton);
        ui::ErroreRichiesta* errore = nullptr;
        // The assignment is intended: each attempt searches again, and the pointer found last
        // serves the checks below. The inner parentheses mark it as deliberate.
        QTRY_VERIFY((errore = p.pannello->findChild<ui::ErroreRichiesta*>()));
        // The panel shows the message found in the errors of the answer, not a text of its own.
        QCOMPARE(errore->testo(), test::RIFIUTO);
        // After a refusal the choice stays and the button is enabled, so the user can try again
        // without picking the person a second time.
        QCOMPARE(p.pannello->dipendente()->valore(), u"dip-6"_s);
        QVERIFY(p.pannello->aggiungi()->isEnabled());
        VERIFICA_ACCESSIBILE(p.pannello.get());
    }

    void rimozioneMembro()
    {
        Pannello p;
        QVERIFY(p.pronto());
        ui::ButtonIcona* cestino = nullptr;
        // The button is told apart by its accessible name, which carries just the surname.
        for (auto* b : p.pannello->squadra()->findChildren<ui::ButtonIcona*>()) {
            if (b->accessibleName() == u"Rimuovi Bonetti"_s)
                cestino = b;
        }
        QVERIFY(cestino);
        QTest::mouseClick(cestino, Qt::LeftButton);
        QTRY_VERIFY(!Pannello::testi(p.pannello->squadra()).contains(u"Bonetti Luca"_s));
        // The id sent is that of the team membership, not that of the employee, who remains in the
        // personnel list.
        QCOMPARE(p.spia->di(u"RimuoviSquadra"_s).first().value(u"id").toString(), u"sq-1"_s);
        QVERIFY(Pannello::testi(p.pannello->squadra()).contains(u"Popescu Andrei"_s));
    }
};

ORVEK_TEST(TstSquadra)

#include "tst_squadra.moc"
