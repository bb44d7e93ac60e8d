#pragma once

#include "shared/immagini/immagini.h"
#include "shared/nhost/archivio_nhost.h"
#include "shared/nhost/banco_nhost.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/segreti.h"
#include "support/server_http.h"

#include <QFile>
#include <QHash>
#include <QUrlQuery>

#include <functional>
#include <memory>

// The hosted storage as the journal meets it, on a loopback server: the live client signed in
// with a bearer token and the live archive over it. Files answer at /storage/v1/files/<id>,
// whole, or (with w, h, q in the query) scaled to cover w × h, cropped to it and written as
// JPEG at quality q, as the storage transforms pictures on request; presigned addresses
// answer at /storage/v1/files/<id>/presignedurl and their contents whole. The bytes of every
// file answer are counted.
namespace orvek::test {

class ArchivioLoopback {
public:
    ArchivioLoopback()
    {
        avviato = server.avvia() && Rete::processo().consentiOrigineDiProva(server.base());
        client = std::make_shared<ClientNhost>(Banco::indirizzi(server.base()), Rete::processo(),
                                               std::make_shared<DepositoSegretiMemoria>());
        token = tokenDiProva(QStringLiteral("archivio"));
        server.preparaJson("POST", "/auth/v1/signin/email-password", 200,
                           QJsonObject{{QStringLiteral("session"),
                                        sessioneServizio(token, QStringLiteral("r1"), 86400)},
                                       {QStringLiteral("mfa"), QJsonValue::Null}});
        server.gestisci([this](const RichiestaRicevuta& r) { return rispondi(r); });
        if (avviato) {
            const auto accesso = esegui(
                client->accedi(QStringLiteral("mario@impresa.it"), QStringLiteral("segreta")));
            avviato = accesso->concluso && !accesso->errore;
        }
        archivio = std::make_shared<ArchivioNhost>(client);
    }
    ~ArchivioLoopback() { Rete::processo().revocaOrigineDiProva(); }
    ArchivioLoopback(const ArchivioLoopback&) = delete;
    ArchivioLoopback& operator=(const ArchivioLoopback&) = delete;

    // A stored file, its bytes read when asked (a file on disk need not sit in memory).
    void aggiungi(const QString& id, std::function<QByteArray()> contenuto)
    {
        m_file.insert(id, std::move(contenuto));
    }
    void aggiungi(const QString& id, const QByteArray& contenuto)
    {
        aggiungi(id, [contenuto] { return contenuto; });
    }
    // The storage's answer for one transform, computed ahead (the storage's work is not the
    // program's, and a benchmark should not time it).
    void aggiungiRidotta(const QString& id, QSize misura, int qualita, const QByteArray& byte)
    {
        m_ridotte.insert(chiave(id, misura, qualita), byte);
    }

    static QByteArray percorso(const QString& id) { return "/storage/v1/files/" + id.toUtf8(); }

    // Requests for one file's bytes (whole or transformed), in order.
    QList<RichiestaRicevuta> richiesteDi(const QString& id) const
    {
        return server.ricevute("GET", percorso(id));
    }

    ServerHttp server;
    bool avviato = false;
    QString token;
    std::shared_ptr<ClientNhost> client;
    std::shared_ptr<ArchivioNhost> archivio;
    // Bytes of file bodies answered so far.
    qint64 byteServiti = 0;

private:
    static QString chiave(const QString& id, QSize misura, int qualita)
    {
        return QStringLiteral("%1@%2x%3q%4")
            .arg(id)
            .arg(misura.width())
            .arg(misura.height())
            .arg(qualita);
    }

    std::optional<RispostaPreparata> rispondi(const RichiestaRicevuta& r)
    {
        if (r.metodo != "GET" || !r.percorso.startsWith("/storage/v1/files/"))
            return std::nullopt;
        QByteArray resto = r.percorso.mid(qsizetype(sizeof("/storage/v1/files/")) - 1);
        const bool firmato = resto.endsWith("/presignedurl");
        const bool contenuti = resto.endsWith("/presignedurl/contents");
        resto.chop(contenuti ? qsizetype(sizeof("/presignedurl/contents")) - 1
                             : (firmato ? qsizetype(sizeof("/presignedurl")) - 1 : 0));
        const QString id = QString::fromUtf8(resto);
        const auto file = m_file.constFind(id);
        if (file == m_file.cend())
            return RispostaPreparata::json(
                404, QJsonObject{{QStringLiteral("error"),
                                  QJsonObject{{QStringLiteral("message"),
                                               QStringLiteral("file not found")}}}});
        if (firmato) {
            QUrl indirizzo = server.base();
            indirizzo.setPath(QString::fromUtf8(percorso(id)) +
                              QStringLiteral("/presignedurl/contents"));
            indirizzo.setQuery(QStringLiteral("X-Amz-Expires=30&X-Amz-Signature=ab%2Bcd"));
            return RispostaPreparata::json(
                200, QJsonObject{{QStringLiteral("url"), indirizzo.toString()},
                                 {QStringLiteral("expiration"), 30}});
        }
        // The file's own path needs the session's token; a presigned address carries its own.
        if (!contenuti && r.intestazione("authorization") != bearer(token))
            return RispostaPreparata::json(
                401, QJsonObject{{QStringLiteral("error"),
                                  QJsonObject{{QStringLiteral("message"),
                                               QStringLiteral("invalid token")}}}});
        QByteArray corpo;
        const QUrlQuery query(
            QString::fromUtf8(r.destinazione.mid(r.destinazione.indexOf('?') + 1)));
        if (!contenuti && query.hasQueryItem(QStringLiteral("w"))) {
            const QSize misura(query.queryItemValue(QStringLiteral("w")).toInt(),
                               query.queryItemValue(QStringLiteral("h")).toInt());
            const int qualita = query.queryItemValue(QStringLiteral("q")).toInt();
            const auto pronta = m_ridotte.constFind(chiave(id, misura, qualita));
            corpo = pronta != m_ridotte.cend()
                        ? *pronta
                        : immagini::jpeg(immagini::decodificaCoprendo((*file)(), misura), qualita);
        } else {
            corpo = (*file)();
        }
        byteServiti += corpo.size();
        return RispostaPreparata{200, corpo, {{"Content-Type", "image/jpeg"}}};
    }

    QHash<QString, std::function<QByteArray()>> m_file;
    QHash<QString, QByteArray> m_ridotte;
};

} // namespace orvek::test
