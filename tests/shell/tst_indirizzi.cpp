/*
 * Checks which addresses apriIndirizzo() hands to the opener. init() lists three services,
 * installs a filter that asks Rete::processo() about an address, and swaps the opener for one that
 * records the address and returns m_esitoApertura. Nothing is really opened, and m_aperti shows
 * what got through. cleanup() puts the earlier opener back.
 */
#include "shared/nhost/rete.h"
#include "shell/indirizzi.h"
#include "support/registro_test.h"

#include <QList>
#include <QTest>

using namespace orvek::shell;

class TestIndirizzi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // As start-up installs them.
        orvek::Rete::processo().consentiServizi(
            {QUrl(QStringLiteral("https://x.auth.eu-central-1.nhost.run/v1")),
             QUrl(QStringLiteral("https://x.hasura.eu-central-1.nhost.run/v1/graphql")),
             QUrl(QStringLiteral("https://x.storage.eu-central-1.nhost.run/v1"))});
        impostaIndirizziConsentiti(
            [](const QUrl& indirizzo) { return orvek::Rete::processo().consentito(indirizzo); });
        m_aperti.clear();
        m_esitoApertura = true;
        // The lambda captures this, so cleanup() must put the previous opener back before the test
        // object is gone.
        m_precedente = sostituisciApritore([this](const QUrl& indirizzo) {
            m_aperti.append(indirizzo);
            return m_esitoApertura;
        });
    }
    void cleanup()
    {
        sostituisciApritore(std::move(m_precedente));
        orvek::Rete::processo().consentiServizi({});
    }

    void apriIndirizzo_data()
    {
        QTest::addColumn<QUrl>("indirizzo");
        QTest::addColumn<bool>("aperto");

        const auto riga = [](const char* indirizzo, bool aperto) {
            QTest::newRow(indirizzo) << QUrl(QString::fromUtf8(indirizzo)) << aperto;
        };
        riga("https://x.storage.eu-central-1.nhost.run/v1/files/f-1?token=abc", true);
        // Passes although the service was listed under /v1/graphql: the path does not have to
        // match.
        riga("https://x.hasura.eu-central-1.nhost.run/v1", true);
        riga("https://altro.storage.eu-central-1.nhost.run/v1/files/f-1?token=abc", false);
        riga("http://x.storage.eu-central-1.nhost.run/v1/files/f-1", false);
        riga("https://example.com/", false);
        riga("https://nhost.run.evil.com/", false);
        riga("https://evilnhost.run/", false);
        riga("https://nhost.run/", false);
        // The host is a listed one, but port 8443 is not the default https port.
        riga("https://x.storage.eu-central-1.nhost.run:8443/v1/files/f-1", false);
        riga("file:///etc/passwd", false);
        riga("mailto:info@nhost.run", false);
        riga("", false);
    }
    void apriIndirizzo()
    {
        QFETCH(QUrl, indirizzo);
        QFETCH(bool, aperto);

        // Qualified because the test slot of the same name hides the free function here.
        QCOMPARE(orvek::shell::apriIndirizzo(indirizzo), aperto);
        QCOMPARE(m_aperti, aperto ? QList<QUrl>{indirizzo} : QList<QUrl>{});
    }

    void sistemaCheNonApre()
    {
        m_esitoApertura = false;
        const QUrl indirizzo(QStringLiteral("https://x.storage.eu-central-1.nhost.run/v1/files/f"));

        QVERIFY(!orvek::shell::apriIndirizzo(indirizzo));
        // The address did reach the opener, once: the false above reports a failed opening, not a
        // refusal by the filter.
        QCOMPARE(m_aperti, QList<QUrl>{indirizzo});
    }

    void senzaFiltroNienteSiApre()
    {
        // An empty filter replaces the one from init(), so an address on a listed host is now
        // refused.
        impostaIndirizziConsentiti({});
        QVERIFY(!orvek::shell::apriIndirizzo(
            QUrl(QStringLiteral("https://x.storage.eu-central-1.nhost.run/v1/files/f"))));
        QVERIFY(m_aperti.isEmpty());
    }

private:
    QList<QUrl> m_aperti;
    bool m_esitoApertura = true;
    Apritore m_precedente;
};

ORVEK_TEST(TestIndirizzi)

#include "tst_indirizzi.moc"
