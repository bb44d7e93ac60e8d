/*
 * Drives VistaRotte through sign-in, sign-out, route changes and failures, and reads the outcome
 * back from the widget tree by object name. Most tests replace the real pages with labels from
 * paginaDiProva, so a label's text tells which route was drawn. A test first builds a bench that
 * supplies session state and router (test::BancoSchermate for the demo roles, BancoFonte for
 * hand-written token claims), then the view, so the view is destroyed before what it depends on.
 * Sessions and routes set before the view is built decide its first screen; changes made later may
 * land after some event processing, hence the QTRY_ macros.
 */
#include "app/app_shell.h"
#include "app/login_page.h"
#include "app/routes/rotte.h"
#include "app/schermate_sistema.h"
#include "app/sidebar.h"
#include "app/vista_rotte.h"
#include "shared/lib/errore.h"
#include "shared/navigazione/router.h"
#include "shared/ui/button.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

// Both types travel through test data columns, which need them known to Qt's meta-type system. The
// macro specialises a Qt template, so it has to stay at global scope, outside the namespaces.
Q_DECLARE_METATYPE(orvek::Ruolo)
Q_DECLARE_METATYPE(std::optional<orvek::Ruolo>)

namespace {

// Each route's page is a label naming it, so the tests see which page the router chose.
QWidget* paginaDiProva(const Rotta& rotta)
{
    // The page number comes first, then the id. A quote page with enum value 3 and id "pre-2"
    // gives "pagina 3 pre-2"; a route with an empty id gives "pagina 3 " with a trailing space,
    // and the expected strings below keep that space.
    auto* pagina = new QLabel(u"pagina %1 %2"_s.arg(static_cast<int>(rotta.pagina)).arg(rotta.id));
    // The same name whatever the route, so schermateAccessibili can wait for a drawn page without
    // knowing which one it is.
    pagina->setObjectName(u"paginaDiProva"_s);
    return pagina;
}

QString testoPagina(const VistaRotte& vista)
{
    // Empty both without a shell and without a page, so the function can be polled while the view
    // is still being built.
    if (!vista.shell() || !vista.shell()->pagina())
        return {};
    // When the page is something other than a label, its object name is returned, and a failed
    // comparison then shows what took the label's place.
    if (auto* l = qobject_cast<QLabel*>(vista.shell()->pagina()))
        return l->text();
    return vista.shell()->pagina()->objectName();
}

QStringList vociSidebar(const VistaRotte& vista)
{
    QStringList voci;
    if (!vista.shell())
        return voci;
    // findChildren returns the buttons in child order and includes hidden ones, so comparing this
    // list checks the order of the entries as well as their presence.
    for (auto* p : vista.shell()->findChildren<QPushButton*>(u"voceMenu"_s))
        voci << p->text();
    return voci;
}

QPushButton* voce(const VistaRotte& vista, const QString& etichetta)
{
    // The shell is dereferenced unchecked: call this after a wait for vista.shell(). The result is
    // null when no entry has that label, as for a section the role does not see.
    for (auto* p : vista.shell()->findChildren<QPushButton*>(u"voceMenu"_s))
        if (p->text() == etichetta)
            return p;
    return nullptr;
}

QString testoDi(const QWidget* radice, const QString& nome)
{
    // A missing label and an empty one both read as an empty string. Tests that must tell them
    // apart look the label up themselves, as utenteSenzaRuoloNostro does.
    auto* l = radice ? radice->findChild<QLabel*>(nome) : nullptr;
    return l ? l->text() : QString();
}

// A session source that hands out whatever session the test gives it.
class FonteProva final : public FonteSessione {
public:
    // Assigning this directly tells nobody; it suits a session that must be there before
    // registra(). A change that observers have to hear about goes through cambia().
    std::optional<Sessione> sessione;
    std::vector<OsservatoreSessione> osservatori;

