#include "demo/trasporto_demo.h"

#include <QJsonArray>
#include <qcoro/qcorotimer.h>

namespace orvek::demo {

using namespace Qt::StringLiterals;

namespace {

QJsonObject errore(const QString& messaggio, const QString& codice = {})
{
    QJsonObject voce{{u"message"_s, messaggio}};
    if (!codice.isEmpty())
        voce.insert(u"extensions"_s, QJsonObject{{u"path"_s, u"$"_s}, {u"code"_s, codice}});
    return QJsonObject{{u"errors"_s, QJsonArray{voce}}};
}

} // namespace

QJsonObject rispondi(const Gestori& gestori, StoreDemo& store, const QString& operazione,
                     const std::optional<QJsonObject>& variabili)
{
    const auto gestore = gestori.find(operazione);
    if (gestore == gestori.end()) {
        return errore(
            u"Operazione \"%1\" non implementata nella modalità dimostrativa."_s.arg(operazione));
    }
    const QString predefinito = u"Errore nei dati demo."_s;
    try {
        // QJson values are copied on write, so the answer and the store never share a change.
        return QJsonObject{{u"data"_s, gestore->second(store, variabili.value_or(QJsonObject()))}};
    } catch (const RifiutoDemo& rifiuto) {
        return errore(rifiuto.messaggio().isEmpty() ? predefinito : rifiuto.messaggio(),
                      rifiuto.codice());
    } catch (const Errore& rifiuto) {
        return errore(rifiuto.messaggio().isEmpty() ? predefinito : rifiuto.messaggio());
    } catch (...) {
        return errore(predefinito);
    }
}

TrasportoDemo::TrasportoDemo(std::chrono::milliseconds attesa)
    : TrasportoDemo(std::make_shared<StoreDemo>(), attesa)
{}

TrasportoDemo::TrasportoDemo(std::shared_ptr<StoreDemo> store, std::chrono::milliseconds attesa)
    : m_store(std::move(store)), m_attesa(attesa)
{}

QCoro::Task<QJsonObject> TrasportoDemo::invia(QString operazione, QString documento,
                                              std::optional<QJsonObject> variabili)
{
    Q_UNUSED(documento);
    // Held by the frame: the transport may go away while the call waits.
    const std::shared_ptr<StoreDemo> store = m_store;
    co_await QCoro::sleepFor(m_attesa);
    co_return rispondi(gestoriDemo(), *store, operazione, variabili);
}

} // namespace orvek::demo
