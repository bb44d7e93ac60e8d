#pragma once

#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/segreti.h"
#include "support/server_http.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// What the tests of the backend client share: a loopback server, the client over it with an
// in-memory keychain, a hand-moved clock, and a way to run a task to its end.
namespace orvek::test {

template <typename T> using ValoreDi = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// The end of a task: its value or its failure.
template <typename T> struct EsitoAvviato {
    bool concluso = false;
    std::optional<ValoreDi<T>> valore;
    std::exception_ptr errore;

    QString messaggio() const { return messaggioDi(errore, QStringLiteral("(nessun errore)")); }
};

template <typename T>
QCoro::Task<void> raccogli(QCoro::Task<T> compito, std::shared_ptr<EsitoAvviato<T>> esito)
{
    auto esecuzione = esitoDi(std::move(compito));
    auto fine = co_await esecuzione;
    esito->errore = fine.errore;
    if constexpr (std::is_void_v<T>) {
        if (fine)
            esito->valore.emplace();
    } else {
        esito->valore = std::move(fine.valore);
    }
    esito->concluso = true;
}

// Starts the task and lets it run on its own; the caller waits for `concluso`.
template <typename T> std::shared_ptr<EsitoAvviato<T>> avvia(QCoro::Task<T> compito)
{
    auto esito = std::make_shared<EsitoAvviato<T>>();
    raccogli(std::move(compito), esito);
    return esito;
}

// Runs the task to its end (the wait is only a guard against a hung test).
template <typename T> std::shared_ptr<EsitoAvviato<T>> esegui(QCoro::Task<T> compito)
{
    auto esito = avvia(std::move(compito));
    // The caller checks `concluso`.
    [[maybe_unused]] const bool concluso = QTest::qWaitFor([&] { return esito->concluso; }, 10000);
    return esito;
}

inline QByteArray base64Url(const QByteArray& dati)
{
    return dati.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// A token shaped as the service signs them; the client never checks the signature.
inline QString jwt(const QJsonObject& payload)
{
    const auto testata = QJsonDocument(QJsonObject{{QStringLiteral("alg"), QStringLiteral("HS256")},
                                                   {QStringLiteral("typ"), QStringLiteral("JWT")}})
                             .toJson(QJsonDocument::Compact);
    return QString::fromLatin1(base64Url(testata) + '.' +
                               base64Url(QJsonDocument(payload).toJson(QJsonDocument::Compact)) +
                               ".firma-non-verificata");
}

inline const QString CHIAVE_CLAIMS = QStringLiteral("https://hasura.io/jwt/claims");

inline QJsonObject claims(const QString& utente, const QString& ruolo, const QStringList& ruoli)
{
    return QJsonObject{{QStringLiteral("sub"), utente},
                       {CHIAVE_CLAIMS, QJsonObject{{QStringLiteral("x-hasura-default-role"), ruolo},
                                                   {QStringLiteral("x-hasura-allowed-roles"),
                                                    QJsonArray::fromStringList(ruoli)},
                                                   {QStringLiteral("x-hasura-user-id"), utente}}}};
}

inline QJsonObject utente(const QString& id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("email"), id + QStringLiteral("@impresa.it")},
                       {QStringLiteral("displayName"), QStringLiteral("Mario Rossi")},
                       {QStringLiteral("avatarUrl"), QStringLiteral("")},
                       {QStringLiteral("defaultRole"), QStringLiteral("titolare")},
                       {QStringLiteral("roles"), QJsonArray{QStringLiteral("titolare")}}};
}

// A session as the service sends it: accessToken, its lifetime, refreshToken, user.
inline QJsonObject sessioneServizio(const QString& accessToken, const QString& refreshToken,
                                    int durataSecondi = 900)
{
    return QJsonObject{{QStringLiteral("accessToken"), accessToken},
                       {QStringLiteral("accessTokenExpiresIn"), durataSecondi},
                       {QStringLiteral("refreshToken"), refreshToken},
                       {QStringLiteral("refreshTokenId"), QStringLiteral("rt-id-") + refreshToken},
                       {QStringLiteral("user"), utente(QStringLiteral("u-1"))}};
}

// A distinct access token for each name, carrying the usual claims.
inline QString tokenDiProva(const QString& nome)
{
    auto payload = claims(QStringLiteral("u-1"), QStringLiteral("titolare"),
                          {QStringLiteral("user"), QStringLiteral("titolare")});
    payload.insert(QStringLiteral("jti"), nome);
    return jwt(payload);
}

inline QByteArray testo(const QJsonObject& oggetto)
{
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

inline QJsonObject oggetto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

inline QByteArray bearer(const QString& token)
{
    return "Bearer " + token.toUtf8();
}

inline void azzeraImpostazioni()
{
    QSettings(QStringLiteral("orvek"), QStringLiteral("it.orvek.desktop")).clear();
}

// The loopback server and a client over it, each service under its own prefix.
class Banco {
public:
    Banco()
    {
        azzeraImpostazioni();
        avviato = server.avvia() && Rete::processo().consentiOrigineDiProva(server.base());
        client = std::make_shared<ClientNhost>(indirizzi(server.base()), Rete::processo(), segreti);
        orologio::imposta([this] { return ora; });
    }
    ~Banco()
    {
        orologio::imposta({});
        Rete::processo().revocaOrigineDiProva();
        azzeraImpostazioni();
    }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    static IndirizziNhost indirizzi(const QUrl& base)
    {
        auto sotto = [&](const QString& percorso) {
            QUrl indirizzo = base;
            indirizzo.setPath(percorso);
            return indirizzo;
        };
        return {sotto(QStringLiteral("/auth/v1")), sotto(QStringLiteral("/storage/v1")),
                sotto(QStringLiteral("/hasura/v1/graphql"))};
    }

    void preparaAccesso(const QString& accessToken, const QString& refreshToken,
                        int durataSecondi = 900)
    {
        server.preparaJson("POST", "/auth/v1/signin/email-password", 200,
                           QJsonObject{{QStringLiteral("session"),
                                        sessioneServizio(accessToken, refreshToken, durataSecondi)},
                                       {QStringLiteral("mfa"), QJsonValue::Null}});
    }

    void preparaRinnovo(const QString& accessToken, const QString& refreshToken,
                        int durataSecondi = 900)
    {
        server.preparaJson("POST", "/auth/v1/token", 200,
                           sessioneServizio(accessToken, refreshToken, durataSecondi));
    }

    // Signs in with the answer prepared; true when the client took it.
    bool accedi()
    {
        const auto esito =
            esegui(client->accedi(QStringLiteral("mario@impresa.it"), QStringLiteral("segreta")));
        return esito->concluso && !esito->errore;
    }

    void avanza(qint64 secondi) { ora = ora.addSecs(secondi); }

    QList<RichiestaRicevuta> ricevute(const QByteArray& metodo, const QByteArray& percorso) const
    {
        return server.ricevute(metodo, percorso);
    }

    ServerHttp server;
    bool avviato = false;
    std::shared_ptr<DepositoSegretiMemoria> segreti = std::make_shared<DepositoSegretiMemoria>();
    std::shared_ptr<ClientNhost> client;
    QDateTime ora = QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC);
};

// A port where nothing listens: taken from a server started and stopped at once.
inline QUrl baseChiusa()
{
    ServerHttp temporaneo;
    temporaneo.avvia();
    const auto base = temporaneo.base();
    temporaneo.ferma();
    return base;
}

} // namespace orvek::test
