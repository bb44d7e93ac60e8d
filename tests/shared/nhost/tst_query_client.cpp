/*
 * Drives a QueryClient through reads, writes, invalidations, window changes and network losses on
 * a fake clock, and checks what a screen would show and at which millisecond requests go out. A
 * test scripts replies by operation name, subscribes through leggi, advances the clock, then
 * compares the subscription's state with the instants the transport recorded. The system's network
 * report and the transport are separate fakes, so moving the report does not by itself make an
 * exchange fail or succeed. Answers from the scripted transport carry a running number, which
 * tells the read a screen is showing. One test, tempoReale, runs on the real clock instead.
 */
#include "finti.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/trasporto.h"
#include "support/registro_test.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace orvek;
using namespace orvek::test::finti;

namespace {

// The projection the tests cache: the version the fake transport wrote into the answer.
struct Elenco {
    // Holds for example "Leggi_preventivi#1" from the scripted transport, or the bare operation
    // name from TrasportoDiRete.
    QString versione;
};

// Gives {"preventivo", "1"} the name "Leggi_preventivo_1". Replies are scripted and sends are
// counted under this name, so two keys in one test must not join to the same text.
QString operazioneDi(const QStringList& chiave)
{
    return QStringLiteral("Leggi_") + chiave.join(u'_');
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller has gone on.
QCoro::Task<Elenco> leggiElenco(QString operazione)
{
    auto richiesta = gqlRequest(gql(QStringLiteral("query %1 { versione }").arg(operazione)));
    const QJsonValue dati = co_await richiesta;
    // An answer without the field gives an empty string rather than an error, so a wrong reply
    // shows up as a failed version comparison.
    co_return Elenco{dati[u"versione"].toString()};
}

// Returns the data as received, without a projection, so a test can compare it with the object it
// scripted.
QCoro::Task<QJsonValue> scrittura(QString operazione)
{
    auto richiesta = gqlRequest(gql(QStringLiteral("mutation %1 { id }").arg(operazione)),
                                QJsonObject{{QStringLiteral("id"), 1}});
    const QJsonValue dati = co_await richiesta;
    co_return dati;
}

// No data gives a null string, which compares equal to QString(); a test can thus expect "nothing
// to show" without a separate branch.
QString versione(const Query<Elenco>* query)
{
    return query->dati() ? query->dati()->versione : QString();
}

// The number counts good answers, not sends: after three scripted failures the first good read of
// a key is still "#1".
QString versioneN(const QStringList& chiave, int n)
{
    return QStringLiteral("%1#%2").arg(operazioneDi(chiave)).arg(n);
}

// Builds {"errors": [{"message": ...}]} with no data: a reply that does arrive but reports a
// server failure, unlike a refused connection, which is scripted through the third field of
// Risposta.
QJsonObject conErrore(const QString& messaggio)
{
    return {{QStringLiteral("errors"),
             QJsonArray{QJsonObject{{QStringLiteral("message"), messaggio}}}}};
}

const QString RIFIUTATA = QStringLiteral("Connessione rifiutata");
// Delay of an unscripted answer, in milliseconds. Scripted failures mostly use 0 instead, which is
// why their retries fall on round instants such as 0, 1000 and 3000.
const qint64 RITARDO = 100;

// "preventivi" and "preventivo" are different first elements, while the next two keys share
// theirs. The prefix tests rely on this to tell a match by element from a match by characters.
const QStringList PREVENTIVI{QStringLiteral("preventivi")};
const QStringList PREVENTIVO_1{QStringLiteral("preventivo"), QStringLiteral("1")};
const QStringList PREVENTIVO_2{QStringLiteral("preventivo"), QStringLiteral("2")};
const QStringList CANTIERE_1{QStringLiteral("cantiere"), QStringLiteral("1")};

// The network itself, behind the system's report: while it is down every exchange fails, at once
// or (a connection that drops its packets) only when Qt's transfer timeout gives up.
QString elenco(const QList<qint64>& istanti)
{
    // Only feeds a failure message: {700, 1400} becomes "700 1400".
    QStringList testi;
    for (const qint64 t : istanti)
        testi << QString::number(t);
    return testi.join(u' ');
}

// A transport whose outcome depends on the state of the line at the moment of sending, not on
// scripted replies. Tests that move the network several times can use it without rescripting each
// reply.
class TrasportoDiRete final : public Trasporto {
public:
    // Far longer than the probe period, so a client that waited for a hung probe to fail before
    // sending the next would miss the spacing checked in letturaInAttesaRiprende.
    static constexpr qint64 TIMEOUT_MS = 30'000;

    explicit TrasportoDiRete(TempoFinto* tempo) : m_tempo(tempo) {}

    bool su = true;
    // Matters only while su is false: true lets an exchange hang until the timeout, false makes it
    // fail at once.
    bool bloccata = false;
    // Send times in ascending order, failed exchanges included.
    QList<qint64> istanti;

    QCoro::Task<QJsonObject> invia(QString operazione, QString, std::optional<QJsonObject>) override
    {
        // Noted before the first suspension, so it is the time of sending and not of the answer.
        istanti.append(m_tempo->adessoMs());
        // The outcome is fixed here. An exchange sent while the line is down still fails at its
        // timeout, even if the line came back 700 ms later.
        const bool passa = su;
        // Up waits 100 ms, down and refused 0 ms, down and hanging 30,000 ms.
        Sveglia sveglia{m_tempo, passa ? RITARDO : (bloccata ? TIMEOUT_MS : 0)};
        co_await sveglia;
        if (!passa)
            throw ErroreTrasportoProva(RIFIUTATA);
        co_return QJsonObject{
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("versione"), operazione}}}};
    }

