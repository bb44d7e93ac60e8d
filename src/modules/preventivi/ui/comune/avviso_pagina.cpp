/*
 * Builds and drives a notice with two tones, error and success, told apart by m_esito, by which of
 * two symbols is visible and by the colour of the painted frame. mostra is the base of the other
 * two ways to show it: it resets tone and detail, so mostraErrore and mostraEsito call it first
 * and then set what differs. impostaDettaglio keeps the tooltip, the detail label and its toggle
 * in step.
 */
#include "modules/preventivi/ui/comune/avviso_pagina.h"

#include "shared/lib/errore.h"
#include "shared/ui/button_icona.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace orvek::preventivi {

namespace {

// The page's notice.
const ui::RegoleStile stile{
    "preventivi/avviso",
    "QLabel#testoAvviso { color: @n900; font-size: 14px; }\n"
    "QToolButton#dettagliAvviso { border: none; background: transparent; padding: 0; font-size: "
    "12px; text-decoration: underline; color: @c600; }\n"
    "QLabel#dettaglioAvviso { font-size: 12px; font-family: monospace; color: @c600; }\n"};

} // namespace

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
    // The style rules above select by object name, so these names must match theirs.
    m_testo->setObjectName(QStringLiteral("testoAvviso"));
    m_testo->setWordWrap(true);
    m_testo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    testi->addWidget(m_testo);
    // Support asks for the server's words; the user reads the Italian ones first.
    m_mostraDettagli = new QToolButton(this);
    m_mostraDettagli->setObjectName(QStringLiteral("dettagliAvviso"));
    m_mostraDettagli->setText(QStringLiteral("Dettagli"));
    m_mostraDettagli->setCheckable(true);
    m_mostraDettagli->setCursor(Qt::PointingHandCursor);
    m_mostraDettagli->hide();
    testi->addWidget(m_mostraDettagli, 0, Qt::AlignLeft);
    m_dettaglio = new QLabel(this);
    m_dettaglio->setObjectName(QStringLiteral("dettaglioAvviso"));
    m_dettaglio->setWordWrap(true);
    m_dettaglio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_dettaglio->hide();
    // The detail label follows the toggle alone; impostaDettaglio closes it by unchecking the
    // button.
    connect(m_mostraDettagli, &QToolButton::toggled, m_dettaglio, &QWidget::setVisible);
    testi->addWidget(m_dettaglio);
    riga->addLayout(testi, 1);
    auto* chiudi = new ui::ButtonIcona(ui::Simbolo::Chiudi, QStringLiteral("Chiudi avviso"), this,
                                       ui::ButtonIcona::LATO_PREDEFINITO, 12);
    chiudi->setObjectName(QStringLiteral("chiudiAvviso"));
    // The explicit this-> is needed because the local button has the same name as the method.
    connect(chiudi, &QToolButton::clicked, this, [this] { this->chiudi(); });
    riga->addWidget(chiudi, 0, Qt::AlignTop);
    // Hidden explicitly, so that showing the page does not bring up an empty notice.
    hide();
}

void AvvisoPagina::mostra(const QString& messaggio)
{
    m_esito = false;
    m_simboloErrore->show();
    m_simboloEsito->hide();
    m_testo->setText(messaggio);
    impostaDettaglio({});
    show();
}

void AvvisoPagina::mostraErrore(const std::exception_ptr& errore)
{
    const auto sconosciuto = QStringLiteral("Errore sconosciuto.");
    const QString testo = messaggioUtenteDi(errore, sconosciuto);
    const QString originale = messaggioDi(errore, sconosciuto);
    mostra(testo);
    // Must follow mostra, which clears the detail. When both texts are equal there is nothing to
    // add and the toggle stays hidden.
    if (originale != testo)
        impostaDettaglio(originale);
}

void AvvisoPagina::impostaDettaglio(const QString& dettaglio)
{
    m_testo->setToolTip(dettaglio.isEmpty() ? QString()
                                            : QStringLiteral("Dettagli: %1").arg(dettaglio));
    m_dettaglio->setText(dettaglio);
    // Unchecking emits toggled if the detail was open, which hides its label: each new notice
    // starts folded, even when it replaces one that was unfolded.
    m_mostraDettagli->setChecked(false);
    m_mostraDettagli->setVisible(!dettaglio.isEmpty());
}

void AvvisoPagina::mostraEsito(const QString& messaggio)
{
    mostra(messaggio);
    // Set after mostra, which puts the error tone back.
    m_esito = true;
    m_simboloErrore->hide();
    m_simboloEsito->show();
    // paintEvent reads m_esito, so a notice already on screen needs a repaint to take the new
    // tone.
    update();
}

void AvvisoPagina::chiudi()
{
    m_testo->clear();
    impostaDettaglio({});
    hide();
}

QString AvvisoPagina::messaggio() const
{
    // Visibility is asked relative to the parent, so the message is also reported while the page
    // itself is not on screen.
    return isVisibleTo(parentWidget()) ? m_testo->text() : QString();
}

QString AvvisoPagina::dettaglio() const
{
    // Includes the "Dettagli: " prefix of the tooltip; testoDettagli gives the text without it.
    return m_testo->toolTip();
}

QString AvvisoPagina::testoDettagli() const
{
    return m_dettaglio->text();
}

void AvvisoPagina::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QColor& tono = m_esito ? ui::VALIDO : ui::SCADUTO;
    pittore.setPen(QPen(ui::conOpacita(tono, 0.3), 1));
    pittore.setBrush(ui::conOpacita(tono, 0.05));
    // The half-pixel inset keeps the 1-pixel border inside the widget: at a width of 100 the line
    // runs from 0.5 to 99.5 and its stroke covers 0 to 100.
    pittore.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace orvek::preventivi
