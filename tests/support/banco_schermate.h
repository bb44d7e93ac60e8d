#pragma once

#include "demo/archivio_demo.h"
#include "demo/fonte_sessione_demo.h"
#include "demo/trasporto_demo.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/auth/ruoli.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/identificativi.h"
#include "shared/lib/orologio.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"

#include <QDateTime>
#include <QSettings>
#include <QTimeZone>

#include <chrono>
#include <memory>

// Screens through the demonstration backend, as the program runs them: the demo transport
// (with a short wait, so that loading states still show), the demo session source and archive,
// a real query cache, the session state and the router, all installed in their slots.
namespace orvek::test {

// Day one of the demonstration dataset used by the screen tests: its figures are stable.
inline QDateTime giornoUnoDemo()
{
    return QDateTime(QDate(2026, 6, 15), QTime(10, 0));
}

// Where the program keeps its settings, the demo session among them.
inline QSettings impostazioni()
{
    return QSettings(QStringLiteral("orvek"), QStringLiteral("it.orvek.desktop"));
}

class BancoSchermate {
public:
    explicit BancoSchermate(std::chrono::milliseconds attesa = std::chrono::milliseconds(5),
                            QDateTime oggi = giornoUnoDemo())
    {
        orologio::imposta([oggi] { return oggi; });
        // New records are called nuovo-1, nuovo-2, … in the order the screens make them.
        identificativi::imposta([n = 0]() mutable { return QStringLiteral("nuovo-%1").arg(++n); });
        impostazioni().remove(demo::CHIAVE_SESSIONE_DEMO.toString());
        m_trasporto = std::make_shared<demo::TrasportoDemo>(attesa);
        m_fonte = std::make_shared<demo::FonteSessioneDemo>();
        impostaTrasporto(m_trasporto);
        impostaFonteSessione(m_fonte);
        impostaArchivio(std::make_shared<demo::ArchivioDemo>());
        m_client = std::make_unique<QueryClient>(std::make_shared<TempoReale>(),
                                                 std::make_shared<ReteSempreDisponibile>());
        impostaQueryClient(m_client.get());
        m_sessione =
            std::make_unique<StatoSessione>(m_fonte, [](QString, QString) -> QCoro::Task<void> {
                throw Errore(QStringLiteral("Invalid email or password"));
                co_return;
            });
        impostaStatoSessione(m_sessione.get());
        m_router = std::make_unique<navigazione::Router>();
        navigazione::impostaRouter(m_router.get());
        m_sessione->registra();
    }

    ~BancoSchermate()
    {
        navigazione::impostaRouter(nullptr);
        impostaStatoSessione(nullptr);
        m_sessione.reset();
        impostaQueryClient(nullptr);
        m_client.reset();
        impostaArchivio(nullptr);
        impostaFonteSessione(nullptr);
        impostaTrasporto(nullptr);
        impostazioni().remove(demo::CHIAVE_SESSIONE_DEMO.toString());
        identificativi::imposta({});
        orologio::imposta({});
    }

    BancoSchermate(const BancoSchermate&) = delete;
    BancoSchermate& operator=(const BancoSchermate&) = delete;

    // Signs in as the demonstration source does when a role button is pressed.
    void accedi(Ruolo ruolo) { m_fonte->accediComeDemo(aTesto(ruolo)); }

    demo::TrasportoDemo& trasporto() { return *m_trasporto; }
    demo::StoreDemo& store() { return m_trasporto->statoDemo(); }
    QueryClient& client() { return *m_client; }
    StatoSessione& sessione() { return *m_sessione; }
    navigazione::Router& router() { return *m_router; }

private:
    std::shared_ptr<demo::TrasportoDemo> m_trasporto;
    std::shared_ptr<demo::FonteSessioneDemo> m_fonte;
    std::unique_ptr<QueryClient> m_client;
    std::unique_ptr<StatoSessione> m_sessione;
    std::unique_ptr<navigazione::Router> m_router;
};

} // namespace orvek::test
