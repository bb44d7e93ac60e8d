#pragma once

#include "shared/auth/fonte_sessione.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orvek {

class DepositoSegreti;

// The three services of the backend project.
struct IndirizziNhost {
    QUrl autenticazione; // …/v1
    QUrl archivio;       // …/v1
    QUrl graphql;        // …/v1/graphql
};

// The one backend client of the process: sign-in, the stored session and its renewal, GraphQL
// and storage calls with the session's bearer token.
//
// The stored session is the service's own session object (`accessToken`,
// `accessTokenExpiresIn`, `refreshToken`, `refreshTokenId`, `user`) plus `decodedToken`, the
// access token's payload with the Hasura claims. The refresh token goes to the keychain, the
// user record and the claims to the settings; the access token stays in memory, so a restored
// session renews it before its first request.
class ClientNhost : public QObject {
    Q_OBJECT

public:
    ClientNhost(IndirizziNhost indirizzi, Rete& rete, std::shared_ptr<DepositoSegreti> segreti,
                QObject* parent = nullptr);
    ~ClientNhost() override;

    const IndirizziNhost& indirizzi() const { return m_indirizzi; }

    // Reads the session kept by an earlier run; start-up awaits it before anyone reads sessione().
    QCoro::Task<void> ripristina();

    // Stores the new session and tells the observers before completing; a refusal throws Errore
    // with a message for the user.
    QCoro::Task<void> accedi(QString email, QString password);
    std::optional<Sessione> sessione() const { return m_sessione; }
    // Called with the new session, or none, whenever it is stored, renewed or removed.
    std::function<void()> osserva(OsservatoreSessione osservatore);
    void rimuoviSessione();
    // Ends the session on the server with its refresh token (or with nothing when there is
    // none), then removes it whatever the server said.
    QCoro::Task<void> esci();

    // The reply body as it came, errors included; throws Errore only when no readable reply
    // arrived, or when the session had to be renewed and could not be.
    QCoro::Task<QJsonObject> graphql(QString documento, std::optional<QJsonObject> variabili);

    // Storage calls: a refusal throws ErroreRisposta with the reply body.
    QCoro::Task<QJsonObject> caricaFile(QString bucket, FileDaCaricare file);
    QCoro::Task<QJsonObject> indirizzoFirmato(QString id);
    // The stored picture as the storage transforms it on request (scaled and cropped to
    // `larghezza` × `altezza`, JPEG at `qualita`): a thumbnail's few kilobytes. Asked at the
    // file's own path with the bearer token: a presigned address passes its whole query to
    // the object store as the signature, so parameters added there would break it.
    QCoro::Task<QByteArray> immagineRidotta(QString id, int larghezza, int altezza, int qualita);
    QCoro::Task<void> eliminaFile(QString id);

private:
    struct Rinnovo;

    QCoro::Task<QString> tokenValido();
    QCoro::Task<void> rinnova();
    QCoro::Task<void> eseguiRinnovo(std::shared_ptr<Rinnovo> rinnovo);
    QCoro::Task<QJsonObject> inviaGraphql(QByteArray corpo, QString token, Rete::Invio invio);
    QCoro::Task<void> salva(quint64 versione, QString refreshToken, QJsonObject dati);

    void imposta(std::optional<Sessione> nuova, qint64 scadenzaMs);
    void avvisa();
    bool inScadenza() const;
    QString tokenAccesso() const;

    IndirizziNhost m_indirizzi;
    Rete& m_rete;
    std::shared_ptr<DepositoSegreti> m_segreti;

    std::optional<Sessione> m_sessione;
    qint64 m_scadenzaMs = 0;
    // Grows at every change of the session, so that a late answer cannot overwrite a newer one.
    quint64 m_versione = 0;
    std::shared_ptr<Rinnovo> m_rinnovo;

    std::map<quint64, OsservatoreSessione> m_osservatori;
    quint64 m_prossimoOsservatore = 0;
};

} // namespace orvek
