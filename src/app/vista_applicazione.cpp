#include "app/vista_applicazione.h"

#include "shared/auth/fonte_sessione.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/stato_rete.h"
#include "shared/nhost/tempo.h"
#include "shared/nhost/trasporto.h"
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
        navigazione::impostaRouter(nullptr);
    if (m_sessione)
        impostaStatoSessione(nullptr);
    if (m_client)
        impostaQueryClient(nullptr);
}

QCoro::Task<void> VistaApplicazione::prepara(QPointer<VistaApplicazione> io)
{
    // A turn of the event loop first, so that the loading screen is drawn before the work.
    auto pausa = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await pausa;
    if (!io)
        co_return;
    if (io->m_servizi.demo) {
        auto caricamento = esitoDi(io->m_servizi.caricaDemo());
        auto demo = co_await caricamento;
        if (!demo) {
            // The view stays on the loading screen; the reason goes to standard error.
            std::fprintf(stderr, "Preparazione dei dati dimostrativi non riuscita: %s\n",
                         qUtf8Printable(demo.messaggio()));
            co_return;
        }
        // Torn down while loading: the late arrival installs nothing.
        if (!io)
            co_return;
        impostaTrasporto(std::move(demo.valore->trasporto));
        impostaFonteSessione(std::move(demo.valore->fonte));
        impostaArchivio(std::move(demo.valore->archivio));
    } else if (io->m_servizi.ripristinaSessione) {
        // A session that cannot be read back counts as none: the user signs in again.
        auto ripristino = esitoDi(io->m_servizi.ripristinaSessione());
        co_await ripristino;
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
    m_router = std::make_unique<navigazione::Router>(m_servizi.percorsoIniziale);
    navigazione::impostaRouter(m_router.get());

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
