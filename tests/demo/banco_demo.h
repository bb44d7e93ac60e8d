#pragma once

#include "demo/dataset_demo.h"
#include "demo/store_demo.h"
#include "demo/trasporto_demo.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/trasporto.h"
#include "support/attesa.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// A demo backend installed as the active transport, with today fixed, so that every relative
// date of the dataset is known. The tests run in Europe/Rome: 20 March 2026 is nine days before
// the spring change of time.
namespace orvek::test {

inline QDateTime adessoDemo()
{
    return QDateTime(QDate(2026, 3, 20), QTime(10, 0));
}

// The dataset's relative date `n` on the fixed day.
inline QString giornoDemo(int n)
{
    return adessoDemo().date().addDays(n).toString(Qt::ISODate);
}

inline QJsonObject json(const char* testo)
{
    return QJsonDocument::fromJson(QByteArray(testo)).object();
}

class BancoDemo {
public:
    explicit BancoDemo(QDateTime adesso = adessoDemo())
    {
        orologio::imposta([adesso] { return adesso; });
        // No latency in tests: the answer still comes from the event loop, after the call.
        m_trasporto = std::make_shared<demo::TrasportoDemo>(std::chrono::milliseconds(0));
        impostaTrasporto(m_trasporto);
    }
    ~BancoDemo()
    {
        impostaTrasporto(nullptr);
        orologio::imposta({});
    }
    BancoDemo(const BancoDemo&) = delete;
    BancoDemo& operator=(const BancoDemo&) = delete;

    demo::StoreDemo& store() { return m_trasporto->statoDemo(); }
    demo::TrasportoDemo& trasporto() { return *m_trasporto; }

    // The answer's data, through the request layer as a screen would send it.
    QJsonObject chiedi(const QString& operazione, std::optional<QJsonObject> variabili = {})
    {
        const QString documento = QStringLiteral("query %1 { x }").arg(operazione);
        return attendi(gqlRequest(gql(documento), std::move(variabili))).toObject();
    }

    // The message of the error the request fails with, or empty when it succeeds.
    QString errore(const QString& operazione, std::optional<QJsonObject> variabili = {})
    {
        try {
            chiedi(operazione, std::move(variabili));
        } catch (const GraphQLRequestError& e) {
            return e.messaggio();
        }
        return {};
    }

    // The value of a root alias that holds one record, e.g. {"preventivo": {...}}.
    QJsonObject record(const QString& operazione, const QString& alias,
                       std::optional<QJsonObject> variabili = {})
    {
        return chiedi(operazione, std::move(variabili)).value(alias).toObject();
    }

private:
    std::shared_ptr<demo::TrasportoDemo> m_trasporto;
};

// Every list of the store, to tell whether a call changed anything.
inline QJsonObject istantanea(const demo::StoreDemo& store)
{
    QJsonObject stato;
    for (const auto& [nome, lista] : demo::ELENCHI_STORE) {
        QJsonArray righe;
        for (const QJsonObject& r : store.*lista)
            righe.append(r);
        stato.insert(QLatin1String(nome), righe);
    }
    return stato;
}

// The `campo` of each object of an array, in order.
inline QStringList campi(const QJsonArray& righe, const QString& campo = QStringLiteral("id"))
{
    QStringList valori;
    for (const auto& r : righe)
        valori.append(r.toObject().value(campo).toString());
    return valori;
}

inline QStringList chiavi(const QJsonObject& o)
{
    return o.keys();
}

} // namespace orvek::test
