/*
 * Checks that esitoDi() turns a task that may throw into one that ends with an Esito, holding
 * either the value or the exception. Small coroutines suspend on a timer and then return or throw,
 * and test::attendi() gives the result back to the plain test methods. The text of a failure is
 * read through messaggio().
 */
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "support/attesa.h"
#include "support/registro_test.h"

#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

using namespace orvek;
using namespace Qt::StringLiterals;

namespace {

// Suspends for real before it ends, so that anything freed too early is read after the wait.
QCoro::Task<QString> testoDopoAttesa(QString testo, bool fallisce)
{
    // The parameters are taken by value, so they live in the coroutine frame and are still there
    // after the wait.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (fallisce)
        throw Errore(u"scrittura rifiutata: "_s + testo);
    co_return testo;
}

QCoro::Task<void> nienteDopoAttesa(bool fallisce)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (fallisce)
        throw std::runtime_error("guasto");
}

// As the screens write it: the task named, then awaited.
QCoro::Task<Esito<QString>> comeLeSchermate(QString testo, bool fallisce)
{
    // The inner task is a temporary that dies at the end of this statement, before the await
    // below; esitoDi() must have taken it over by then.
    auto compito = esitoDi(testoDopoAttesa(std::move(testo), fallisce));
    const auto esito = co_await compito;
    co_return esito;
}

} // namespace

class TestEsito : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valoreOErrore_data()
    {
        QTest::addColumn<bool>("fallisce");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("riuscito") << false << QString();
        QTest::newRow("fallito") << true << u"scrittura rifiutata: preventivo lungo abbastanza"_s;
    }
    void valoreOErrore()
    {
        QFETCH(bool, fallisce);
        QFETCH(QString, messaggio);
        // Longer than the small-string buffer, so a freed text would be noticed.
        const QString testo = u"preventivo lungo abbastanza"_s;

        const Esito<QString> esito = test::attendi(comeLeSchermate(testo, fallisce));

        QCOMPARE(bool(esito), !fallisce);
        // The two signs of success must agree: a true Esito holds a value, a failed one holds
        // none.
        QCOMPARE(esito.valore.has_value(), !fallisce);
        if (fallisce)
            QCOMPARE(esito.messaggio(), messaggio);
        else
            QCOMPARE(*esito.valore, testo);
    }

    void senzaValore()
    {
        auto riuscito = esitoDi(nienteDopoAttesa(false));
        QVERIFY(bool(test::attendi(std::move(riuscito))));

        auto fallito = esitoDi(nienteDopoAttesa(true));
        const Esito<void> esito = test::attendi(std::move(fallito));
        QVERIFY(!esito);
        // A standard exception keeps its own text.
        QCOMPARE(esito.messaggio(), u"guasto"_s);
    }

    void nessunErroreSconosciuto()
    {
        const Esito<int> vuoto;
        QVERIFY(bool(vuoto));
        Esito<int> strano;
        // An int is not a std::exception and has no text of its own, so messaggio() must fall back
        // to a fixed sentence.
        strano.errore = std::make_exception_ptr(42);
        QCOMPARE(strano.messaggio(), u"Errore sconosciuto."_s);
    }
};

ORVEK_TEST(TestEsito)
#include "tst_esito.moc"
