#pragma once

#include "app/vista_rotte.h"
#include "shared/auth/stato_sessione.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QStackedLayout;

namespace orvek {
class Archivio;
class FonteSessione;
class QueryClient;
class Trasporto;
} // namespace orvek

namespace orvek::navigazione {
class Router;
} // namespace orvek::navigazione

namespace orvek::app {

inline const QString MESSAGGIO_PREPARAZIONE_DEMO =
    QStringLiteral("Preparazione dati dimostrativi…");

// The three services of the demonstration backend, ready to be installed.
struct ServiziDemo {
    std::shared_ptr<Trasporto> trasporto;
    std::shared_ptr<FonteSessione> fonte;
    std::shared_ptr<Archivio> archivio;
};

struct ServiziAvvio {
    // Demonstration mode: loads the demo transport, session source and archive, which the view
    // then installs in this order into their slots. Unused otherwise.
    bool demo = false;
    std::function<QCoro::Task<ServiziDemo>()> caricaDemo;
    // Live mode: reads the session kept by an earlier run before anyone asks for it.
    std::function<QCoro::Task<void>()> ripristinaSessione;
    // Sign-in with e-mail and password at the backend.
    FunzioneAccesso accesso;
    FabbricaPagina fabbrica;
    QString percorsoIniziale = QStringLiteral("/");
};

// The content of the main window: prepares the demonstration backend when asked, then puts in
// place the query cache, the session state and the router, and draws the routes.
class VistaApplicazione : public QWidget {
    Q_OBJECT

public:
    explicit VistaApplicazione(ServiziAvvio servizi, QWidget* genitore = nullptr);
    ~VistaApplicazione() override;

    bool pronta() const { return m_rotte != nullptr; }

Q_SIGNALS:
    void diventataPronta();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent*) override;

private:
    static QCoro::Task<void> prepara(QPointer<VistaApplicazione> io);
    void installaServizi();

    ServiziAvvio m_servizi;
    QStackedLayout* m_pile;
    std::unique_ptr<QueryClient> m_client;
    std::unique_ptr<StatoSessione> m_sessione;
    std::unique_ptr<navigazione::Router> m_router;
    VistaRotte* m_rotte = nullptr;
    QPointer<QWidget> m_finestraOsservata;
};

} // namespace orvek::app
