/*
 * Plays an HTTP server for tests on the Qt event loop, keeping one receive buffer per open
 * connection. Bytes that arrive are appended to that buffer, whole requests are cut off its front,
 * and each is recorded before its answer is chosen and written back. The presence of a connection
 * in m_buffer is what marks it as still served: closing paths take it out first, and reading stops
 * for a socket no longer found there.
 */
#include "support/server_http.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>

#include <sys/socket.h>

namespace orvek::test {

namespace {

// Codes not listed get a generic phrase, which is harmless because HTTP clients go by the number.
QByteArray motivo(int stato)
{
    switch (stato) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

} // namespace

// A body that is not a JSON object gives an empty object, the same as a body of {}.
QJsonObject RichiestaRicevuta::corpoJson() const
{
    return QJsonDocument::fromJson(corpo).object();
}

RispostaPreparata RispostaPreparata::json(int stato, const QJsonObject& corpo)
{
    RispostaPreparata risposta;
    risposta.stato = stato;
    risposta.corpo = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    risposta.intestazioni.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return risposta;
}

ServerHttp::ServerHttp(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ServerHttp::accetta);
}

ServerHttp::~ServerHttp()
{
    ferma();
}

bool ServerHttp::avvia()
{
    // Port 0 lets the system pick a free port, so the real one is known only after listen()
    // succeeds.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return false;
    m_porta = m_server.serverPort();
    return true;
}

void ServerHttp::ferma()
{
    m_server.close();
    // The keys are copied and the maps emptied before any socket is touched. Our slots are
    // detached first because abort() emits disconnected, whose handler would repeat this cleanup.
    const auto connessioni = m_buffer.keys();
    m_buffer.clear();
    m_numeri.clear();
    for (auto* connessione : connessioni) {
        connessione->disconnect(this);
        connessione->abort();
        connessione->deleteLater();
    }
}

QUrl ServerHttp::base() const
{
    QUrl indirizzo;
    indirizzo.setScheme(QStringLiteral("http"));
    indirizzo.setHost(QStringLiteral("127.0.0.1"));
    indirizzo.setPort(m_porta);
    return indirizzo;
}

// Lookup uses the path without its query, so `percorso` must not contain one: "/a" also answers
// "/a?x=1".
void ServerHttp::prepara(const QByteArray& metodo, const QByteArray& percorso,
                         RispostaPreparata risposta)
{
    m_preparate[{metodo, percorso}].append(std::move(risposta));
}

void ServerHttp::preparaJson(const QByteArray& metodo, const QByteArray& percorso, int stato,
                             const QJsonObject& corpo)
{
    prepara(metodo, percorso, RispostaPreparata::json(stato, corpo));
}

QList<RichiestaRicevuta> ServerHttp::ricevute(const QByteArray& metodo,
                                              const QByteArray& percorso) const
{
    QList<RichiestaRicevuta> scelte;
    for (const auto& richiesta : m_ricevute) {
        if (richiesta.metodo == metodo && richiesta.percorso == percorso)
            scelte.append(richiesta);
    }
    return scelte;
}

void ServerHttp::accetta()
{
    while (auto* connessione = m_server.nextPendingConnection()) {
        m_buffer.insert(connessione, {});
        // The count is not reset by ferma(), so numbers stay distinct across a restart.
        m_numeri.insert(connessione, ++m_connessioni);
        connect(connessione, &QTcpSocket::readyRead, this,
                [this, connessione] { leggi(connessione); });
        connect(connessione, &QTcpSocket::disconnected, this, [this, connessione] {
            m_buffer.remove(connessione);
            m_numeri.remove(connessione);
            // Deletion is deferred because this runs inside a signal of the socket itself.
            connessione->deleteLater();
        });
    }
}

// One readyRead may bring part of a request or several at once, hence the loop over what has
// accumulated.
void ServerHttp::leggi(QTcpSocket* connessione)
{
    auto trovato = m_buffer.find(connessione);
    if (trovato == m_buffer.end())
        return;
    trovato->append(connessione->readAll());
    RichiestaRicevuta richiesta;
    while (estrai(*trovato, richiesta)) {
        richiesta.connessione = m_numeri.value(connessione);
        // Recorded before the answer is chosen, so requests that end in a reset are listed too.
        m_ricevute.append(richiesta);
        const auto risposta = rispostaPer(richiesta);
        if (risposta.interrompi) {
            interrompi(connessione);
            return;
        }
        const bool chiudi =
            risposta.chiudi || richiesta.intestazione("connection").toLower() == "close";
        rispondi(connessione, risposta, chiudi);
        if (chiudi)
            return;
        // Looked up again because removing an entry while answering would invalidate the iterator.
        trovato = m_buffer.find(connessione);
        if (trovato == m_buffer.end())
            return;
    }
}

bool ServerHttp::estrai(QByteArray& buffer, RichiestaRicevuta& richiesta) const
{
    const auto fineIntestazioni = buffer.indexOf("\r\n\r\n");
    if (fineIntestazioni < 0)
        return false;
    const auto righe = buffer.left(fineIntestazioni).split('\n');
    const auto prima = righe.first().trimmed().split(' ');
    if (prima.size() < 3)
        return false;
    // Filled apart and moved out only at the end: an incomplete request leaves `richiesta`
    // untouched, and headers of the previous one do not carry over.
    RichiestaRicevuta letta;
    letta.metodo = prima.at(0);
    letta.destinazione = prima.at(1);
    const auto domanda = letta.destinazione.indexOf('?');
    letta.percorso = domanda < 0 ? letta.destinazione : letta.destinazione.left(domanda);
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const auto riga = righe.at(i).trimmed();
        const auto duePunti = riga.indexOf(':');
        if (duePunti > 0)
            letta.intestazioni.insert(riga.left(duePunti).toLower(),
                                      riga.mid(duePunti + 1).trimmed());
    }
    // A missing header converts to 0, meaning no body.
    const auto lunghezza = letta.intestazione("content-length").toLongLong();
    const auto inizioCorpo = fineIntestazioni + 4;
    // With the blank line found at 40 and a length of 5, the body starts at 44 and 49 bytes are
    // needed. At 47 the buffer is left as it is; at 60, 11 bytes remain for the next request.
    if (buffer.size() < inizioCorpo + lunghezza)
        return false;
    letta.corpo = buffer.mid(inizioCorpo, lunghezza);
    buffer.remove(0, inizioCorpo + lunghezza);
    richiesta = std::move(letta);
    return true;
}