    std::optional<Sessione> leggi() const override { return sessione; }
    std::function<void()> osserva(OsservatoreSessione o) override
    {
        // An observer stays in the list until the source is destroyed, because the function
        // returned below does nothing when called.
        osservatori.push_back(std::move(o));
        return [] {};
    }
    QCoro::Task<void> esci() override
    {
        cambia(std::nullopt);
        co_return;
    }
    void cambia(std::optional<Sessione> nuova)
    {
        // Stored before the observers run, so one that calls leggi() sees the same session it is
        // handed.
        sessione = std::move(nuova);
        for (auto& o : osservatori)
            o(sessione);
    }
};

Sessione sessioneCon(const QString& ruolo, const QStringList& consentiti)
{
    // The default role and the allowed roles are kept as given, even when the first is not among
    // the second: ruoloConsentitoDalToken needs exactly that mismatch.
    const QJsonObject claims{{u"x-hasura-default-role"_s, ruolo},
                             {u"x-hasura-allowed-roles"_s, QJsonArray::fromStringList(consentiti)}};
    // The user is the same for any role. The display name "Gino" is what the sidebar's name label
    // is compared with later.
    return Sessione{{u"user"_s, QJsonObject{{u"id"_s, u"u-9"_s}, {u"displayName"_s, u"Gino"_s}}},
                    {u"decodedToken"_s, QJsonObject{{u"https://hasura.io/jwt/claims"_s, claims}}}};
}

// Session state and router over FonteProva, for the cases the demo roles cannot show.
struct BancoFonte {
    // Declared before sessione, whose initializer takes it: members are built in declaration
    // order, so moving it below would hand over a pointer not yet constructed.
    std::shared_ptr<FonteProva> fonte = std::make_shared<FonteProva>();
    // The two-string callback completes at once and leaves the source alone, so the session can
    // come only from what a test puts in fonte.
    StatoSessione sessione{fonte, [](QString, QString) -> QCoro::Task<void> { co_return; }};
    navigazione::Router router;
    BancoFonte()
    {
        // The global state now points at members of this object. The bench must therefore outlive
        // any view built on it, and two benches must not be alive at once, since the second would
        // replace the pointers of the first.
        impostaStatoSessione(&sessione);
        navigazione::impostaRouter(&router);
    }
    ~BancoFonte()
    {
        // A destructor's body runs before its members are destroyed, so the global pointers are
        // cleared while the router and the session state still exist.
        navigazione::impostaRouter(nullptr);
        impostaStatoSessione(nullptr);
    }
};

} // namespace

