/*
 * Answers GraphQL operations from the demo store. A call to invia waits, reads the user from the
 * current session and passes both to rispondi, which picks the handler by name and wraps its
 * result or its exception in the JSON envelope of a GraphQL answer. The store is shared by
 * pointer, so what one call writes is there for the next.
 */
#include "demo/trasporto_demo.h"

#include "shared/auth/fonte_sessione.h"

#include <QJsonArray>
#include <qcoro/qcorotimer.h>

namespace orvek::demo {

using namespace Qt::StringLiterals;

namespace {

QJsonObject errore(const QString& messaggio, const QString& codice = {})
{
    QJsonObject voce{{u"message"_s, messaggio}};
    // The extensions member appears only with a code, so a reader has to allow for its absence.
    if (!codice.isEmpty())
        voce.insert(u"extensions"_s, QJsonObject{{u"path"_s, u"$"_s}, {u"code"_s, codice}});
    return QJsonObject{{u"errors"_s, QJsonArray{voce}}};
}

} // namespace

// The id claim decides: without it there is no user, while a missing role or display name just
// becomes an empty text.
std::optional<UtenteDemo> utenteDellaSessione(const std::optional<Sessione>& sessione)
{
    if (!sessione)
        return std::nullopt;
    const QJsonObject claims = sessione->value(u"decodedToken")
                                   .toObject()
                                   .value(u"https://hasura.io/jwt/claims")
                                   .toObject();
    const QString id = claims.value(u"x-hasura-user-id").toString();
    if (id.isEmpty())
        return std::nullopt;
    return UtenteDemo{id, claims.value(u"x-hasura-default-role").toString(),
                      sessione->value(u"user").toObject().value(u"displayName").toString()};
}

QJsonObject rispondi(const Gestori& gestori, StoreDemo& store, const QString& operazione,
                     const std::optional<QJsonObject>& variabili,
                     const std::optional<UtenteDemo>& utente)
{
    const auto gestore = gestori.find(operazione);
    if (gestore == gestori.end()) {
        return errore(
            u"Operazione \"%1\" non implementata nella modalità dimostrativa."_s.arg(operazione));
    }
    const QString predefinito = u"Errore nei dati demo."_s;
    // Set before the handler runs, as handlers receive only the store and the variables. It is
    // overwritten on every known operation, also with nothing, so no user lingers from an earlier
    // call.
    store.utente = utente;
    try {
        // Taken before the handler, because registraModifiche needs the earlier state to work
        // from. A handler that throws skips that step, so its refusals should come before its
        // writes.
        const auto prima = store.fotografia();
        // QJson values are copied on write, so the answer and the store never share a change.
        const QJsonObject dati = gestore->second(store, variabili.value_or(QJsonObject()));
        store.registraModifiche(prima);
        return QJsonObject{{u"data"_s, dati}};
    } catch (const RifiutoDemo& rifiuto) {
        return errore(rifiuto.messaggio().isEmpty() ? predefinito : rifiuto.messaggio(),
                      rifiuto.codice());
    } catch (const Errore& rifiuto) {
        return errore(rifiuto.messaggio().isEmpty() ? predefinito : rifiuto.messaggio());
    } catch (...) {
        // Whatever else a handler throws becomes the generic message, so the caller gets an error
        // answer instead of an exception.
        return errore(predefinito);
    }
}

TrasportoDemo::TrasportoDemo(std::chrono::milliseconds attesa)
    : TrasportoDemo(std::make_shared<StoreDemo>(), attesa)
{}

TrasportoDemo::TrasportoDemo(std::shared_ptr<StoreDemo> store, std::chrono::milliseconds attesa)
    : m_store(std::move(store)), m_attesa(attesa)
{}

// The parameters are taken by value because the coroutine suspends: references could dangle by the
// time the wait is over.
QCoro::Task<QJsonObject> TrasportoDemo::invia(QString operazione, QString documento,
                                              std::optional<QJsonObject> variabili)
{
    Q_UNUSED(documento);
    // Held by the frame: the transport may go away while the call waits.
    const std::shared_ptr<StoreDemo> store = m_store;
    auto pausa = QCoro::sleepFor(m_attesa);
    co_await pausa;
    // Read when the request is answered, as the backend reads the token that came with it.
    const auto fonte = fonteSessione();
    co_return rispondi(gestoriDemo(), *store, operazione, variabili,
                       utenteDellaSessione(fonte ? fonte->leggi() : std::nullopt));
}

} // namespace orvek::demo
