#include "support/registro_test.h"

#include <QCoreApplication>
#ifdef ORVEK_TEST_GUI
#include <QApplication>
#endif
#include <QByteArrayList>
#include <QMetaMethod>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace orvek::test {

std::vector<ClasseTest>& registroTest()
{
    static std::vector<ClasseTest> registro;
    return registro;
}

} // namespace orvek::test

namespace {

// The command line split in two: the program and QTest's options with their values, which every
// class gets, and the test functions named ("nome" or "nome:riga"), which go to their own class.
struct RigaDiComando {
    std::vector<char*> opzioni;
    std::vector<char*> funzioni;
};

RigaDiComando leggiRigaDiComando(int argc, char** argv)
{
    static const QSet<QByteArray> conValore{
        "-o",           "-maxwarnings",  "-eventdelay",   "-keydelay",   "-mousedelay", "-seed",
        "-perfcounter", "-minimumvalue", "-minimumtotal", "-iterations", "-median"};
    RigaDiComando riga;
    riga.opzioni.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            riga.funzioni.push_back(argv[i]);
            continue;
        }
        riga.opzioni.push_back(argv[i]);
        if (conValore.contains(QByteArray(argv[i])) && i + 1 < argc)
            riga.opzioni.push_back(argv[++i]);
    }
    return riga;
}

QByteArray nomeFunzione(const char* argomento)
{
    const QByteArray intero(argomento);
    const qsizetype riga = intero.indexOf(':');
    return riga < 0 ? intero : intero.left(riga);
}

bool haFunzione(const QMetaObject& meta, const QByteArray& nome)
{
    for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod metodo = meta.method(i);
        if (metodo.methodType() == QMetaMethod::Slot && metodo.name() == nome)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef ORVEK_TEST_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QStandardPaths::setTestModeEnabled(true);
    const RigaDiComando riga = leggiRigaDiComando(argc, argv);
    const auto& classi = orvek::test::registroTest();
    // A name that no class declares would otherwise run nothing and pass: a typo in a command
    // line or a renamed test must not read as a success.
    QByteArrayList sconosciute;
    for (const char* argomento : riga.funzioni) {
        const QByteArray nome = nomeFunzione(argomento);
        if (std::none_of(classi.cbegin(), classi.cend(),
                         [&nome](const auto& c) { return haFunzione(*c.meta, nome); }))
            sconosciute.append(nome);
    }
    if (!sconosciute.isEmpty()) {
        for (const QByteArray& nome : std::as_const(sconosciute))
            std::fprintf(stderr,
                         "Funzione di test sconosciuta: '%s' (nessuna classe di %s la dichiara; "
                         "-functions le elenca)\n",
                         nome.constData(), argv[0]);
        return 1;
    }
    int falliti = 0;
    for (const auto& classe : classi) {
        // Each class gets only its own functions: QTest fails on a name its class lacks.
        std::vector<char*> argomenti = riga.opzioni;
        for (char* argomento : riga.funzioni) {
            if (haFunzione(*classe.meta, nomeFunzione(argomento)))
                argomenti.push_back(argomento);
        }
        if (!riga.funzioni.empty() && argomenti.size() == riga.opzioni.size())
            continue;
        const auto oggetto = classe.fabbrica();
        falliti +=
            QTest::qExec(oggetto.get(), static_cast<int>(argomenti.size()), argomenti.data());
    }
    return falliti == 0 ? 0 : 1;
}
