/*
 * Reads the kit's controls through Qt's accessibility interfaces, as a screen reader would, and
 * then tests the walk that lists a window's accessibility problems. The tests are data driven: a
 * slot ending in _data fills a table, and the slot with the same name without that ending runs
 * once per row. Many rows carry a function that builds or prepares the control, so one body serves
 * several kinds of control. The look is applied to the application once, before the first row
 * runs.
 */
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace orvek::ui;

namespace {

// A plain green 16 x 16 icon for Qt's own buttons. It brings no text with it, so a button that has
// only this icon has nothing to take a name from.
QIcon quadrato()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::darkGreen);
    return QIcon(pm);
}

using Preparazione = std::function<void(Button&)>;

// A field of each kind, as the kit builds them.
using FabbricaCampo = std::function<Campo*(QWidget*)>;

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace closes just above. The aliases can then be used as column types and fetched by the
// same name.
Q_DECLARE_METATYPE(Preparazione)
Q_DECLARE_METATYPE(FabbricaCampo)

// What assistive technology reads from the kit's controls, and the walk that checks a screen.
class TstAccessibilita : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applicaAspetto(*qApp); }

    // Each row gives the constructor's text, a step applied to the finished button, and the name
    // that must be read out. An empty step leaves the button as constructed.
    void bottone_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<Preparazione>("prepara");
        QTest::addColumn<QString>("nome");
        QTest::newRow("testo") << QStringLiteral("Salva") << Preparazione([](Button&) {})
                               << QStringLiteral("Salva");
        // An explicit accessible name wins over the visible text: the button shows "PDF" but is
        // read as "Salva in PDF".
        QTest::newRow("nome accessibile") << QStringLiteral("PDF") << Preparazione([](Button& b) {
            b.setAccessibleName(QStringLiteral("Salva in PDF"));
        }) << QStringLiteral("Salva in PDF");
        // With no text, the explicit name is the only source for what is read.
        QTest::newRow("solo icona, con nome") << QString() << Preparazione([](Button& b) {
            b.impostaIconaSinistra(Simbolo::Scarica);
            b.setAccessibleName(QStringLiteral("Scarica"));
        }) << QStringLiteral("Scarica");
        // The icon on the right must leave the name equal to the text, with nothing added.
        QTest::newRow("icona e testo")
            << QStringLiteral("Personale")
            << Preparazione([](Button& b) { b.impostaIconaDestra(Simbolo::Freccia); })
            << QStringLiteral("Personale");
    }

    // Read by its name, as a button, and pressed by the press action as by a click.
    void bottone()
    {
        QFETCH(QString, testo);
        QFETCH(Preparazione, prepara);
        QFETCH(QString, nome);
        Button bottone(testo, VarianteButton::Secondario, DimensioneButton::Md);
        prepara(bottone);
        bottone.show();
        QSignalSpy premuto(&bottone, &QPushButton::clicked);

        // Qt keeps ownership of the interface, so the test doesn't delete it.
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(&bottone);
        QVERIFY(accessibile);
        QCOMPARE(accessibile->text(QAccessible::Name), nome);
        QCOMPARE(accessibile->role(), QAccessible::Button);
        QAccessibleActionInterface* azioni = accessibile->actionInterface();
        QVERIFY(azioni);
        // On failure the message lists the actions that were offered.
        QVERIFY2(azioni->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(azioni->actionNames().join(u',')));
        // No event loop turn separates the action from the count, so the click must have been
        // emitted by the time doAction() returns, and only once.
        azioni->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(premuto.count(), 1);
    }

    // Two ways to make a button unpressable: false disables it directly, true puts it in the
    // loading state, which must be exposed as disabled too.
    void bottoneFermo_data()
    {
        QTest::addColumn<bool>("occupato");
        QTest::newRow("disabilitato") << false;
        QTest::newRow("in caricamento") << true;
    }

    // A button that cannot be pressed offers no press, and the action does nothing.
    void bottoneFermo()
    {
        QFETCH(bool, occupato);
        Button bottone(QStringLiteral("Salva"));
        if (occupato)
            bottone.impostaInCaricamento(true);
        else
            bottone.setEnabled(false);
        QSignalSpy premuto(&bottone, &QPushButton::clicked);
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(&bottone);
        QVERIFY(accessibile);
        // The name must stay readable in both states, also while the button is loading.
        QCOMPARE(accessibile->text(QAccessible::Name), QStringLiteral("Salva"));
        QVERIFY(accessibile->state().disabled);
        QAccessibleActionInterface* azioni = accessibile->actionInterface();
        QVERIFY(azioni);
        QVERIFY(!azioni->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The action is called although it isn't listed, because a client can ask for it by name
        // without reading the list first.
        azioni->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(premuto.count(), 0);
    }

    // All three rows use the same label and hint, so the body can compare against fixed strings
    // and treat each field as a plain Campo.
    void campoInvalido_data()
    {
        QTest::addColumn<FabbricaCampo>("crea");
        QTest::newRow("input") << FabbricaCampo([](QWidget* g) -> Campo* {
            auto* c = new Input(QStringLiteral("Prezzo"), g);
            c->impostaSuggerimento(QStringLiteral("Es. 12,50"));
            return c;
        });
        QTest::newRow("textarea") << FabbricaCampo([](QWidget* g) -> Campo* {
            auto* c = new Textarea(QStringLiteral("Prezzo"), g);
            c->impostaSuggerimento(QStringLiteral("Es. 12,50"));
            return c;
        });
        QTest::newRow("select") << FabbricaCampo([](QWidget* g) -> Campo* {
            auto* c =
                new Select(QStringLiteral("Prezzo"), {{QStringLiteral("1"), QStringLiteral("Uno")}},
                           QStringLiteral("Scegli…"), g);
            c->impostaSuggerimento(QStringLiteral("Es. 12,50"));
            return c;
        });
    }

    // While its message shows the field is invalid and described by the message; without it,
    // valid again and described by its hint.
    void campoInvalido()
    {
        QFETCH(FabbricaCampo, crea);
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        Campo* campo = crea(&finestra);
        colonna->addWidget(campo);
        finestra.show();
        // The same interface is read before, during and after the error, so its answers must
        // follow the field's current state.
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(campo);
        QVERIFY(accessibile);
        QCOMPARE(accessibile->text(QAccessible::Name), QStringLiteral("Prezzo"));
        QVERIFY(!accessibile->state().invalid);
        QCOMPARE(accessibile->text(QAccessible::Description), QStringLiteral("Es. 12,50"));

        campo->impostaErrore(QStringLiteral("Il prezzo deve essere maggiore di zero."));
        QVERIFY(accessibile->state().invalid);
        QCOMPARE(accessibile->text(QAccessible::Description),
                 QStringLiteral("Il prezzo deve essere maggiore di zero."));
        // The control itself is described by the same line.
        QCOMPARE(campo->controllo()->accessibleDescription(),
                 QStringLiteral("Il prezzo deve essere maggiore di zero."));

        // An empty argument removes the error. The hint has to come back, so the message may stand
        // in for it only while it shows.
        campo->impostaErrore({});
        QVERIFY(!accessibile->state().invalid);
        QCOMPARE(accessibile->text(QAccessible::Description), QStringLiteral("Es. 12,50"));
    }

    // The second column is the class name that the report must start with, including the namespace
    // for the kit's button.
    void controlloSenzaNome_data()
    {
        QTest::addColumn<std::function<QAbstractButton*(QWidget*)>>("crea");
        QTest::addColumn<QString>("classe");
        QTest::newRow("Button del kit")
            << std::function<QAbstractButton*(QWidget*)>([](QWidget* g) {
                   auto* b =
                       new Button(QString(), VarianteButton::Fantasma, DimensioneButton::Sm, g);
                   b->impostaIconaSinistra(Simbolo::Cestino);
                   return b;
               })
            << QStringLiteral("orvek::ui::Button");
        QTest::newRow("QPushButton") << std::function<QAbstractButton*(QWidget*)>([](QWidget* g) {
            auto* b = new QPushButton(g);
            b->setIcon(quadrato());
            return b;
        }) << QStringLiteral("QPushButton");
        QTest::newRow("QToolButton") << std::function<QAbstractButton*(QWidget*)>([](QWidget* g) {
            auto* b = new QToolButton(g);
            b->setIcon(quadrato());
            return b;
        }) << QStringLiteral("QToolButton");
    }

    // The walk reports a button with only an icon and no name, and only it; once named, the
    // screen is clean.
    void controlloSenzaNome()
    {
        QFETCH(std::function<QAbstractButton*(QWidget*)>, crea);
        QFETCH(QString, classe);
        QWidget finestra;
        // The report must mention this name, so that a problem can be traced to its screen.
        finestra.setAccessibleName(QStringLiteral("Schermata di prova"));
        auto* colonna = new QVBoxLayout(&finestra);
        // Two controls that do have names: the single expected problem then also proves that the
        // walk doesn't report them.
        colonna->addWidget(new Input(QStringLiteral("Descrizione"), &finestra));
        colonna->addWidget(new Button(QStringLiteral("Salva"), &finestra));
        QAbstractButton* senzaNome = crea(&finestra);
        // The report quotes the object name after the class, as in "QToolButton 'elimina'".
        senzaNome->setObjectName(QStringLiteral("elimina"));
        colonna->addWidget(senzaNome);
        finestra.show();

        const QStringList problemi = orvek::test::problemiAccessibilita(&finestra);
        // Checked before front(): a failed QCOMPARE leaves the function, so an empty list is not
        // read.
        QCOMPARE(problemi.size(), 1);
        QVERIFY2(problemi.front().startsWith(classe + QStringLiteral(" 'elimina'")),
                 qPrintable(problemi.front()));
        QVERIFY2(problemi.front().contains(QStringLiteral("Schermata di prova")),
                 qPrintable(problemi.front()));
        QVERIFY2(problemi.front().endsWith(QStringLiteral("senza nome")),
                 qPrintable(problemi.front()));

        // The name is the only thing that changes between the two walks.
        senzaNome->setAccessibleName(QStringLiteral("Elimina"));
        VERIFICA_ACCESSIBILE(&finestra);
    }

    // A hidden control is no part of the screen; one that appears is checked.
    void soloIlVisibile()
    {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        colonna->addWidget(new Button(QStringLiteral("Salva"), &finestra));
        auto* nascosto = new QToolButton(&finestra);
        nascosto->setIcon(quadrato());
        colonna->addWidget(nascosto);
        // Hidden explicitly before the window is shown; otherwise show() on the window would show
        // this child as well.
        nascosto->hide();
        finestra.show();
        VERIFICA_ACCESSIBILE(&finestra);
        nascosto->show();
        // Nothing but visibility has changed, so the one problem must come from the button that
        // has just appeared.
        QCOMPARE(orvek::test::problemiAccessibilita(&finestra).size(), 1);
    }
};

// The Q_OBJECT class is defined in this .cpp, so moc's output is included after it, where the
// class is already known.
ORVEK_TEST(TstAccessibilita)

#include "tst_accessibilita.moc"
