#include "shared/nhost/rete.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace orvek {

namespace {

// A stalled exchange fails instead of leaving a screen waiting for ever.
constexpr int ATTESA_MASSIMA_MS = 30000;
// Set on a reply that we stopped because it was redirected to an address not allowed.
constexpr const char* RINVIO_RIFIUTATO = "orvekRinvioRifiutato";

QString origine(const QUrl& indirizzo)
{
    // Only the scheme, host and port: a refused address may carry a signature in its query.
    return indirizzo.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                              QUrl::RemoveFragment);
}

QString messaggioNonConsentito(const QUrl& indirizzo)
{
    return QStringLiteral("Indirizzo non consentito: %1. ORVEK comunica solo in HTTPS con i "
                          "server di Nhost.")
        .arg(origine(indirizzo));
}

QString messaggioErroreRete(QNetworkReply::NetworkError errore)
{
    switch (errore) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Impossibile contattare il server: connessione rifiutata.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral(
            "Impossibile contattare il server: indirizzo sconosciuto. Controlla la connessione.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Il server non ha risposto in tempo. Riprova.");
    case QNetworkReply::RemoteHostClosedError:
    // A write whose connection dropped before the answer, which Qt could not send again.
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("La connessione con il server si è interrotta. Riprova.");
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Connessione sicura con il server non riuscita.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Rete non disponibile. Controlla la connessione.");
    default:
        return QStringLiteral("Impossibile contattare il server. Controlla la connessione.");
    }
}

struct CancellaDopo {
    void operator()(QNetworkReply* risposta) const { risposta->deleteLater(); }
};

int portaDi(const QUrl& indirizzo)
{
    return indirizzo.port(indirizzo.scheme() == QLatin1StringView("https") ? 443 : 80);
}

bool stessaOrigine(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && portaDi(a) == portaDi(b);
}

bool httpsStandard(const QUrl& indirizzo)
{
    return indirizzo.isValid() && indirizzo.scheme() == QLatin1StringView("https") &&
           (indirizzo.port() == -1 || indirizzo.port() == 443) && !indirizzo.host().isEmpty();
}

// The body of a request that must reach the server once. Before Qt sends a request again on
// its own, it rewinds the body (QHttpNetworkConnectionChannel::resetUploadData, called from
// QHttpNetworkConnectionPrivate::_q_startNextRequest when the channel's resendCurrent is set);
// a body that will not rewind makes it give up with ContentReSendError. The rewind is refused
// once anything may have gone out: Qt writes the request line and headers together with the
// first bytes of a body, so a body nobody has read yet means a request nobody has received
// (a connection that was refused, or closing when it was picked) and may start again. An empty
// body is never read, so its request may always have gone out. A redirect is an answer, not a
// loss: the body starts over for the next address.
class CorpoUnaVolta : public QIODevice {
public:
    explicit CorpoUnaVolta(QByteArray dati)
        : m_dati(std::move(dati)), m_riavvolgibile(!m_dati.isEmpty())
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_dati.size(); }

    bool seek(qint64 posizione) override
    {
        if (posizione != 0 || !m_riavvolgibile)
            return false;
        return QIODevice::seek(0);
    }

    // The server redirected the request: the next address reads the body from the start, and
    // Qt's own rewind for it is granted (HTTP/1 rewinds after the answer's headers; HTTP/2
    // before them, when the seek above has already refused).
    void perUnRinvio()
    {
        QIODevice::seek(0);
        m_riavvolgibile = true;
    }
    // The redirect was decided: from here on a rewind would be a resend again.
    void rinvioDeciso() { m_riavvolgibile = !m_dati.isEmpty(); }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        const qint64 quanti = std::min(massimo, m_dati.size() - pos());
        if (quanti <= 0)
            return 0;
        std::memcpy(dati, m_dati.constData() + pos(), static_cast<size_t>(quanti));
        m_riavvolgibile = false;
        return quanti;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_dati;
    bool m_riavvolgibile;
};

} // namespace

ErroreRisposta::ErroreRisposta(int stato, QJsonValue corpo)
    : Errore(messaggioStatoHttp(stato)), m_stato(stato), m_corpo(std::move(corpo))
{}

