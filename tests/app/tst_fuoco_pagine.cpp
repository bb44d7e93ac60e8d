/*
 * Opens the routed window on a starting path, performs one user action that leads to another page,
 * and checks that the keyboard focus lands on a control of the page that opens. Each data row
 * carries its action as a function, so a single test body covers signing in, a click in a table, a
 * way back to the list and two dialogs. The actions look widgets up by caption, accessible name or
 * object name and poll until they appear, because pages and dialogs come up after the event that
 * asks for them. The body seeds the bench first, then shows the window, runs the action and waits
 * for the expected page.
 */
#include "app/app_shell.h"
#include "app/login_page.h"
#include "app/pagine.h"
#include "app/sidebar.h"
#include "app/vista_rotte.h"
#include "shared/navigazione/router.h"
#include "shared/ui/stile.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

using Passo = std::function<bool(VistaRotte&, test::BancoSchermate&)>;

// A null root gives null, so callers can poll with a page or dialog that is not there yet. Hidden
// and disabled buttons are passed over, since a click on them would not act as a user's press.
QAbstractButton* pulsante(const QWidget* radice, const QString& testo)
{
    if (!radice)
        return nullptr;
    for (QAbstractButton* p : radice->findChildren<QAbstractButton*>())
        if (p->isVisible() && p->isEnabled() &&
            (p->text() == testo || p->accessibleName() == testo))
            return p;
    return nullptr;
}

// The dialog with that object name, once on screen: dialogs are windows of their own.
QWidget* dialogo(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            return w;
    return nullptr;
}

// Takes a way to find the button instead of the button itself, because the search is repeated on
// each poll. The wait ends as soon as the search succeeds, so the click goes to a button found a
// moment before. False means that the wait ran out.
bool premi(const std::function<QAbstractButton*()>& trova)
{
    QAbstractButton* p = nullptr;
    if (!QTest::qWaitFor([&] { return (p = trova()) != nullptr; }))
        return false;
    QTest::mouseClick(p, Qt::LeftButton);
    return true;
}

// Null while there is no shell, so that polling checks simply go on waiting.
QWidget* paginaDi(const VistaRotte& vista)
{
    return vista.shell() ? vista.shell()->pagina() : nullptr;
}

// Text for the failure message. A QPushButton named salva with the caption Salva gives:
// QPushButton 'salva' "Salva". The accessible name stands in when the object name is empty.
QString descrizione(const QWidget* w)
{
    if (!w)
        return u"nessuno"_s;
    QString testo = QString::fromLatin1(w->metaObject()->className()) + u" '"_s +
                    (w->objectName().isEmpty() ? w->accessibleName() : w->objectName()) + u'\'';
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        testo += u" \""_s + b->text() + u'"';
    return testo;
}

} // namespace

// Lets a std::function travel through the data table and QFETCH. The macro specialises a Qt
// template, so it has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Passo)

