#pragma once

#include "shared/lib/errore.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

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

// The one network manager of the process. It talks HTTPS to the hosts of the backend project and
// nothing else, so no address from a reply can carry a token elsewhere. Images shown by the
// screens, and presigned storage addresses, are fetched through it as well.
class Rete {
public:
    // Whether Qt may send a request again on its own. It does when a connection drops before the
    // answer, kept-alive ones included; a write must reach the server once, so its lost answer
    // is reported instead.
    enum class Invio { Ripetibile, UnaVolta };

    static Rete& processo();

    Rete(const Rete&) = delete;
    Rete& operator=(const Rete&) = delete;

    // The project's services, as start-up builds them from the settings: their hosts are the
    // only ones allowed, in HTTPS on the standard port. Replaces the ones set before; until then
    // nothing is allowed.
    void consentiServizi(const QList<QUrl>& servizi);
    bool consentito(const QUrl& indirizzo) const;

    // Tests only: also allows one loopback origin, http(s)://127.0.0.1:<port>, in place of
    // the one allowed before. Anything else is ignored and yields false.
    bool consentiOrigineDiProva(const QUrl& origine);
    void revocaOrigineDiProva();

    // Sends the request and hands over the reply, or throws Errore without sending anything when
    // the address is not allowed. Redirects are followed only towards allowed addresses, and
    // those of a request with credentials only within its own origin.
    QNetworkReply* invia(QNetworkRequest richiesta, const QByteArray& verbo,
                         const QByteArray& corpo = {}, Invio invio = Invio::Ripetibile);

    // Sends and waits for the answer. Throws Errore when no answer arrived (refused address,
    // unreachable server, broken connection); an HTTP error status is an answer.
    QCoro::Task<RispostaHttp> scambia(QNetworkRequest richiesta, QByteArray verbo, QByteArray corpo,
                                      Invio invio = Invio::Ripetibile);

    // Ends the network manager and its worker thread, closing the connections it keeps open.
    // Called at quit while the application object is still whole: Qt's TLS backend cannot
    // close an encrypted connection once the application is being torn down.
    void chiudi();

private:
    Rete() = default;

    QNetworkAccessManager* gestore();
    QNetworkRequest preparata(QNetworkRequest richiesta) const;
    bool rinvioConsentito(const QNetworkRequest& inviata, const QUrl& destinazione) const;
    void sorveglia(QNetworkReply* risposta, const QNetworkRequest& inviata);
    static QCoro::Task<RispostaHttp> attendi(QNetworkReply* risposta);

    QPointer<QNetworkAccessManager> m_gestore;
    QSet<QString> m_hostServizi;
    std::optional<QUrl> m_origineDiProva;
};

} // namespace orvek
