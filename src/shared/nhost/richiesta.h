#pragma once

#include "shared/lib/errore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace orvek {

// A GraphQL document declared once by a module, with the operation name read from it.
// Result and variable shapes are not carried here: each module's data layer reads the answer
// into its own projection with daJson.
struct TypedQuery {
    QString source;
    QString nome;
};

// Builds a TypedQuery; the name is the word after the first "query", "mutation" or
// "subscription" followed by whitespace, or "anonima" when there is none.
TypedQuery gql(QString source);

// Whether a document writes: it holds the word "mutation" anywhere. Erring on this side is
// harmless, a read taken for a write only loses the network layer's own resend.
bool scrive(const QString& documento);

// The one failure of a GraphQL request: the server's error entries, kept as they came.
class GraphQLRequestError : public Errore {
public:
    GraphQLRequestError(QJsonArray errors, QString operazione);

    static QString name() { return QStringLiteral("GraphQLRequestError"); }
    const QJsonArray& errors() const noexcept { return m_errors; }
    const QString& operazione() const noexcept { return m_operazione; }
    // True when an entry's message says the role may not read or write what was asked.
    bool isPermissionDenied() const;
    bool permessoNegato() const override { return isPermissionDenied(); }
    // What the user reads of the first entry: the sentence of a refusal raised by the
    // database's own rules (`orvek:<codice>: <frase>`, after whatever the engine puts before it),
    // or the name of a violated constraint when that name is an Italian sentence, with its final
    // period; else its `extensions.code` worded in Italian when it is a known one, else the
    // message as the server sent it. messaggio() keeps the whole text, for "Dettagli".
    QString messaggioUtente() const override;
    // The stable code of a refusal raised by the database's rules (`preventivo_approvato`, …),
    // so that a screen can react to one; empty for any other failure.
    QString codiceRifiuto() const;

private:
    QJsonArray m_errors;
    QString m_operazione;
};

// Italian wording of a Hasura error code (`extensions.code`), or nothing for a code we do not
// know: then the server's own text is the best there is.
std::optional<QString> testoCodiceErrore(const QString& codice);

// Sends one operation through the active transport and yields the reply's `data`. A failure of
// the transport passes through unchanged; errors in the reply become a GraphQLRequestError.
QCoro::Task<QJsonValue> gqlRequest(TypedQuery query,
                                   std::optional<QJsonObject> variabili = std::nullopt);

} // namespace orvek
