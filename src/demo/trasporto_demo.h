#pragma once

#include "demo/fonte_sessione_demo.h"
#include "demo/gestori_demo.h"
#include "demo/store_demo.h"
#include "shared/nhost/trasporto.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// The transport of demonstration mode: every GraphQL operation is answered by name from the
// in-memory store, after the latency a network would have, for the user of the session source
// installed at that moment (fonteSessione()). The document text is never read.
namespace orvek::demo {

// The simulated latency of every call.
inline constexpr std::chrono::milliseconds ATTESA_DEMO{120};

// Steps after the wait: the handler of `operazione` runs on the store with the variables (an
// empty map when there are none), on behalf of `utente`, and its result becomes
// `{"data": …}`, after the store has recorded who changed what (StoreDemo::registraModifiche);
// an unknown operation or a refusal becomes `{"errors": [{"message": …}]}`.
QJsonObject rispondi(const Gestori& gestori, StoreDemo& store, const QString& operazione,
                     const std::optional<QJsonObject>& variabili,
                     const std::optional<UtenteDemo>& utente = std::nullopt);

// The user of the signed-in session as the backend learns it from the token's claims
// (x-hasura-user-id, x-hasura-default-role), with the session's display name; nothing without
// a session.
std::optional<UtenteDemo> utenteDellaSessione(const std::optional<Sessione>& sessione);

class TrasportoDemo final : public Trasporto {
public:
    // The store starts as a copy of the dataset built now. `attesa` is for tests only: the
    // program always waits ATTESA_DEMO.
    explicit TrasportoDemo(std::chrono::milliseconds attesa = ATTESA_DEMO);
    explicit TrasportoDemo(std::shared_ptr<StoreDemo> store,
                           std::chrono::milliseconds attesa = ATTESA_DEMO);

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override;

    // Inspection handle: the store lists, nuovoId, the lookups and statoDocumento; the handlers
    // are gestoriDemo(). Nothing in the program reads it.
    StoreDemo& statoDemo() { return *m_store; }
    const StoreDemo& statoDemo() const { return *m_store; }

private:
    std::shared_ptr<StoreDemo> m_store;
    std::chrono::milliseconds m_attesa;
};

} // namespace orvek::demo