// The class holds no data: a test builds its own bench and view on the stack, so none depends on
// another having run. A slot ending in _data fills the table for the slot of the same name, which
// then runs once per row.
class TestNavigazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vociPerRuolo_data()
    {
        QTest::addColumn<Ruolo>("ruolo");
        QTest::addColumn<QStringList>("voci");
        QTest::addColumn<QString>("etichettaRuolo");
        // Titolare and Impiegato share this list of five. The third row drops Preventivi and
        // Contratti, the two sections reserved to them, and is left with three entries.
        const QStringList tutte{u"Dashboard"_s, u"Preventivi"_s, u"Contratti"_s, u"Cantieri"_s,
                                u"Personale"_s};
        QTest::newRow("titolare") << Ruolo::Titolare << tutte << u"Titolare"_s;
        QTest::newRow("impiegato") << Ruolo::Impiegato << tutte << u"Impiegato"_s;
        QTest::newRow("capocantiere")
            << Ruolo::Capocantiere << QStringList{u"Dashboard"_s, u"Cantieri"_s, u"Personale"_s}
            << u"Capocantiere"_s;
    }

    void vociPerRuolo()
    {
        QFETCH(Ruolo, ruolo);
        QFETCH(QStringList, voci);
        QFETCH(QString, etichettaRuolo);
        test::BancoSchermate banco;
        banco.accedi(ruolo);
        VistaRotte vista(true, paginaDiProva);
        // The shell may not exist yet when the constructor returns, so this polls for it. The
        // lines below dereference it and rely on this wait.
        QTRY_VERIFY(vista.shell());
        QCOMPARE(vociSidebar(vista), voci);
        QCOMPARE(vista.shell()->sidebar()->accessibleName(), u"Navigazione principale"_s);
        QCOMPARE(testoDi(vista.shell(), u"ruoloUtente"_s), etichettaRuolo);
        QVERIFY(!testoDi(vista.shell(), u"nomeUtente"_s).isEmpty());
        // The dashboard is the active entry on "/", and only it.
        QVERIFY(voce(vista, u"Dashboard"_s)->isChecked());
        // Cantieri appears in all three rows, so the lookup finds a button whichever role is being
        // tested.
        QVERIFY(!voce(vista, u"Cantieri"_s)->isChecked());
    }

    void utenteSenzaRuoloNostro()
    {
        BancoFonte banco;
        // Neither "user" nor "me" is one of the application's roles: the user is authenticated,
        // but there is no role to show.
        banco.fonte->sessione = sessioneCon(u"user"_s, {u"user"_s, u"me"_s});
        VistaRotte vista(false, paginaDiProva);
        banco.sessione.registra();
        QTRY_VERIFY(vista.shell());
        // The same three entries that the Capocantiere row of vociPerRuolo expects: having no
        // known role does not open the reserved sections.
        QCOMPARE(vociSidebar(vista), (QStringList{u"Dashboard"_s, u"Cantieri"_s, u"Personale"_s}));
        auto* ruolo = vista.shell()->findChild<QLabel*>(u"ruoloUtente"_s);
        // The label exists but is hidden. isVisible() would prove nothing here, since the view
        // itself is never shown and it would be false for any child; isHidden() reports the
        // widget's own state.
        QVERIFY(ruolo && ruolo->isHidden());
        QCOMPARE(testoDi(vista.shell(), u"nomeUtente"_s), u"Gino"_s);

        // A reserved page: the card without the "Il tuo ruolo è" sentence.
        banco.router.vai(navigazione::PERCORSI::CONTRATTI);
        QTRY_COMPARE(testoDi(vista.shell(), u"testoRiservata"_s),
                     u"Questa parte di ORVEK è accessibile al ruolo Titolare o Impiegato."_s);
    }

    void ruoloConsentitoDalToken()
    {
        // Default role "capocantiere", yet the token allows "titolare": the quotes open.
        BancoFonte banco;
        banco.fonte->sessione = sessioneCon(u"capocantiere"_s, {u"user"_s, u"titolare"_s});
        // Moved before the view is built, so Preventivi is the first page it has to decide on.
        banco.router.vai(navigazione::PERCORSI::PREVENTIVI);
        VistaRotte vista(false, paginaDiProva);
        banco.sessione.registra();
        QTRY_VERIFY(vista.shell());
        // A refused section would put the reserved card here in place of the test label, and the
        // text would differ.
        QCOMPARE(testoPagina(vista), u"pagina %1 "_s.arg(static_cast<int>(Pagina::Preventivi)));
        QVERIFY(vociSidebar(vista).contains(u"Preventivi"_s));
    }

    void capocantiereSuPreventivi()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Capocantiere);
        banco.router().vai(navigazione::PERCORSI::PREVENTIVI);
        VistaRotte vista(true, paginaDiProva);
        QTRY_VERIFY(vista.shell());
        QCOMPARE(testoDi(vista.shell(), u"titoloRiservata"_s), u"Sezione riservata"_s);
        QCOMPARE(testoDi(vista.shell(), u"testoRiservata"_s),
                 u"Questa parte di ORVEK è accessibile al ruolo Titolare o Impiegato. Il tuo "
                 "ruolo è Capocantiere."_s);
        QCOMPARE(testoDi(vista.shell(), u"suggerimentoRiservata"_s),
                 u"Se ti serve accedervi, chiedi al titolare di aggiornare il tuo ruolo."_s);
        // Beside the sidebar, whose entries do not include the section.
        QVERIFY(vista.shell()->sidebar()->isVisibleTo(&vista));
        QVERIFY(!vociSidebar(vista).contains(u"Preventivi"_s));
        // A quote's own page is reserved as well.
        banco.router().vai(navigazione::DETTAGLIO::preventivo(u"pre-1"_s));
        QTRY_COMPARE(testoDi(vista.shell(), u"titoloRiservata"_s), u"Sezione riservata"_s);
    }

    void anonimoTornaDopoAccesso()
    {
        test::BancoSchermate banco;
        // Nobody has signed in on this bench, and the address asked for is a quote's own page, so
        // the test can tell a return to that page from a plain landing on the dashboard.
        banco.router().vai(navigazione::DETTAGLIO::preventivo(u"pre-2"_s));
        VistaRotte vista(true, paginaDiProva);
        QTRY_COMPARE(banco.router().percorso(), navigazione::PERCORSI::LOGIN);
        // The redirect to the login page remembers the address first asked for; the sign-in below
        // must lead back to it.
        QCOMPARE(banco.router().from(), std::optional<QString>(u"/preventivi/pre-2"_s));
        // The first half guards against a login page not yet created, the second requires it to be
        // the screen currently in front.
        QTRY_VERIFY(vista.login() && vista.corrente() == vista.login());

        auto* titolare = vista.login()->findChild<QPushButton*>(u"demo-titolare"_s);
        QVERIFY(titolare);
        QTest::mouseClick(titolare, Qt::LeftButton);
        QTRY_COMPARE(banco.router().percorso(), u"/preventivi/pre-2"_s);
        QTRY_VERIFY(vista.shell() && vista.corrente() == vista.shell());
        QCOMPARE(testoPagina(vista),
                 u"pagina %1 pre-2"_s.arg(static_cast<int>(Pagina::Preventivo)));
        // The route is a single quote, not the list, yet its section's entry is the active one.
        QVERIFY(voce(vista, u"Preventivi"_s)->isChecked());
        QVERIFY(!voce(vista, u"Dashboard"_s)->isChecked());
    }

    void loginDaAutenticato()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Impiegato);
        banco.router().vai(u"/cantieri"_s);
        banco.router().vai(navigazione::PERCORSI::LOGIN);
        // Read after both moves and before the view exists, because the view does the redirecting.
        // From a history of one entry, two moves give three; replacing the login entry keeps
        // three, while pushing the dashboard would give four.
        const auto profondita = banco.router().profondita();
        VistaRotte vista(true, paginaDiProva);
        QTRY_COMPARE(banco.router().percorso(), navigazione::PERCORSI::DASHBOARD);
        // In place of the login entry, not on top of it.
        QCOMPARE(banco.router().profondita(), profondita);
        QTRY_VERIFY(vista.shell() && vista.corrente() == vista.shell());
    }

    void esciEDiNuovoDentro()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        VistaRotte vista(true, paginaDiProva);
        QTRY_VERIFY(vista.shell());
        auto* esci = vista.shell()->findChild<QPushButton*>(u"esci"_s);
        QVERIFY(esci);
        QTest::mouseClick(esci, Qt::LeftButton);
        QTRY_COMPARE(banco.sessione().stato(), StatoAuth::Anonimo);
        QTRY_VERIFY(vista.login() && vista.corrente() == vista.login());
        QCOMPARE(banco.router().percorso(), navigazione::PERCORSI::LOGIN);

        // A different role from the one that signed out, so the role label checked at the end
        // proves that the shell shows the new user and not leftovers of the old one.
        QTest::mouseClick(vista.login()->findChild<QPushButton*>(u"demo-impiegato"_s),
                          Qt::LeftButton);
        QTRY_COMPARE(banco.sessione().stato(), StatoAuth::Autenticato);
        QTRY_COMPARE(banco.router().percorso(), navigazione::PERCORSI::DASHBOARD);
        QTRY_VERIFY(vista.shell() && vista.corrente() == vista.shell());
        // Compared again once the shell is in front: the path must not have moved on while the
        // screens were changing.
        QCOMPARE(banco.router().percorso(), navigazione::PERCORSI::DASHBOARD);
        QCOMPARE(testoDi(vista.shell(), u"ruoloUtente"_s), u"Impiegato"_s);
    }

    void vociPortanoAlPercorso()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        VistaRotte vista(true, paginaDiProva);
        QTRY_VERIFY(vista.shell());
        QTest::mouseClick(voce(vista, u"Personale"_s), Qt::LeftButton);
        // No wait here: the click has to change the route before it returns. The page may follow a
        // little later, so its text is polled.
        QCOMPARE(banco.router().percorso(), navigazione::PERCORSI::ANAGRAFICA);
        QTRY_COMPARE(testoPagina(vista), u"pagina %1 "_s.arg(static_cast<int>(Pagina::Anagrafica)));
        QVERIFY(voce(vista, u"Personale"_s)->isChecked());
        QVERIFY(!voce(vista, u"Dashboard"_s)->isChecked());
    }

    void schermateAccessibili_data()
    {
        // An empty optional means that nobody signs in. The column "attesa" holds the object name
        // of a widget whose appearance proves that the intended screen was reached.
        QTest::addColumn<std::optional<Ruolo>>("ruolo");
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QString>("attesa");
        // Qt Test checks that a value has exactly its column's type, so the route constants are
        // converted to QString and the roles wrapped in an optional.
        QTest::newRow("accesso") << std::optional<Ruolo>() << QString(navigazione::PERCORSI::LOGIN)
                                 << u"loginPage"_s;
        QTest::newRow("cornice e sidebar")
            << std::optional(Ruolo::Titolare) << QString(navigazione::PERCORSI::DASHBOARD)
            << u"paginaDiProva"_s;
        QTest::newRow("sezione riservata")
            << std::optional(Ruolo::Capocantiere) << QString(navigazione::PERCORSI::PREVENTIVI)
            << u"titoloRiservata"_s;
    }

    // Everything a screen reader meets on these screens can be named and operated.
    void schermateAccessibili()
    {
        QFETCH(std::optional<Ruolo>, ruolo);
        QFETCH(QString, percorso);
        QFETCH(QString, attesa);
        test::BancoSchermate banco;
        if (ruolo)
            banco.accedi(*ruolo);
        banco.router().vai(percorso);
        VistaRotte vista(true, paginaDiProva);
        vista.resize(1440, 900);
        vista.show();
        // The widget is looked up again at each poll, so one replaced during the first layout does
        // no harm. It must also be visible, which is possible because this test shows the view.
        QTRY_VERIFY(vista.findChild<QWidget*>(attesa) &&
                    vista.findChild<QWidget*>(attesa)->isVisible());
        VERIFICA_ACCESSIBILE(&vista);
    }

    void vociPerLaTecnologiaAssistiva_data()
    {
        QTest::addColumn<QString>("etichetta");
        QTest::addColumn<QString>("percorso");
        // Neither row uses Dashboard, the entry selected at the start, so the selection has to
        // move for the test to pass.
        QTest::newRow("Preventivi")
            << u"Preventivi"_s << QString(navigazione::PERCORSI::PREVENTIVI);
        QTest::newRow("Personale") << u"Personale"_s << QString(navigazione::PERCORSI::ANAGRAFICA);
    }

    // The entries are the tabs of one list, the current page's the only one selected; their
    // action opens the page, as a click does.
    void vociPerLaTecnologiaAssistiva()
    {
        QFETCH(QString, etichetta);
        QFETCH(QString, percorso);
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        VistaRotte vista(true, paginaDiProva);
        QTRY_VERIFY(vista.shell());
        vista.show();

        // Looks the interfaces up afresh at each call. They belong to Qt's accessibility cache, so
        // nothing here deletes them.
        const auto schede = [&vista] {
            QList<QAccessibleInterface*> trovate;
            for (auto* p : vista.shell()->findChildren<QPushButton*>(u"voceMenu"_s))
                trovate << QAccessible::queryAccessibleInterface(p);
            return trovate;
        };
        const auto selezionate = [&schede] {
            QStringList nomi;
            for (QAccessibleInterface* s : schede())
                if (s->state().selected)
                    nomi << s->text(QAccessible::Name);
            return nomi;
        };
        // Five is the full menu of a Titolare, as listed in vociPerRuolo_data.
        QCOMPARE(schede().size(), 5);
        for (QAccessibleInterface* scheda : schede()) {
            QCOMPARE(scheda->role(), QAccessible::PageTab);
            // The buttons are checkable, as isChecked() below shows, but a tab reports its state
            // as selected. A checked state, or the toggle action ruled out below, would present it
            // as a check box instead.
            QVERIFY(!scheda->state().checked);
            QVERIFY(scheda->parent());
            QCOMPARE(scheda->parent()->role(), QAccessible::PageTabList);
            // Parent and child must agree: indexOfChild returns -1 when the parent does not list
            // this interface among its children.
            QVERIFY(scheda->parent()->indexOfChild(scheda) >= 0);
            QAccessibleActionInterface* azioni = scheda->actionInterface();
            QVERIFY(azioni);
            QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(!azioni->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        }
        QCOMPARE(selezionate(), QStringList{u"Dashboard"_s});

        QAccessibleInterface* scelta = nullptr;
        for (QAccessibleInterface* s : schede())
            if (s->text(QAccessible::Name) == etichetta)
                scelta = s;
        QVERIFY(scelta);
        scelta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(banco.router().percorso(), percorso);
        // The whole list is compared, so the new entry must be selected and Dashboard no longer
        // so.
        QTRY_COMPARE(selezionate(), QStringList{etichetta});
        QVERIFY(voce(vista, etichetta)->isChecked());
        QVERIFY(!voce(vista, u"Dashboard"_s)->isChecked());
    }

    void percorsoSconosciuto_data()
    {
        QTest::addColumn<bool>("autenticato");
        QTest::newRow("autenticato") << true;
        QTest::newRow("anonimo") << false;
    }

    void percorsoSconosciuto()
    {
        QFETCH(bool, autenticato);
        test::BancoSchermate banco;
        if (autenticato)
            banco.accedi(Ruolo::Titolare);
        banco.router().vai(u"/impostazioni"_s);
        VistaRotte vista(true, paginaDiProva);
        QWidget* errore = nullptr;
        // The assignment sits inside the polled condition, so the pointer found by the successful
        // poll is the one used below.
        QTRY_VERIFY((errore = vista.findChild<QWidget*>(u"paginaErrore"_s)) &&
                    errore->isVisibleTo(&vista));
        QCOMPARE(testoDi(errore, u"titoloErrore"_s), u"Unexpected Application Error!"_s);
        QCOMPARE(testoDi(errore, u"dettaglioErrore"_s), u"404 Not Found"_s);
        // Signed in, the error appears with the shell present; anonymous, there is no shell at
        // all. In both cases the path stays as typed, so an unknown address does not send an
        // anonymous user to the login page.
        QCOMPARE(vista.shell() != nullptr, autenticato);
        QCOMPARE(banco.router().percorso(), u"/impostazioni"_s);
    }

    void paginaCheFallisce()
    {
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which does not fit a page factory.
        VistaRotte vista(true, [](const Rotta&) -> QWidget* {
            throw Errore(u"Impossibile disegnare la pagina."_s);
        });
        // The error takes the page's place inside the shell, so one broken page leaves the frame
        // around it standing.
        QTRY_VERIFY(vista.shell() && vista.shell()->pagina());
        QCOMPARE(testoDi(vista.shell()->pagina(), u"titoloErrore"_s),
                 u"Unexpected Application Error!"_s);
        QCOMPARE(testoDi(vista.shell()->pagina(), u"dettaglioErrore"_s),
                 u"Impossibile disegnare la pagina."_s);
    }

    void verificaPrimaDellaRegistrazione()
    {
        BancoFonte banco;
        banco.fonte->sessione = sessioneCon(u"titolare"_s, {u"titolare"_s});
        VistaRotte vista(false, paginaDiProva);
        // No wait: until registra() runs, the view must show the checking screen straight from
        // construction.
        QCOMPARE(vista.corrente()->objectName(), u"verificaSessione"_s);
        QCOMPARE(banco.router.percorso(), navigazione::PERCORSI::DASHBOARD);
        // A session stored before start: signed in at the first check, no login page on the way.
        banco.sessione.registra();
        QTRY_VERIFY(vista.shell() && vista.corrente() == vista.shell());
        // Still the single starting entry, so the check pushed nothing onto the history.
        QCOMPARE(banco.router.profondita(), 1);
        QCOMPARE(banco.router.percorso(), navigazione::PERCORSI::DASHBOARD);
    }

    void pannelloDemoSoloInDemo_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("dimostrativa") << true;
        QTest::newRow("produzione") << false;
    }

    void pannelloDemoSoloInDemo()
    {
        QFETCH(bool, demo);
        test::BancoSchermate banco;
        LoginPage pagina(demo);
        QCOMPARE(pagina.findChild<QWidget*>(u"pannelloDemo"_s) != nullptr, demo);
        // Without the demo panel the lookups below would dereference null.
        if (!demo)
            return;
        QStringList ruoli;
        for (auto* p : pagina.findChild<QWidget*>(u"pannelloDemo"_s)->findChildren<ui::Button*>())
            ruoli << p->text();
        QCOMPARE(ruoli, (QStringList{u"Titolare"_s, u"Impiegato"_s, u"Capocantiere"_s}));
        QCOMPARE(pagina.findChild<ui::Button*>(u"demo-titolare"_s)->variante(),
                 ui::VarianteButton::Primario);
        QCOMPARE(pagina.findChild<ui::Button*>(u"demo-capocantiere"_s)->variante(),
                 ui::VarianteButton::Scuro);
    }
};

ORVEK_TEST(TestNavigazione)
#include "tst_navigazione.moc"
