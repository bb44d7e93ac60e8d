#include "app/vista_applicazione.h"

#include "app/routes/router.h"
#include "shared/auth/fonte_sessione.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/trasporto.h"
#include "shared/nhost/errore.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/ui/stati.h"

#include <QEvent>
#include <QStackedLayout>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>

namespace orvek::app {

VistaApplicazione::VistaApplicazione(ServiziAvvio servizi, QWidget* genitore)
    : QWidget(genitore), m_servizi(std::move(servizi))
{
    setObjectName(QStringLiteral("vistaApplicazione"));
    m_pile = new QStackedLayout(this);
    auto* attesa = new ui::SchermataCaricamento(
        m_servizi.demo ? MESSAGGIO_PREPARAZIONE_DEMO : QStringLiteral("Caricamento…"), this);
    attesa->setObjectName(QStringLiteral("preparazione"));
    m_pile->addWidget(attesa);
    prepara(this);
}

VistaApplicazione::~VistaApplicazione()
{
    // The pages go first: they still hold reads of the cache and listen to the session.
    delete m_rotte;
    m_rotte = nullptr;
    if (m_router)
        impostaRouter(nullptr);
    if (m_sessione)
        impostaStatoSessione(nullptr);
    if (m_client)
        impostaQueryClient(nullptr);
}

QCoro::Task<void> VistaApplicazione::prepara(QPointer<VistaApplicazione> io)
{
    // A turn of the event loop first, so that the loading screen is drawn before the work.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!io)
        co_return;
    if (io->m_servizi.demo) {
        ServiziDemo demo;
        try {
            demo = co_await io->m_servizi.caricaDemo();
        } catch (...) {
            // The view stays on the loading screen; the reason goes to standard error.
            std::fprintf(stderr, "Preparazione dei dati dimostrativi non riuscita: %s\n",
                         qUtf8Printable(messaggioDi(std::current_exception(),
                                                    QStringLiteral("errore sconosciuto"))));
            co_return;
        }
        // Torn down while loading: the late arrival installs nothing.
        if (!io)
            co_return;
        impostaTrasporto(std::move(demo.trasporto));
        impostaFonteSessione(std::move(demo.fonte));
        impostaArchivio(std::move(demo.archivio));
    } else if (io->m_servizi.ripristinaSessione) {
        try {
            co_await io->m_servizi.ripristinaSessione();
        } catch (...) {
            // A session that cannot be read back counts as none: the user signs in again.
        }
    }
    // Torn down while waiting: nothing is installed.
    if (!io)
        co_return;
    io->installaServizi();
}

void VistaApplicazione::installaServizi()
{
    if (m_servizi.demo)
        m_client = std::make_unique<QueryClient>(std::make_shared<TempoReale>(),
                                                 std::make_shared<ReteSempreDisponibile>());
    else
        m_client = std::make_unique<QueryClient>();
    impostaQueryClient(m_client.get());
    m_sessione = std::make_unique<StatoSessione>(fonteSessione(), m_servizi.accesso);
    impostaStatoSessione(m_sessione.get());
    m_router = std::make_unique<Router>(m_servizi.percorsoIniziale);
    impostaRouter(m_router.get());

    m_rotte = new VistaRotte(m_servizi.demo, m_servizi.fabbrica, this);
    m_pile->addWidget(m_rotte);
    m_pile->setCurrentWidget(m_rotte);
    if (isVisible())
        m_client->impostaFinestraVisibile(true);
    // The session is read right after the first drawing of the routes.
    QPointer<VistaApplicazione> io(this);
    QTimer::singleShot(0, this, [io] {
        if (io && io->m_sessione)
            io->m_sessione->registra();
    });
    Q_EMIT diventataPronta();
}

void VistaApplicazione::showEvent(QShowEvent*)
{
    QWidget* finestra = window();
    if (finestra != m_finestraOsservata) {
        if (m_finestraOsservata)
            m_finestraOsservata->removeEventFilter(this);
        m_finestraOsservata = finestra;
        finestra->installEventFilter(this);
    }
}

bool VistaApplicazione::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The cache reads again what is shown when the window comes back into view.
    if (oggetto == m_finestraOsservata && m_client) {
        switch (evento->type()) {
        case QEvent::WindowActivate:
            m_client->finestraAttivata();
            break;
        case QEvent::Show:
            m_client->impostaFinestraVisibile(true);
            break;
        case QEvent::Hide:
            m_client->impostaFinestraVisibile(false);
            break;
        case QEvent::WindowStateChange:
            m_client->impostaFinestraVisibile(
                !(m_finestraOsservata->windowState() & Qt::WindowMinimized));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace orvek::app
