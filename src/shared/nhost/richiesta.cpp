/*
 * Turns GraphQL documents into requests, and replies that failed into errors a user can read. gql
 * pairs a document with the name found in its text; gqlRequest hands both to the active transport,
 * awaits the reply, and either returns its `data` or throws a GraphQLRequestError built from its
 * `errors`. That error keeps the whole array, yet its message, the sentence for the user and the
 * refusal code come from the first entry, while the permission check goes through them all. The
 * two patterns in the anonymous namespace pick a readable sentence out of that message.
 */
#include "shared/nhost/richiesta.h"

#include "shared/nhost/trasporto.h"

#include <QHash>
#include <QRegularExpression>

namespace orvek {

namespace {

const QString NOME_ANONIMO = QStringLiteral("anonima");

QString messaggioPrimaVoce(const QJsonArray& errors)
{
    const QString messaggio = errors.first().toObject().value(u"message").toString();
    return messaggio.isEmpty() ? QStringLiteral("Errore GraphQL sconosciuto") : messaggio;
}

// The database raises its refusals as `orvek:<codice>: <frase>`; the engine passes the text on
// behind a prefix of its own ("Check constraint violation. ").
const QRegularExpression& rifiutoDelleRegole()
{
    // Group 1 is the code and group 2 the sentence up to the end of the text, without outer
    // blanks: "Check constraint violation. orvek:preventivo_approvato: Preventivo chiuso." gives
    // `preventivo_approvato` and `Preventivo chiuso.`. The dot option lets a sentence span several
    // lines.
    static const QRegularExpression RIFIUTO(
        QStringLiteral("(?<![\\w])orvek:([a-z0-9_]+):\\s*(\\S.*?)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    return RIFIUTO;
}

// A constraint the database names with an Italian sentence (so with a space), as the engine
// quotes it: `… violates unique constraint "Numero di preventivo già usato"`.
const QRegularExpression& vincoloConFrase()
{
    // At least one blank is required between the quotes, so a plain identifier such as
    // "clienti_pkey" does not match and is never shown as a sentence.
    static const QRegularExpression VINCOLO(QStringLiteral("constraint \"([^\"]*\\s[^\"]*)\""));
    return VINCOLO;
}

} // namespace

TypedQuery gql(QString source)
{
    // Not anchored and no word boundary before the keyword: the name is whatever the first
    // keyword-plus-whitespace-plus-word run in the text says.
    static const QRegularExpression NOME(
        QStringLiteral("(?:query|mutation|subscription)\\s+(\\w+)"));
    const auto trovato = NOME.match(source);
    QString nome = trovato.hasMatch() ? trovato.captured(1) : NOME_ANONIMO;
    return {std::move(source), std::move(nome)};
}

bool scrive(const QString& documento)
{
    // The lookarounds ask for a whole word: `mutation Crea` and `mutation{` match, `mutationLog`
    // does not.
    static const QRegularExpression MUTAZIONE(QStringLiteral("(?<!\\w)mutation(?!\\w)"));
    return MUTAZIONE.match(documento).hasMatch();
}

// The base is initialised before the members, so the message is read from `errors` before the
// array is moved into m_errors.
GraphQLRequestError::GraphQLRequestError(QJsonArray errors, QString operazione)
    : Errore(errors.isEmpty() ? QStringLiteral("Errore GraphQL sconosciuto")
                              : messaggioPrimaVoce(errors)),
      m_errors(std::move(errors)), m_operazione(std::move(operazione))
{}

bool GraphQLRequestError::isPermissionDenied() const
{
    // One matching entry is enough, wherever it stands. Hasura leaves what a role may not see out
    // of that role's schema, so a forbidden field is reported as "not found in type".
    for (const auto& voce : m_errors) {
        const QString messaggio = voce.toObject().value(u"message").toString();
        if (messaggio.contains(u"permission", Qt::CaseSensitive) ||
            messaggio.contains(u"not found in type", Qt::CaseSensitive) ||
            messaggio.contains(u"access-denied", Qt::CaseSensitive))
            return true;
    }
    return false;
}

std::optional<QString> testoCodiceErrore(const QString& codice)
{
    static const QHash<QString, QString> TESTI{
        {QStringLiteral("invalid-jwt"),
         QStringLiteral("La sessione è scaduta o non è più valida. Esci e accedi di nuovo.")},
        {QStringLiteral("invalid-headers"),
         QStringLiteral("La richiesta non porta credenziali valide. Esci e accedi di nuovo.")},
        {QStringLiteral("access-denied"),
         QStringLiteral("Il server ha negato l'accesso a questa operazione.")},
        {QStringLiteral("permission-error"),
         QStringLiteral("Il server ha rifiutato l'operazione per mancanza di permessi.")},
        {QStringLiteral("validation-failed"),
         QStringLiteral("Il server non ha accettato la richiesta: i dati non corrispondono a "
                        "quelli attesi.")},
        {QStringLiteral("parse-failed"),
         QStringLiteral("Il server non ha potuto leggere la richiesta.")},
        {QStringLiteral("constraint-violation"),
         QStringLiteral("L'operazione è in conflitto con dati già presenti (un valore duplicato "
                        "o un collegamento ad altri dati).")},
        {QStringLiteral("data-exception"),
         QStringLiteral("Un valore inviato non è nel formato atteso.")},
        {QStringLiteral("not-supported"),
         QStringLiteral("Il server non supporta questa operazione.")},
        {QStringLiteral("unexpected"),
         QStringLiteral("Errore imprevisto del server. Riprova tra qualche minuto.")},
    };
    const auto trovato = TESTI.constFind(codice);
    if (trovato == TESTI.constEnd())
        return std::nullopt;
    return *trovato;
}

QString GraphQLRequestError::messaggioUtente() const
{
    // The first entry is the one whose message the error carries.
    const auto rifiuto = rifiutoDelleRegole().match(messaggio());
    // From the most specific wording to the least: a rule's own sentence must come before the code
    // table, whose generic text for the same failure would hide it.
    if (rifiuto.hasMatch())
        return rifiuto.captured(2);
    const auto vincolo = vincoloConFrase().match(messaggio());
    if (vincolo.hasMatch()) {
        // `Numero di preventivo già usato` gains a final period; a name that already ends with one
        // is left as it is.
        const QString frase = vincolo.captured(1).trimmed();
        return frase.endsWith(u'.') ? frase : frase + u'.';
    }
    // A missing or mistyped level reads as an empty object or string, so the lookup finds nothing
    // and the server's message is used.
    const QString codice =
        m_errors.isEmpty()
            ? QString()
            : m_errors.first().toObject().value(u"extensions").toObject().value(u"code").toString();
    return testoCodiceErrore(codice).value_or(messaggio());
}

QString GraphQLRequestError::codiceRifiuto() const
{
    // After a failed match captured(1) is empty, which is the answer for any other failure.
    return rifiutoDelleRegole().match(messaggio()).captured(1);
}

QCoro::Task<QJsonValue> gqlRequest(TypedQuery query, std::optional<QJsonObject> variabili)
{
    // Held in the frame so the transport outlives its own reply.
    const std::shared_ptr<Trasporto> attivo = trasporto();
    if (!attivo)
        throw Errore(QStringLiteral("Nessun trasporto attivo."));
    // Name and source are copied, not moved, because query.nome is needed again by the errors
    // below.
    auto invio = attivo->invia(query.nome, query.source, std::move(variabili));
    const QJsonObject risposta = co_await invio;

    const QJsonValue errori = risposta.value(u"errors");
    // An empty `errors` array is no failure. A filled one is, even when `data` came with it:
    // partial data is dropped.
    if (errori.isArray() && !errori.toArray().isEmpty())
        throw GraphQLRequestError(errori.toArray(), query.nome);

    const QJsonValue dati = risposta.value(u"data");
    // Absent or null data is reported through the same error type, with an entry made here, so a
    // returned value is never null.
    if (dati.isUndefined() || dati.isNull()) {
        const QJsonObject voce{
            {QStringLiteral("message"), QStringLiteral("La risposta GraphQL non contiene dati.")}};
        throw GraphQLRequestError(QJsonArray{voce}, query.nome);
    }
    co_return dati;
}

} // namespace orvek
