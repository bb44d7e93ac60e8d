#pragma once

#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "shared/nhost/trasporto.h"
#include "support/banco_schermate.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

// The quote list over the demonstration backend, with a transport in front of the demo one that
// records what was sent and can refuse an operation, replace an answer or take the totals out of
// the list's rows, as a real backend might.
namespace orvek::test {

class TrasportoOsservato final : public Trasporto {
public:
    explicit TrasportoOsservato(std::shared_ptr<Trasporto> dentro) : m_dentro(std::move(dentro)) {}

    // Operation names in the order they were sent.
    const QStringList& inviate() const { return m_inviate; }
    qsizetype quante(const QString& operazione) const { return m_inviate.count(operazione); }
    // The variables of the last call to `operazione`.
    QJsonObject variabili(const QString& operazione) const { return m_variabili.value(operazione); }

    // The next call to `operazione` fails with `messaggio`; the ones after it go through.
    void rifiutaUnaVolta(const QString& operazione, const QString& messaggio)
    {
        m_rifiuti.insert(operazione, messaggio);
    }
    // `operazione` answers `dati` from now on, without reaching the store.
    void rispondi(const QString& operazione, const QJsonObject& dati)
    {
        m_risposte.insert(operazione, dati);
    }
    // The list's rows of these quotes come without totals.
    void senzaTotali(const QString& id) { m_senzaTotali.insert(id); }
    // Runs once, right before the next answer set with rispondi() goes back.
    void primaDellaProssimaRisposta(std::function<void()> azione)
    {
        m_primaDellaRisposta = std::move(azione);
    }

    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        m_inviate.append(operazione);
        m_variabili.insert(operazione, variabili.value_or(QJsonObject{}));
        if (const auto rifiuto = m_rifiuti.constFind(operazione); rifiuto != m_rifiuti.cend()) {
            const QString messaggio = *rifiuto;
            m_rifiuti.erase(rifiuto);
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return QJsonObject{
                {QStringLiteral("errors"),
                 QJsonArray{QJsonObject{{QStringLiteral("message"), messaggio}}}}};
        }
        if (const auto risposta = m_risposte.constFind(operazione); risposta != m_risposte.cend()) {
            const QJsonObject dati = *risposta;
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (const auto azione = std::exchange(m_primaDellaRisposta, {}))
                azione();
            co_return QJsonObject{{QStringLiteral("data"), dati}};
        }
        auto inoltro = m_dentro->invia(operazione, documento, variabili);
        QJsonObject risposta = co_await inoltro;
        if (operazione == QLatin1String("ElencoPreventivi") && !m_senzaTotali.isEmpty())
            togliTotali(risposta);
        co_return risposta;
    }

private:
    void togliTotali(QJsonObject& risposta) const
    {
        QJsonObject dati = risposta.value(u"data").toObject();
        QJsonArray righe = dati.value(u"preventivi").toArray();
        for (qsizetype i = 0; i < righe.size(); ++i) {
            QJsonObject riga = righe.at(i).toObject();
            if (m_senzaTotali.contains(riga.value(u"id").toString())) {
                riga.insert(QStringLiteral("totali"), QJsonValue::Null);
                righe.replace(i, riga);
            }
        }
        dati.insert(QStringLiteral("preventivi"), righe);
        risposta.insert(QStringLiteral("data"), dati);
    }

    std::shared_ptr<Trasporto> m_dentro;
    QStringList m_inviate;
    QHash<QString, QJsonObject> m_variabili;
    QHash<QString, QString> m_rifiuti;
    QHash<QString, QJsonObject> m_risposte;
    QSet<QString> m_senzaTotali;
    std::function<void()> m_primaDellaRisposta;
};

// The page signed in as the owner on day one, behind the observing transport.
struct SchermataPreventivi {
    BancoSchermate banco;
    std::shared_ptr<TrasportoOsservato> trasporto =
        std::make_shared<TrasportoOsservato>(orvek::trasporto());
    std::unique_ptr<preventivi::PreventiviPage> pagina;

    SchermataPreventivi()
    {
        impostaTrasporto(trasporto);
        banco.accedi(Ruolo::Titolare);
    }
    ~SchermataPreventivi()
    {
        pagina.reset();
        impostaTrasporto(nullptr);
    }

    // The width of the page area in a 1440 px window.
    preventivi::PreventiviPage& apri(int larghezza = 1136, int altezza = 836)
    {
        pagina = std::make_unique<preventivi::PreventiviPage>();
        pagina->resize(larghezza, altezza);
        pagina->show();
        return *pagina;
    }
};

} // namespace orvek::test
