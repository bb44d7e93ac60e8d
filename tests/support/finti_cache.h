#pragma once

#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>

// Stand-ins for the screens' failure tests: a backend that refuses every read, and a clock
// under which the cache's waits take no time.
namespace orvek::test {

// Every operation refused with `messaggio`, as the backend reports it.
class TrasportoCheRifiuta final : public Trasporto {
public:
    explicit TrasportoCheRifiuta(QString messaggio) : m_messaggio(std::move(messaggio)) {}

    QCoro::Task<QJsonObject> invia(QString, QString, std::optional<QJsonObject>) override
    {
        co_return QJsonObject{{QStringLiteral("errors"),
                               QJsonArray{QJsonObject{{QStringLiteral("message"), m_messaggio}}}}};
    }

private:
    QString m_messaggio;
};

// The cache's waits (retries above all) run at the next turn of the event loop, so a read
// that keeps failing reaches its last attempt without the test sleeping.
class TempoSenzaAttese final : public Tempo {
public:
    TempoSenzaAttese() { m_orologio.start(); }
    qint64 adessoMs() const override { return m_orologio.elapsed(); }
    quint64 programma(qint64, std::function<void()> azione) override
    {
        const quint64 id = ++m_ultimo;
        QTimer::singleShot(0, &m_contesto, [this, id, azione = std::move(azione)] {
            if (m_annullati.erase(id) == 0)
                azione();
        });
        return id;
    }
    void annulla(quint64 id) override { m_annullati.insert(id); }

private:
    QElapsedTimer m_orologio;
    QObject m_contesto;
    std::set<quint64> m_annullati;
    quint64 m_ultimo = 0;
};

} // namespace orvek::test
