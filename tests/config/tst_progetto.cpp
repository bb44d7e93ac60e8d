/*
 * Checks how the two values that point the program at an Nhost project, subdomain and region, are
 * validated, chosen, merged and stored. The tests build small JSON objects of build keys, ask
 * whether the user still has to choose a project, combine the keys with a saved project and pass
 * the result to the start-up check. Keys given by the build win over the saved project, and an
 * object without them is filled from it. The storage test writes to the program's own QSettings,
 * so that store is cleared before and after each test.
 */
#include "config/progetto.h"
#include "support/registro_test.h"

#include <QSettings>
#include <QTest>

using namespace orvek::config;
using namespace Qt::StringLiterals;

namespace {

// Builds the object of build keys that the tests pass on. A null QString still creates its key,
// with empty text as the value, which is how a row can tell a key given empty from a key not
// given.
QJsonObject chiavi(std::initializer_list<std::pair<QLatin1StringView, QString>> coppie)
{
    QJsonObject o;
    for (const auto& [chiave, valore] : coppie)
        o.insert(chiave, valore);
    return o;
}

void svuotaImpostazioni()
{
    // Removes every entry under this organisation and application, not just the project group. The
    // temporary object writes the change out when it is destroyed at the end of the statement.
    QSettings(u"orvek"_s, u"it.orvek.desktop"_s).clear();
}

} // namespace

