#pragma once

#include "shared/lib/errore.h"

#include <QByteArray>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace orvek {

// An HTTP answer that did arrive, whatever its status.
struct RispostaHttp {
    int stato = 0;
    QByteArray corpo;
};

// A refusal from the service: the status and the reply body as it came (`corpo` holds the
// decoded JSON, or is undefined when the body was not JSON), so that callers can read the
// service's own explanation.
class ErroreRisposta : public Errore {
public:
    ErroreRisposta(int stato, QJsonValue corpo);

    int stato() const noexcept { return m_stato; }
    const QJsonValue& corpo() const noexcept { return m_corpo; }

private:
    int m_stato;
    QJsonValue m_corpo;
};

// A reply body as JSON: an object or an array, undefined when it is anything else.
QJsonValue corpoJson(const QByteArray& corpo);

// The message for a reply with an HTTP error status and no readable explanation.
QString messaggioStatoHttp(int stato);

// The one network manager of the process. It talks HTTPS to hosts under nhost.run and nothing
// else, so no address from a setting or a reply can carry a token elsewhere. Images shown by the
// screens are downloaded through it as well.
class Rete {
public:
    static Rete& processo();

    Rete(const Rete&) = delete;
    Rete& operator=(const Rete&) = delete;

    bool consentito(const QUrl& indirizzo) const;

    // Tests only: also allows one plain-HTTP loopback origin, http://127.0.0.1:<port>, in place of
    // the one allowed before. Anything else is ignored and yields false.
    bool consentiOrigineDiProva(const QUrl& origine);
    void revocaOrigineDiProva();

    // Sends the request and hands over the reply, or throws Errore without sending anything when
    // the address is not allowed. Redirects are followed only towards allowed addresses.
    QNetworkReply* invia(QNetworkRequest richiesta, const QByteArray& verbo,
                         const QByteArray& corpo = {});
    // Takes ownership of `parti`.
    QNetworkReply* invia(QNetworkRequest richiesta, const QByteArray& verbo, QHttpMultiPart* parti);

    // Sends and waits for the answer. Throws Errore when no answer arrived (refused address,
    // unreachable server, broken connection); an HTTP error status is an answer.
    QCoro::Task<RispostaHttp> scambia(QNetworkRequest richiesta, QByteArray verbo,
                                      QByteArray corpo);
    QCoro::Task<RispostaHttp> scambia(QNetworkRequest richiesta, QByteArray verbo,
                                      QHttpMultiPart* parti);

private:
    Rete() = default;

    QNetworkAccessManager* gestore();
    QNetworkRequest preparata(QNetworkRequest richiesta) const;
    void sorveglia(QNetworkReply* risposta);
    static QCoro::Task<RispostaHttp> attendi(QNetworkReply* risposta);

    QPointer<QNetworkAccessManager> m_gestore;
    std::optional<QUrl> m_origineDiProva;
};

} // namespace orvek
