/*
 * Lays out a strip of tabs and keeps one of them current, by mouse or keyboard. m_corrente holds
 * the choice: clicks and keys go through impostaCorrente, which stores the index, has allinea copy
 * it to the tabs' checked state and focus policy, and then emits correnteCambiata. The strip sees
 * the keys of its tabs through an event filter installed as each one is added.
 */
#include "shared/ui/schede.h"

#include "shared/ui/accessibilita.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace orvek::ui {

Scheda::Scheda(const QString& etichetta, QWidget* genitore)
    : QPushButton(etichetta, genitore), m_etichetta(etichetta)
{
    installaAccessibilita();
    setCheckable(true);
    // In a dialog, an auto-default button with the focus would take Enter away from the main
    // action.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A square tab: the ring keeps only a slight rounding.
    setProperty("raggioFuoco", 4);
}

void Scheda::impostaConteggio(std::optional<int> conteggio)
{
    m_conteggio = conteggio;
    // Rebuilt from m_etichetta, so counts never pile up: "Dipendenti" with 12 gives "Dipendenti
    // 12", with 0 "Dipendenti 0", and without a value the bare label again.
    setText(conteggio ? m_etichetta + u' ' + QString::number(*conteggio) : m_etichetta);
}

BarraSchede::BarraSchede(const QString& nome, QWidget* genitore)
    : QWidget(genitore), m_riga(new QHBoxLayout(this))
{
    installaAccessibilita();
    setAccessibleName(nome);
    // The line under the tabs is the stylesheet's border.
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_riga->setContentsMargins(0, 0, 0, 0);
    m_riga->setSpacing(4);
    m_riga->addStretch(1);
}

int BarraSchede::aggiungi(const QString& etichetta)
{
    auto* scheda = new Scheda(etichetta, this);
    const int indice = numeroSchede();
    scheda->installEventFilter(this);
    connect(scheda, &QAbstractButton::clicked, this, [this, scheda] {
        const auto indice = m_schede.indexOf(scheda);
        if (indice >= 0)
            impostaCorrente(static_cast<int>(indice));
        // Pressed again, the current tab stays current.
        allinea();
    });
    // The constructor's stretch must stay last, as it holds the tabs to the left: with it alone
    // count() is 1, so the first tab goes in at 0.
    m_riga->insertWidget(m_riga->count() - 1, scheda);
    m_schede.append(scheda);
    // The first tab becomes current without correnteCambiata, so a page cannot wait for the signal
    // to show its first content.
    if (m_corrente < 0)
        m_corrente = indice;
    allinea();
    return indice;
}

Scheda* BarraSchede::scheda(int indice) const
{
    return indice >= 0 && indice < numeroSchede() ? m_schede.at(indice) : nullptr;
}

void BarraSchede::impostaCorrente(int indice)
{
    if (indice < 0 || indice >= numeroSchede() || indice == m_corrente)
        return;
    // The tabs are brought in step before the signal, so handlers find the strip already showing
    // the new choice.
    m_corrente = indice;
    allinea();
    Q_EMIT correnteCambiata(indice);
}

void BarraSchede::impostaConteggio(int indice, std::optional<int> conteggio)
{
    if (Scheda* s = scheda(indice))
        s->impostaConteggio(conteggio);
}

void BarraSchede::allinea()
{
    for (int i = 0; i < numeroSchede(); ++i) {
        Scheda* s = m_schede.at(i);
        s->setChecked(i == m_corrente);
        // Tab reaches the strip on its current tab only; the arrows do the rest.
        s->setFocusPolicy(i == m_corrente ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool BarraSchede::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* scheda = qobject_cast<Scheda*>(oggetto);
    if (evento->type() != QEvent::KeyPress || !scheda || !m_schede.contains(scheda))
        return QWidget::eventFilter(oggetto, evento);
    // Moves start from the focused tab and wrap: of three tabs, Left on 0 gives 2 and Right on 2
    // gives 0. A single tab leads back to itself, and impostaCorrente then does nothing.
    const int qui = static_cast<int>(m_schede.indexOf(scheda));
    const int ultima = numeroSchede() - 1;
    int verso = -1;
    switch (static_cast<QKeyEvent*>(evento)->key()) {
    case Qt::Key_Left:
        verso = qui > 0 ? qui - 1 : ultima;
        break;
    case Qt::Key_Right:
        verso = qui < ultima ? qui + 1 : 0;
        break;
    case Qt::Key_Home:
        verso = 0;
        break;
    case Qt::Key_End:
        verso = ultima;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A button would pass the focus on, as Tab does; a tab keeps it.
        return true;
    default:
        // Other keys, Space and Tab among them, go on to the button's own handling.
        return false;
    }
    impostaCorrente(verso);
    m_schede.at(verso)->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace orvek::ui