class TestProgetto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row as well as every plain test, so nothing
    // saved by one can reach the next.
    void init() { svuotaImpostazioni(); }
    void cleanup() { svuotaImpostazioni(); }

    // The dialog's fields go through the settings check of the two project keys.
    void controlloDeiCampi_data()
    {
        QTest::addColumn<QString>("subdomain");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("erroreSubdomain");
        QTest::addColumn<QString>("erroreRegion");
        const QString subVuota =
            u"VITE_NHOST_SUBDOMAIN è obbligatoria (es. \"abcdefghijklmnopqrst\")"_s;
        const QString regVuota = u"VITE_NHOST_REGION è obbligatoria (es. \"eu-central-1\")"_s;
        QTest::newRow("validi") << u"abcdef"_s << u"eu-central-1"_s << QString() << QString();
        QTest::newRow("spazi intorno")
            << u"  abcdef "_s << u" eu-central-1"_s << QString() << QString();
        QTest::newRow("sottodominio vuoto")
            << QString() << u"eu-central-1"_s << subVuota << QString();
        QTest::newRow("regione vuota") << u"abcdef"_s << QString() << QString() << regVuota;
        // Blank text must give the "obbligatoria" message and not the one about characters, so the
        // spaces have to go before the content is examined.
        QTest::newRow("solo spazi") << u"   "_s << u" "_s << subVuota << regVuota;
        // The subdomain becomes a label of the service's host name, as in
        // salvato.auth.us-east-1.nhost.run, so a dot in it would change the host.
        QTest::newRow("sottodominio con un altro host")
            << u"altro.it"_s << u"eu-central-1"_s
            << u"VITE_NHOST_SUBDOMAIN può contenere solo lettere, cifre e trattini "
               "(es. \"abcdefghijklmnopqrst\")"_s
            << QString();
        QTest::newRow("regione con barra")
            << u"abcdef"_s << u"eu/central"_s << QString()
            << u"VITE_NHOST_REGION può contenere solo lettere, cifre e trattini "
               "(es. \"eu-central-1\")"_s;
    }
    void controlloDeiCampi()
    {
        QFETCH(QString, subdomain);
        QFETCH(QString, region);
        QFETCH(QString, erroreSubdomain);
        QFETCH(QString, erroreRegion);
        QList<ChiaveNonValida> attesi;
        // The lists are compared in order, so when both fields are wrong the subdomain's error
        // must come before the region's.
        if (!erroreSubdomain.isEmpty())
            attesi.append({u"VITE_NHOST_SUBDOMAIN"_s, erroreSubdomain});
        if (!erroreRegion.isEmpty())
            attesi.append({u"VITE_NHOST_REGION"_s, erroreRegion});
        QCOMPARE(controllaProgetto({subdomain, region}), attesi);
        // The very messages of the start-up check, which builds the settings from valid ones.
        if (attesi.isEmpty()) {
            const ImpostazioniNhost p = ripulito({subdomain, region});
            const Env e = validaAmbiente(
                chiavi({{CHIAVE_SUBDOMAIN, p.subdomain}, {CHIAVE_REGION, p.region}}), false);
            // For "  abcdef " the settings must hold "abcdef": the spaces around the value never
            // reach the addresses.
            QCOMPARE(e.nhost.subdomain, subdomain.trimmed());
            QCOMPARE(e.nhost.region, region.trimmed());
        }
    }

    // The user chooses only when the build has neither project key and is not a demo. The demo key
    // counts in development alone: with "1" the answer is true in production and false in
    // development.
    void chiScegliePerIlProgetto_data()
    {
        QTest::addColumn<QJsonObject>("build");
        QTest::addColumn<bool>("isDev");
        QTest::addColumn<bool>("daScegliere");
        QTest::newRow("produzione senza chiavi") << QJsonObject() << false << true;
        QTest::newRow("produzione con demo 1 e senza chiavi")
            << chiavi({{CHIAVE_DEMO, u"1"_s}}) << false << true;
        QTest::newRow("sviluppo senza chiavi e senza demo") << QJsonObject() << true << true;
        QTest::newRow("dimostrativa") << chiavi({{CHIAVE_DEMO, u"1"_s}}) << true << false;
        QTest::newRow("entrambe le chiavi")
            << chiavi({{CHIAVE_SUBDOMAIN, u"ditta"_s}, {CHIAVE_REGION, u"eu-central-1"_s}}) << false
            << false;
        // One key given is the build's choice too: the check then names the missing one.
        QTest::newRow("solo la regione")
            << chiavi({{CHIAVE_REGION, u"eu-central-1"_s}}) << false << false;
        // The presence of the key decides, not its value: an empty subdomain still leaves the user
        // nothing to choose.
        QTest::newRow("sottodominio vuoto")
            << chiavi({{CHIAVE_SUBDOMAIN, QString()}}) << false << false;
    }
    void chiScegliePerIlProgetto()
    {
        QFETCH(QJsonObject, build);
        QFETCH(bool, isDev);
        QTEST(progettoDaScegliere(build, isDev), "daScegliere");
    }

    void chiaviDellaBuildVincono()
    {
        const ImpostazioniNhost salvato{u"salvato"_s, u"us-east-1"_s};
        const QJsonObject build = chiavi({{CHIAVE_SUBDOMAIN, u"ditta"_s},
                                          {CHIAVE_REGION, u"eu-central-1"_s},
                                          {CHIAVE_DEMO, u"0"_s}});
        // With its own project keys the build's object must come back unchanged, the demo key
        // included.
        QCOMPARE(chiaviConProgetto(build, salvato), build);
        const Env e = validaAmbiente(chiaviConProgetto(build, salvato), false);
        QCOMPARE(e.nhost.subdomain, u"ditta"_s);

        // A build that names none takes the kept project, keeping its own other keys.
        const QJsonObject senza = chiavi({{CHIAVE_DEMO, u"0"_s}});
        const Env daSalvato = validaAmbiente(chiaviConProgetto(senza, salvato), false);
        QCOMPARE(daSalvato.nhost.subdomain, u"salvato"_s);
        QCOMPARE(daSalvato.nhost.region, u"us-east-1"_s);
        QCOMPARE(nhostUrlsDa(daSalvato).auth,
                 QUrl(u"https://salvato.auth.us-east-1.nhost.run/v1"_s));
        // Nothing kept and nothing built: the check's own message for absent keys.
        QCOMPARE(chiaviConProgetto(senza, std::nullopt), senza);
    }

    void progettoConservatoNelleImpostazioni()
    {
        // With nothing stored the result is an empty optional, not a project with blank fields.
        QVERIFY(!progettoSalvato());
        salvaProgetto({u"ditta-rossi"_s, u"eu-west-2"_s});
        const auto letto = progettoSalvato();
        // QVERIFY leaves the test when it fails, so the lines below never dereference an empty
        // optional.
        QVERIFY(letto);
        QCOMPARE(letto->subdomain, u"ditta-rossi"_s);
        QCOMPARE(letto->region, u"eu-west-2"_s);
        // Under the program's own settings, in a group of their own, and nothing else there.
        QSettings impostazioni(u"orvek"_s, u"it.orvek.desktop"_s);
        // Inside the group the names are relative to it, so allKeys gives "region" and not
        // "progetto/region".
        impostazioni.beginGroup(u"progetto"_s);
        QCOMPARE(impostazioni.allKeys(), (QStringList{u"region"_s, u"subdomain"_s}));
        QCOMPARE(impostazioni.value(u"subdomain"_s).toString(), u"ditta-rossi"_s);
    }
};

ORVEK_TEST(TestProgetto)

#include "tst_progetto.moc"