private:
    // Not owned: the test's shared pointer must keep the clock alive as long as exchanges can run.
    TempoFinto* m_tempo;
};

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so every case starts with an
// empty cache and a clock at 0. The instants written in the tests are therefore absolute.
class TestQueryClient : public QObject {
    Q_OBJECT

    std::shared_ptr<TempoFinto> m_tempo;
    // What the system says about the network, which may be late or wrong; whether an exchange
    // succeeds is up to the transport.
    std::shared_ptr<ReteFinta> m_rete;
    std::shared_ptr<TrasportoCopione> m_trasporto;
    std::unique_ptr<QueryClient> m_client;
    // Stands for the screen that owns the subscriptions. Resetting it closes them together;
    // deleting a single query closes just that one.
    std::unique_ptr<QObject> m_schermo;

    // Each call makes a new subscription, while calls with the same key share one cache entry. The
    // lambda captures the name by value because the client runs it again for retries and later
    // reads.
    Query<Elenco>* leggi(const QStringList& chiave, bool abilitata = true)
    {
        const QString operazione = operazioneDi(chiave);
        return m_client->usa(
            m_schermo.get(), chiave, [operazione] { return leggiElenco(operazione); }, abilitata);
    }

    // Counts sends, not answers, so failed attempts and network probes are included.
    int letture(const QStringList& chiave) const
    {
        return static_cast<int>(m_trasporto->istanti(operazioneDi(chiave)).size());
    }

    // The reply stays in force for later sends of the same key until dimentica removes it, so one
    // call is enough to make three attempts fail.
    void copione(const QStringList& chiave, Risposta risposta)
    {
        m_trasporto->accoda(operazioneDi(chiave), std::move(risposta));
    }

private Q_SLOTS:
    void init()
    {
        m_tempo = std::make_shared<TempoFinto>();
        m_rete = std::make_shared<ReteFinta>();
        m_trasporto = std::make_shared<TrasportoCopione>(m_tempo.get());
        m_trasporto->impostaRitardo(RITARDO);
        // gqlRequest finds its transport through this setting and not through the client, so it
        // must be done before a test reads.
        impostaTrasporto(m_trasporto);
        m_client = std::make_unique<QueryClient>(m_tempo, m_rete);
        m_schermo = std::make_unique<QObject>();
    }

    void cleanup()
    {
        // Screens go away, then every reply, retry and drop still due is let run out.
        m_schermo.reset();
        // Retries are held back while the network is reported down or the window is hidden; both
        // are lifted so that nothing stays suspended.
        m_rete->imposta(true);
        m_client->impostaFinestraVisibile(true);
        // One hour goes well past the 30,000 ms timeout and the 300,000 ms for which an unused
        // result is kept.
        m_tempo->avanza(3'600'000);
        // The client goes before the transport is taken away, so it can't send anything without
        // one.
        m_client.reset();
        impostaTrasporto(nullptr);
    }

    // The answer is due at 100 ms: at 99 the query must still be loading, at 100 it must have data
    // and have emitted cambiato.
    void primaLettura()
    {
        auto* query = leggi(PREVENTIVI);
        QSignalSpy cambi(query, &Sottoscrizione::cambiato);
        QVERIFY(query->inCaricamento());
        QVERIFY(!query->dati());
        m_tempo->avanza(RITARDO - 1);
        QVERIFY(query->inCaricamento());
        m_tempo->avanza(1);
        QVERIFY(!query->inCaricamento());
        QVERIFY(!query->errore());
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
        QVERIFY(!cambi.isEmpty());
    }