QJsonValue corpoJson(const QByteArray& corpo)
{
    QJsonParseError esito{};
    const auto documento = QJsonDocument::fromJson(corpo, &esito);
    if (esito.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (documento.isObject())
        return documento.object();
    return documento.array();
}

QString messaggioStatoHttp(int stato)
{
    return QStringLiteral("Il server ha risposto con l'errore HTTP %1.").arg(stato);
}

Rete& Rete::processo()
{
    static Rete rete;
    return rete;
}

void Rete::consentiServizi(const QList<QUrl>& servizi)
{
    m_hostServizi.clear();
    for (const auto& servizio : servizi) {
        if (httpsStandard(servizio))
            m_hostServizi.insert(servizio.host());
    }
}

bool Rete::consentito(const QUrl& indirizzo) const
{
    if (!indirizzo.isValid())
        return false;
    if (m_origineDiProva && indirizzo.scheme() == m_origineDiProva->scheme() &&
        indirizzo.host() == m_origineDiProva->host() &&
        indirizzo.port() == m_origineDiProva->port())
        return true;
    // Exactly the project's hosts: another project under the same domain is someone else.
    return httpsStandard(indirizzo) && m_hostServizi.contains(indirizzo.host());
}

bool Rete::consentiOrigineDiProva(const QUrl& origine)
{
    const bool schema = origine.scheme() == QLatin1StringView("http") ||
                        origine.scheme() == QLatin1StringView("https");
    if (!schema || origine.host() != QLatin1StringView("127.0.0.1") || origine.port() <= 0)
        return false;
    QUrl solo;
    solo.setScheme(origine.scheme());
    solo.setHost(origine.host());
    solo.setPort(origine.port());
    m_origineDiProva = solo;
    return true;
}

void Rete::revocaOrigineDiProva()
{
    m_origineDiProva.reset();
}

QNetworkAccessManager* Rete::gestore()
{
    // Owned by the application object, so it goes away before the event loop machinery does.
    if (!m_gestore) {
        m_gestore = new QNetworkAccessManager(QCoreApplication::instance());
        m_gestore->setTransferTimeout(ATTESA_MASSIMA_MS);
    }
    return m_gestore;
}

void Rete::chiudi()
{
    delete m_gestore.data();
}

QNetworkRequest Rete::preparata(QNetworkRequest richiesta) const
{
    if (!consentito(richiesta.url()))
        throw Errore(messaggioNonConsentito(richiesta.url()));
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);
    return richiesta;
}

bool Rete::rinvioConsentito(const QNetworkRequest& inviata, const QUrl& destinazione) const
{
    if (!consentito(destinazione))
        return false;
    // Qt copies every header onto the redirected request, the token included: it may follow
    // only within the origin it was given to.
    return !inviata.hasRawHeader("Authorization") || stessaOrigine(inviata.url(), destinazione);
}

void Rete::sorveglia(QNetworkReply* risposta, const QNetworkRequest& inviata)
{
    QObject::connect(risposta, &QNetworkReply::redirected, risposta,
                     [this, risposta, inviata](const QUrl& destinazione) {
                         if (rinvioConsentito(inviata, destinazione)) {
                             Q_EMIT risposta->redirectAllowed();
                         } else {
                             risposta->setProperty(RINVIO_RIFIUTATO, origine(destinazione));
                             risposta->abort();
                         }
                     });
}

QNetworkReply* Rete::invia(QNetworkRequest richiesta, const QByteArray& verbo,
                           const QByteArray& corpo, Invio invio)
{
    const auto pronta = preparata(std::move(richiesta));
    if (invio == Invio::Ripetibile) {
        auto* risposta = gestore()->sendCustomRequest(pronta, verbo, corpo);
        sorveglia(risposta, pronta);
        return risposta;
    }
    auto proprio = std::make_unique<CorpoUnaVolta>(corpo);
    auto* risposta = gestore()->sendCustomRequest(pronta, verbo, proprio.get());
    // Read while the request goes out: it lives as long as the reply.
    auto* unaVolta = proprio.release();
    unaVolta->setParent(risposta);
    QObject::connect(risposta, &QNetworkReply::metaDataChanged, unaVolta, [risposta, unaVolta] {
        const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (stato == 307 || stato == 308)
            unaVolta->perUnRinvio();
    });
    QObject::connect(risposta, &QNetworkReply::redirected, unaVolta,
                     [unaVolta] { unaVolta->rinvioDeciso(); });
    sorveglia(risposta, pronta);
    return risposta;
}

QCoro::Task<RispostaHttp> Rete::scambia(QNetworkRequest richiesta, QByteArray verbo,
                                        QByteArray corpo, Invio invio)
{
    auto* risposta = invia(std::move(richiesta), verbo, corpo, invio);
    auto attesa = attendi(risposta);
    co_return co_await attesa;
}

QCoro::Task<RispostaHttp> Rete::attendi(QNetworkReply* inviata)
{
    const std::unique_ptr<QNetworkReply, CancellaDopo> risposta(inviata);
    auto inCorso = risposta.get();
    co_await inCorso;
    const auto rifiutato = risposta->property(RINVIO_RIFIUTATO);
    if (rifiutato.isValid())
        throw Errore(QStringLiteral("Il server ha rinviato a un indirizzo non consentito: %1.")
                         .arg(rifiutato.toString()));
    const auto stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!stato.isValid())
        throw Errore(messaggioErroreRete(risposta->error()));
    co_return RispostaHttp{stato.toInt(), risposta->readAll()};
}

} // namespace orvek
