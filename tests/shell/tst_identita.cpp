#include "shell/identita.h"
#include "support/registro_test.h"

#include <QCoreApplication>
#include <QDir>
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
};

ORVEK_TEST(TestIdentita)

#include "tst_identita.moc"
