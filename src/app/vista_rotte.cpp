/*
 * Chooses the one screen that fits the current path and session, and shows it on a stacked layout.
 * Router and session changes both lead to aggiorna, which finds the route, applies the access
 * guard and then the role guard, and hands the page to the frame. mostra swaps the screens and
 * discards those left behind, while m_chiavePagina tells whether the page already in the frame
 * still fits.
 */
#include "app/vista_rotte.h"

#include "app/app_shell.h"
#include "app/login_page.h"
#include "app/schermate_sistema.h"
#include "shared/auth/guardie.h"
#include "shared/auth/stato_sessione.h"
#include "shared/lib/errore.h"
#include "shared/navigazione/router.h"
#include "shared/ui/stati.h"

#include <QStackedLayout>
#include <QTimer>

#include <exception>

namespace orvek::app {

VistaRotte::VistaRotte(bool modalitaDemo, FabbricaPagina fabbrica, QWidget* genitore)
    : QWidget(genitore), m_modalitaDemo(modalitaDemo), m_fabbrica(std::move(fabbrica))
{
    setObjectName(QStringLiteral("vistaRotte"));
    m_pile = new QStackedLayout(this);
    // mostra does not discard this screen as it does the other three, so it is built once and
    // stays for the life of the view.
    m_verifica = new ui::SchermataCaricamento(MESSAGGIO_VERIFICA_SESSIONE, this);
    m_verifica->setObjectName(QStringLiteral("verificaSessione"));
    m_pile->addWidget(m_verifica);
    connect(&navigazione::router(), &navigazione::Router::cambiato, this, [this] { aggiorna(); });
    connect(&useAuth(), &StatoSessione::cambiato, this, [this] { aggiorna(); });
    aggiorna();
}

QWidget* VistaRotte::corrente() const
{
    return m_pile->currentWidget();
}

AppShell* VistaRotte::shell() const
{
    return m_shell;
}

LoginPage* VistaRotte::login() const
{
    return m_login;
}

void VistaRotte::mostra(QWidget* schermata)
{
    if (m_pile->indexOf(schermata) < 0)
        m_pile->addWidget(schermata);
    m_pile->setCurrentWidget(schermata);
    // Only the screen shown is kept: the others are rebuilt when they come back. The pointers
    // are cleared now, so that a screen waiting for deletion is never shown again.
    const auto scarta = [&](auto& puntatore) {
        QWidget* w = puntatore;
        if (!w || w == schermata)
            return;
        puntatore = nullptr;
        m_pile->removeWidget(w);
        w->hide();
        w->deleteLater();
    };
    scarta(m_login);
    scarta(m_shell);
    scarta(m_errore);
    // Leaving the frame has just discarded it together with its page. If the key stayed, coming
    // back to the same path would match it and the new frame would be left without a page.
    if (schermata != m_shell)
        m_chiavePagina.clear();
}

AppShell* VistaRotte::assicuraShell()
{
    if (!m_shell)
        m_shell = new AppShell(this);
    return m_shell;
}

void VistaRotte::aggiorna()
{
    // Moving to another route from inside an update runs the update again afterwards.
    if (m_inAggiornamento) {
        m_daRifare = true;
        return;
    }
    m_inAggiornamento = true;
    // A continue in the body jumps to the while test, so an update requested during the pass is
    // still carried out.
    do {
        m_daRifare = false;
        const StatoSessione& sessione = useAuth();
        const QString percorso = navigazione::router().percorso();
        const auto rotta = trovaRotta(percorso);

        if (rotta && rotta->pagina == Pagina::Login) {
            if (!m_login)
                m_login = new LoginPage(m_modalitaDemo, this);
            mostra(m_login);
            continue;
        }
        // An unknown path fills the whole view with the error when nobody is signed in; a
        // signed-in user gets the same error inside the frame, further down.
        if (!rotta && sessione.stato() != StatoAuth::Autenticato) {
            if (!m_errore)
                m_errore = new PaginaErrore(STATO_NON_TROVATO, this);
            mostra(m_errore);
            continue;
        }
        switch (guardiaAccesso(sessione.stato())) {
        case EsitoAccesso::Verifica:
            mostra(m_verifica);
            continue;
        case EsitoAccesso::VersoLogin:
            // When the router emits cambiato during this call, aggiorna is entered again, just
            // sets m_daRifare, and the next pass shows the login page.
            navigazione::router().vai(navigazione::PERCORSI::LOGIN, true, percorso);
            continue;
        case EsitoAccesso::Consentito:
            break;
        }

        AppShell* shell = assicuraShell();
        mostra(shell);
        const auto& utente = sessione.utente();
        const QString chiave = percorso + u'|' + (utente ? utente->id : QString()) + u'|' +
                               (utente && utente->ruolo ? aTesto(*utente->ruolo) : QString()) +
                               u'|' + (utente ? utente->ruoliDisponibili.join(u',') : QString());
        if (chiave == m_chiavePagina)
            continue;
        m_chiavePagina = chiave;

        QWidget* pagina = nullptr;
        if (!rotta) {
            pagina = new PaginaErrore(STATO_NON_TROVATO);
        } else if (const auto riservata = guardiaRuolo(sessione, ruoliRichiesti(rotta->pagina));
                   riservata && !ruoliRichiesti(rotta->pagina).empty()) {
            pagina = new SchedaSezioneRiservata(*riservata);
        } else {
            // An exception leaving aggiorna here would keep m_inAggiornamento true, and every
            // later update would return at once without drawing.
            try {
                pagina = m_fabbrica ? m_fabbrica(*rotta) : nullptr;
            } catch (...) {
                pagina = new PaginaErrore(
                    messaggioDi(std::current_exception(), QStringLiteral("Errore sconosciuto.")));
            }
            if (!pagina)
                pagina = new PaginaErrore(STATO_NON_TROVATO);
        }
        shell->impostaPagina(pagina);
    } while (m_daRifare);
    m_inAggiornamento = false;
}

} // namespace orvek::app
