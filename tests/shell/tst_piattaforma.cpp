#include "shell/piattaforma.h"
#include "support/cronometro.h"
#include "support/registro_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace orvek::shell::piattaforma;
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

// Sets environment variables for a test (an empty value removes one) and puts them back after.
class Ambiente {
public:
    explicit Ambiente(std::initializer_list<std::pair<const char*, QByteArray>> valori)
    {
        for (const auto& [nome, valore] : valori) {
            m_prima.push_back({nome, qgetenv(nome), qEnvironmentVariableIsSet(nome)});
            if (valore.isEmpty())
                qunsetenv(nome);
            else
                qputenv(nome, valore);
        }
    }
    ~Ambiente()
    {
        for (const auto& v : m_prima) {
            if (v.impostata)
                qputenv(v.nome, v.valore);
            else
                qunsetenv(v.nome);
        }
    }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    struct Valore {
        const char* nome;
        QByteArray valore;
        bool impostata;
    };
    std::vector<Valore> m_prima;
};

} // namespace

class TestPiattaforma : public QObject {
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

    // Before the toolkit starts, the environment alone says whether a window can be shown: a
    // platform named on purpose needs no display; otherwise an X or Wayland display must be named.
    void displayMancante_data()
    {
        QTest::addColumn<QByteArray>("piattaforma");
        QTest::addColumn<QByteArray>("x");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("manca");
        QTest::newRow("nessun display") << QByteArray() << QByteArray() << QByteArray() << true;
        QTest::newRow("X") << QByteArray() << QByteArray(":0") << QByteArray() << false;
        QTest::newRow("Wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                 << false;
        QTest::newRow("offscreen")
            << QByteArray("offscreen") << QByteArray() << QByteArray() << false;
    }
    void displayMancante()
    {
        QFETCH(QByteArray, piattaforma);
        QFETCH(QByteArray, x);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, manca);
        const Ambiente ambiente(
            {{"QT_QPA_PLATFORM", piattaforma}, {"DISPLAY", x}, {"WAYLAND_DISPLAY", wayland}});
        const auto motivo = orvek::shell::piattaforma::displayMancante();
        QCOMPARE(motivo.has_value(), manca);
        if (motivo)
            QVERIFY(motivo->contains(u"DISPLAY"));
    }

    // The single-instance lock lives in the user's own runtime folder when the session has one.
    void cartellaEsecuzioneDellUtente()
    {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        QFile::setPermissions(cartella.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        const Ambiente ambiente({{"XDG_RUNTIME_DIR", cartella.path().toLocal8Bit()}});
        QCOMPARE(cartellaEsecuzione(), cartella.path());
    }
};

ORVEK_TEST(TestPiattaforma)
#include "tst_piattaforma.moc"
