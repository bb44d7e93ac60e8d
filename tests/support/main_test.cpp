#include "support/registro_test.h"

#include <QCoreApplication>
#ifdef ORVEK_TEST_GUI
#include <QApplication>
#endif
#include <QMetaMethod>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

namespace orvek::test {

std::vector<FabbricaTest>& registroTest()
{
    static std::vector<FabbricaTest> registro;
    return registro;
}

} // namespace orvek::test

namespace {

// Test functions named on the command line ("nome" or "nome:riga"), skipping option values.
QSet<QString> funzioniRichieste(int argc, char** argv)
{
    static const QSet<QString> conValore{
        QStringLiteral("-o"),        QStringLiteral("-maxwarnings"), QStringLiteral("-eventdelay"),
        QStringLiteral("-keydelay"), QStringLiteral("-mousedelay"),  QStringLiteral("-seed")};
    QSet<QString> nomi;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (conValore.contains(arg)) {
            ++i;
            continue;
        }
        if (!arg.startsWith(QLatin1Char('-')))
            nomi.insert(arg.section(QLatin1Char(':'), 0, 0));
    }
    return nomi;
}

bool haFunzione(const QObject& oggetto, const QSet<QString>& nomi)
{
    const QMetaObject* meta = oggetto.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (nomi.contains(QString::fromLatin1(meta->method(i).name())))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef ORVEK_TEST_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QStandardPaths::setTestModeEnabled(true);
    const QSet<QString> richieste = funzioniRichieste(argc, argv);
    int falliti = 0;
    for (const auto& fabbrica : orvek::test::registroTest()) {
        const auto oggetto = fabbrica();
        // Several classes share the executable: run only those that have a named function.
        if (!richieste.isEmpty() && !haFunzione(*oggetto, richieste))
            continue;
        falliti += QTest::qExec(oggetto.get(), argc, argv);
    }
    return falliti == 0 ? 0 : 1;
}
