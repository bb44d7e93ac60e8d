#include "modules/preventivi/ui/comune/avviso_pagina.h"

#include "shared/lib/errore.h"
#include "shared/ui/button_icona.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace orvek::preventivi {

AvvisoPagina::AvvisoPagina(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("avvisoPagina"));
    setAccessibleName(QStringLiteral("Avviso"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(14, 10, 10, 10);
    riga->setSpacing(10);
    m_simboloErrore = new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::SCADUTO, 16, this);
    riga->addWidget(m_simboloErrore, 0, Qt::AlignTop);
    m_simboloEsito = new ui::VistaSimbolo(ui::Simbolo::Conferma, ui::VALIDO, 16, this);
    m_simboloEsito->hide();
    riga->addWidget(m_simboloEsito, 0, Qt::AlignTop);
    m_testo = new QLabel(this);
    m_testo->setObjectName(QStringLiteral("testoAvviso"));
    m_testo->setWordWrap(true);
    m_testo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    riga->addWidget(m_testo, 1);
    auto* chiudi = new ui::ButtonIcona(ui::Simbolo::Chiudi, QStringLiteral("Chiudi avviso"), this,
                                       ui::ButtonIcona::LATO_PREDEFINITO, 12);
    chiudi->setObjectName(QStringLiteral("chiudiAvviso"));
    connect(chiudi, &QToolButton::clicked, this, [this] { this->chiudi(); });
    riga->addWidget(chiudi, 0, Qt::AlignTop);
    hide();
}

void AvvisoPagina::mostra(const QString& messaggio)
{
    m_esito = false;
    m_simboloErrore->show();
    m_simboloEsito->hide();
    m_testo->setText(messaggio);
    m_testo->setToolTip({});
    show();
}

void AvvisoPagina::mostraErrore(const std::exception_ptr& errore)
{
    const auto sconosciuto = QStringLiteral("Errore sconosciuto.");
    const QString testo = messaggioUtenteDi(errore, sconosciuto);
    const QString originale = messaggioDi(errore, sconosciuto);
    mostra(testo);
    if (originale != testo)
        m_testo->setToolTip(QStringLiteral("Dettagli: %1").arg(originale));
}

void AvvisoPagina::mostraEsito(const QString& messaggio)
{
    mostra(messaggio);
    m_esito = true;
    m_simboloErrore->hide();
    m_simboloEsito->show();
    update();
}

void AvvisoPagina::chiudi()
{
    m_testo->clear();
    m_testo->setToolTip({});
    hide();
}

QString AvvisoPagina::messaggio() const
{
    return isVisibleTo(parentWidget()) ? m_testo->text() : QString();
}

QString AvvisoPagina::dettaglio() const
{
    return m_testo->toolTip();
}

void AvvisoPagina::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QColor& tono = m_esito ? ui::VALIDO : ui::SCADUTO;
    pittore.setPen(QPen(ui::conOpacita(tono, 0.3), 1));
    pittore.setBrush(ui::conOpacita(tono, 0.05));
    pittore.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace orvek::preventivi
