/*
 * Builds the current user from a stored session, taking the person from the user object and the
 * roles from the token's Hasura claims. Without a user object there is no user; missing claims
 * only leave the roles empty.
 */
#include "shared/auth/utente_corrente.h"

#include <QJsonArray>

namespace orvek {

std::optional<UtenteCorrente> utenteDaSessione(const std::optional<Sessione>& sessione)
{
    if (!sessione)
        return std::nullopt;
    const QJsonValue user = sessione->value(QLatin1String("user"));
    if (!user.isObject())
        return std::nullopt;
    const QJsonObject utente = user.toObject();
    // A missing step yields an empty object, so the chain needs no checks in between.
    const QJsonObject claims = sessione->value(QLatin1String("decodedToken"))
                                   .toObject()
                                   .value(QLatin1String("https://hasura.io/jwt/claims"))
                                   .toObject();

    UtenteCorrente risultato;
    const QJsonValue predefinito = claims.value(QLatin1String("x-hasura-default-role"));
    // An unknown default role leaves the role unset, while allowed roles are kept as written,
    // known or not.
    if (predefinito.isString())
        risultato.ruolo = daTesto<Ruolo>(predefinito.toString());
    const QJsonValue ammessi = claims.value(QLatin1String("x-hasura-allowed-roles"));
    if (ammessi.isArray()) {
        for (const QJsonValue& r : ammessi.toArray()) {
            if (r.isString())
                risultato.ruoliDisponibili << r.toString();
        }
    }

    risultato.id = utente.value(QLatin1String("id")).toString();
    const QJsonValue email = utente.value(QLatin1String("email"));
    if (email.isString())
        risultato.email = email.toString();
    // The name is never empty: it falls back to a non-empty e-mail, then to a fixed word.
    const QString nomeVisibile = utente.value(QLatin1String("displayName")).toString();
    if (!nomeVisibile.isEmpty())
        risultato.nome = nomeVisibile;
    else if (risultato.email && !risultato.email->isEmpty())
        risultato.nome = *risultato.email;
    else
        risultato.nome = QStringLiteral("Utente");
    const QString avatar = utente.value(QLatin1String("avatarUrl")).toString();
    if (!avatar.isEmpty())
        risultato.avatarUrl = avatar;
    risultato.raw = utente;
    return risultato;
}

} // namespace orvek
