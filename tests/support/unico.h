#pragma once

#include <QObject>
#include <QString>
#include <QTest>

#include <type_traits>

// The one widget a check is about, found without trusting that it is there: a missing or
// doubled widget fails the test with what was looked for and what was found, instead of
// crashing the whole executable on a null pointer or an empty list.
namespace orvek::test {

// Points `trovato` at the only child of `radice` of type T (with object name `nome`, when one is
// given) and answers an empty text; when there is none or more than one, `trovato` is null and
// the text says so.
template <typename T>
QString cercaUnico(const QObject& radice, T*& trovato, const QString& nome = QString())
{
    const QList<T*> trovati = radice.findChildren<T*>(nome);
    trovato = trovati.size() == 1 ? trovati.first() : nullptr;
    if (trovato)
        return {};
    const QString cercato = QLatin1String(T::staticMetaObject.className()) +
                            (nome.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(nome));
    const QString dove =
        QLatin1String(radice.metaObject()->className()) +
        (radice.objectName().isEmpty() ? QString()
                                       : QStringLiteral(" «%1»").arg(radice.objectName()));
    return QStringLiteral("%1 × %2 sotto %3, ne serve esattamente uno")
        .arg(trovati.size())
        .arg(cercato, dove);
}

} // namespace orvek::test

// VERIFICA_UNICO(variabile, radice[, nome]): sets `variabile`, a pointer to the widget type
// sought, to the only such child of `radice`; otherwise fails the test function here, saying
// what it found.
#define VERIFICA_UNICO(variabile, radice, ...)                                                     \
    do {                                                                                           \
        const QString perche_ =                                                                    \
            ::orvek::test::cercaUnico((radice), variabile __VA_OPT__(, ) __VA_ARGS__);             \
        QVERIFY2(perche_.isEmpty(), qPrintable(perche_));                                          \
    } while (false)
