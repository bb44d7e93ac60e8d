/*
 * Checks the validation rules for the firm's form: VAT number, IBAN, e-mail and PEC, company name,
 * postcode, province and tax code. The error functions take the text as typed and return an
 * optional message, where no value means the text is accepted. Tables cover the fields with many
 * cases, some comparing the exact message and others only whether there is one. The IBAN helpers
 * that normalise, verify and group the text are exercised as well.
 */
#include "modules/impresa/domain/controlli.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek::impresa;
using namespace Qt::StringLiterals;

class TestControlliImpresa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The message under the field, or empty when the text is accepted.
    void partitaIva_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        const QString cifre = u"La partita IVA deve avere 11 cifre."_s;
        const QString controllo =
            u"La partita IVA non è valida: la cifra di controllo non corrisponde."_s;
        QTest::newRow("vuota: facoltativa") << QString() << QString();
        // By the usual check for this number, the digits in odd places add up to 25 and the
        // doubled ones in even places to 17 (7 doubled is 14, counted as 5). The sum is 42, and 8
        // more reach the next ten, matching the last digit.
        QTest::newRow("valida") << u"03729180178"_s << QString();
        QTest::newRow("valida, cifra di controllo 0") << u"00000000000"_s << QString();
        // Spaces are ignored before counting: 13 characters typed, 11 digits left.
        QTest::newRow("valida con spazi") << u"037 2918 0178"_s << QString();
        QTest::newRow("un'altra valida") << u"02197640176"_s << QString();
        QTest::newRow("cifra di controllo sbagliata") << u"03729180179"_s << controllo;
        // Swapping the neighbouring 0 and 1 changes the expected check digit from 8 to 7, so the
        // right length alone is not enough.
        QTest::newRow("due cifre scambiate") << u"03729181078"_s << controllo;
        QTest::newRow("dieci cifre") << u"0372918017"_s << cifre;
        QTest::newRow("dodici cifre") << u"037291801780"_s << cifre;
        // Eleven characters, but not eleven digits, so the message is the one about digits and not
        // about the check.
        QTest::newRow("con una lettera") << u"0372918017A"_s << cifre;
        QTest::newRow("con il prefisso del paese") << u"IT03729180178"_s << cifre;
    }
    void partitaIva()
    {
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        QCOMPARE(errorePartitaIva(testo).value_or(QString()), messaggio);
    }

    void iban_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("vuoto: facoltativo") << QString() << true;
        QTest::newRow("italiano") << u"IT60X0542811101000000123456"_s << true;
        // Both the spaces and the lower case must be normalised before the check.
        QTest::newRow("italiano a gruppi, minuscolo")
            << u"it60 x054 2811 1010 0000 0123 456"_s << true;
        QTest::newRow("del dataset") << u"IT81X0869254320000000123901"_s << true;
        QTest::newRow("tedesco") << u"DE89370400440532013000"_s << true;
        // A country whose length is not known is judged without the length rule, so a correct IBAN
        // from there is not refused.
        QTest::newRow("belga, paese senza lunghezza nota") << u"BE68539007547034"_s << true;
        QTest::newRow("una cifra cambiata") << u"IT60X0542811101000000123457"_s << false;
        QTest::newRow("cifre di controllo sbagliate") << u"IT61X0542811101000000123456"_s << false;
        QTest::newRow("due cifre scambiate") << u"IT60X0542811101000000124356"_s << false;
        QTest::newRow("italiano troppo corto") << u"IT60X054281110100000012345"_s << false;
        QTest::newRow("senza paese") << u"60X0542811101000000123456"_s << false;
        // The hyphen takes the place of one digit, so the text still has 27 characters and the
        // length cannot be what rejects it. Unlike spaces, symbols are not stripped.
        QTest::newRow("con un simbolo") << u"IT60X05428111010000-0123456"_s << false;
    }
    void iban()
    {
        QFETCH(QString, testo);
        QFETCH(bool, valido);
        QCOMPARE(!erroreIban(testo).has_value(), valido);
        // An empty field is acceptable because it is optional, which does not make it a valid
        // IBAN, so ibanValido is only tried on real text. It is given the normalised form, without
        // which the grouped lower-case row would not be a fair test.
        if (!testo.isEmpty())
            QCOMPARE(ibanValido(ibanNormalizzato(testo)), valido);
    }

    void messaggiIban_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        // The short text would also be tested for its check digits, but the length is the more
        // useful thing to report and must win.
        QTest::newRow("lunghezza") << u"IT60X054281110100000012345"_s
                                   << u"Un IBAN IT ha 27 caratteri: ne sono stati scritti 26."_s;
        QTest::newRow("controllo")
            << u"IT60X0542811101000000123457"_s
            << u"L’IBAN non è valido: le cifre di controllo non corrispondono."_s;
        // The text starts with a single letter followed by digits, so no country can be read from
        // it and the message explains the expected form.
        QTest::newRow("forma") << u"X0542811101000000123457"_s
                               << u"L’IBAN inizia con la sigla del paese e due cifre di controllo "
                                  "(es. IT60 X054 2811 1010 0000 0123 456)."_s;
    }
    void messaggiIban()
    {
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        QCOMPARE(erroreIban(testo).value_or(QString()), messaggio);
    }

    void email_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valida");
        QTest::newRow("vuota: facoltativa") << QString() << true;
        QTest::newRow("semplice") << u"info@bertolicostruzioni.it"_s << true;
        QTest::newRow("con sottodominio e punto") << u"m.rossi@ufficio.impresa.com"_s << true;
        // Spaces around the address are forgiven, while the row with a space in the middle must
        // fail.
        QTest::newRow("spazi intorno") << u"  info@impresa.it "_s << true;
        QTest::newRow("senza chiocciola") << u"info.impresa.it"_s << false;
        QTest::newRow("senza dominio") << u"info@"_s << false;
        QTest::newRow("dominio senza punto") << u"info@impresa"_s << false;
        QTest::newRow("due chiocciole") << u"info@@impresa.it"_s << false;
        QTest::newRow("spazio in mezzo") << u"info @impresa.it"_s << false;
        QTest::newRow("punto finale") << u"info@impresa."_s << false;
    }
    void email()
    {
        QFETCH(QString, testo);
        QFETCH(bool, valida);
        QCOMPARE(!erroreEmail(testo).has_value(), valida);
        // PEC addresses follow the same rules as ordinary ones, so each row is checked against
        // both functions.
        QCOMPARE(!errorePec(testo).has_value(), valida);
    }

    void altriCampi()
    {
        QVERIFY(erroreRagioneSociale(u"  "_s));
        QVERIFY(!erroreRagioneSociale(u"Bertoli Costruzioni S.r.l."_s));
        QVERIFY(!erroreCap(u"25030"_s));
        QCOMPARE(erroreCap(u"2503"_s).value_or(QString()), u"Il CAP ha 5 cifre."_s);
        // Lower case is accepted on input, and the message further down shows the code in
        // capitals: "zz" is reported as ZZ.
        QVERIFY(!erroreProvincia(u"bs"_s));
        QVERIFY(erroreProvincia(u"Brescia"_s));
        QCOMPARE(erroreProvincia(u"zz"_s).value_or(QString()),
                 u"ZZ non è la sigla di una provincia italiana (es. BS)."_s);
        // A person's code with its check character, or a company's eleven digits with their
        // check digit.
        QVERIFY(!erroreCodiceFiscale(u"BRTMRC70A01B157Q"_s));
        // Only the final character differs from the accepted code above, so the check character
        // alone decides.
        QCOMPARE(erroreCodiceFiscale(u"BRTMRC70A01B157X"_s).value_or(QString()),
                 u"Il codice fiscale non è valido: il carattere di controllo non corrisponde."_s);
        QVERIFY(!erroreCodiceFiscale(u"03729180178"_s));
        QVERIFY(erroreCodiceFiscale(u"03729180179"_s));
        // Eleven characters long like a company's code but with letters in it, so it fits neither
        // of the two forms.
        QVERIFY(erroreCodiceFiscale(u"BRTMRC70A01"_s));
    }

    void ibanPerLetturaAGruppi()
    {
        // Capitals and groups of four: 27 characters make six full groups and a last one of three.
        QCOMPARE(ibanPerLettura(u"it60x0542811101000000123456"_s),
                 u"IT60 X054 2811 1010 0000 0123 456"_s);
    }
};

ORVEK_TEST(TestControlliImpresa)
#include "tst_controlli_impresa.moc"
