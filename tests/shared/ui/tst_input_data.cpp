#include "shared/lib/orologio.h"
#include "shared/ui/input_data.h"
#include "support/registro_test.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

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
        // Shown as typed for the user to correct, never turned into another day, and no date
        // for the form.
        QTest::newRow("31 febbraio") << u"31/02/2027"_s << u"31/02/2027"_s << QString() << false;
        QTest::newRow("29 febbraio non bisestile")
            << u"29/02/2025"_s << u"29/02/2025"_s << QString() << false;
        QTest::newRow("31 aprile") << u"31/04/2026"_s << u"31/04/2026"_s << QString() << false;
        QTest::newRow("anno a metà") << u"05/03/20"_s << u"05/03/20"_s << QString() << false;
        QTest::newRow("mese a metà") << u"12/0"_s << u"12/0"_s << QString() << false;
        QTest::newRow("solo barre") << u"//"_s << u"//"_s << QString() << false;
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
        // Said under the field while it names no day, and to assistive technology.
        QCOMPARE(campo.errore(), valida ? QString() : ui::MESSAGGIO_DATA_NON_VALIDA);
        QCOMPARE(QAccessible::queryAccessibleInterface(&campo)->state().invalid, !valida);
    }

    // Each key says again whether the text is a day: the message comes and goes while typing.
    void erroreMentreSiScrive()
    {
        ui::InputData campo(u"Data"_s);
        QTest::keyClicks(campo.campo(), u"31/0"_s);
        QCOMPARE(campo.errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
        QTest::keyClicks(campo.campo(), u"1/2026"_s);
        QCOMPARE(campo.testo(), u"31/01/2026"_s);
        QCOMPARE(campo.errore(), QString());
        QCOMPARE(campo.iso(), u"2026-01-31"_s);
        QTest::keyClick(campo.campo(), Qt::Key_Backspace);
        QCOMPARE(campo.errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
        QVERIFY(campo.iso().isEmpty());
        campo.campo()->selectAll();
        QTest::keyClick(campo.campo(), Qt::Key_Delete);
        QCOMPARE(campo.errore(), QString());
    }

    // A form refuses through dateValide: every shown field that names no day says so, the
    // first takes the focus; hidden fields and empty ones pass.
    void dateValideRifiutaIlModulo()
    {
        QWidget modulo;
        auto* colonna = new QVBoxLayout(&modulo);
        auto* buona = new ui::InputData(u"Inizio"_s);
        auto* prima = new ui::InputData(u"Fine"_s);
        auto* seconda = new ui::InputData(u"Collaudo"_s);
        auto* nascosta = new ui::InputData(u"Nascosta"_s);
        auto* vuota = new ui::InputData(u"Vuota"_s);
        for (auto* c : {buona, prima, seconda, nascosta, vuota})
            colonna->addWidget(c);
        nascosta->hide();
        modulo.show();
        buona->impostaTesto(u"15/06/2026"_s);
        prima->impostaTesto(u"31/02/2026"_s);
        seconda->impostaTesto(u"12/0"_s);
        nascosta->impostaTesto(u"31/02/2026"_s);
        QVERIFY(!ui::dateValide(&modulo));
        QCOMPARE(buona->errore(), QString());
        QCOMPARE(prima->errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
        QCOMPARE(seconda->errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
        QCOMPARE(nascosta->errore(), QString());
        QCOMPARE(vuota->errore(), QString());
        QCOMPARE(modulo.focusWidget(), prima->campo());

        prima->impostaIso(u"2026-02-28"_s);
        seconda->impostaIso({});
        QVERIFY(ui::dateValide(&modulo));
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

    // A form's error under the field goes away as soon as the user types again: what stays is
    // the field's own word on the text typed.
    void erroreTolto()
    {
        ui::InputData campo(u"Data"_s);
        campo.impostaErrore(u"La scadenza non può precedere l’emissione."_s);
        QTest::keyClicks(campo.campo(), u"1"_s);
        QCOMPARE(campo.errore(), ui::MESSAGGIO_DATA_NON_VALIDA);
        QTest::keyClicks(campo.campo(), u"/2/2027"_s);
        QCOMPARE(campo.errore(), QString());
    }
};

ORVEK_TEST(TestInputData)
#include "tst_input_data.moc"
