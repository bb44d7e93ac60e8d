#include "app/app_shell.h"

#include "app/sidebar.h"
#include "shared/ui/palette.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvek::app {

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
}

} // namespace orvek::app
