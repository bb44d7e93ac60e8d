#include "app/app_shell.h"

#include "app/sidebar.h"
#include "shared/ui/palette.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvek::app {

namespace {

// The first control of `pagina` that the keyboard reaches, in its tab order.
QWidget* primoControllo(QWidget* pagina)
{
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

AppShell::AppShell(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("appShell"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);

    m_sidebar = new Sidebar(this);
    riga->addWidget(m_sidebar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("areaPagina"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* interno = new QWidget;
    interno->setObjectName(QStringLiteral("internoPagina"));
    QPalette tavolozza = interno->palette();
    tavolozza.setColor(QPalette::Window, ui::CEMENTO_200);
    interno->setPalette(tavolozza);
    interno->setAutoFillBackground(true);
    m_area->viewport()->setPalette(tavolozza);
    m_area->viewport()->setAutoFillBackground(true);
    m_contenitore = new QVBoxLayout(interno);
    m_contenitore->setContentsMargins(32, 32, 32, 32);
    m_contenitore->setSpacing(0);
    m_area->setWidget(interno);
    riga->addWidget(m_area, 1);
}

void AppShell::impostaPagina(QWidget* pagina)
{
    if (m_pagina) {
        m_contenitore->removeWidget(m_pagina);
        m_pagina->hide();
        m_pagina->deleteLater();
    }
    m_pagina = pagina;
    if (pagina) {
        m_contenitore->addWidget(pagina);
        pagina->show();
    }
    m_area->verticalScrollBar()->setValue(0);
    mettiAFuocoLaPagina();
}

void AppShell::mettiAFuocoLaPagina()
{
    QWidget* pagina = m_pagina;
    if (!pagina) {
        attendiPrimoControllo(false);
        return;
    }
    if (QWidget* primo = primoControllo(pagina)) {
        attendiPrimoControllo(false);
        primo->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing to reach yet: the page keeps the focus from the sidebar (and a key pressed there
    // from signing the user out) until its first control shows.
    pagina->setFocus(Qt::OtherFocusReason);
    attendiPrimoControllo(true);
}

void AppShell::attendiPrimoControllo(bool attendi)
{
    if (attendi == m_attesaControllo)
        return;
    m_attesaControllo = attendi;
    // Controls appear anywhere inside the page: every widget shown passes here while waiting.
    if (attendi)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool AppShell::eventFilter(QObject* oggetto, QEvent* evento)
{
    const bool comparso = evento->type() == QEvent::Show || evento->type() == QEvent::EnabledChange;
    if (m_attesaControllo && comparso && !m_verificaInCoda && oggetto->isWidgetType() && m_pagina &&
        m_pagina->isAncestorOf(static_cast<QWidget*>(oggetto))) {
        // Once for everything shown in one pass, after it has settled.
        m_verificaInCoda = true;
        QTimer::singleShot(0, this, [this] {
            m_verificaInCoda = false;
            if (!m_attesaControllo)
                return;
            // The user went elsewhere meanwhile: the focus is theirs.
            if (!m_pagina || window()->focusWidget() != m_pagina.data()) {
                attendiPrimoControllo(false);
                return;
            }
            mettiAFuocoLaPagina();
        });
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace orvek::app
