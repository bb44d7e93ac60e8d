/*
 * Lays out a panel with a title, a sentence and a danger button, and turns its input into the
 * signals confermato and annullato. The panel runs nothing itself: its owner acts on confermato,
 * calls impostaInCorso(true) while the work lasts and impostaInCorso(false) when it ends. Both
 * buttons and the Escape key consult the same m_inCorso flag before they signal.
 */
#include "shared/ui/pannello_conferma.h"

#include "shared/ui/button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::ui {

namespace {

QLabel* testoPannello(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(nomeOggetto);
    // Plain text shows a name containing < or & as written, where QLabel's automatic detection
    // could take it for markup.
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

} // namespace

PannelloConferma::PannelloConferma(const QString& titolo, const QString& testo,
                                   const QString& azione, Simbolo icona, QWidget* genitore)
    : QFrame(genitore)
{
    setAccessibleName(titolo);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(20, 16, 20, 16);
    riga->setSpacing(16);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    testi->addWidget(testoPannello(titolo, QStringLiteral("titoloConferma"), this));
    auto* spiegazione = testoPannello(testo, QStringLiteral("testoConferma"), this);
    spiegazione->setWordWrap(true);
    testi->addWidget(spiegazione);
    riga->addLayout(testi, 1);

    m_pulsante = new Button(azione, VarianteButton::Pericolo, DimensioneButton::Sm, this);
    m_pulsante->setAccessibleName(azione);
    m_pulsante->impostaIconaSinistra(icona);
    connect(m_pulsante, &QPushButton::clicked, this, [this] {
        if (!m_inCorso)
            Q_EMIT confermato();
    });
    riga->addWidget(m_pulsante, 0, Qt::AlignVCenter);
}

void PannelloConferma::impostaInCorso(bool inCorso)
{
    m_inCorso = inCorso;
    m_pulsante->impostaInCaricamento(inCorso);
    if (m_annulla)
        m_annulla->setEnabled(!inCorso);
}

void PannelloConferma::conAnnulla()
{
    if (m_annulla)
        return;
    m_annulla =
        new Button(QStringLiteral("Annulla"), VarianteButton::Fantasma, DimensioneButton::Sm, this);
    m_annulla->setObjectName(QStringLiteral("annullaConferma"));
    m_annulla->setAccessibleName(QStringLiteral("Annulla"));
    connect(m_annulla, &QPushButton::clicked, this, [this] {
        if (!m_inCorso)
            Q_EMIT annullato();
    });
    // The cast relies on the constructor having installed a QHBoxLayout. With the texts at 0 and
    // the action at 1, indexOf gives 1: "Annulla" goes in at 1 and the action moves to 2.
    auto* riga = static_cast<QHBoxLayout*>(layout());
    riga->insertWidget(riga->indexOf(m_pulsante), m_annulla, 0, Qt::AlignVCenter);
    // Created after the action, "Annulla" would otherwise follow it in the Tab order.
    setTabOrder(m_annulla, m_pulsante);
}

void PannelloConferma::keyPressEvent(QKeyEvent* evento)
{
    // Returning without the base class leaves the key accepted, so a dialog around the panel does
    // not react to the same Escape.
    if (m_annulla && evento->key() == Qt::Key_Escape && !m_inCorso) {
        Q_EMIT annullato();
        return;
    }
    QFrame::keyPressEvent(evento);
}

} // namespace orvek::ui
