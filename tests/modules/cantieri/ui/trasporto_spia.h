#pragma once

#include "shared/nhost/trasporto.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <optional>
#include <utility>

// Every request goes through to the real transport and is written down, so that a test can
// tell what was sent and that nothing was; the operations named in `rifiuta` are refused with
// `messaggioRifiuto` (RIFIUTO unless set) before they reach it.
namespace orvek::test {

inline const QString RIFIUTO = QStringLiteral("Il server non risponde.");

class TrasportoSpia final : public Trasporto {
public:
    explicit TrasportoSpia(Trasporto& vero) : m_vero(vero) {}

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        inviate.append({operazione, variabili.value_or(QJsonObject())});
        if (rifiuta.contains(operazione)) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return QJsonObject{
                {QStringLiteral("errors"),
                 QJsonArray{QJsonObject{{QStringLiteral("message"), messaggioRifiuto}}}}};
        }
        auto risposta = m_vero.invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

    // The variables of every request of `operazione`, in the order sent.
    QList<QJsonObject> di(const QString& operazione) const
    {
        QList<QJsonObject> trovate;
        for (const auto& [nome, variabili] : inviate) {
            if (nome == operazione)
                trovate.append(variabili);
        }
        return trovate;
    }

    QStringList operazioni() const
    {
        QStringList nomi;
        for (const auto& voce : inviate)
            nomi << voce.first;
        return nomi;
    }

    QList<std::pair<QString, QJsonObject>> inviate;
    QStringList rifiuta;
    QString messaggioRifiuto = RIFIUTO;

private:
    Trasporto& m_vero;
};

} // namespace orvek::test
