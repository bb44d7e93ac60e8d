#include "shared/ui/modal.h"

#include "shared/ui/button_icona.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvek::ui {

namespace {

// notte-950 at 50 % over the owner's window while the dialog is up.
class Sfondo : public QWidget {
public:
    explicit Sfondo(QWidget* finestra) : QWidget(finestra)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(finestra->rect());
        finestra->installEventFilter(this);
        show();
        raise();
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // Follows the window while the dialog is up.
        if (oggetto == parentWidget() && evento->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), conOpacita(NOTTE_950, 0.5));
    }
};

// A scroll area as tall as its content, up to the height it is given.
class Scorrimento : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize dentro = widget() ? widget()->sizeHint() : QSize();
        const int f = 2 * frameWidth();
        return QSize(dentro.width() + f, qMin(dentro.height() + f, maximumHeight()));
    }
};

bool puoPrendereFuoco(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

int Modal::larghezzaMassima(LarghezzaModal l)
{
    switch (l) {
    case LarghezzaModal::Sm:
        return 448;
    case LarghezzaModal::Md:
        return 672;
    case LarghezzaModal::Lg:
        return 896;
    }
    return 672;
}

int Modal::larghezzaMinima(LarghezzaModal l)
{
    switch (l) {
    case LarghezzaModal::Sm:
        return 360;
    case LarghezzaModal::Md:
        return 520;
    case LarghezzaModal::Lg:
        return 720;
    }
    return 520;
}

Modal::Modal(const QString& titolo, QWidget* genitore) : QDialog(genitore)
{
    setModal(true);
    setWindowTitle(titolo);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, BIANCO);
    setPalette(p);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);

    auto* testa = new QWidget(this);
    auto* rigaTesta = new QHBoxLayout(testa);
    rigaTesta->setContentsMargins(24, 20, 16, 16);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    m_titolo = new QLabel(titolo, testa);
    m_titolo->setObjectName(QStringLiteral("titoloModal"));
    m_titolo->setWordWrap(true);
    m_descrizione = new QLabel(testa);
    m_descrizione->setObjectName(QStringLiteral("descrizioneModal"));
    m_descrizione->setWordWrap(true);
    m_descrizione->hide();
    testi->addWidget(m_titolo);
    testi->addWidget(m_descrizione);
    rigaTesta->addLayout(testi, 1);
    auto* chiudi = new ButtonIcona(Simbolo::Chiudi, QStringLiteral("Chiudi"), testa, 32);
    chiudi->setObjectName(QStringLiteral("chiudiModal"));
    connect(chiudi, &QToolButton::clicked, this, &Modal::onChiudi);
    rigaTesta->addWidget(chiudi, 0, Qt::AlignTop);
    colonna->addWidget(testa);

    m_scorrimento = new Scorrimento(this);
    m_scorrimento->setObjectName(QStringLiteral("corpoModal"));
    m_scorrimento->setWidgetResizable(true);
    m_scorrimento->setFrameShape(QFrame::NoFrame);
    m_scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* corpo = new QWidget;
    corpo->setAutoFillBackground(false);
    // Content that grows or shrinks after opening resizes the dialog.
    corpo->installEventFilter(this);
    m_contenuto = new QVBoxLayout(corpo);
    m_contenuto->setContentsMargins(24, 4, 24, 24);
    m_contenuto->setSpacing(16);
    m_scorrimento->setWidget(corpo);
    // setWidget fills the content with the window grey; the dialog's white must show through.
    corpo->setAutoFillBackground(false);
    m_scorrimento->viewport()->setAutoFillBackground(false);
    colonna->addWidget(m_scorrimento, 1);

    m_piede = new QWidget(this);
    m_piede->setObjectName(QStringLiteral("piedeModal"));
    m_piede->setAttribute(Qt::WA_StyledBackground);
    m_azioni = new QHBoxLayout(m_piede);
    m_azioni->setContentsMargins(24, 12, 24, 12);
    m_azioni->setSpacing(8);
    m_azioni->addStretch(1);
    m_piede->hide();
    colonna->addWidget(m_piede);

    impostaLarghezza(LarghezzaModal::Md);
}

void Modal::impostaTitolo(const QString& titolo)
{
    m_titolo->setText(titolo);
    setWindowTitle(titolo);
}

void Modal::impostaDescrizione(const QString& descrizione)
{
    m_descrizione->setText(descrizione);
    m_descrizione->setVisible(!descrizione.isEmpty());
}

void Modal::impostaLarghezza(LarghezzaModal larghezza)
{
    m_larghezza = larghezza;
    setMaximumWidth(larghezzaMassima(larghezza));
    adattaAllaFinestra();
}

void Modal::aggiungiAzione(QWidget* azione)
{
    m_azioni->addWidget(azione);
    m_piede->show();
}

void Modal::aggiungiAzioneSinistra(QWidget* azione)
{
    m_azioni->insertWidget(0, azione);
    m_piede->show();
}

void Modal::impostaAzionePrincipale(QPushButton* pulsante, std::function<void()> azione,
                                    std::function<void()> controllo)
{
    m_principale = pulsante;
    pulsante->setDefault(true);
    connect(pulsante, &QPushButton::clicked, this,
            [this, azione = std::move(azione), controllo = std::move(controllo)] {
                if (dateNonValide(this).isEmpty())
                    return azione();
                if (controllo)
                    controllo();
                dateValide(this);
            });
}

