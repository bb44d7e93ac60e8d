#include "app/app_shell.h"
#include "app/pagine.h"
#include "app/vista_rotte.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/stile.h"
#include "shell/finestra_principale.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QShortcut>
#include <QTest>

using namespace orvek;
using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

// Who answers each key sequence that works anywhere in the window: the window's actions (its
// menus) and the shortcuts of the application, window-wide or application-wide, of the page
// shown.
QMap<QString, QStringList> scorciatoie()
{
    QMap<QString, QStringList> chi;
    const auto aggiungi = [&chi](const QKeySequence& tasti, const QString& nome) {
        if (!tasti.isEmpty())
            chi[tasti.toString(QKeySequence::PortableText)] << nome;
    };
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        if (!finestra->isVisible())
            continue;
        for (QAction* azione : finestra->findChildren<QAction*>()) {
            if (azione->shortcutContext() == Qt::WidgetShortcut)
                continue;
            for (const QKeySequence& tasti : azione->shortcuts())
                aggiungi(tasti, u"azione «"_s + azione->text() + u'»');
        }
        for (QShortcut* s : finestra->findChildren<QShortcut*>()) {
            if (!s->isEnabled() || s->context() == Qt::WidgetShortcut)
                continue;
            const QString nome = u"scorciatoia di "_s +
                                 QString::fromLatin1(s->parent()->metaObject()->className()) +
                                 u" '"_s + s->parent()->objectName() + u'\'';
            for (const QKeySequence& tasti : s->keys())
                aggiungi(tasti, nome);
        }
    }
    return chi;
}

} // namespace

// No two commands of the window answer the same keys: the menu's would take them and the other
// would never run (as "Riduci a icona" once took a card's move).
class TestScorciatoie : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void nessunaScorciatoiaCondivisa_data()
    {
        QTest::addColumn<QString>("percorso");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("dashboard") << navigazione::PERCORSI::DASHBOARD << u"dashboardPage"_s;
        QTest::newRow("preventivi") << navigazione::PERCORSI::PREVENTIVI << u"preventiviPage"_s;
        QTest::newRow("un preventivo") << u"/preventivi/pre-2"_s << u"preventivoEditor"_s;
        QTest::newRow("contratti") << navigazione::PERCORSI::CONTRATTI << u"contrattiPage"_s;
        QTest::newRow("cantieri") << navigazione::PERCORSI::CANTIERI << QString();
        QTest::newRow("un cantiere") << u"/cantieri/can-1"_s << QString();
        QTest::newRow("anagrafica") << navigazione::PERCORSI::ANAGRAFICA << QString();
    }

    void nessunaScorciatoiaCondivisa()
    {
        QFETCH(QString, percorso);
        QFETCH(QString, pagina);
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        banco.router().vai(percorso);
        auto* vista = new VistaRotte(true, creaPagina);
        shell::FinestraPrincipale finestra(vista);
        finestra.resize(1440, 900);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QTRY_VERIFY(vista->shell() && vista->shell()->pagina());
        if (!pagina.isEmpty())
            QTRY_COMPARE(vista->shell()->pagina()->objectName(), pagina);
        const auto chi = scorciatoie();
        // The window's own commands are among them, so the walk saw the menus.
        QVERIFY(
            chi.contains(QKeySequence(QKeySequence::Copy).toString(QKeySequence::PortableText)));
        QStringList condivise;
        for (auto it = chi.begin(); it != chi.end(); ++it)
            if (it.value().size() > 1)
                condivise << it.key() + u": "_s + it.value().join(u", "_s);
        QVERIFY2(condivise.isEmpty(), qPrintable(condivise.join(u"\n"_s)));

        // The walk sees a second command on a key the menus use.
        QAction doppia(u"Prova"_s, &finestra);
        doppia.setShortcut(QKeySequence::Copy);
        finestra.addAction(&doppia);
        QCOMPARE(scorciatoie()
                     .value(QKeySequence(QKeySequence::Copy).toString(QKeySequence::PortableText))
                     .size(),
                 2);
    }
};

ORVEK_TEST(TestScorciatoie)

#include "tst_scorciatoie.moc"
