/*
 * Follows the text of a new-quote form through its three steps: moduloIniziale fills the defaults
 * from a date, validaModulo returns the errors as a map from field to message, and datiPreventivo
 * turns the text into typed values to insert. The form holds what the user types, numbers and
 * dates included, as strings. The checks start from a valid form and spoil one field at a time, so
 * an error can be traced to that field. No state is shared between tests: each builds its own
 * form.
 */
#include "modules/preventivi/casi/modulo_preventivo.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// A form that may be sent: the defaults of 2026-06-15 with a customer and a subject.
ModuloPreventivo valido()
{
    // The date is fixed because the validity rows in controlli are chosen around it, one on the
    // day itself and one the day before. Customer and subject are added because the defaults leave
    // them empty and a form without them is refused.
    ModuloPreventivo m = moduloIniziale(u"2026-06-15"_s);
    m.clienteId = u"cli-1"_s;
    m.oggetto = u"Rifacimento copertura"_s;
    return m;
}

} // namespace

// The new-quote form without its dialog: what it starts from, what it refuses, what it sends.
class TstModuloPreventivo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Validity is thirty days after issue, not one calendar month: 15 December gives 14 January,
    // where a month would give the 15th. When the date cannot be read, the validity is left empty.
    void valoriIniziali_data()
    {
        QTest::addColumn<QString>("oggi");
        QTest::addColumn<QString>("validita");
        QTest::newRow("a metà mese") << u"2026-06-15"_s << u"2026-07-15"_s;
        QTest::newRow("a fine anno") << u"2026-12-15"_s << u"2027-01-14"_s;
        QTest::newRow("senza data leggibile") << u"ieri"_s << QString();
    }
    void valoriIniziali()
    {
        QFETCH(QString, oggi);
        QFETCH(QString, validita);
        const ModuloPreventivo m = moduloIniziale(oggi);
        // The date is kept as given, even when unreadable; it is for validaModulo to refuse it.
        QCOMPARE(m.dataEmissione, oggi);
        QCOMPARE(m.dataValidita, validita);
        QCOMPARE(m.costoOrario, u"35"_s);
        QCOMPARE(m.ricarico, u"20"_s);
        QCOMPARE(m.sconto, u"0"_s);
        QCOMPARE(m.iva, u"22"_s);
        QVERIFY(m.clienteId.isEmpty() && m.cantiereId.isEmpty() && m.oggetto.isEmpty());
    }

    // Each row puts `valore` into one field of a valid form. `campoErrato` is the field expected
    // to be at fault, as an int so that -1 can stand for none.
    void controlli_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<bool>("nuovoCliente");
        QTest::addColumn<int>("campoErrato");
        QTest::addColumn<QString>("messaggio");
        const int nessuno = -1;
        const auto c = [](CampoModulo campo) { return static_cast<int>(campo); };
        QTest::newRow("valido") << u"oggetto"_s << u"Rifacimento copertura"_s << false << nessuno
                                << QString();
        QTest::newRow("senza committente")
            << u"cliente"_s << QString() << false << c(CampoModulo::Cliente) << ERRORE_CLIENTE;
        // The same empty customer as the row above, accepted because the flag says that a new one
        // is being created.
        QTest::newRow("committente nuovo")
            << u"cliente"_s << QString() << true << nessuno << QString();
        // Four letters padded with spaces to six characters are still too short.
        QTest::newRow("oggetto corto")
            << u"oggetto"_s << u" Tett "_s << false << c(CampoModulo::Oggetto) << ERRORE_OGGETTO;
        QTest::newRow("senza emissione") << u"emissione"_s << QString() << false
                                         << c(CampoModulo::DataEmissione) << ERRORE_EMISSIONE;
        // A missing issue date and an unreadable one have different messages.
        QTest::newRow("emissione illeggibile") << u"emissione"_s << u"31/02/2026"_s << false
                                               << c(CampoModulo::DataEmissione) << ERRORE_DATA;
        // The format is right but the day does not exist, so checking the shape alone would let it
        // pass.
        QTest::newRow("validità illeggibile") << u"validita"_s << u"2026-02-31"_s << false
                                              << c(CampoModulo::DataValidita) << ERRORE_DATA;
        QTest::newRow("validità prima") << u"validita"_s << u"2026-06-14"_s << false
                                        << c(CampoModulo::DataValidita) << ERRORE_VALIDITA;
        // The limit is included: an offer may expire on the day it is issued, and, as the next row
        // shows, may have no expiry at all.
        QTest::newRow("validità lo stesso giorno")
            << u"validita"_s << u"2026-06-15"_s << false << nessuno << QString();
        QTest::newRow("senza validità")
            << u"validita"_s << QString() << false << nessuno << QString();
        // Zero is refused for the hourly cost, whereas the discount starts at zero by default;
        // text that is not a number gets the same message.
        QTest::newRow("costo zero")
            << u"costo"_s << u"0"_s << false << c(CampoModulo::CostoOrario) << ERRORE_COSTO;
        QTest::newRow("costo non numero")
            << u"costo"_s << u"tanto"_s << false << c(CampoModulo::CostoOrario) << ERRORE_COSTO;
        QTest::newRow("ricarico negativo")
            << u"ricarico"_s << u"-1"_s << false << c(CampoModulo::Ricarico) << ERRORE_RICARICO;
        // Written with the decimal comma, just over the limit. For the VAT rate, 100 itself is
        // still accepted.
        QTest::newRow("sconto oltre 100")
            << u"sconto"_s << u"100,5"_s << false << c(CampoModulo::Sconto) << ERRORE_SCONTO;
        QTest::newRow("iva 100") << u"iva"_s << u"100"_s << false << nessuno << QString();
        QTest::newRow("iva negativa")
            << u"iva"_s << u"-4"_s << false << c(CampoModulo::Iva) << ERRORE_ALIQUOTA;
    }
    void controlli()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valore);
        QFETCH(bool, nuovoCliente);
        QFETCH(int, campoErrato);
        QFETCH(QString, messaggio);
        ModuloPreventivo m = valido();
        // The name in the row selects the member to overwrite. Names not listed fall to the VAT
        // rate, so a row for another field needs its own branch here.
        QString* destinazione = campo == u"cliente"     ? &m.clienteId
                                : campo == u"oggetto"   ? &m.oggetto
                                : campo == u"emissione" ? &m.dataEmissione
                                : campo == u"validita"  ? &m.dataValidita
                                : campo == u"costo"     ? &m.costoOrario
                                : campo == u"ricarico"  ? &m.ricarico
                                : campo == u"sconto"    ? &m.sconto
                                                        : &m.iva;
        *destinazione = valore;
        const ErroriModulo errori = validaModulo(m, nuovoCliente);
        if (campoErrato < 0) {
            // The message is built before the check: never from an empty map.
            QVERIFY2(errori.empty(),
                     qPrintable(errori.empty() ? QString() : errori.begin()->second));
            // The rest reads the first entry of the map, which a valid form does not have.
            return;
        }
        // One spoiled field must give one error and no side effects on the others. The size is
        // checked first because begin() may be read only if the map has an entry.
        QCOMPARE(errori.size(), std::size_t(1));
        QCOMPARE(static_cast<int>(errori.begin()->first), campoErrato);
        QCOMPARE(errori.begin()->second, messaggio);
    }

    // What is inserted: numbers read with the decimal comma, blanks trimmed, empty ones as null.
    void datiInviati()
    {
        // The form is converted twice: first with the optional fields empty or blank, then with
        // them filled or cleared the other way round.
        ModuloPreventivo m = valido();
        m.oggetto = u"  Rifacimento copertura "_s;
        m.costoOrario = u"37,5"_s;
        m.sconto = u"2,5"_s;
        m.iva = u"10"_s;
        // Only spaces: after trimming nothing is left, so it must arrive as null and not as an
        // empty string.
        m.condizioni = u"   "_s;
        const DatiNuovoPreventivo dati = datiPreventivo(m);
        QCOMPARE(dati.cliente_id, u"cli-1"_s);
        QCOMPARE(dati.cantiere_id, std::nullopt);
        QCOMPARE(dati.oggetto, u"Rifacimento copertura"_s);
        QCOMPARE(dati.data_emissione, u"2026-06-15"_s);
        // Wrapped in an optional because QCOMPARE wants both sides of the same type.
        QCOMPARE(dati.data_validita, std::optional<QString>(u"2026-07-15"_s));
        QCOMPARE(dati.costo_orario_manodopera, 37.5);
        QCOMPARE(dati.ricarico_percentuale, 20.0);
        QCOMPARE(dati.sconto_percentuale, 2.5);
        QCOMPARE(dati.aliquota_iva, 10.0);
        QCOMPARE(dati.condizioni_pagamento, std::nullopt);
        // The form has no number to give, so the field is left empty.
        QVERIFY(dati.numero.isEmpty());

        // Now the site and conditions are present and the validity is missing, so each optional
        // field is seen both as a value and as null.
        m.cantiereId = u"can-1"_s;
        m.dataValidita.clear();
        m.condizioni = u"Bonifico a 30 giorni"_s;
        const DatiNuovoPreventivo conCantiere = datiPreventivo(m);
        QCOMPARE(conCantiere.cantiere_id, std::optional<QString>(u"can-1"_s));
        QCOMPARE(conCantiere.data_validita, std::nullopt);
        QCOMPARE(conCantiere.condizioni_pagamento,
                 std::optional<QString>(u"Bonifico a 30 giorni"_s));
    }
};

ORVEK_TEST(TstModuloPreventivo)
#include "tst_modulo_preventivo.moc"
