#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Several test classes share one executable per library: each source registers its classes
// here, and the common main runs them all in registration order.
namespace orvek::test {

using FabbricaTest = std::function<std::unique_ptr<QObject>()>;

std::vector<FabbricaTest>& registroTest();

struct Registrazione {
    explicit Registrazione(FabbricaTest fabbrica) { registroTest().push_back(std::move(fabbrica)); }
};

} // namespace orvek::test

#define ORVEK_TEST(Classe)                                                                         \
    static const ::orvek::test::Registrazione registrazione_##Classe{                              \
        [] { return std::unique_ptr<QObject>(new Classe); }};
