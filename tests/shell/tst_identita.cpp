#include "shell/identita.h"
#include "support/registro_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QTest>

using namespace orvek::shell;

class TestIdentita : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stored session and every setting are found again only under the same two names.
    void impostazioniSottoOrganizzazioneEIdentificativo()
    {
        applicaIdentita();

        const QSettings impostazioni;
        QCOMPARE(impostazioni.organizationName(), QStringLiteral("orvek"));
        QCOMPARE(impostazioni.applicationName(), QStringLiteral("it.orvek.desktop"));
        QVERIFY2(QDir::fromNativeSeparators(impostazioni.fileName())
                     .endsWith(QStringLiteral("/orvek/it.orvek.desktop.conf")),
                 qPrintable(impostazioni.fileName()));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("0.1.0"));
    }

    // The desktop matches the window to the installed entry it.orvek.desktop.desktop by this
    // name (Wayland's app id) and by the window class, which X11 takes from the application name.
    void nomeDellaVoceDesktop()
    {
        applicaIdentita();

        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("it.orvek.desktop"));
        QCOMPARE(QCoreApplication::applicationName(), QGuiApplication::desktopFileName());
    }
};

ORVEK_TEST(TestIdentita)

#include "tst_identita.moc"
