#include "shared/lib/orologio.h"
#include "shared/ui/input_data.h"
#include "support/registro_test.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

using namespace orvek;
using namespace Qt::StringLiterals;

class TestInputData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the user types, what the field shows once left, and what the form reads.
    void scrittura_data()
    {
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<bool>("valida");
        QTest::newRow("completa") << u"05/03/2027"_s << u"05/03/2027"_s << u"2027-03-05"_s << true;
        QTest::newRow("una cifra") << u"5/3/2027"_s << u"05/03/2027"_s << u"2027-03-05"_s << true;
        QTest::newRow("vuota") << QString() << QString() << QString() << true;
        QTest::newRow("29 febbraio bisestile")
            << u"29/2/2028"_s << u"29/02/2028"_s << u"2028-02-29"_s << true;
        // Kept as typed for the form to refuse, never turned into another day.
        QTest::newRow("31 febbraio")
            << u"31/02/2027"_s << u"31/02/2027"_s << u"31/02/2027"_s << false;
        QTest::newRow("anno a metà") << u"05/03/20"_s << u"05/03/20"_s << u"05/03/20"_s << false;
    }
    void scrittura()
    {
        QFETCH(QString, scritto);
        QFETCH(QString, mostrato);
        QFETCH(QString, iso);
        QFETCH(bool, valida);
        ui::InputData campo(u"Data"_s);
        campo.show();
        campo.campo()->setFocus();
        QTest::keyClicks(campo.campo(), scritto);
        Q_EMIT campo.campo()->editingFinished();

        QCOMPARE(campo.testo(), mostrato);
        QCOMPARE(campo.iso(), iso);
        QCOMPARE(campo.valida(), valida);
    }

    // Letters and a fourth part cannot be typed at all.
    void soloLaFormaDiUnaData()
    {
        ui::InputData campo(u"Data"_s);
        QTest::keyClicks(campo.campo(), u"1a2/03/2026/7"_s);
        QCOMPARE(campo.testo(), u"12/03/2026"_s);
    }

    void impostaIso_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("data") << u"2026-12-31"_s << u"31/12/2026"_s;
        QTest::newRow("vuota") << QString() << QString();
        QTest::newRow("non ISO") << u"31/12/2026"_s << QString();
    }
    void impostaIso()
    {
        QFETCH(QString, iso);
        QFETCH(QString, mostrato);
        ui::InputData campo(u"Data"_s);
        campo.impostaTesto(u"01/01/2020"_s);
        campo.impostaIso(iso);
        QCOMPARE(campo.testo(), mostrato);
    }

    // The calendar opens on the field's day, or on today for an empty field, and fills it.
    void calendario()
    {
        orologio::imposta([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 0)); });
        ui::InputData campo(u"Data"_s);
        campo.show();
        campo.apriCalendario();
        QVERIFY(campo.calendario());
        QCOMPARE(campo.calendario()->selectedDate(), QDate(2026, 6, 15));
        Q_EMIT campo.calendario()->clicked(QDate(2026, 9, 30));
        QCOMPARE(campo.iso(), u"2026-09-30"_s);
        QTRY_VERIFY(!campo.calendario());

        campo.apriCalendario();
        QCOMPARE(campo.calendario()->selectedDate(), QDate(2026, 9, 30));
        campo.calendario()->close();
        orologio::imposta({});
    }

    // An error shown under the field goes away as soon as the user types again.
    void erroreTolto()
    {
        ui::InputData campo(u"Data"_s);
        campo.impostaErrore(ui::MESSAGGIO_DATA_NON_VALIDA);
        QTest::keyClicks(campo.campo(), u"1"_s);
        QCOMPARE(campo.errore(), QString());
    }
};

ORVEK_TEST(TestInputData)
#include "tst_input_data.moc"