// Where the keyboard is after a page opens: on a control of that page, never on the sidebar.
class TestFuocoPagine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void fuocoNellaPaginaAperta_data()
    {
        // The values streamed in every row must follow this column order; the last is the object
        // name of the page expected.
        QTest::addColumn<bool>("connesso");
        QTest::addColumn<QString>("partenza");
        QTest::addColumn<Passo>("passo");
        QTest::addColumn<QString>("pagina");

        // This row starts without a session, so the step finds the login page although the path
        // asked for is the dashboard.
        QTest::newRow("dopo l'accesso")
            << false << QString(navigazione::PERCORSI::DASHBOARD)
            << Passo([](VistaRotte& vista, test::BancoSchermate&) {
                   return premi([&vista] {
                       return vista.login()
                                  ? vista.login()->findChild<QAbstractButton*>(u"demo-titolare"_s)
                                  : nullptr;
                   });
               })
            << u"dashboardPage"_s;
        QTest::newRow("un preventivo dall'elenco")
            << true << QString(navigazione::PERCORSI::PREVENTIVI)
            << Passo([](VistaRotte& vista, test::BancoSchermate&) {
                   QTableView* tabella = nullptr;
                   // Rows must have arrived before the click: on an empty model index(0, 0) is
                   // invalid and has no rectangle to aim at.
                   if (!QTest::qWaitFor([&] {
                           tabella = vista.findChild<QTableView*>();
                           return tabella && tabella->isVisible() &&
                                  tabella->model()->rowCount() > 0;
                       }))
                       return false;
                   // Item views take mouse events on their viewport, and visualRect() is in
                   // viewport coordinates.
                   QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {},
                                     tabella->visualRect(tabella->model()->index(0, 0)).center());
                   return true;
               })
            << u"preventivoEditor"_s;
        QTest::newRow("Tutti i preventivi")
            << true << u"/preventivi/pre-2"_s
            << Passo([](VistaRotte& vista, test::BancoSchermate&) {
                   return premi(
                       [&vista] { return pulsante(paginaDi(vista), u"Tutti i preventivi"_s); });
               })
            << u"preventiviPage"_s;
        QTest::newRow("Crea e compila")
            << true << QString(navigazione::PERCORSI::PREVENTIVI)
            << Passo([](VistaRotte& vista, test::BancoSchermate&) {
                   if (!premi(
                           [&vista] { return pulsante(paginaDi(vista), u"Nuovo preventivo"_s); }))
                       return false;
                   QWidget* d = nullptr;
                   QComboBox* committente = nullptr;
                   if (!QTest::qWaitFor([&] {
                           d = dialogo(u"modaleNuovoPreventivo"_s);
                           if (!d)
                               return false;
                           for (auto* c : d->findChildren<QComboBox*>())
                               if (c->accessibleName() == u"Committente"_s)
                                   committente = c;
                           // More than one entry is needed because index 1 is chosen below.
                           return committente && committente->count() > 1;
                       }))
                       return false;
                   committente->setCurrentIndex(1);
                   for (auto* a : d->findChildren<QPlainTextEdit*>())
                       if (a->accessibleName() == u"Oggetto dell’offerta"_s)
                           a->setPlainText(u"Rifacimento del tetto"_s);
                   return premi([d] { return pulsante(d, u"Crea e compila"_s); });
               })
            << u"preventivoEditor"_s;
        QTest::newRow("Genera contratto")
            << true << u"/preventivi/pre-2"_s
            << Passo([](VistaRotte& vista, test::BancoSchermate&) {
                   if (!premi([&vista] {
                           return pulsante(paginaDi(vista), u"Converti in contratto"_s);
                       }))
                       return false;
                   // The dialog is looked up again on each poll; until it opens, pulsante() is
                   // handed null.
                   return premi([] {
                       return pulsante(dialogo(u"modaleConversioneContratto"_s),
                                       u"Genera contratto"_s);
                   });
               })
            << u"contrattiPage"_s;
    }

    void fuocoNellaPaginaAperta()
    {
        QFETCH(bool, connesso);
        QFETCH(QString, partenza);
        QFETCH(Passo, passo);
        QFETCH(QString, pagina);
        // Declared before the view, so it is destroyed after it.
        test::BancoSchermate banco;
        if (connesso)
            banco.accedi(Ruolo::Titolare);
        // Only an approved quote becomes a contract.
        for (auto& p : banco.store().preventivi)
            if (p.value(u"id"_s).toString() == u"pre-2"_s)
                p[u"stato"_s] = u"approvato"_s;
        // Set before the view is built, so that it starts out on this path.
        banco.router().vai(partenza);
        VistaRotte vista(true, creaPagina);
        vista.resize(1440, 900);
        vista.show();
        vista.activateWindow();
        // Qt reports a focus widget only while one of the program's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(&vista));

        QVERIFY(passo(vista, banco));
        // The step reports only that its presses were made; the page itself may open later, hence
        // the poll.
        QTRY_VERIFY(paginaDi(vista) && paginaDi(vista)->objectName() == pagina);
        // A dialog on the way may have left the window inactive: back to it, as the user is.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        vista.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&vista));
        // Worked out afresh on each poll, as focus and page can both still change. The Tab bit is
        // what counts: a StrongFocus control has it, one with ClickFocus alone does not.
        const auto sullaPagina = [&vista] {
            const QWidget* fuoco = QApplication::focusWidget();
            const QWidget* attuale = paginaDi(vista);
            return fuoco && attuale && attuale->isAncestorOf(fuoco) && fuoco->isVisible() &&
                   fuoco->isEnabled() && (fuoco->focusPolicy() & Qt::TabFocus);
        };
        QTRY_VERIFY2(sullaPagina(), qPrintable(descrizione(QApplication::focusWidget())));
        QVERIFY(!vista.shell()->sidebar()->isAncestorOf(QApplication::focusWidget()));
    }
};

ORVEK_TEST(TestFuocoPagine)

#include "tst_fuoco_pagine.moc"
