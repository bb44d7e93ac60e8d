#pragma once

#include "shared/nhost/richiesta.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

// Reading the head of a GraphQL document and its aliased root fields, for the tests that hold
// each module's documents to their published names, variables and aliases. (Whether the whole
// text is valid GraphQL is checked by graphql-js, tests/graphql.)
namespace orvek::test {

// "query" or "mutation": the keyword the document opens with.
inline QString tipoOperazione(const QString& documento)
{
    static const QRegularExpression TIPO(QStringLiteral("^\\s*(query|mutation|subscription)\\b"));
    return TIPO.match(documento).captured(1);
}

// The variable declarations as "$a: T!, $b: U", whatever the line breaks; empty without any.
inline QString dichiarazioniVariabili(const QString& documento)
{
    static const QRegularExpression TESTA(
        QStringLiteral("^\\s*\\w+\\s+\\w+\\s*(?:\\(([^)]*)\\))?\\s*\\{"));
    const QString elenco = TESTA.match(documento).captured(1);
    QStringList dichiarazioni;
    for (const auto& parte : elenco.split(QRegularExpression(QStringLiteral("[,\\n]")))) {
        const QString pulita = parte.simplified();
        if (!pulita.isEmpty())
            dichiarazioni.append(pulita);
    }
    return dichiarazioni.join(QStringLiteral(", "));
}

// The "alias: field" pairs at the first level of the operation's selection, in order.
inline QStringList radici(const QString& documento)
{
    QStringList trovate;
    const qsizetype inizio = documento.indexOf(u'{');
    int profondita = 0;
    int parentesi = 0;
    static const QRegularExpression RADICE(QStringLiteral("\\G\\s*(\\w+)\\s*:\\s*(\\w+)"));
    for (qsizetype i = inizio; i >= 0 && i < documento.size(); ++i) {
        const QChar c = documento.at(i);
        if (c == u'(')
            ++parentesi;
        else if (c == u')')
            --parentesi;
        if (parentesi > 0)
            continue;
        if (c == u'{') {
            ++profondita;
        } else if (c == u'}') {
            --profondita;
        }
        // A root starts right after the operation's brace or after a root's closing brace.
        if (profondita == 1 && (c == u'{' || c == u'}')) {
            const auto radice = RADICE.match(documento, i + 1);
            if (radice.hasMatch())
                trovate.append(radice.captured(1) + QStringLiteral(": ") + radice.captured(2));
        }
    }
    return trovate;
}

} // namespace orvek::test

Q_DECLARE_METATYPE(orvek::TypedQuery)

namespace orvek::test {

// The columns of a module's table of documents: the document, its name, its kind, its variable
// declarations and its root fields.
inline void colonneDocumento()
{
    QTest::addColumn<TypedQuery>("operazione");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("variabili");
    QTest::addColumn<QStringList>("radici");
}

// Checks the current row against its document, and that the module's list (the one handed to the
// backend's cross-check) carries this very document.
inline void verificaDocumento(const QList<TypedQuery>& elencoModulo)
{
    QFETCH(TypedQuery, operazione);
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QFETCH(QString, variabili);
    QFETCH(QStringList, radici);

    QCOMPARE(operazione.nome, nome);
    QCOMPARE(tipoOperazione(operazione.source), tipo);
    QCOMPARE(dichiarazioniVariabili(operazione.source), variabili);
    QCOMPARE(test::radici(operazione.source), radici);
    bool elencato = false;
    for (const auto& voce : elencoModulo)
        elencato = elencato || (voce.nome == nome && voce.source == operazione.source);
    QVERIFY(elencato);
}

// The foreman's form of `ufficio` (shared/nhost/forme.h): its own name, the same variables and
// root aliases, listed by the module, and no word of `campo` anywhere.
inline void verificaFormaCapocantiere(const QList<TypedQuery>& elencoModulo)
{
    QFETCH(TypedQuery, ufficio);
    QFETCH(TypedQuery, capocantiere);
    QFETCH(QString, campo);
    QCOMPARE(capocantiere.nome, ufficio.nome + QStringLiteral("Capocantiere"));
    QCOMPARE(tipoOperazione(capocantiere.source), tipoOperazione(ufficio.source));
    QCOMPARE(dichiarazioniVariabili(capocantiere.source), dichiarazioniVariabili(ufficio.source));
    QCOMPARE(test::radici(capocantiere.source), test::radici(ufficio.source));
    QVERIFY2(!capocantiere.source.contains(campo), qPrintable(capocantiere.source));
    bool elencato = false;
    for (const auto& voce : elencoModulo)
        elencato =
            elencato || (voce.nome == capocantiere.nome && voce.source == capocantiere.source);
    QVERIFY(elencato);
}

inline void colonneFormaCapocantiere()
{
    QTest::addColumn<TypedQuery>("ufficio");
    QTest::addColumn<TypedQuery>("capocantiere");
    QTest::addColumn<QString>("campo");
}

// A module lists `attese` documents, no two with one name.
inline void verificaElencoSenzaDoppioni(const QList<TypedQuery>& elencoModulo, int attese)
{
    QSet<QString> nomi;
    for (const auto& operazione : elencoModulo)
        nomi.insert(operazione.nome);
    QCOMPARE(nomi.size(), attese);
    QCOMPARE(elencoModulo.size(), attese);
}

} // namespace orvek::test