void Modal::impostaAperta(bool aperta)
{
    if (aperta && !isVisible())
        open();
    else if (!aperta && isVisible())
        QDialog::done(QDialog::Rejected);
}

void Modal::reject()
{
    // Escape and the window's close land here: the owner decides.
    Q_EMIT onChiudi();
}

QWidget* Modal::finestraDiRiferimento() const
{
    QWidget* finestra = parentWidget() ? parentWidget()->window() : nullptr;
    while (finestra && qobject_cast<QDialog*>(finestra) && finestra->parentWidget())
        finestra = finestra->parentWidget()->window();
    return finestra;
}

void Modal::adattaAllaFinestra()
{
    const QWidget* finestra = finestraDiRiferimento();
    const QSize area =
        finestra ? finestra->size() : (screen() ? screen()->availableSize() : QSize(1440, 900));
    // Never narrower than the dialog's declared minimum, nor than what its body and footer
    // need, with room for the body's scroll bar: the body never scrolls sideways.
    const int corpo = m_scorrimento->widget()->minimumSizeHint().width() +
                      2 * m_scorrimento->frameWidth() +
                      m_scorrimento->verticalScrollBar()->sizeHint().width();
    const int piede = m_piede->isHidden() ? 0 : m_piede->minimumSizeHint().width();
    const int minima = std::max({larghezzaMinima(m_larghezza), corpo, piede});
    setFixedWidth(qMax(minima, qMin(larghezzaMassima(m_larghezza), area.width() - 32)));
    const int massimo = qRound(area.height() * 0.65);
    m_scorrimento->setMaximumHeight(massimo);
    // A top-level window is sized to a share of the screen by default: ask for the content's
    // own height so the body scrolls only past 65 % of the owner's window.
    m_scorrimento->setMinimumHeight(qMin(m_scorrimento->widget()->sizeHint().height(), massimo));
    if (!isVisible())
        return;
    adjustSize();
    // Centred over the window it belongs to, as when it opened.
    if (const QWidget* sopra = parentWidget() ? parentWidget()->window() : nullptr) {
        const QPoint centro = sopra->mapToGlobal(sopra->rect().center());
        move(centro - QPoint(width() / 2, height() / 2));
    }
}

bool Modal::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_osservata.data() && evento->type() == QEvent::Resize)
        adattaAllaFinestra();
    else if (oggetto == m_scorrimento->widget() && evento->type() == QEvent::LayoutRequest)
        adattaAllaFinestra();
    return QDialog::eventFilter(oggetto, evento);
}

void Modal::showEvent(QShowEvent* evento)
{
    // Who has the focus now, or who will have it again when the owner's window is active.
    QWidget* fuoco = QApplication::focusWidget();
    if (!fuoco || fuoco == this || isAncestorOf(fuoco))
        fuoco = parentWidget() ? parentWidget()->window()->focusWidget() : nullptr;
    m_origine = fuoco;
    m_antenatiOrigine.clear();
    for (QWidget* p = fuoco ? fuoco->parentWidget() : nullptr; p; p = p->parentWidget())
        m_antenatiOrigine.append(p);
    if (QWidget* finestra = finestraDiRiferimento(); finestra != m_osservata.data()) {
        if (m_osservata)
            m_osservata->removeEventFilter(this);
        m_osservata = finestra;
        if (finestra)
            finestra->installEventFilter(this);
    }
    adattaAllaFinestra();
    if (auto* finestra = parentWidget() ? parentWidget()->window() : nullptr; finestra && !m_sfondo)
        m_sfondo = new Sfondo(finestra);
    QDialog::showEvent(evento);
    adjustSize();
}

void Modal::hideEvent(QHideEvent* evento)
{
    delete m_sfondo;
    QDialog::hideEvent(evento);
    if (!evento->spontaneous()) {
        restituisciFuoco();
        Q_EMIT onChiudi();
    }
}

void Modal::restituisciFuoco()
{
    QWidget* destinazione = puoPrendereFuoco(m_origine) ? m_origine.data() : nullptr;
    // The opener is gone but the window already gave the focus to a control of its own (a
    // page opened after a save): that one keeps it.
    const QWidget* finestra = parentWidget() ? parentWidget()->window() : nullptr;
    if (const QWidget* attuale = finestra ? finestra->focusWidget() : nullptr;
        !destinazione && attuale && attuale->isVisible() && attuale != this &&
        !isAncestorOf(attuale)) {
        m_origine = nullptr;
        m_antenatiOrigine.clear();
        return;
    }
    // The opener is gone (a deleted record's card): the nearest of its parents still shown
    // gives the focus to the first control it holds.
    for (const auto& antenato : std::as_const(m_antenatiOrigine)) {
        if (destinazione)
            break;
        if (!antenato || !antenato->isVisible())
            continue;
        if (puoPrendereFuoco(antenato)) {
            destinazione = antenato;
            break;
        }
        for (auto* figlio : antenato->findChildren<QWidget*>()) {
            if (puoPrendereFuoco(figlio) && !qobject_cast<QDialog*>(figlio->window()) &&
                figlio->window() == antenato->window()) {
                destinazione = figlio;
                break;
            }
        }
    }
    if (!destinazione && parentWidget())
        destinazione = parentWidget();
    m_origine = nullptr;
    m_antenatiOrigine.clear();
    if (destinazione)
        destinazione->setFocus(Qt::OtherFocusReason);
}

} // namespace orvek::ui