    // The second screen arrives at 50 ms, halfway through the read. It joins that read instead of
    // sending its own, and both get version 1 at 100 ms.
    void piuSchermiUnaRichiesta()
    {
        auto* primo = leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO / 2);
        auto* secondo = leggi(PREVENTIVI);
        QVERIFY(secondo->inCaricamento());
        m_tempo->avanza(RITARDO / 2);
        QCOMPARE(letture(PREVENTIVI), 1);
        QCOMPARE(versione(primo), versioneN(PREVENTIVI, 1));
        QCOMPARE(versione(secondo), versioneN(PREVENTIVI, 1));
    }

    // The age counts from the arrival of the answer, not from its sending: at 29,999 ms the
    // request is already 30,099 ms old and the result is still fresh. At exactly 30,000 ms it is
    // stale. Closing the screen in between changes nothing.
    void freschezza_data()
    {
        QTest::addColumn<qint64>("eta");
        QTest::addColumn<bool>("primoResta");
        QTest::addColumn<bool>("rilegge");
        QTest::newRow("appena arrivato") << qint64{0} << true << false;
        QTest::newRow("ultimo istante fresco") << qint64{29'999} << true << false;
        QTest::newRow("appena scaduto") << qint64{30'000} << true << true;
        QTest::newRow("fresco, schermo chiuso e riaperto") << qint64{10'000} << false << false;
        QTest::newRow("scaduto, schermo chiuso e riaperto") << qint64{40'000} << false << true;
    }
    void freschezza()
    {
        QFETCH(qint64, eta);
        QFETCH(bool, primoResta);
        QFETCH(bool, rilegge);
        auto* primo = leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(primo), versioneN(PREVENTIVI, 1));
        // Closing the last screen leaves the result in the cache, with its age running on.
        if (!primoResta)
            delete primo;
        m_tempo->avanza(eta);

        auto* secondo = leggi(PREVENTIVI);
        QSignalSpy cambi(secondo, &Sottoscrizione::cambiato);
        // The cached result is there at once, fresh or not.
        QVERIFY(!secondo->inCaricamento());
        QCOMPARE(versione(secondo), versioneN(PREVENTIVI, 1));
        // A stale result is shown while its replacement is fetched, so this state is distinct from
        // inCaricamento, which means there is nothing to show yet.
        QCOMPARE(secondo->inAggiornamento(), rilegge);
        QCOMPARE(letture(PREVENTIVI), rilegge ? 2 : 1);

        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(secondo), versioneN(PREVENTIVI, rilegge ? 2 : 1));
        // The spy is attached after the new read has started, so what it catches comes from the
        // answer. With a fresh result nothing may be emitted.
        QCOMPARE(cambi.isEmpty(), !rilegge);
        if (primoResta)
            QCOMPARE(versione(primo), versione(secondo));
    }

    // Some server messages end the read after one attempt, other failures get three. With failures
    // that arrive at once, the waits of 1000 and 2000 ms put the attempts at 0, 1000 and 3000.
    void tentativi_data()
    {
        QTest::addColumn<QJsonObject>("corpo");
        QTest::addColumn<QString>("guasto");
        QTest::addColumn<QList<qint64>>("istanti");
        QTest::addColumn<QString>("messaggio");
        const QList<qint64> tre{0, 1000, 3000};
        const QList<qint64> uno{0};
        // Pairs the reply body with the message expected on the query, so that the two can't drift
        // apart.
        const auto errore = [](const char* testo) {
            const QString messaggio = QString::fromUtf8(testo);
            return std::pair{conErrore(messaggio), messaggio};
        };
        for (const auto& [corpo, messaggio] :
             {errore("permission has denied for table vomar_preventivi"),
              errore("field 'margine' not found in type: 'vomar_preventivi'"),
              errore("access-denied")})
            QTest::newRow(qPrintable(QStringLiteral("negato: ") + messaggio))
                << corpo << QString() << uno << messaggio;
        // The wording decides: "Permission denied" is retried, although "permission has denied for
        // table ..." above is not.
        for (const auto& [corpo, messaggio] :
             {errore("Permission denied"), errore("Uniqueness violation")})
            QTest::newRow(qPrintable(QStringLiteral("altro: ") + messaggio))
                << corpo << QString() << tre << messaggio;
        QTest::newRow("rete") << QJsonObject() << RIFIUTATA << tre << RIFIUTATA;
        // A reply with neither data nor errors counts as a failure too, and is retried like a lost
        // connection.
        QTest::newRow("risposta vuota") << QJsonObject() << QString() << tre
                                        << QStringLiteral("La risposta GraphQL non contiene dati.");
    }
    void tentativi()
    {
        QFETCH(QJsonObject, corpo);
        QFETCH(QString, guasto);
        QFETCH(QList<qint64>, istanti);
        QFETCH(QString, messaggio);
        copione(PREVENTIVI, {0, corpo, guasto});

        auto* query = leggi(PREVENTIVI);
        // Rows with a single attempt have no gap to look into. For the others this stops at 2999
        // ms, just before the last attempt.
        if (istanti.size() > 1) {
            // Between attempts the screen still shows its first load, not the error.
            m_tempo->avanzaFinoA(istanti.last() - 1);
            QVERIFY(!query->errore());
            QVERIFY(query->inCaricamento());
        }
        // Ten minutes leave ample room for a fourth attempt to show up in the comparison below.
        m_tempo->avanzaFinoA(600'000);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), istanti);
        QCOMPARE(messaggioDi(query->errore(), QString()), messaggio);
        QVERIFY(!query->inCaricamento());
        QVERIFY(!query->dati());

        // With nothing to show beside it, the error gives way to the skeleton on the next read.
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        m_client->finestraAttivata();
        QVERIFY(query->inCaricamento());
        QVERIFY(!query->errore());
        m_tempo->avanza(RITARDO);
        // Still number 1, since none of the failed attempts produced a version.
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
    }

    // The wait doubles from 1000 ms and is capped at 30,000: four earlier failures give 1000 * 16
    // = 16,000, while five would give 32,000 and hit the cap. The row with 40 guards against an
    // overflow, as 1000 * 2^40 does not fit in 32 bits.
    void ritardoTentativo_data()
    {
        QTest::addColumn<int>("fallimentiPrecedenti");
        QTest::addColumn<qint64>("ritardo");
        QTest::newRow("primo") << 0 << qint64{1000};
        QTest::newRow("secondo") << 1 << qint64{2000};
        QTest::newRow("quinto") << 4 << qint64{16'000};
        QTest::newRow("oltre il tetto") << 5 << qint64{30'000};
        QTest::newRow("molto oltre") << 40 << qint64{30'000};
    }
    void ritardoTentativo()
    {
        QFETCH(int, fallimentiPrecedenti);
        QFETCH(qint64, ritardo);
        QCOMPARE(QueryClient::ritardoTentativo(fallimentiPrecedenti), ritardo);
    }

    void scritturaFallitaUnaSolaVolta_data()
    {
        QTest::addColumn<QJsonObject>("corpo");
        QTest::addColumn<QString>("guasto");
        QTest::newRow("rete") << QJsonObject() << RIFIUTATA;
        QTest::newRow("errore del server")
            << conErrore(QStringLiteral("Uniqueness violation")) << QString();
    }
    // Writes are not retried, whatever the failure, since a lost reply does not prove that the
    // server did nothing. The write starts at 100 ms, after the first read, and that must remain
    // its single send.
    void scritturaFallitaUnaSolaVolta()
    {
        QFETCH(QJsonObject, corpo);
        QFETCH(QString, guasto);
        m_trasporto->accoda(QStringLiteral("DuplicaPreventivo"), {0, corpo, guasto});
        auto* query = leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO);

        const auto esito = avvia(m_client->esegui(
            [] { return scrittura(QStringLiteral("DuplicaPreventivo")); }, {PREVENTIVI}));
        m_tempo->avanza(600'000);
        QVERIFY(esito->finito);
        QVERIFY(esito->errore);
        QCOMPARE(m_trasporto->istanti(QStringLiteral("DuplicaPreventivo")), QList<qint64>{100});
        // A failed write invalidates nothing.
        QCOMPARE(letture(PREVENTIVI), 1);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
    }

    // The write runs from 1000 to 1010 ms, the first key is read until 1110 and the second until
    // 1210. The task must end at 1210 and not before, so a caller that awaits it finds both lists
    // up to date.
    void scritturaPoiInvalidazioniInOrdine()
    {
        auto* dettaglio = leggi(PREVENTIVO_1);
        auto* elenco = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(1000);
        const QJsonObject risposta{{QStringLiteral("duplica"), QStringLiteral("nuovo")}};
        m_trasporto->accoda(QStringLiteral("DuplicaPreventivo"),
                            {10, QJsonObject{{QStringLiteral("data"), risposta}}, {}});

        const auto esito =
            avvia(m_client->esegui([] { return scrittura(QStringLiteral("DuplicaPreventivo")); },
                                   {PREVENTIVO_1, PREVENTIVI}));
        m_tempo->avanzaFinoA(1000 + 10 + 2 * RITARDO - 1);
        QVERIFY(!esito->finito);
        m_tempo->avanza(1);
        QVERIFY(esito->finito);
        QVERIFY2(!esito->errore, qPrintable(esito->messaggio()));
        // The caller gets the content of "data", without the envelope around it.
        QCOMPARE(*esito->valore, QJsonValue(risposta));
        QCOMPARE(m_trasporto->istanti(QStringLiteral("DuplicaPreventivo")), QList<qint64>{1000});
        // The second key is read only once the first one has been read again.
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVO_1)), (QList<qint64>{0, 1010}));
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), (QList<qint64>{0, 1110}));
        QCOMPARE(versione(dettaglio), versioneN(PREVENTIVO_1, 2));
        QCOMPARE(versione(elenco), versioneN(PREVENTIVI, 2));
    }

    // Prefixes are compared element by element: "preventivo" covers both of its keys, "preventiv"
    // none. An empty prefix covers the whole cache, and a prefix longer than a key does not match
    // it.
    void invalidaPerPrefisso_data()
    {
        QTest::addColumn<QStringList>("prefisso");
        QTest::addColumn<QList<QStringList>>("riletti");
        QTest::newRow("una famiglia") << QStringList{QStringLiteral("preventivo")}
                                      << QList<QStringList>{PREVENTIVO_1, PREVENTIVO_2};
        QTest::newRow("una chiave") << PREVENTIVO_1 << QList<QStringList>{PREVENTIVO_1};
        QTest::newRow("tutto") << QStringList()
                               << QList<QStringList>{PREVENTIVI, PREVENTIVO_1, PREVENTIVO_2,
                                                     CANTIERE_1};
        QTest::newRow("parte di un elemento")
            << QStringList{QStringLiteral("preventiv")} << QList<QStringList>();
        QTest::newRow("più lungo della chiave")
            << QStringList{QStringLiteral("preventivo"), QStringLiteral("1"),
                           QStringLiteral("voci")}
            << QList<QStringList>();
    }
    void invalidaPerPrefisso()
    {
        QFETCH(QStringList, prefisso);
        QFETCH(QList<QStringList>, riletti);
        const QList<QStringList> chiavi{PREVENTIVI, PREVENTIVO_1, PREVENTIVO_2, CANTIERE_1};
        for (const auto& chiave : chiavi)
            leggi(chiave);
        m_tempo->avanzaFinoA(1000);

        const auto esito = avvia(m_client->invalida(prefisso));
        // When no shown key matches there is nothing to wait for, so the task is finished as soon
        // as it starts.
        QCOMPARE(esito->finito, riletti.isEmpty());
        m_tempo->avanza(RITARDO - 1);
        QCOMPARE(esito->finito, riletti.isEmpty());
        // The reads of one prefix go out together: even four keys are done 100 ms after the call,
        // whereas the separate keys given to esegui are read one after another.
        m_tempo->avanza(1);
        QVERIFY(esito->finito);
        for (const auto& chiave : chiavi)
            QCOMPARE(letture(chiave), riletti.contains(chiave) ? 2 : 1);
    }

    // Three entries share a prefix but differ in use: one shown, one whose screen has closed, one
    // disabled. Invalidation reads and awaits the shown one, and marks the others so that
    // reopening or enabling them sends a new read.
    void invalidaLeNonMostrateAlProssimoUso()
    {
        auto* mostrata = leggi(PREVENTIVO_1);
        auto* chiusa = leggi(PREVENTIVO_2);
        const QStringList sospesa{QStringLiteral("preventivo"), QStringLiteral("3")};
        auto* disabilitata = leggi(sospesa);
        m_tempo->avanzaFinoA(1000);
        delete chiusa;
        disabilitata->impostaAbilitata(false);

        const auto esito = avvia(m_client->invalida({QStringLiteral("preventivo")}));
        m_tempo->avanza(RITARDO);
        QVERIFY(esito->finito);
        QCOMPARE(letture(PREVENTIVO_1), 2);
        QCOMPARE(versione(mostrata), versioneN(PREVENTIVO_1, 2));
        QCOMPARE(letture(PREVENTIVO_2), 1);
        QCOMPARE(letture(sospesa), 1);

        // Still young by the clock, but invalidated: shown at once and read again.
        m_tempo->avanzaFinoA(2000);
        auto* riaperta = leggi(PREVENTIVO_2);
        QCOMPARE(versione(riaperta), versioneN(PREVENTIVO_2, 1));
        QCOMPARE(letture(PREVENTIVO_2), 2);
        disabilitata->impostaAbilitata(true);
        QCOMPARE(letture(sospesa), 2);
        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(riaperta), versioneN(PREVENTIVO_2, 2));
        QCOMPARE(versione(disabilitata), versioneN(sospesa, 2));
    }

    // The invalidation arrives at 50 ms, with a read already out. A second read leaves at once,
    // the answer due at 100 is discarded, and the one at 150 is shown and ends the task.
    void letturaInCorsoRifattaDopoInvalidazione()
    {
        auto* query = leggi(PREVENTIVO_1);
        m_tempo->avanza(RITARDO / 2);
        const auto esito = avvia(m_client->invalida(PREVENTIVO_1));
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVO_1)), (QList<qint64>{0, RITARDO / 2}));
        // The answer to the first read may predate the write: it is not shown.
        m_tempo->avanzaFinoA(RITARDO);
        QVERIFY(!query->dati());
        QVERIFY(!esito->finito);
        m_tempo->avanzaFinoA(RITARDO / 2 + RITARDO);
        QVERIFY(esito->finito);
        QCOMPARE(versione(query), versioneN(PREVENTIVO_1, 2));
    }

    void letturaPartitaPrimaDellInvalidazioneNonRinfresca()
    {
        // The screen closes at once, but the read it started goes on and its answer is still
        // cached at 100 ms.
        delete leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO / 2);
        // Nobody shows the key: the invalidation only marks it, the read out there goes on.
        const auto esito = avvia(m_client->invalida(PREVENTIVI));
        QVERIFY(esito->finito);
        m_tempo->avanzaFinoA(2 * RITARDO);
        QCOMPARE(letture(PREVENTIVI), 1);

        // Its answer may predate the write, so the next user reads again though it is young.
        auto* query = leggi(PREVENTIVI);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
        QCOMPARE(letture(PREVENTIVI), 2);
        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 2));
    }

    // The invalidation at 1000 ms leads to failed attempts at 1000, 2000 and 4000. The task ends
    // with the last of them, and not before; the query then carries the error and the old version
    // side by side.
    void erroreAccantoAiDati()
    {
        auto* query = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(1000);
        copione(PREVENTIVI, {0, {}, RIFIUTATA});

        const auto esito = avvia(m_client->invalida(PREVENTIVI));
        m_tempo->avanzaFinoA(3999);
        QVERIFY(!esito->finito);
        QVERIFY(!query->errore());
        m_tempo->avanzaFinoA(4000);
        QVERIFY(esito->finito);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)),
                 (QList<qint64>{0, 1000, 2000, 4000}));
        QCOMPARE(messaggioDi(query->errore(), QString()), RIFIUTATA);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
        QVERIFY(!query->inCaricamento());

        // The next good read clears the error.
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        // The data is less than 4 seconds old, but it was invalidated and has had no good read
        // since, so activating the window reads it again.
        m_client->finestraAttivata();
        m_tempo->avanza(RITARDO);
        QVERIFY(!query->errore());
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 2));
    }

    void rimozione_data()
    {
        QTest::addColumn<qint64>("assenza");
        QTest::addColumn<bool>("conservata");
        QTest::newRow("ultimo istante") << qint64{299'999} << true;
        QTest::newRow("cinque minuti") << qint64{300'000} << false;
    }
    // The screen closes at 0 and the answer comes at 100 ms. Counting from the answer would keep
    // the entry until 300,100; the row at 300,000 proves that it is already gone by then.
    void rimozione()
    {
        QFETCH(qint64, assenza);
        QFETCH(bool, conservata);
        delete leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO);
        QCOMPARE(letture(PREVENTIVI), 1);
        // The read ended after its screen went: the five minutes count from when it went.
        m_tempo->avanzaFinoA(assenza);

        auto* query = leggi(PREVENTIVI);
        QCOMPARE(query->inCaricamento(), !conservata);
        QCOMPARE(versione(query), conservata ? versioneN(PREVENTIVI, 1) : QString());
    }

    // Closed at 1000, the entry would be dropped at 301,000. The short visit at 200,000 cancels
    // that and starts a new five minutes, so at 301,000 the data is still there.
    void ritornoRinviaLaRimozione()
    {
        auto* primo = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(1000);
        delete primo;
        m_tempo->avanzaFinoA(200'000);
        delete leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(301'000);
        auto* ultimo = leggi(PREVENTIVI);
        QVERIFY(!ultimo->inCaricamento());
        QVERIFY(ultimo->dati());
    }

    // A window that becomes active or visible and a network that returns have the same effect:
    // stale results on screen are read again. Reporting a window visible when it already is
    // changes nothing.
    void rilettureAlRitorno_data()
    {
        QTest::addColumn<QString>("evento");
        QTest::addColumn<bool>("rilegge");
        QTest::newRow("finestra attivata") << QStringLiteral("attivata") << true;
        QTest::newRow("finestra di nuovo visibile") << QStringLiteral("visibile") << true;
        QTest::newRow("finestra già visibile") << QStringLiteral("già visibile") << false;
        QTest::newRow("rete tornata") << QStringLiteral("rete") << true;
    }
    void rilettureAlRitorno()
    {
        QFETCH(QString, evento);
        QFETCH(bool, rilegge);
        const QStringList fresca{QStringLiteral("clienti")};
        const QStringList nascosta{QStringLiteral("personale")};
        const QStringList sospesa{QStringLiteral("listino")};
        leggi(PREVENTIVI);
        delete leggi(nascosta);
        auto* disabilitata = leggi(sospesa);
        m_tempo->avanza(RITARDO);
        disabilitata->impostaAbilitata(false);
        // At 39,000 the first list is 38,900 ms old and stale. This one is answered at 35,000, so
        // it is about 4000 ms old and must be left alone.
        m_tempo->avanzaFinoA(34'900);
        leggi(fresca);
        m_tempo->avanzaFinoA(39'000);

        if (evento == QStringLiteral("attivata")) {
            m_client->finestraAttivata();
        } else if (evento == QStringLiteral("visibile")) {
            m_client->impostaFinestraVisibile(false);
            m_tempo->avanzaFinoA(40'000);
            m_client->impostaFinestraVisibile(true);
        } else if (evento == QStringLiteral("già visibile")) {
            m_client->impostaFinestraVisibile(true);
        } else {
            m_rete->imposta(false);
            m_tempo->avanzaFinoA(40'000);
            m_rete->imposta(true);
        }
        // Checked without advancing the clock: the read must leave within the event itself.
        QCOMPARE(letture(PREVENTIVI), rilegge ? 2 : 1);
        QCOMPARE(letture(fresca), 1);
        QCOMPARE(letture(nascosta), 1);
        QCOMPARE(letture(sospesa), 1);
    }

    // The retry due at 1000 is held until the window shows at 5000, and the next follows 2000 ms
    // later, at 7000. Waiting uses up no attempt, so the total is still three.
    void tentativiAttendonoLaFinestra()
    {
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        m_client->impostaFinestraVisibile(false);
        // The first attempt does not wait for the window; the retries do.
        auto* query = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(5000);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), QList<qint64>{0});
        m_client->impostaFinestraVisibile(true);
        m_tempo->avanzaFinoA(60'000);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), (QList<qint64>{0, 5000, 7000}));
        QCOMPARE(messaggioDi(query->errore(), QString()), RIFIUTATA);
    }

    void letturaAttendeLaRete()
    {
        constexpr qint64 S = QueryClient::SONDA_RETE_MS;
        m_rete->imposta(false);
        // Without a network every exchange fails: the cache only looks, every few seconds.
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        auto* query = leggi(PREVENTIVI);
        QSignalSpy cambi(query, &Sottoscrizione::cambiato);
        QVERIFY(query->inAttesaRete());
        // The first probe leaves after one period and not at once, so ten and a half periods hold
        // exactly ten.
        m_tempo->avanzaFinoA(10 * S + S / 2);
        QCOMPARE(letture(PREVENTIVI), 10);
        // Its tries are no attempts of the read: no error, nothing for the screen to redraw.
        QVERIFY(query->inCaricamento());
        QVERIFY(query->inAttesaRete());
        QVERIFY(!query->errore());
        QCOMPARE(cambi.count(), 0);

        // The system reports the network back: the read goes out at once.
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        m_rete->imposta(true);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)).last(), 10 * S + S / 2);
        QVERIFY(!query->inAttesaRete());
        QVERIFY(query->inCaricamento());
        // The single signal is for leaving the waiting state; the ten probes before it emitted
        // none.
        QCOMPARE(cambi.count(), 1);
        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
        QVERIFY(!query->inAttesaRete());
    }

    void ritornoSenzaSegnale_data()
    {
        QTest::addColumn<bool>("riletta");
        // The report stays as it was (a platform backend that never tells).
        QTest::newRow("rapporto fermo") << false;
        // The report has moved, but its signal has not come (or not yet).
        QTest::newRow("rapporto cambiato in silenzio") << true;
    }

    // The client has to find out by itself that the network works again, since no signal arrives.
    // The scripted failure is lifted at 61,234 ms and the data must be on screen within 5 seconds
    // of that.
    void ritornoSenzaSegnale()
    {
        QFETCH(bool, riletta);
        m_rete->imposta(false);
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        auto* query = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(60'000);
        QVERIFY(query->inAttesaRete());

        const qint64 ritorno = 61'234;
        m_tempo->avanzaFinoA(ritorno);
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        if (riletta)
            m_rete->cambiaInSilenzio(true);
        m_tempo->avanzaFinoA(ritorno + 5'000);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
        QVERIFY(!query->inAttesaRete());
        QVERIFY(!query->errore());
        const auto istanti = m_trasporto->istanti(operazioneDi(PREVENTIVI));
        // The last send is the probe that got through, and RITARDO adds the time its answer takes.
        QVERIFY2(istanti.last() - ritorno + RITARDO <= 5'000,
                 qPrintable(QStringLiteral("letta %1 ms dopo il ritorno della rete")
                                .arg(istanti.last() - ritorno)));
    }

    // The two reads were asked 1500 ms apart and would probe at different times. The first probe
    // leaves at one period and is answered 100 ms later; the second read goes then, instead of at
    // its own 1500 ms plus one period. A good answer outweighs the system's report, which stays
    // down throughout.
    void unaRispostaLiberaLeAltre()
    {
        m_rete->imposta(false);
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        copione(CANTIERE_1, {0, {}, RIFIUTATA});
        auto* preventivi = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(1'500);
        auto* cantiere = leggi(CANTIERE_1);
        m_tempo->avanzaFinoA(2'000);
        // The network is back; the system does not say so.
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        m_trasporto->dimentica(operazioneDi(CANTIERE_1));
        const qint64 sonda = QueryClient::SONDA_RETE_MS;
        m_tempo->avanzaFinoA(sonda + RITARDO);
        // The first answer to come through sends the other waiting read out with no more delay.
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), QList<qint64>{sonda});
        QCOMPARE(m_trasporto->istanti(operazioneDi(CANTIERE_1)), QList<qint64>{sonda + RITARDO});
        QVERIFY(!cantiere->inAttesaRete());
        QVERIFY(preventivi->dati());
        // And a new read no longer waits.
        leggi(PREVENTIVO_1);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVO_1)), QList<qint64>{sonda + RITARDO});

        // Until an exchange fails again: the read that follows waits for the network again.
        copione(PREVENTIVO_2, {0, {}, RIFIUTATA});
        auto* secondo = leggi(PREVENTIVO_2);
        QVERIFY(!secondo->inAttesaRete());
        // The first attempt failed at once, so its retry falls due here. That failure made the
        // report count again, and the retry waits instead of going out.
        m_tempo->avanza(QueryClient::ritardoTentativo(0));
        QVERIFY(secondo->inAttesaRete());
        QVERIFY(!secondo->errore());
    }

    // The first attempt fails at 0 and the report drops at 500, before the retry is due. From 1000
    // the read probes once per period, and at 9500 the returning report sends it at once. Two
    // probes and the first failure make three failed sends, yet no error appears: probes are not
    // attempts.
    void tentativoAttendeLaRete()
    {
        constexpr qint64 S = QueryClient::SONDA_RETE_MS;
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        auto* query = leggi(PREVENTIVI);
        QSignalSpy cambi(query, &Sottoscrizione::cambiato);
        m_tempo->avanzaFinoA(500);
        m_rete->imposta(false);
        QVERIFY(!query->inAttesaRete());
        // The retry due at 1000 ms finds no network: it waits, and the screen hears of it.
        m_tempo->avanzaFinoA(1'000);
        QVERIFY(query->inAttesaRete());
        QCOMPARE(cambi.count(), 1);
        m_tempo->avanzaFinoA(9'500);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)),
                 (QList<qint64>{0, 1'000 + S, 1'000 + 2 * S}));
        m_trasporto->dimentica(operazioneDi(PREVENTIVI));
        m_rete->imposta(true);
        QVERIFY(!query->inAttesaRete());
        m_tempo->avanza(RITARDO);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)),
                 (QList<qint64>{0, 1'000 + S, 1'000 + 2 * S, 9'500}));
        QVERIFY(!query->errore());
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
    }

    // Every order of the system's reports, the session's start, the read being asked and the
    // probe period passing: the read ends answered, probes on its period while it waits, and
    // goes out within one period of the network's return, whether the system reports that
    // return or not, and whether a dead connection fails at once or only at its timeout.
    void letturaInAttesaRiprende_data()
    {
        QTest::addColumn<QString>("ordine");
        QTest::addColumn<bool>("ritornoSegnalato");
        QTest::addColumn<bool>("bloccata");
        // G: the report goes down, S: it comes back (the network does), A: the session starts,
        // L: the screen asks the read, P: a probe period passes; F: the report flickers up
        // while the network stays down, until the next G.
        QStringList ordini;
        QString ordine = QStringLiteral("AGLPS");
        // next_permutation reaches every order only if it starts from the sorted one. Of the 120
        // orders half have G before S, so 60 are kept.
        std::sort(ordine.begin(), ordine.end());
        do {
            if (ordine.indexOf(u'G') < ordine.indexOf(u'S'))
                ordini << ordine;
        } while (std::next_permutation(ordine.begin(), ordine.end()));
        // The added orders cover what single events can't: a flicker while the read waits, while
        // it is not yet asked, or between two losses. The 64 orders with two flags make 256 rows.
        ordini << QStringLiteral("GALFGPS") << QStringLiteral("ALGPFGS")
               << QStringLiteral("GFGALPS") << QStringLiteral("LGAFPGPS");
        for (const QString& o : std::as_const(ordini)) {
            for (const bool segnalato : {true, false}) {
                for (const bool bloccata : {false, true}) {
                    QTest::addRow("%s %s %s", qPrintable(o), segnalato ? "segnalato" : "silenzioso",
                                  bloccata ? "bloccata" : "rifiutata")
                        << o << segnalato << bloccata;
                }
            }
        }
    }

    // Plays the letters of one row with 700 ms before each, then checks the end state and the send
    // times. In "AGLPS" the session starts at 700, the network goes at 1400, the read is asked at
    // 2100, and the return comes one probe period after 3500.
    void letturaInAttesaRiprende()
    {
        QFETCH(QString, ordine);
        QFETCH(bool, ritornoSegnalato);
        QFETCH(bool, bloccata);
        constexpr qint64 S = QueryClient::SONDA_RETE_MS;
        constexpr qint64 PASSO = 700;
        auto rete = std::make_shared<TrasportoDiRete>(m_tempo.get());
        rete->bloccata = bloccata;
        // Replaces the scripted transport from init, because here failure must follow the state of
        // the line at each send.
        impostaTrasporto(rete);

        Query<Elenco>* query = nullptr;
        bool sessione = false;
        // When the read is both asked and enabled; like the instants below, -1 means that it has
        // not happened yet.
        qint64 pronta = -1;
        // The first loss tells whether the read got out before any trouble, the latest one where
        // the final wait begins. They differ in rows with two G.
        qint64 primoGiu = -1;
        qint64 giu = -1;
        qint64 ritorno = -1;
        for (const QChar evento : ordine) {
            m_tempo->avanza(PASSO);
            switch (evento.unicode()) {
            case u'G':
                giu = m_tempo->adessoMs();
                if (primoGiu < 0)
                    primoGiu = giu;
                rete->su = false;
                m_rete->imposta(false);
                break;
            case u'F':
                // Only the report moves; the line itself stays down, so a read tempted out by the
                // flicker fails.
                m_rete->imposta(true);
                break;
            case u'S':
                ritorno = m_tempo->adessoMs();
                // The line comes up before the report, because the report can send the read at
                // once and the transport looks at su when sending.
                rete->su = true;
                if (ritornoSegnalato)
                    m_rete->imposta(true);
                break;
            case u'A':
                // A read asked before the session waits for it, disabled.
                sessione = true;
                if (query)
                    query->impostaAbilitata(true);
                break;
            case u'L':
                query = leggi(PREVENTIVI, sessione);
                break;
            case u'P':
                m_tempo->avanza(S);
                break;
            }
            if (query && query->abilitata() && pronta < 0)
                pronta = m_tempo->adessoMs();
        }
        QVERIFY(query && pronta >= 0 && giu >= 0 && ritorno >= 0);
        // Two timeouts give a hung exchange time to fail and the read time to be answered
        // afterwards.
        m_tempo->avanza(2 * TrasportoDiRete::TIMEOUT_MS);

        QVERIFY(query->dati());
        QVERIFY(!query->errore());
        QVERIFY(!query->inAttesaRete());
        const QList<qint64>& istanti = rete->istanti;
        QVERIFY(!istanti.isEmpty());
        // Sent within one probe period of the moment it could go out.
        const qint64 dovuta = std::max(ritorno, pronta);
        const auto inviata =
            std::find_if(istanti.cbegin(), istanti.cend(), [&](qint64 t) { return t >= dovuta; });
        // In "ALGPS" the read leaves at 1400 and is answered at 1500, before the loss at 2100.
        // Nothing waits for the network then, so the timing checks don't apply.
        const bool primaDelGuasto = istanti.first() < primoGiu;
        QVERIFY2(primaDelGuasto || (inviata != istanti.cend() && *inviata - dovuta <= S),
                 qPrintable(QStringLiteral("istanti %1, rete tornata a %2, lettura pronta a %3")
                                .arg(elenco(istanti))
                                .arg(ritorno)
                                .arg(pronta)));
        // While it waited (from the last loss), it looked every period; the first look may
        // follow a retry that was already due.
        qint64 precedente = std::max(pronta, giu);
        // The longest wait between attempts: with three of them this is ritardoTentativo(1), 2000
        // ms. A loss during that wait is noticed only when the retry falls due, and the first
        // probe follows one period later.
        qint64 margine = QueryClient::ritardoTentativo(QueryClient::TENTATIVI_LETTURA - 2);
        for (const qint64 t : istanti) {
            if (primaDelGuasto || t >= ritorno)
                break;
            // Sends from before the last loss or before the read was ready, such as one during a
            // flicker, are not part of this wait.
            if (t < precedente)
                continue;
            QVERIFY2(t - precedente <= S + margine,
                     qPrintable(QStringLiteral("sonda a %1 dopo %2").arg(t).arg(precedente)));
            precedente = t;
            // The allowance holds for the first probe only; from here on the gap may not exceed
            // one period.
            margine = 0;
        }
    }

    // Both subscriptions share one cache entry, but waiting is told per subscription: a disabled
    // one asks for nothing, so it has nothing to wait for.
    void disabilitataNonAttendeLaRete()
    {
        m_rete->imposta(false);
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        auto* mostrata = leggi(PREVENTIVI);
        auto* sospesa = leggi(PREVENTIVI, false);
        QVERIFY(mostrata->inAttesaRete());
        QVERIFY(!sospesa->inAttesaRete());
    }

    // The screen closes at 500, before the retry due at 1000. With nobody left to show the result,
    // the retry is not sent.
    void senzaSchermiNonSiRiprova()
    {
        copione(PREVENTIVI, {0, {}, RIFIUTATA});
        auto* query = leggi(PREVENTIVI);
        m_tempo->avanzaFinoA(500);
        delete query;
        m_tempo->avanzaFinoA(60'000);
        QCOMPARE(m_trasporto->istanti(operazioneDi(PREVENTIVI)), QList<qint64>{0});
    }

    // A disabled query does not count as loading either, so a screen shows no skeleton for a read
    // that isn't coming. Enabling it sends the read at once.
    void disabilitataNonLegge()
    {
        auto* query = leggi(PREVENTIVI, false);
        m_tempo->avanza(60'000);
        QCOMPARE(letture(PREVENTIVI), 0);
        QVERIFY(!query->inCaricamento());
        query->impostaAbilitata(true);
        QVERIFY(query->inCaricamento());
        m_tempo->avanza(RITARDO);
        QCOMPARE(versione(query), versioneN(PREVENTIVI, 1));
    }

    // Whoever awaits an invalidation must not hang when the cache is destroyed under it: the task
    // has to end even though the read it waits for is still out.
    void invalidazioneFinisceSeLaCacheChiude()
    {
        leggi(PREVENTIVI);
        m_tempo->avanza(RITARDO);
        const auto esito = avvia(m_client->invalida(PREVENTIVI));
        QVERIFY(!esito->finito);
        m_schermo.reset();
        m_client.reset();
        // The result is kept aside and checked last, because a failing QVERIFY returns from the
        // slot at once and cleanup still needs a client to work on.
        const bool finito = esito->finito;
        m_client = std::make_unique<QueryClient>(m_tempo, m_rete);
        m_schermo = std::make_unique<QObject>();
        QVERIFY(finito);
    }

    // The two short timers are due long before the one at 20 ms, so once that has fired the first
    // must have run, and the cancelled one would have too if annulla had no effect. The last check
    // makes sure that the timer did not fire early by the clock's own count.
    void tempoReale()
    {
        TempoReale tempo;
        bool primo = false;
        bool annullato = false;
        bool ultimo = false;
        const qint64 inizio = tempo.adessoMs();
        tempo.programma(1, [&] { primo = true; });
        tempo.annulla(tempo.programma(1, [&] { annullato = true; }));
        tempo.programma(20, [&] { ultimo = true; });
        QTRY_VERIFY(ultimo);
        QVERIFY(primo);
        QVERIFY(!annullato);
        QVERIFY(tempo.adessoMs() >= inizio + 20);
    }
};

ORVEK_TEST(TestQueryClient)

#include "tst_query_client.moc"
