#pragma once

#include "app/routes/rotte.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace orvek::app {

class AppShell;
class LoginPage;

// Builds the page of a route; may throw, and the error screen then shows the message.
using FabbricaPagina = std::function<QWidget*(const Rotta&)>;

// Draws the current route: the login page, the signed-in guard's loading screen or its move to
// the login page, the frame with the page (or the reserved-section card), or the error screen.
class VistaRotte : public QWidget {
public:
    VistaRotte(bool modalitaDemo, FabbricaPagina fabbrica, QWidget* genitore = nullptr);

    // What fills the view now: the login page, the loading screen, the frame or the error.
    QWidget* corrente() const;
    AppShell* shell() const;
    LoginPage* login() const;

private:
    void aggiorna();
    void mostra(QWidget* schermata);
    AppShell* assicuraShell();

    bool m_modalitaDemo;
    FabbricaPagina m_fabbrica;
    QStackedLayout* m_pile;
    QWidget* m_verifica;
    QPointer<LoginPage> m_login;
    QPointer<AppShell> m_shell;
    QPointer<QWidget> m_errore;
    // Path, user and role of the page shown in the frame: a change of any of them rebuilds it.
    QString m_chiavePagina;
    bool m_inAggiornamento = false;
    bool m_daRifare = false;
};

} // namespace orvek::app