RispostaPreparata ServerHttp::rispostaPer(const RichiestaRicevuta& richiesta)
{
    if (m_gestore) {
        if (auto risposta = m_gestore(richiesta))
            return *risposta;
    }
    const auto trovate = m_preparate.find({richiesta.metodo, richiesta.percorso});
    if (trovate == m_preparate.end() || trovate->second.isEmpty())
        return RispostaPreparata::json(
            404, QJsonObject{{QStringLiteral("error"),
                              QJsonObject{{QStringLiteral("message"),
                                           QStringLiteral("Percorso non previsto dal test")}}}});
    auto& coda = trovate->second;
    // Prepared 500 then 200, the first request gets 500 and all later ones 200, since the last
    // answer is never taken out.
    return coda.size() > 1 ? coda.takeFirst() : coda.first();
}

void ServerHttp::interrompi(QTcpSocket* connessione)
{
    m_buffer.remove(connessione);
    m_numeri.remove(connessione);
    // Detached before abort(), which emits disconnected; the cleanup is done here instead. The
    // socket option must also come before it, while the descriptor still exists.
    connessione->disconnect(this);
    // No lingering: closing sends a reset, as a dropped connection does, not an orderly end.
    const linger subito{1, 0};
    ::setsockopt(static_cast<int>(connessione->socketDescriptor()), SOL_SOCKET, SO_LINGER, &subito,
                 sizeof subito);
    connessione->abort();
    connessione->deleteLater();
}

void ServerHttp::rispondi(QTcpSocket* connessione, const RispostaPreparata& risposta, bool chiudi)
{
    QByteArray testo =
        "HTTP/1.1 " + QByteArray::number(risposta.stato) + ' ' + motivo(risposta.stato) + "\r\n";
    for (const auto& [nome, valore] : risposta.intestazioni)
        testo += nome + ": " + valore + "\r\n";
    // Added without looking at the prepared headers, so one listed there would be sent twice.
    testo += "Content-Length: " + QByteArray::number(risposta.corpo.size()) + "\r\n";
    testo += chiudi ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    testo += "\r\n" + risposta.corpo;
    connessione->write(testo);
    if (chiudi) {
        // Further bytes from the client are now ignored, while disconnectFromHost() still waits
        // for the answer to be written. The connection's number goes when disconnected arrives.
        m_buffer.remove(connessione);
        connessione->disconnectFromHost();
    }
}

} // namespace orvek::test
