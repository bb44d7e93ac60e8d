/*
 * Checks that validaAmbiente turns a JSON object of VITE_ settings into an Env, or throws
 * ErroreConfigurazione with an exact message, and that nhostUrlsDa builds the service addresses
 * from an Env. The two validation tests are table driven: the _data slots build rows with the
 * helpers in the anonymous namespace, and the matching slot runs once per row. Message texts are
 * compared whole, so a change of wording, punctuation or line order in the validator must be
 * mirrored here.
 */
#include "config/ambiente.h"
#include "support/registro_test.h"

#include <QJsonDocument>
#include <QTest>

using namespace orvek::config;

namespace {

// Malformed JSON gives a null document and so an empty object, without an error here: a typo in a
// row's literal would behave like the "tutte assenti" row.
QJsonObject chiavi(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The header already ends in a newline, so join only separates the bullets. With one bullet the
// result is header, bullet, blank line, hint.
QString errore(const QStringList& righe)
{
    return QStringLiteral("Configurazione di ambiente non valida.\n") +
           righe.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nCopia .env.example in .env e compila i valori del progetto Nhost.");
}

const QString SUB_VUOTA = QStringLiteral(
    "  • VITE_NHOST_SUBDOMAIN: VITE_NHOST_SUBDOMAIN è obbligatoria (es. \"abcdefghijklmnopqrst\")");
const QString REG_VUOTA = QStringLiteral(
    "  • VITE_NHOST_REGION: VITE_NHOST_REGION è obbligatoria (es. \"eu-central-1\")");
const QString DEMO_ERRATA =
    QStringLiteral("  • VITE_DEMO: Invalid option: expected one of \"0\"|\"1\"");

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data, so both must be renamed
// together.
class TestAmbiente : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valide_data()
    {
        QTest::addColumn<QJsonObject>("chiavi");
        QTest::addColumn<bool>("isDev");
        QTest::addColumn<bool>("demo");
        QTest::newRow("demo assente")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"eu-central-1"})")
            << true << false;
        QTest::newRow("demo 1 in produzione")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"eu-central-1",
                          "VITE_DEMO":"1"})")
            << false << false;
        // Same input as the row above; only isDev differs, which shows that "1" turns demo on in
        // development alone.
        QTest::newRow("demo 1 in sviluppo")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"eu-central-1",
                          "VITE_DEMO":"1"})")
            << true << true;
        QTest::newRow("demo 0 in sviluppo")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"eu-central-1",
                          "VITE_DEMO":"0"})")
            << true << false;
    }
    void valide()
    {
        // The name must match the column string in valide_data. From here on the local variable
        // hides the helper function chiavi.
        QFETCH(QJsonObject, chiavi);
        QFETCH(bool, isDev);
        const Env e = validaAmbiente(chiavi, isDev);
        QCOMPARE(e.nhost.subdomain, QStringLiteral("abc"));
        QCOMPARE(e.nhost.region, QStringLiteral("eu-central-1"));
        QCOMPARE(e.isDev, isDev);
        QTEST(e.demo, "demo");
    }

    void nonValide_data()
    {
        QTest::addColumn<QJsonObject>("chiavi");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("entrambe vuote")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"","VITE_NHOST_REGION":""})")
            << errore({SUB_VUOTA, REG_VUOTA});
        QTest::newRow("demo 2")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"r","VITE_DEMO":"2"})")
            << errore({DEMO_ERRATA});
        // A JSON number 1 is not the string "1", and it gets the same message as a wrong string,
        // whereas the other two keys report the type received.
        QTest::newRow("demo numero")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"r","VITE_DEMO":1})")
            << errore({DEMO_ERRATA});
        // Empty is not the same as absent: without the key validation passes with demo false, but
        // "" is refused.
        QTest::newRow("demo vuota")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"r","VITE_DEMO":""})")
            << errore({DEMO_ERRATA});
        QTest::newRow("tutte assenti")
            << QJsonObject()
            << errore({QStringLiteral("  • VITE_NHOST_SUBDOMAIN: Invalid input: expected string, "
                                      "received undefined"),
                       QStringLiteral("  • VITE_NHOST_REGION: Invalid input: expected string, "
                                      "received undefined")});
        // An explicit null is reported as "received null", a missing key as "received undefined".
        // VITE_DEMO is valid here, so it adds no line.
        QTest::newRow("non testo")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":42,"VITE_NHOST_REGION":null,"VITE_DEMO":"1"})")
            << errore({QStringLiteral("  • VITE_NHOST_SUBDOMAIN: Invalid input: expected string, "
                                      "received number"),
                       QStringLiteral("  • VITE_NHOST_REGION: Invalid input: expected string, "
                                      "received null")});
        // The values become host names: anything but one DNS label is refused.
        QTest::newRow("sottodominio con un altro host")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"altro.it/x","VITE_NHOST_REGION":"eu-central-1"})")
            << errore({QStringLiteral(
                   "  • VITE_NHOST_SUBDOMAIN: VITE_NHOST_SUBDOMAIN può contenere "
                   "solo lettere, cifre e trattini (es. \"abcdefghijklmnopqrst\")")});
        // The space and the final hyphen both break the label rule, yet a single line is expected
        // for the key.
        QTest::newRow("regione con spazi e trattino finale")
            << chiavi(R"({"VITE_NHOST_SUBDOMAIN":"abc","VITE_NHOST_REGION":"eu central-"})")
            << errore({QStringLiteral("  • VITE_NHOST_REGION: VITE_NHOST_REGION può contenere solo "
                                      "lettere, cifre e trattini (es. \"eu-central-1\")")});
        // QJsonObject keeps its keys sorted, which would put VITE_DEMO first. The expected order
        // is subdomain, region, demo, so it cannot come from iterating over the object.
        QTest::newRow("tre righe in ordine")
            << chiavi(R"({"VITE_DEMO":"si","VITE_NHOST_REGION":"","VITE_NHOST_SUBDOMAIN":""})")
            << errore({SUB_VUOTA, REG_VUOTA, DEMO_ERRATA});
    }
    void nonValide()
    {
        QFETCH(QJsonObject, chiavi);
        QFETCH(QString, messaggio);
        // The outcome must not depend on the mode: a bad VITE_DEMO is refused in production too,
        // where "1" has no effect.
        for (const bool isDev : {false, true}) {
            try {
                validaAmbiente(chiavi, isDev);
                // Reached only if nothing was thrown. QFAIL does not raise ErroreConfigurazione,
                // so the catch below cannot hide the failure.
                QFAIL("impostazioni non valide accettate");
            } catch (const ErroreConfigurazione& e) {
                QCOMPARE(e.messaggio(), messaggio);
            }
        }
    }

    void indirizziDelProgetto()
    {
        Env e;
        // Only the nhost pair is filled in, subdomain first and then region. The service name goes
        // between them in the host.
        e.nhost = {QStringLiteral("abcdef"), QStringLiteral("eu-central-1")};
        const NhostUrls urls = nhostUrlsDa(e);
        QCOMPARE(urls.graphql,
                 QUrl(QStringLiteral("https://abcdef.hasura.eu-central-1.nhost.run/v1/graphql")));
        QCOMPARE(urls.auth, QUrl(QStringLiteral("https://abcdef.auth.eu-central-1.nhost.run/v1")));
        QCOMPARE(urls.storage,
                 QUrl(QStringLiteral("https://abcdef.storage.eu-central-1.nhost.run/v1")));
    }
};

ORVEK_TEST(TestAmbiente)

#include "tst_ambiente.moc"
