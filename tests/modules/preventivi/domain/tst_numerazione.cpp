/*
 * Checks the choice of the next document number, written as prefix, year and counter with slashes
 * between. A table row gives a prefix, a year and the numbers already in use; the result must be
 * one more than the greatest counter among the numbers that match exactly, and 1 when none does.
 * Many rows add a number that must not count and would change the result if it did.
 */
#include "modules/preventivi/domain/numerazione.h"
#include "support/registro_test.h"

#include <QTest>

using namespace orvek::preventivi;

class TestNumerazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prossimoNumero_data();
    void prossimoNumero();
};

void TestNumerazione::prossimoNumero_data()
{
    QTest::addColumn<QString>("prefisso");
    QTest::addColumn<int>("anno");
    QTest::addColumn<QStringList>("esistenti");
    QTest::addColumn<QString>("atteso");

    const auto s = [](const char* testo) { return QString::fromUtf8(testo); };
    const QString prev = s("PREV");
    const QString contr = s("CONTR");
    // Unsorted, with a higher counter in another year: for 2026 the greatest is 7, hence 0008, and
    // not 0032 after the 31 of 2025.
    const QStringList numeriPreventivi{s("PREV/2026/0004"), s("PREV/2026/0007"),
                                       s("PREV/2026/0006"), s("PREV/2025/0031")};

    QTest::newRow("il più alto dell'anno")
        << prev << 2026 << numeriPreventivi << s("PREV/2026/0008");
    QTest::newRow("anno nuovo riparte") << prev << 2027 << numeriPreventivi << s("PREV/2027/0001");
    QTest::newRow("elenco vuoto") << prev << 2026 << QStringList{} << s("PREV/2026/0001");
    // The counter is compared as a number: 12 beats 0004 and its successor is padded to four
    // digits again.
    QTest::newRow("senza zeri iniziali conta lo stesso")
        << prev << 2026 << QStringList{s("PREV/2026/0004"), s("PREV/2026/12")}
        << s("PREV/2026/0013");
    QTest::newRow("dopo 9999 non si tronca")
        << contr << 2026 << QStringList{s("CONTR/2026/9999")} << s("CONTR/2026/10000");
    QTest::newRow("oltre quattro cifre")
        << contr << 2026 << QStringList{s("CONTR/2026/10000"), s("CONTR/2026/0003")}
        << s("CONTR/2026/10001");
    QTest::newRow("parti in più ignorate")
        << contr << 2026 << QStringList{s("CONTR/2026/0003/A"), s("CONTR/2026/0002")}
        << s("CONTR/2026/0003");
    QTest::newRow("altro prefisso ignorato")
        << contr << 2026 << QStringList{s("PREV/2026/0040"), s("CONTR/2026/0002")}
        << s("CONTR/2026/0003");
    QTest::newRow("prefisso solo all'inizio")
        << prev << 2026 << QStringList{s("XPREV/2026/0050"), s("PREV/2026/0001")}
        << s("PREV/2026/0002");
    QTest::newRow("maiuscole e minuscole contano")
        << prev << 2026 << QStringList{s("prev/2026/0050")} << s("PREV/2026/0001");
    QTest::newRow("lettere nel numero ignorate")
        << prev << 2026 << QStringList{s("PREV/2026/00A5"), s("PREV/2026/5B"), s("PREV/2026/")}
        << s("PREV/2026/0001");
    // The last text ends with a line feed. In Perl-style expressions $ also matches before a final
    // line feed, so such an anchor would count 70 and give 0071.
    QTest::newRow("spazi o a capo attorno ignorati")
        << prev << 2026
        << QStringList{s(" PREV/2026/0050"), s("PREV/2026/0060 "), s("PREV/2026/0070\n")}
        << s("PREV/2026/0001");
    QTest::newRow("anno scritto diversamente ignorato")
        << prev << 2026 << QStringList{s("PREV/02026/0050"), s("PREV/26/0060")}
        << s("PREV/2026/0001");
    // Arabic-Indic and full-width digits are digits to Unicode, not to our numbering.
    QTest::newRow("solo cifre ASCII")
        << prev << 2026 << QStringList{s("PREV/2026/\u0665\u0660"), s("PREV/2026/\uff15\uff10")}
        << s("PREV/2026/0001");
    // A dot in the prefix is a dot, not "any character".
    QTest::newRow("prefisso preso alla lettera")
        << s("P.V") << 2026 << QStringList{s("PXV/2026/0009"), s("P.V/2026/0002")}
        << s("P.V/2026/0003");
    // Only the value matters, not the number of digits: the zeros leave 42.
    QTest::newRow("molti zeri iniziali")
        << prev << 2026 << QStringList{s("PREV/2026/000000000000000000000000042")}
        << s("PREV/2026/0043");
    QTest::newRow("numero troppo grande ignorato")
        << prev << 2026 << QStringList{s("PREV/2026/99999999999999999999999"), s("PREV/2026/0005")}
        << s("PREV/2026/0006");
    // This is 2^64 - 2, whose successor 2^64 - 1 is the largest unsigned 64-bit value.
    QTest::newRow("il più grande che ha un successivo")
        << prev << 2026 << QStringList{s("PREV/2026/18446744073709551614")}
        << s("PREV/2026/18446744073709551615");
    // 2^64 - 1 plus one would wrap to 0 in 64 bits, so the number is skipped as if absent and 9
    // decides.
    QTest::newRow("senza successivo ignorato")
        << prev << 2026 << QStringList{s("PREV/2026/18446744073709551615"), s("PREV/2026/0009")}
        << s("PREV/2026/0010");
}

void TestNumerazione::prossimoNumero()
{
    QFETCH(QString, prefisso);
    QFETCH(int, anno);
    QFETCH(QStringList, esistenti);
    QFETCH(QString, atteso);

    // The namespace is needed because the slot hides the function of the same name.
    QCOMPARE(orvek::preventivi::prossimoNumero(prefisso, anno, esistenti), atteso);
}

ORVEK_TEST(TestNumerazione)
#include "tst_numerazione.moc"
