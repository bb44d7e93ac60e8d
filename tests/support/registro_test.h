#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several test classes share one executable per library: each source registers its classes
// here, and the common main runs them all in registration order.
namespace orvek::test {

using FabbricaTest = std::function<std::unique_ptr<QObject>()>;

// The class's meta-object lets the main tell which class a function named on the command line
// belongs to without building the test object.
struct ClasseTest {
    const QMetaObject* meta;
    FabbricaTest fabbrica;
};

std::vector<ClasseTest>& registroTest();

struct Registrazione {
    Registrazione(const QMetaObject& meta, FabbricaTest fabbrica)
    {
        registroTest().push_back({&meta, std::move(fabbrica)});
    }
};

} // namespace orvek::test

#define ORVEK_TEST(Classe)                                                                         \
    static const ::orvek::test::Registrazione registrazione_##Classe{                              \
        Classe::staticMetaObject, [] { return std::unique_ptr<QObject>(new Classe); }};
