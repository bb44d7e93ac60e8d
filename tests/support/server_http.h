#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>

class QTcpSocket;

namespace orvek::test {

// A request as the server received it; header names in lower case.
struct RichiestaRicevuta {
    QByteArray metodo;
    QByteArray percorso;     // without the query
    QByteArray destinazione; // as sent, query included
    QHash<QByteArray, QByteArray> intestazioni;
    QByteArray corpo;
    // Which connection carried it: the server numbers them from 1 as it accepts them.
    int connessione = 0;

    QByteArray intestazione(const QByteArray& nome) const
    {
        return intestazioni.value(nome.toLower());
    }
    QJsonObject corpoJson() const;
};

struct RispostaPreparata {
    int stato = 200;
    QByteArray corpo;
    QList<QPair<QByteArray, QByteArray>> intestazioni;
    // Closes the connection after this answer instead of keeping it for the next request.
    bool chiudi = false;
    // Reads the whole request, then resets the connection without answering: an answer lost
    // on the way back.
    bool interrompi = false;

    static RispostaPreparata json(int stato, const QJsonObject& corpo);
};

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the backend client: it answers each
// method and path with the answers prepared for it, in order (the last one repeats), answers
// 404 to anything else, and records every request. Bodies are read by Content-Length;
// connections are kept alive unless an answer or the client asks to close.
class ServerHttp : public QObject {
    Q_OBJECT

public:
    explicit ServerHttp(QObject* parent = nullptr);
    ~ServerHttp() override;

    bool avvia();
    // Stops listening and drops every connection: the port then refuses.
    void ferma();
    // http://127.0.0.1:<port>
    QUrl base() const;

    void prepara(const QByteArray& metodo, const QByteArray& percorso, RispostaPreparata risposta);
    void preparaJson(const QByteArray& metodo, const QByteArray& percorso, int stato,
                     const QJsonObject& corpo);
    // Asked first for every request: an answer computed from it (a storage that transforms
    // pictures by the query), or nothing to fall back on the prepared answers.
    using Gestore = std::function<std::optional<RispostaPreparata>(const RichiestaRicevuta&)>;
    void gestisci(Gestore gestore) { m_gestore = std::move(gestore); }

    const QList<RichiestaRicevuta>& ricevute() const { return m_ricevute; }
    QList<RichiestaRicevuta> ricevute(const QByteArray& metodo, const QByteArray& percorso) const;

private:
    void accetta();
    void leggi(QTcpSocket* connessione);
    // One whole request at the front of the buffer, removed from it; false when incomplete.
    bool estrai(QByteArray& buffer, RichiestaRicevuta& richiesta) const;
    RispostaPreparata rispostaPer(const RichiestaRicevuta& richiesta);
    void rispondi(QTcpSocket* connessione, const RispostaPreparata& risposta, bool chiudi);
    void interrompi(QTcpSocket* connessione);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffer;
    QHash<QTcpSocket*, int> m_numeri;
    int m_connessioni = 0;
    std::map<QPair<QByteArray, QByteArray>, QList<RispostaPreparata>> m_preparate;
    QList<RichiestaRicevuta> m_ricevute;
    Gestore m_gestore;
    quint16 m_porta = 0;
};

} // namespace orvek::test
