#include "shared/lib/memoria.h"
#include "support/cronometro.h"
#include "support/registro_test.h"

#include <QTest>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>

using namespace orvek;
using orvek::test::pagineNuove;

namespace {

// Allocates and fills `byte`, frees them, and gives the pages touched for the first time.
long pagineDiUnBlocco(std::size_t byte)
{
    const long prima = pagineNuove();
    void* blocco = std::malloc(byte);
    if (!blocco)
        qFatal("memoria esaurita");
    std::memset(blocco, 1, byte);
    std::free(blocco);
    return pagineNuove() - prima;
}

} // namespace

class TestMemoria : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An answer of many megabytes read again, as a list at each refresh: the second reading
    // reuses the pages the first one freed instead of taking new ones from the system.
    void bloccoLiberatoRiusato()
    {
#if defined(__SANITIZE_ADDRESS__) || !defined(M_TRIM_THRESHOLD)
        QSKIP("conta le pagine dell'allocatore di glibc");
#endif
        conservaMemoriaLiberata();
        constexpr std::size_t BYTE = 12u << 20;
        const long pagine = static_cast<long>(BYTE / 4096);
        // The first time the pages are new (most of them: some may be left from earlier work).
        pagineDiUnBlocco(BYTE);
        const long dopo = pagineDiUnBlocco(BYTE);
        QVERIFY2(dopo < pagine / 10, qPrintable(QString::number(dopo)));
    }
};

ORVEK_TEST(TestMemoria)
#include "tst_memoria.moc"
