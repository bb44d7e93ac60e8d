/*
 * Holds the signed-in session and sends the sign-in, GraphQL and storage requests that depend on
 * it. GraphQL and storage calls first obtain a token from tokenValido, which renews one about to
 * run out, then pass the request to Rete and turn the answer into JSON, bytes or an exception.
 * Sign-in, renewal and sign-out change the session through imposta, which raises m_versione,
 * starts the saving or erasing and tells the observers. A coroutine that resumes after a wait
 * checks a QPointer to the client before touching its members, and the version where a newer
 * session must win.
 */
#include "shared/nhost/client_nhost.h"

#include "shared/auth/credenziali_rifiutate.h"
#include "shared/lib/errore.h"
#include "shared/lib/identita.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/segreti.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QUrlQuery>
#include <QUuid>

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace orvek {

namespace {

const auto GRUPPO_SESSIONE = QStringLiteral("sessione");
const auto CHIAVE_UTENTE = QStringLiteral("user");
const auto CHIAVE_TOKEN_DECODIFICATO = QStringLiteral("decodedToken");
const auto SEGRETO_REFRESH = QStringLiteral("nhost/refreshToken");

// The access token is renewed when it has less than this left, so that it cannot expire on the
// way to the server.
constexpr qint64 MARGINE_RINNOVO_MS = 60 * 1000;

const auto SESSIONE_SCADUTA = QStringLiteral("La sessione è scaduta. Accedi di nuovo.");
const auto RISPOSTA_ILLEGGIBILE = QStringLiteral("Risposta del server non leggibile.");
const auto CLIENT_CHIUSO = QStringLiteral("Il collegamento con il servizio è stato chiuso.");

// Drops the trailing slashes of the base before adding the tail, which brings its own: base paths
// /v1 and /v1/ both give /v1/files for /files.
QString percorso(const QUrl& base, const QString& coda)
{
    QString radice = base.path(QUrl::FullyEncoded);
    while (radice.endsWith(u'/'))
        radice.chop(1);
    return radice + coda;
}

QUrl sotto(const QUrl& base, const QString& coda)
{
    QUrl indirizzo = base;
    // The path is already encoded. TolerantMode keeps its escapes, so a %2F made by segmento is
    // not escaped again to %252F.
    indirizzo.setPath(percorso(base, coda), QUrl::TolerantMode);
    return indirizzo;
}

// Keeps an id within one path segment: a slash in it becomes %2F and a question mark %3F, so
// neither can start a new segment or a query.
QString segmento(const QString& id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// An empty token gives a request without the Authorization header; sign-in, sign-out and renewal
// use this, since they carry their credentials in the body.
QNetworkRequest richiesta(const QUrl& indirizzo, const QString& token)
{
    QNetworkRequest r(indirizzo);
    if (!token.isEmpty())
        r.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return r;
}

QNetworkRequest richiestaJson(const QUrl& indirizzo, const QString& token)
{
    auto r = richiesta(indirizzo, token);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return r;
}

QByteArray json(const QJsonObject& oggetto)
{
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

bool riuscita(const RispostaHttp& risposta)
{
    return risposta.stato >= 200 && risposta.stato < 300;
}

// A storage answer: its JSON object, or the refusal with the body that explains it.
QJsonObject oggettoDa(const RispostaHttp& risposta)
{
    // The status is judged before the shape, so that a refusal reaches the caller with its body
    // even when that is not an object.
    if (!riuscita(risposta))
        throw ErroreRisposta(risposta.stato, corpoJson(risposta.corpo));
    const auto corpo = corpoJson(risposta.corpo);
    if (!corpo.isObject())
        throw Errore(RISPOSTA_ILLEGGIBILE);
    return corpo.toObject();
}

// The payload of a JWT, read without verifying it: the server verifies, we only show roles.
QJsonObject decodificaToken(const QString& token)
{
    // A JWT has three parts separated by dots. A token of another shape, or a payload that is not
    // base64url or not a JSON object, gives an empty object, in which leggiSessione finds no
    // expiry.
    const auto parti = token.split(u'.');
    if (parti.size() != 3)
        return {};
    const auto decodifica = QByteArray::fromBase64Encoding(
        parti.at(1).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodifica)
        return {};
    return QJsonDocument::fromJson(*decodifica).object();
}

// A session ready for imposta, with the expiry of its access token in milliseconds since the
// epoch; 0 lies in the past and makes inScadenza ask for a renewal.
struct SessioneRicevuta {
    Sessione sessione;
    qint64 scadenzaMs = 0;
};

// The session object of a sign-in or renewal; none when it lacks its tokens.
std::optional<SessioneRicevuta> leggiSessione(const QJsonObject& ricevuta,
                                              const std::optional<Sessione>& precedente)
{
    const auto accesso = ricevuta.value(u"accessToken").toString();
    if (accesso.isEmpty() || ricevuta.value(u"refreshToken").toString().isEmpty())
        return std::nullopt;
    SessioneRicevuta esito{ricevuta, 0};
    // A renewal may answer without the user; the one of the session being renewed is then carried
    // over, so that observers and settings do not lose it.
    if (!ricevuta.value(u"user").isObject() && precedente)
        esito.sessione.insert(CHIAVE_UTENTE, precedente->value(CHIAVE_UTENTE));
    const auto decodificato = decodificaToken(accesso);
    esito.sessione.insert(CHIAVE_TOKEN_DECODIFICATO, decodificato);

    const qint64 adesso = orologio::adesso().toMSecsSinceEpoch();
    const auto durata = ricevuta.value(u"accessTokenExpiresIn");
    const auto exp = decodificato.value(u"exp");
    // The duration in seconds is counted from this machine's clock, so it holds even where that
    // clock is wrong; exp is an absolute time and serves only as a fallback. A duration of 900
    // gives now plus 900,000 ms.
    if (durata.isDouble())
        esito.scadenzaMs = adesso + qint64(durata.toDouble() * 1000);
    else if (exp.isDouble())
        esito.scadenzaMs = qint64(exp.toDouble() * 1000);
    // Otherwise it counts as expired: the next request renews it.
    return esito;
}

// Too many attempts are told by the status alone; otherwise the error code in the body decides,
// and the status is asked again only for an unfamiliar code. A 401 with disabled-user thus speaks
// of the disabled account, a 503 without a code of an unavailable service.
QString messaggioAccessoRifiutato(const RispostaHttp& risposta)
{
    if (risposta.stato == 429)
        return QStringLiteral("Troppi tentativi di accesso. Attendi qualche minuto e riprova.");
    const auto codice = corpoJson(risposta.corpo).toObject().value(u"error").toString();
    if (codice == u"invalid-email-password")
        return QStringLiteral("E-mail o password non corretti.");
    if (codice == u"unverified-user")
        return QStringLiteral(
            "L'indirizzo e-mail non è ancora stato verificato. Apri il messaggio di conferma "
            "ricevuto e riprova.");
    if (codice == u"disabled-user")
        return QStringLiteral("Questo utente è disattivato. Rivolgiti al titolare.");
    if (codice == u"invalid-request")
        return QStringLiteral("Controlla l'indirizzo e-mail e la password.");
    if (risposta.stato >= 500)
        return QStringLiteral("Il servizio di accesso non è disponibile. Riprova più tardi.");
    return QStringLiteral("Accesso non riuscito.");
}

// Wrong e-mail or password, as opposed to an account that cannot sign in yet or at all.
bool credenzialiErrate(const RispostaHttp& risposta)
{
    const auto codice = corpoJson(risposta.corpo).toObject().value(u"error").toString();
    if (codice == u"invalid-email-password")
        return true;
    // A 401 with a missing or unfamiliar code counts as wrong credentials, one with
    // unverified-user does not: accedi throws CredenzialiRifiutate for the first and a plain
    // Errore for the second.
    return risposta.stato == 401 && codice != u"unverified-user" && codice != u"disabled-user";
}

// Refusals of the refresh token itself; a busy or broken server is not one.
bool rinnovoRifiutato(int stato)
{
    // A 400 or 401 ends the session in eseguiRinnovo; a 408 (timeout), a 429 (too many requests)
    // or a 5xx leaves it in place, so that a later request can try again.
    return stato >= 400 && stato < 500 && stato != 408 && stato != 429;
}

// The refusal of a token is recognised by extensions.code in the body, since inviaGraphql returns
// an object body without reporting its status. Missing fields read as empty and do not match.
bool jwtNonValido(const QJsonObject& risposta)
{
    const auto errori = risposta.value(u"errors").toArray();
    for (const auto& errore : errori) {
        const auto codice =
            errore.toObject().value(u"extensions").toObject().value(u"code").toString();
        if (codice == u"invalid-jwt")
            return true;
    }
    return false;
}

// Browsers write a file name into a form the same way: quotes and line breaks escaped.
QByteArray nomeNelModulo(const QString& nome)
{
    QByteArray testo = nome.toUtf8();
    // A bare quote would end the filename parameter and a line break the header line: a"b.pdf is
    // sent as a%22b.pdf.
    testo.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return testo;
}

struct Modulo {
    QByteArray tipo;
    QByteArray corpo;
};

// The upload form (multipart/form-data): the bucket, then the one file.
Modulo modulo(const QString& bucket, const FileDaCaricare& file)
{
    const QByteArray idBucket = bucket.toUtf8();
    QByteArray confine;
    // The boundary must not occur in the content, or the server would end the part there. It
    // carries 16 random bytes as 32 hex digits, so a second round is very unlikely.
    do {
        confine = "orvek-" + QUuid::createUuid().toRfc4122().toHex();
    } while (file.contenuto.contains(confine) || idBucket.contains(confine));
    const QByteArray tipoFile =
        file.tipo.isEmpty() ? QByteArrayLiteral("application/octet-stream") : file.tipo.toUtf8();
    // Each part is a boundary line, its headers, an empty line and its content; the last boundary
    // is closed by two more hyphens.
    QByteArray corpo;
    corpo += "--" + confine + "\r\n";
    corpo += "Content-Disposition: form-data; name=\"bucket-id\"\r\n\r\n";
    corpo += idBucket + "\r\n";
    corpo += "--" + confine + "\r\n";
    corpo += "Content-Disposition: form-data; name=\"file[]\"; filename=\"" +
             nomeNelModulo(file.nome) + "\"\r\n";
    corpo += "Content-Type: " + tipoFile + "\r\n\r\n";
    corpo += file.contenuto + "\r\n";
    corpo += "--" + confine + "--\r\n";
    return {"multipart/form-data; boundary=" + confine, corpo};
}

// Reads back what scriviImpostazioni stored. A missing setting gives nothing, just as damaged text
// does, and ripristina then has no session to restore.
std::optional<QJsonObject> oggettoInTesto(const QVariant& valore)
{
    const auto documento = QJsonDocument::fromJson(valore.toString().toUtf8());
    if (!documento.isObject())
        return std::nullopt;
    return documento.object();
}

void cancellaImpostazioni()
{
    QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    impostazioni.remove(GRUPPO_SESSIONE);
}

// Writes neither the access token, which lives in memory only, nor the refresh token, which salva
// gives to the secret store.
void scriviImpostazioni(const Sessione& sessione)
{
    QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    impostazioni.beginGroup(GRUPPO_SESSIONE);
    impostazioni.setValue(CHIAVE_UTENTE,
                          QString::fromUtf8(json(sessione.value(CHIAVE_UTENTE).toObject())));
    impostazioni.setValue(
        CHIAVE_TOKEN_DECODIFICATO,
        QString::fromUtf8(json(sessione.value(CHIAVE_TOKEN_DECODIFICATO).toObject())));
    impostazioni.endGroup();
}

} // namespace

// One renewal under way; every request that needs it waits on the same one.
struct ClientNhost::Rinnovo {
    // Set once errore is final: a request that comes to wait after that does not suspend and gets
    // the outcome at once.
    bool concluso = false;
    // Null after a successful renewal; otherwise every waiting request rethrows it.
    std::exception_ptr errore;
    std::vector<std::coroutine_handle<>> inAttesa;

    // Holds a share of the Rinnovo, so that the outcome is still there for a resumed request after
    // the client has reset m_rinnovo.
    struct Attesa {
        std::shared_ptr<Rinnovo> rinnovo;
        bool await_ready() const noexcept { return rinnovo->concluso; }
        void await_suspend(std::coroutine_handle<> chiamante)
        {
            rinnovo->inAttesa.push_back(chiamante);
        }
        void await_resume() const
        {
            if (rinnovo->errore)
                std::rethrow_exception(rinnovo->errore);
        }
    };
};

ClientNhost::ClientNhost(IndirizziNhost indirizzi, Rete& rete,
                         std::shared_ptr<DepositoSegreti> segreti, QObject* parent)
    : QObject(parent), m_indirizzi(std::move(indirizzi)), m_rete(rete),
      m_segreti(std::move(segreti))
{}

ClientNhost::~ClientNhost() = default;

// Rebuilds the session from the settings and the secret store without asking the server. Observers
// learn of the user at once, while the access token, which is not on record, comes with the
// renewal that the first request brings about.
QCoro::Task<void> ClientNhost::ripristina()
{
    QPointer<ClientNhost> self(this);
    const quint64 versione = m_versione;
    std::optional<QJsonObject> utente;
    std::optional<QJsonObject> decodificato;
    {
        QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
        impostazioni.beginGroup(GRUPPO_SESSIONE);
        utente = oggettoInTesto(impostazioni.value(CHIAVE_UTENTE));
        decodificato = oggettoInTesto(impostazioni.value(CHIAVE_TOKEN_DECODIFICATO));
    }
    // Without a session on record the keychain is not even asked.
    if (!utente || !decodificato)
        co_return;

    // This share keeps the store alive during the read, even if the client is destroyed meanwhile.
    const auto segreti = m_segreti;
    std::optional<QString> refreshToken;
    try {
        auto lettura = segreti->leggi(SEGRETO_REFRESH);
        refreshToken = co_await lettura;
    } catch (const std::exception&) {
        refreshToken.reset();
    }
    // A sign-in that happened meanwhile wins over what was on record.
    if (!self || self->m_versione != versione)
        co_return;
    // A failed read counts as a missing token. Without it the settings cannot bring a session
    // back, so they go too.
    if (!refreshToken || refreshToken->isEmpty()) {
        cancellaImpostazioni();
        co_return;
    }
    Sessione sessione;
    sessione.insert(u"refreshToken", *refreshToken);
    sessione.insert(CHIAVE_UTENTE, *utente);
    sessione.insert(CHIAVE_TOKEN_DECODIFICATO, *decodificato);
    // Set here rather than through imposta, since what was just read needs no saving. The version
    // still rises, so that work begun under the earlier state cannot overwrite this one.
    ++m_versione;
    m_sessione = sessione;
    m_scadenzaMs = 0;
    avvisa();
}

// Exchanges the credentials for a session. Each failure throws before imposta is reached, so a
// refused sign-in leaves the present session as it was.
QCoro::Task<void> ClientNhost::accedi(QString email, QString password)
{
    QPointer<ClientNhost> self(this);
    const QJsonObject credenziali{{u"email"_qs, email}, {u"password"_qs, password}};
    const auto r =
        richiestaJson(sotto(m_indirizzi.autenticazione, u"/signin/email-password"_qs), {});
    const auto dati = json(credenziali);
    auto scambio = m_rete.scambia(r, "POST", dati);
    const auto risposta = co_await scambio;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    if (risposta.stato != 200) {
        if (credenzialiErrate(risposta))
            throw CredenzialiRifiutate(messaggioAccessoRifiutato(risposta));
        throw Errore(messaggioAccessoRifiutato(risposta));
    }
    const auto corpo = corpoJson(risposta.corpo).toObject();
    const auto ricevuta = corpo.value(u"session");
    // An accepted password may still come without a session, when the account asks for a second
    // factor.
    if (!ricevuta.isObject()) {
        if (corpo.value(u"mfa").isObject())
            throw Errore(QStringLiteral("Questo utente richiede la verifica in due passaggi, che "
                                        "ORVEK non gestisce. Rivolgiti al titolare."));
        throw Errore(RISPOSTA_ILLEGGIBILE);
    }
    const auto nuova = leggiSessione(ricevuta.toObject(), std::nullopt);
    if (!nuova)
        throw Errore(RISPOSTA_ILLEGGIBILE);
    imposta(nuova->sessione, nuova->scadenzaMs);
}

// Registers the observer under a number that is not used again. The returned function removes it,
// and does nothing when called twice or after the client is gone. The observer hears of later
// changes only, not of the present session.
std::function<void()> ClientNhost::osserva(OsservatoreSessione osservatore)
{
    const quint64 id = m_prossimoOsservatore++;
    m_osservatori.emplace(id, std::move(osservatore));
    return [self = QPointer<ClientNhost>(this), id] {
        if (self)
            self->m_osservatori.erase(id);
    };
}

void ClientNhost::rimuoviSessione()
{
    imposta(std::nullopt, 0);
}

QCoro::Task<void> ClientNhost::esci()
{
    QPointer<ClientNhost> self(this);
    QJsonObject corpo{{u"all"_qs, false}};
    // Read now, because rimuoviSessione forgets it; that runs only after the server has answered
    // or the request has failed.
    const auto refreshToken =
        m_sessione ? m_sessione->value(u"refreshToken").toString() : QString();
    if (!refreshToken.isEmpty())
        corpo.insert(u"refreshToken", refreshToken);
    try {
        const auto r = richiestaJson(sotto(m_indirizzi.autenticazione, u"/signout"_qs), {});
        const auto dati = json(corpo);
        auto scambio = m_rete.scambia(r, "POST", dati);
        co_await scambio;
    } catch (const std::exception&) {
        // The session ends here all the same; a server that did not hear it lets it expire.
    }
    if (self)
        self->rimuoviSessione();
}

// Returns the whole answer, GraphQL errors included, for the caller to read. An invalid-jwt brings
// at most one renewal and one more sending, and the second answer is returned whatever it says.
QCoro::Task<QJsonObject> ClientNhost::graphql(QString documento,
                                              std::optional<QJsonObject> variabili)
{
    QPointer<ClientNhost> self(this);
    QJsonObject corpo{{u"query"_qs, documento}};
    if (variabili)
        corpo.insert(u"variables", *variabili);
    const QByteArray dati = json(corpo);

    // A write goes out once: were its answer lost, the server may have applied it already.
    const auto invio = scrive(documento) ? Rete::Invio::UnaVolta : Rete::Invio::Ripetibile;

    auto attesaToken = tokenValido();
    const QString token = co_await attesaToken;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    auto primoInvio = inviaGraphql(dati, token, invio);
    auto risposta = co_await primoInvio;
    if (token.isEmpty() || !jwtNonValido(risposta))
        co_return risposta;

    // The server no longer takes the token: renew once (unless another request already did
    // since this one left) and send again once.
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    if (self->tokenAccesso() == token) {
        auto rinnovo = self->rinnova();
        co_await rinnovo;
    }
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    const QString nuovo = self->tokenAccesso();
    // Even a write is sent again here: the first sending was refused for its token, unlike one
    // whose answer was lost.
    auto secondoInvio = self->inviaGraphql(dati, nuovo, invio);
    co_return co_await secondoInvio;
}

QCoro::Task<QJsonObject> ClientNhost::inviaGraphql(QByteArray corpo, QString token,
                                                   Rete::Invio invio)
{
    const auto r = richiestaJson(m_indirizzi.graphql, token);
    auto scambio = m_rete.scambia(r, "POST", corpo, invio);
    const auto risposta = co_await scambio;
    const auto letto = corpoJson(risposta.corpo);
    // GraphQL errors come inside a JSON body, whatever the status.
    if (letto.isObject())
        co_return letto.toObject();
    // What is not an object becomes an Errore: worded after the status for a refusal, as an
    // unreadable answer for a 2xx.
    if (!riuscita(risposta))
        throw Errore(messaggioStatoHttp(risposta.stato));
    throw Errore(RISPOSTA_ILLEGGIBILE);
}

QCoro::Task<QJsonObject> ClientNhost::caricaFile(QString bucket, FileDaCaricare file)
{
    QPointer<ClientNhost> self(this);
    auto attesaToken = tokenValido();
    const QString token = co_await attesaToken;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    auto r = richiesta(sotto(m_indirizzi.archivio, u"/files"_qs), token);
    auto [tipo, corpo] = modulo(bucket, file);
    r.setHeader(QNetworkRequest::ContentTypeHeader, tipo);
    // Sent once, since a repeat after a lost answer could store the file twice.
    auto scambio = m_rete.scambia(r, "POST", corpo, Rete::Invio::UnaVolta);
    const auto risposta = co_await scambio;
    co_return oggettoDa(risposta);
}

QCoro::Task<QJsonObject> ClientNhost::indirizzoFirmato(QString id)
{
    QPointer<ClientNhost> self(this);
    auto attesaToken = tokenValido();
    const QString token = co_await attesaToken;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    const auto indirizzo =
        sotto(m_indirizzi.archivio, u"/files/"_qs + segmento(id) + u"/presignedurl"_qs);
    const auto r = richiesta(indirizzo, token);
    auto scambio = m_rete.scambia(r, "GET", QByteArray());
    const auto risposta = co_await scambio;
    co_return oggettoDa(risposta);
}

// For 96 by 64 at quality 80 the query is w=96&h=64&q=80. A good answer is returned as raw bytes,
// so oggettoDa is not used; only a refusal has its body read as JSON, for the message it may hold.
QCoro::Task<QByteArray> ClientNhost::immagineRidotta(QString id, int larghezza, int altezza,
                                                     int qualita)
{
    QPointer<ClientNhost> self(this);
    auto attesaToken = tokenValido();
    const QString token = co_await attesaToken;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    auto indirizzo = sotto(m_indirizzi.archivio, u"/files/"_qs + segmento(id));
    QUrlQuery parametri;
    parametri.addQueryItem(u"w"_qs, QString::number(larghezza));
    parametri.addQueryItem(u"h"_qs, QString::number(altezza));
    parametri.addQueryItem(u"q"_qs, QString::number(qualita));
    indirizzo.setQuery(parametri);
    const auto r = richiesta(indirizzo, token);
    auto scambio = m_rete.scambia(r, "GET", QByteArray());
    const auto risposta = co_await scambio;
    if (!riuscita(risposta))
        throw ErroreRisposta(risposta.stato, corpoJson(risposta.corpo));
    co_return risposta.corpo;
}

QCoro::Task<void> ClientNhost::eliminaFile(QString id)
{
    QPointer<ClientNhost> self(this);
    auto attesaToken = tokenValido();
    const QString token = co_await attesaToken;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    const auto indirizzo = sotto(m_indirizzi.archivio, u"/files/"_qs + segmento(id));
    const auto r = richiesta(indirizzo, token);
    // Sent once: after a lost answer, a second DELETE could be refused for a file that the first
    // had already removed.
    auto scambio = m_rete.scambia(r, "DELETE", QByteArray(), Rete::Invio::UnaVolta);
    const auto risposta = co_await scambio;
    if (!riuscita(risposta))
        throw ErroreRisposta(risposta.stato, corpoJson(risposta.corpo));
}

// True without an access token, as after ripristina, or with 60,000 ms or less to go: at 61
// seconds the token is still used, at 60 it is renewed.
bool ClientNhost::inScadenza() const
{
    return tokenAccesso().isEmpty() ||
           m_scadenzaMs - orologio::adesso().toMSecsSinceEpoch() <= MARGINE_RINNOVO_MS;
}

QString ClientNhost::tokenAccesso() const
{
    return m_sessione ? m_sessione->value(u"accessToken").toString() : QString();
}

QCoro::Task<QString> ClientNhost::tokenValido()
{
    // Without a session requests go out anonymous; the server decides what they may see.
    if (!m_sessione)
        co_return QString();
    if (!inScadenza())
        co_return tokenAccesso();
    QPointer<ClientNhost> self(this);
    auto rinnovo = rinnova();
    co_await rinnovo;
    if (!self)
        throw Errore(CLIENT_CHIUSO);
    // Read again from the session, which the renewal has replaced; it is empty if the user signed
    // out during the wait, and the request then goes out anonymous.
    co_return self->tokenAccesso();
}

QCoro::Task<void> ClientNhost::rinnova()
{
    auto rinnovo = m_rinnovo;
    if (!rinnovo) {
        rinnovo = std::make_shared<Rinnovo>();
        // Stored before the work starts, because eseguiRinnovo can run to its end at once, as with
        // no refresh token, and reset m_rinnovo; the local share keeps the outcome for the wait
        // below.
        m_rinnovo = rinnovo;
        // Runs on its own; everybody, this caller included, waits for it below.
        eseguiRinnovo(rinnovo);
    }
    // A named awaiter: GCC 12 loses temporaries awaited through QCoro's await_transform.
    Rinnovo::Attesa attesa{rinnovo};
    co_await attesa;
}

// Trades the refresh token for a new session. Nobody awaits this task, so a failure is recorded in
// rinnovo instead of thrown, and reaches the waiting requests through Attesa.
QCoro::Task<void> ClientNhost::eseguiRinnovo(std::shared_ptr<Rinnovo> rinnovo)
{
    QPointer<ClientNhost> self(this);
    const quint64 versione = m_versione;
    const auto precedente = m_sessione;
    const auto refreshToken =
        precedente ? precedente->value(u"refreshToken").toString() : QString();
    try {
        if (refreshToken.isEmpty())
            throw Errore(SESSIONE_SCADUTA);
        const auto r = richiestaJson(sotto(m_indirizzi.autenticazione, u"/token"_qs), {});
        const auto dati = json(QJsonObject{{u"refreshToken"_qs, refreshToken}});
        auto scambio = m_rete.scambia(r, "POST", dati);
        const auto risposta = co_await scambio;
        if (!self)
            throw Errore(CLIENT_CHIUSO);
        // A session signed out or replaced meanwhile is not brought back by a late answer.
        const bool attuale = self->m_versione == versione;
        if (rinnovoRifiutato(risposta.stato)) {
            if (attuale)
                self->rimuoviSessione();
            throw Errore(SESSIONE_SCADUTA);
        }
        if (!riuscita(risposta))
            throw Errore(messaggioStatoHttp(risposta.stato));
        const auto nuova = leggiSessione(corpoJson(risposta.corpo).toObject(), precedente);
        if (!nuova)
            throw Errore(RISPOSTA_ILLEGGIBILE);
        // If the session changed meanwhile, the answer is dropped but the renewal still counts as
        // done; the waiting requests then read the token of the current session, if there is one.
        if (attuale)
            self->imposta(nuova->sessione, nuova->scadenzaMs);
    } catch (...) {
        rinnovo->errore = std::current_exception();
    }
    rinnovo->concluso = true;
    // Cleared before anyone is resumed, so that a request needing another renewal starts a new one
    // rather than joining this finished one.
    if (self && self->m_rinnovo == rinnovo)
        self->m_rinnovo.reset();
    // Last, since the waiting requests may do anything once resumed.
    const auto inAttesa = std::exchange(rinnovo->inAttesa, {});
    for (const auto chiamante : inAttesa)
        chiamante.resume();
}

// The members change first and the observers are told last, so that an observer that sends a
// request at once finds the new state in place. The writes to the secret store go on by themselves
// and are not waited for.
void ClientNhost::imposta(std::optional<Sessione> nuova, qint64 scadenzaMs)
{
    ++m_versione;
    m_sessione = std::move(nuova);
    m_scadenzaMs = scadenzaMs;
    if (m_sessione) {
        salva(m_versione, m_sessione->value(u"refreshToken").toString(), *m_sessione);
    } else {
        cancellaImpostazioni();
        auto segreti = m_segreti;
        // The store is passed as a parameter, which the coroutine keeps in its own frame; a
        // capture would die with this temporary lambda at the first suspension.
        [](std::shared_ptr<DepositoSegreti> deposito) -> QCoro::Task<void> {
            try {
                auto rimozione = deposito->rimuovi(SEGRETO_REFRESH);
                co_await rimozione;
            } catch (const std::exception&) {
                // Nothing to remove from a keychain that is not there.
            }
        }(segreti);
    }
    avvisa();
}

// Stores the refresh token first and the settings only if that worked, so that they do not
// describe a session whose token was not kept. If version 6 is set while version 5 is being
// written, the settings of 5 are left out.
QCoro::Task<void> ClientNhost::salva(quint64 versione, QString refreshToken, QJsonObject dati)
{
    QPointer<ClientNhost> self(this);
    const auto segreti = m_segreti;
    bool custodito = true;
    try {
        auto scrittura = segreti->scrivi(SEGRETO_REFRESH, refreshToken);
        co_await scrittura;
    } catch (const std::exception&) {
        custodito = false;
    }
    // A later change has its own write under way.
    if (!self || self->m_versione != versione)
        co_return;
    if (custodito) {
        scriviImpostazioni(dati);
    } else {
        // No keychain: the session lives in memory only and the next start asks to sign in.
        cancellaImpostazioni();
    }
}

// Goes through the observers registered at the start, by number rather than by iterator, which an
// erased entry would invalidate; one added during the round waits for the next change.
void ClientNhost::avvisa()
{
    const auto sessione = m_sessione;
    std::vector<quint64> ids;
    ids.reserve(m_osservatori.size());
    for (const auto& [id, osservatore] : m_osservatori)
        ids.push_back(id);
    QPointer<ClientNhost> self(this);
    // An observer may stop observing, or stop another one, while we go through them.
    for (const auto id : ids) {
        if (!self)
            return;
        const auto trovato = self->m_osservatori.find(id);
        if (trovato == self->m_osservatori.end())
            continue;
        // Copied out of the map, since an observer that stops observing erases its own entry while
        // it is still running.
        const auto osservatore = trovato->second;
        osservatore(sessione);
    }
}

} // namespace orvek
