/*
 * Checks the in-memory store of the demo backend without going through the transport. It covers
 * the validity of a document, worked out from its due date and type, the lookups by id, the totals
 * of a quote and the counter behind new ids. The tests that need a store build a new one, so they
 * may empty its lists freely. The validity rows depend on the clock set in init, as the due dates
 * are given in days from the demo day.
 */
#include "banco_demo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::test;
using namespace Qt::StringLiterals;

class TestStoreDemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // statoDocumento is not given the present day, so it has to come from this clock, and it
        // must be the day giornoDemo counts from.
        orologio::imposta([] { return adessoDemo(); });
    }
    void cleanup() { orologio::imposta({}); }

    // The backend's own notice table: tesserino and formazione_base fall to 30 days and do not
    // block, unlike on the screens.
    void statoDocumento_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("giorni");
        QTest::addColumn<QString>("stato");
        QTest::addColumn<bool>("blocca");
        // The limit itself belongs to the notice period: 45 days is in_scadenza and 46 is valido.
        // The last column follows the type and not the state, so a valid durc still has true and
        // an expired visura_camerale has false.
        QTest::newRow("durc al limite del preavviso")
            << u"durc"_s << 45 << u"in_scadenza"_s << true;
        QTest::newRow("durc oltre il preavviso") << u"durc"_s << 46 << u"valido"_s << true;
        // A document is good through its last day: 0 days left is in_scadenza, and only -1 is
        // scaduto.
        QTest::newRow("scade oggi") << u"inail"_s << 0 << u"in_scadenza"_s << true;
        QTest::newRow("scaduto ieri") << u"pos"_s << -1 << u"scaduto"_s << true;
        QTest::newRow("visita medica a 60") << u"visita_medica"_s << 60 << u"in_scadenza"_s << true;
        QTest::newRow("attestato a 61") << u"attestato_sicurezza"_s << 61 << u"valido"_s << true;
        QTest::newRow("assicurazione a 31") << u"assicurazione"_s << 31 << u"valido"_s << true;
        QTest::newRow("visura non blocca") << u"visura_camerale"_s << -3 << u"scaduto"_s << false;
        QTest::newRow("idoneità a 30") << u"idoneita_tecnica"_s << 30 << u"in_scadenza"_s << false;
        QTest::newRow("altro a 31") << u"altro"_s << 31 << u"valido"_s << false;
        QTest::newRow("tesserino a 30") << u"tesserino"_s << 30 << u"in_scadenza"_s << false;
        QTest::newRow("tesserino a 31") << u"tesserino"_s << 31 << u"valido"_s << false;
        QTest::newRow("formazione a 45") << u"formazione_base"_s << 45 << u"valido"_s << false;
        // A type the table does not know gets the 30 days and does not block.
        QTest::newRow("tipo ignoto a 30") << u"sconosciuto"_s << 30 << u"in_scadenza"_s << false;
        // Days must be counted on the calendar. Ten days across a spring clock change last 239
        // hours, and a whole division by 24 would give 9.
        QTest::newRow("oltre il cambio d'ora") << u"durc"_s << 10 << u"in_scadenza"_s << true;
    }
    void statoDocumento()
    {
        QFETCH(QString, tipo);
        QFETCH(int, giorni);
        QFETCH(QString, stato);
        QFETCH(bool, blocca);
        const QJsonObject esito = demo::StoreDemo::statoDocumento(giornoDemo(giorni), tipo);
        QCOMPARE(esito.value(u"giorni_alla_scadenza").toInt(), giorni);
        QCOMPARE(esito.value(u"stato_validita").toString(), stato);
        QCOMPARE(esito.value(u"blocca_operativita").toBool(), blocca);
    }

    // Lookups by exact id: a record or null, never a near match.
    void ricerche()
    {
        demo::StoreDemo store;
        // Ids count from 1 and list positions from 0, so cli-3 is at index 2.
        QCOMPARE(store.clienteDi(QJsonValue(u"cli-3"_s)).toObject(), store.clienti[2]);
        QCOMPARE(store.cantiereDi(QJsonValue(u"can-4"_s)).toObject(), store.cantieri[3]);
        // Compares the whole object, so the answer must have these four fields and no others.
        QCOMPARE(store.dipendenteDi(QJsonValue(u"dip-6"_s)).toObject(),
                 (QJsonObject{{u"id"_s, u"dip-6"_s},
                              {u"nome"_s, u"Chiara"_s},
                              {u"cognome"_s, u"Lombardi"_s},
                              {u"mansione"_s, u"Tecnico di cantiere"_s}}));
        // An unknown id, a number, a null, another letter case and a trailing space: an id is
        // neither converted nor trimmed before it is compared.
        for (const QJsonValue& id :
             {QJsonValue(u"cli-9"_s), QJsonValue(1), QJsonValue(QJsonValue::Null),
              QJsonValue(u"CLI-1"_s), QJsonValue(u"cli-1 "_s)}) {
            // isNull is false for an undefined value, so a lookup must really answer null.
            QVERIFY(store.clienteDi(id).isNull());
            QVERIFY(store.cantiereDi(id).isNull());
            QVERIFY(store.dipendenteDi(id).isNull());
            QVERIFY(store.totaliDi(id).isNull());
        }
        QCOMPARE(campi(store.documentiDi(u"subappaltatore"_s, QJsonValue(u"sub-2"_s))),
                 (QStringList{u"doc-2"_s, u"doc-11"_s}));
        QCOMPARE(campi(store.documentiDi(u"dipendente"_s, QJsonValue(u"dip-2"_s))),
                 (QStringList{u"doc-5"_s, u"doc-16"_s}));
        // The kind of holder counts as well as the id: sub-2 has documents, but none as a
        // dipendente.
        QVERIFY(store.documentiDi(u"dipendente"_s, QJsonValue(u"sub-2"_s)).isEmpty());
    }

    // A quote with no items has zero totals, not null ones.
    void totaliSenzaVoci()
    {
        demo::StoreDemo store;
        // The totals are worked out from this list when asked for, so emptying it is enough. The
        // quote itself stays, which is why the answer is an object and not null.
        store.preventivoVoci.clear();
        QCOMPARE(store.totaliDi(QJsonValue(u"pre-1"_s)).toObject(),
                 (QJsonObject{{u"imponibile"_s, 0},
                              {u"totale"_s, 0},
                              {u"totale_costo_diretto"_s, 0},
                              {u"numero_voci"_s, 0}}));
    }

    // One counter serves all prefixes, so pv takes 2 and the next pre takes 3. It belongs to the
    // store, and a new store starts again from 1.
    void nuovoId()
    {
        demo::StoreDemo store;
        QCOMPARE(store.nuovoId(u"pre"_s), u"pre-nuovo-1"_s);
        QCOMPARE(store.nuovoId(u"pv"_s), u"pv-nuovo-2"_s);
        QCOMPARE(store.nuovoId(u"pre"_s), u"pre-nuovo-3"_s);
        QCOMPARE(demo::StoreDemo().nuovoId(u"cli"_s), u"cli-nuovo-1"_s);
    }
};

ORVEK_TEST(TestStoreDemo)

#include "tst_store_demo.moc"
