/*
 * Builds two static screens shown in place of a page: an error heading with its detail, and a card
 * explaining that a section is reserved. Both are laid out once in their constructors and take
 * their texts from the caller, except for the fixed error heading. Their look comes from the rules
 * in stile, which reach the labels by object name, so a name changed on one side must change on
 * the other.
 */
#include "app/schermate_sistema.h"

#include "shared/ui/card.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::app {

namespace {

// The router's error screen and the reserved-section card.
const ui::RegoleStile stile{
    "app/sistema", "QLabel#titoloErrore { font-size: 24px; font-weight: 700; color: @n900; }\n"
                   "QLabel#dettaglioErrore { font-size: 15px; font-style: italic; color: @c600; }\n"
                   "QFrame#quadratoRiservata { background: @c200; border-radius: 8px; }\n"
                   "QLabel#titoloRiservata { font-size: 18px; font-weight: 600; color: @n900; }\n"
                   "QLabel#testoRiservata { font-size: 14px; color: @n700; }\n"
                   "QLabel#suggerimentoRiservata { font-size: 14px; color: @c600; }\n"};

} // namespace

PaginaErrore::PaginaErrore(const QString& dettaglio, QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("paginaErrore"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(12);
    auto* titolo = new QLabel(TITOLO_ERRORE, this);
    titolo->setObjectName(QStringLiteral("titoloErrore"));
    colonna->addWidget(titolo);
    auto* stato = new QLabel(dettaglio, this);
    stato->setObjectName(QStringLiteral("dettaglioErrore"));
    stato->setWordWrap(true);
    // Lets the user select the message with the mouse to copy it.
    stato->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colonna->addWidget(stato);
    // Takes the spare height, so that the labels stay at the top.
    colonna->addStretch();
}

SchedaSezioneRiservata::SchedaSezioneRiservata(const SezioneRiservata& sezione, QWidget* genitore)
    : QWidget(genitore)
{
    setObjectName(QStringLiteral("sezioneRiservata"));
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 48, 0, 0);
    // Made without a parent; addLayout below hands it to esterno.
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    auto* scheda = new ui::Card(this);
    scheda->setMaximumWidth(480);
    // Vertically the size hint is the upper bound, so the card does not stretch down a tall
    // window.
    scheda->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The card has the only nonzero stretch, so it grows first, up to 480 pixels; the side spacers
    // share the rest and centre it. A row 1000 pixels wide leaves about 260 on each side.
    riga->addWidget(scheda, 1);
    riga->addStretch();
    esterno->addLayout(riga);
    esterno->addStretch();

    auto* contenuto = scheda->contenuto();
    contenuto->setSpacing(10);

    auto* quadrato = new QFrame(scheda);
    quadrato->setFixedSize(40, 40);
    quadrato->setObjectName(QStringLiteral("quadratoRiservata"));
    auto* dentro = new QHBoxLayout(quadrato);
    dentro->setContentsMargins(0, 0, 0, 0);
    dentro->addWidget(new ui::VistaSimbolo(ui::Simbolo::Lucchetto, ui::CEMENTO_600, 20, quadrato),
                      0, Qt::AlignCenter);
    contenuto->addWidget(quadrato);

    auto* titolo = new QLabel(sezione.titolo, scheda);
    titolo->setObjectName(QStringLiteral("titoloRiservata"));
    contenuto->addWidget(titolo);
    auto* testo = new QLabel(sezione.testo, scheda);
    testo->setObjectName(QStringLiteral("testoRiservata"));
    testo->setWordWrap(true);
    contenuto->addWidget(testo);
    auto* suggerimento = new QLabel(sezione.suggerimento, scheda);
    suggerimento->setObjectName(QStringLiteral("suggerimentoRiservata"));
    suggerimento->setWordWrap(true);
    contenuto->addWidget(suggerimento);
}

} // namespace orvek::app
