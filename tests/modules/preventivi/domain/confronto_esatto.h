#pragma once

#include <QByteArray>
#include <QTest>

// QCOMPARE on doubles allows a relative error; the rounding rules fix the exact double, so the
// cents are compared with == and both values printed in full on failure.
namespace orvek::test {

inline QByteArray scriviEsatto(double valore)
{
    return QByteArray::number(valore, 'g', 17);
}

} // namespace orvek::test

#define QCOMPARE_ESATTO(attuale, atteso)                                                           \
    do {                                                                                           \
        const double attuale_ = (attuale);                                                         \
        const double atteso_ = (atteso);                                                           \
        QVERIFY2(attuale_ == atteso_,                                                              \
                 QByteArray(QByteArray(#attuale) + " = " + ::orvek::test::scriviEsatto(attuale_) + \
                            ", atteso " + ::orvek::test::scriviEsatto(atteso_))                    \
                     .constData());                                                                \
    } while (false)
