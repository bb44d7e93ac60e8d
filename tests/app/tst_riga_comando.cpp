/*
 * Checks what rispostaRigaComando answers to a list of arguments: nothing, the help text or the
 * version text. The table of cases reduces the answer to its kind through tipoDi, so it tests
 * which option wins and leaves the wording to versione and aiuto. These checks run with the
 * development flag both off and on. One case gives the same arguments to leggiOpzioniIstantanea,
 * so that the two readers of the command line agree on whose value a word is.
 */
#include "app/istantanea.h"
#include "app/riga_comando.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek::app;
using namespace Qt::StringLiterals;

namespace {

enum class Risposta { Nessuna, Aiuto, Versione };

// Only the opening words tell help apart; any other text, even an empty one, counts as the
// version. The exact wording is compared in versione and aiuto.
Risposta tipoDi(const std::optional<QString>& risposta)
{
    if (!risposta)
        return Risposta::Nessuna;
    return risposta->startsWith(u"Uso: orvek"_s) ? Risposta::Aiuto : Risposta::Versione;
}

} // namespace

// Lets the enum be a column type for addColumn and QFETCH; the macro must stand outside any
// namespace, so it comes after the anonymous one closes.
Q_DECLARE_METATYPE(Risposta)

class TestRigaComando : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void risposta_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<Risposta>("attesa");

        QTest::newRow("nessuna opzione") << QStringList{} << Risposta::Nessuna;
        QTest::newRow("--help") << QStringList{u"--help"_s} << Risposta::Aiuto;
        QTest::newRow("-h") << QStringList{u"-h"_s} << Risposta::Aiuto;
        QTest::newRow("--version") << QStringList{u"--version"_s} << Risposta::Versione;
        QTest::newRow("-v") << QStringList{u"-v"_s} << Risposta::Versione;
        // The version comes first in the list and help is still expected: the order of the
        // arguments does not decide.
        QTest::newRow("l'aiuto prima della versione")
            << QStringList{u"--version"_s, u"--help"_s} << Risposta::Aiuto;
        // Qt's own options are whole words, not letters: -reverse holds no -v.
        QTest::newRow("-reverse di Qt") << QStringList{u"-reverse"_s} << Risposta::Nessuna;
        QTest::newRow("-platform di Qt e --version")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--version"_s} << Risposta::Versione;
        QTest::newRow("istantanea")
            << QStringList{u"--istantanea"_s, u"x.png"_s, u"--ruolo"_s, u"titolare"_s}
            << Risposta::Nessuna;
        // A value is the option's, as the snapshot tool reads it, even when it looks like one.
        QTest::newRow("valore di --istantanea")
            << QStringList{u"--istantanea"_s, u"--help"_s} << Risposta::Nessuna;
        QTest::newRow("dopo un'istantanea")
            << QStringList{u"--istantanea"_s, u"x.png"_s, u"--version"_s} << Risposta::Versione;
    }

    void risposta()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(Risposta, attesa);
        // The rows hold only the options; the program's name goes in front, as in
        // QCoreApplication::arguments().
        argomenti.prepend(u"orvek"_s);

        for (const bool sviluppo : {false, true})
            QCOMPARE(tipoDi(rispostaRigaComando(argomenti, sviluppo)), attesa);
    }

    // A value the help text takes for an option's is the snapshot tool's value too.
    void valoreComeLoStrumento()
    {
        const QStringList argomenti{u"orvek"_s, u"--istantanea"_s, u"--help"_s};
        const auto istantanea = leggiOpzioniIstantanea(argomenti);
        // The alternative is checked before std::get, which throws on the wrong one. Here the
        // result is a text that quotes --help as the value.
        QVERIFY(istantanea && std::holds_alternative<QString>(*istantanea));
        QVERIFY(std::get<QString>(*istantanea).contains(u"--help"_s));
    }

    void versione()
    {
        QCOMPARE(*rispostaRigaComando({u"orvek"_s, u"--version"_s}, false),
                 u"ORVEK 0.1.0\nGestionale desktop per imprese edili\n"_s);
        QVERIFY(rispostaRigaComando({u"orvek"_s, u"--version"_s}, true)
                    ->endsWith(u"Build di sviluppo, con il backend dimostrativo.\n"_s));
    }

    void aiuto_data()
    {
        QTest::addColumn<bool>("sviluppo");
        QTest::newRow("produzione") << false;
        QTest::newRow("sviluppo") << true;
    }

    // The help fits a terminal and lists the development tools only where they work.
    void aiuto()
    {
        QFETCH(bool, sviluppo);
        const QString testo = *rispostaRigaComando({u"orvek"_s, u"--help"_s}, sviluppo);

        QVERIFY(testo.startsWith(u"Uso: orvek [opzioni]\n"_s));
        QVERIFY(testo.contains(u"\n  -h, --help              Mostra le opzioni ed esce.\n"_s));
        QVERIFY(testo.contains(u"\n  -v, --version           Mostra la versione ed esce.\n"_s));
        // The empty piece after a final newline passes too; a line that is too long is printed by
        // the failure.
        for (const QString& riga : testo.split(u'\n'))
            QVERIFY2(riga.size() <= 80, qPrintable(riga));
        const QStringList strumenti{u"--istantanea FILE.png"_s, u"--ruolo RUOLO"_s,
                                    u"--percorso PERCORSO"_s,   u"--dimensione LxA"_s,
                                    u"--dialogo DIALOGO"_s,     u"--esporta-pdf"_s};
        // The two leading spaces match an option in the indented list. Comparing with sviluppo
        // demands it in development and forbids it in production.
        for (const QString& strumento : strumenti)
            QCOMPARE(testo.contains(u"  "_s + strumento), sviluppo);
    }
};

ORVEK_TEST(TestRigaComando)

#include "tst_riga_comando.moc"
