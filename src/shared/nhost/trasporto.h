#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace orvek {

// Sends one GraphQL operation and yields the reply body as it came, with its optional `data`
// and `errors` members. Errors the server reports travel in `errors`; only a failed exchange
// (unreachable endpoint, undecodable reply) makes the task throw, with an Errore.
// Arguments are taken by value: they must outlive the caller's frame.
class Trasporto {
public:
    virtual ~Trasporto() = default;
    virtual QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                           std::optional<QJsonObject> variabili) = 0;
};

// The process-wide transport slot: written at start-up only, before the first request.
void impostaTrasporto(std::shared_ptr<Trasporto> nuovo);
// Start-up installs the live transport through this, so that trasportoAttivo can tell it apart.
void impostaTrasportoLive(std::shared_ptr<Trasporto> live);
std::shared_ptr<Trasporto> trasporto();
// "nhost" while the live transport is the active one, "demo" otherwise.
QString trasportoAttivo();

} // namespace orvek
