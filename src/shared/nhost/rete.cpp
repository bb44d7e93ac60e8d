#include "shared/nhost/rete.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace orvek {

namespace {

constexpr auto DOMINIO = QLatin1StringView(".nhost.run");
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

bool Rete::consentito(const QUrl& indirizzo) const
{
    if (!indirizzo.isValid())
        return false;
    if (m_origineDiProva && indirizzo.scheme() == m_origineDiProva->scheme() &&
        indirizzo.host() == m_origineDiProva->host() &&
        indirizzo.port() == m_origineDiProva->port())
        return true;
    const QString host = indirizzo.host();
    // A subdomain of nhost.run, nothing that merely starts or ends like it.
    return indirizzo.scheme() == QLatin1StringView("https") &&
           (indirizzo.port() == -1 || indirizzo.port() == 443) && host.endsWith(DOMINIO) &&
           host.size() > DOMINIO.size();
}

bool Rete::consentiOrigineDiProva(const QUrl& origine)
{
    if (origine.scheme() != QLatin1StringView("http") ||
        origine.host() != QLatin1StringView("127.0.0.1") || origine.port() <= 0)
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

QNetworkRequest Rete::preparata(QNetworkRequest richiesta) const
{
    if (!consentito(richiesta.url()))
        throw Errore(messaggioNonConsentito(richiesta.url()));
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);
    return richiesta;
}

void Rete::sorveglia(QNetworkReply* risposta)
{
    QObject::connect(risposta, &QNetworkReply::redirected, risposta,
                     [this, risposta](const QUrl& destinazione) {
                         if (consentito(destinazione)) {
                             Q_EMIT risposta->redirectAllowed();
                         } else {
                             risposta->setProperty(RINVIO_RIFIUTATO, origine(destinazione));
                             risposta->abort();
                         }
                     });
}

QNetworkReply* Rete::invia(QNetworkRequest richiesta, const QByteArray& verbo,
                           const QByteArray& corpo)
{
    const auto pronta = preparata(std::move(richiesta));
    auto* risposta = gestore()->sendCustomRequest(pronta, verbo, corpo);
    sorveglia(risposta);
    return risposta;
}

QNetworkReply* Rete::invia(QNetworkRequest richiesta, const QByteArray& verbo,
                           QHttpMultiPart* parti)
{
    std::unique_ptr<QHttpMultiPart> proprie(parti);
    const auto pronta = preparata(std::move(richiesta));
    auto* risposta = gestore()->sendCustomRequest(pronta, verbo, proprie.get());
    // The body is read while the request goes out: it lives as long as the reply.
    proprie.release()->setParent(risposta);
    sorveglia(risposta);
    return risposta;
}

QCoro::Task<RispostaHttp> Rete::scambia(QNetworkRequest richiesta, QByteArray verbo,
                                        QByteArray corpo)
{
    auto* risposta = invia(std::move(richiesta), verbo, corpo);
    co_return co_await attendi(risposta);
}

QCoro::Task<RispostaHttp> Rete::scambia(QNetworkRequest richiesta, QByteArray verbo,
                                        QHttpMultiPart* parti)
{
    auto* risposta = invia(std::move(richiesta), verbo, parti);
    co_return co_await attendi(risposta);
}

QCoro::Task<RispostaHttp> Rete::attendi(QNetworkReply* inviata)
{
    const std::unique_ptr<QNetworkReply, CancellaDopo> risposta(inviata);
    co_await risposta.get();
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
