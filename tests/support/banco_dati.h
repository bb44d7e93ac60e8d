#pragma once

#include "shared/lib/identificativi.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A bench for the data layers: a transport that answers what the test prepared and records what
// was sent, and a real query cache with a screen that shows every key of the application. Each
// shown key is read by a loader of its own, so the transport can tell which keys an invalidation
// read again, in which order, and whether each read ended before the next began.
namespace orvek::test {

class TrasportoRegistrato final : public Trasporto {
public:
    // The operation the bench's loaders send; its variable `chiave` is the key read.
    static QString rilettura() { return QStringLiteral("Rileggi"); }

    // `data` of the answers to `operazione` from now on; operations without one answer {}.
    void prepara(const QString& operazione, const QJsonObject& dati)
    {
        m_risposte.insert(operazione, QJsonObject{{QStringLiteral("data"), dati}});
    }
    void preparaErrore(const QString& operazione, const QString& messaggio)
    {
        const QJsonObject voce{{QStringLiteral("message"), messaggio}};
        m_risposte.insert(operazione, QJsonObject{{QStringLiteral("errors"), QJsonArray{voce}}});
    }

    // Every operation but the bench's reads, as [{operazione, variabili}].
    QJsonArray inviate() const { return m_inviate; }
    QStringList operazioniInviate() const
    {
        QStringList nomi;
        for (const auto& invio : m_inviate)
            nomi.append(invio[u"operazione"].toString());
        return nomi;
    }
    // "inizio <key>" and "fine <key>" of each read of the bench, keys joined by "/".
    QStringList letture() const { return m_letture; }
    void azzera()
    {
        m_inviate = {};
        m_letture.clear();
    }

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        Q_UNUSED(documento);
        QString chiave;
        if (operazione == rilettura()) {
            chiave = variabili.value_or(QJsonObject{})[u"chiave"].toString();
            m_letture.append(QStringLiteral("inizio ") + chiave);
        } else {
            QJsonObject invio{{QStringLiteral("operazione"), operazione}};
            if (variabili)
                invio.insert(QStringLiteral("variabili"), *variabili);
            m_inviate.append(invio);
        }
        const QJsonObject risposta =
            m_risposte.value(operazione, QJsonObject{{QStringLiteral("data"), QJsonObject{}}});
        // A turn of the event loop, as a real exchange: a caller that does not wait shows.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!chiave.isEmpty())
            m_letture.append(QStringLiteral("fine ") + chiave);
        co_return risposta;
    }

private:
    QHash<QString, QJsonObject> m_risposte;
    QJsonArray m_inviate;
    QStringList m_letture;
};

class BancoDati {
public:
    BancoDati()
        : m_trasporto(std::make_shared<TrasportoRegistrato>()),
          m_client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>())
    {
        impostaTrasporto(m_trasporto);
        // New records are called nuovo-1, nuovo-2, … in the order they are made.
        identificativi::imposta([n = 0]() mutable { return QStringLiteral("nuovo-%1").arg(++n); });
    }
    ~BancoDati()
    {
        delete m_schermo;
        identificativi::imposta({});
        impostaTrasporto(nullptr);
    }

    TrasportoRegistrato& trasporto() { return *m_trasporto; }
    QueryClient& client() { return m_client; }

    // Every key of the application, two records for each key that names one, so that a write
    // shows both what it invalidates and what it leaves alone.
    static QList<QStringList> chiaviApplicazione()
    {
        QList<QStringList> chiavi;
        for (const char* lista : {"preventivi", "listino", "contratti", "clienti", "cantieri",
                                  "personale", "dashboard"})
            chiavi.append(QStringList{QLatin1String(lista)});
        for (const char* dettaglio : {"preventivo", "cantiere", "giornale"}) {
            for (const char* id : {"P1", "P2", "C1", "C2"})
                chiavi.append(QStringList{QLatin1String(dettaglio), QLatin1String(id)});
        }
        return chiavi;
    }

    // Shows every key of the application and waits for their first reads; then the transport's
    // records start empty.
    bool mostraTutto()
    {
        const auto chiavi = chiaviApplicazione();
        for (const auto& chiave : chiavi) {
            const QString testo = chiave.join(u'/');
            m_mostrate.append(m_client.usa(m_schermo, chiave, [testo] { return rileggi(testo); }));
        }
        const bool pronte = QTest::qWaitFor([this] {
            for (const auto* mostrata : std::as_const(m_mostrate)) {
                if (!mostrata->haDati())
                    return false;
            }
            return true;
        });
        m_trasporto->azzera();
        return pronte;
    }

    // The reads an invalidation makes, as the transport records them when each is awaited before
    // the next: "inizio k", "fine k" for each key in turn.
    static QStringList lettureInOrdine(const QStringList& chiavi)
    {
        QStringList letture;
        for (const auto& chiave : chiavi)
            letture << QStringLiteral("inizio ") + chiave << QStringLiteral("fine ") + chiave;
        return letture;
    }

    // Compact JSON, so that comparisons print what differs.
    static QString compatto(const QJsonArray& valore)
    {
        return QString::fromUtf8(QJsonDocument(valore).toJson(QJsonDocument::Compact));
    }
    // An expectation that is no JSON array shows as such instead of as an empty one.
    static QString compatto(const QByteArray& json)
    {
        QJsonParseError errore;
        const QJsonDocument documento = QJsonDocument::fromJson(json, &errore);
        if (errore.error != QJsonParseError::NoError || !documento.isArray())
            return QStringLiteral("JSON non valido: ") + errore.errorString();
        return compatto(documento.array());
    }

private:
    static QCoro::Task<QString> rileggi(QString chiave)
    {
        static const TypedQuery RILEGGI =
            gql(QStringLiteral("query Rileggi($chiave: String!) { rilettura(chiave: $chiave) }"));
        auto richiesta = gqlRequest(RILEGGI, QJsonObject{{QStringLiteral("chiave"), chiave}});
        co_await richiesta;
        co_return chiave;
    }

    std::shared_ptr<TrasportoRegistrato> m_trasporto;
    QueryClient m_client;
    QObject* m_schermo = new QObject;
    QList<Query<QString>*> m_mostrate;
};

// Runs a write to its end and lets its result go: the tables of writes hold them as one type.
template <typename T> QCoro::Task<void> senzaRisultato(QCoro::Task<T> compito)
{
    co_await compito;
}

using Scrittura = std::function<QCoro::Task<void>(QueryClient&)>;

} // namespace orvek::test

Q_DECLARE_METATYPE(orvek::test::Scrittura)
