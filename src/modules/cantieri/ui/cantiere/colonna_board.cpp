/*
 * Turns a list of work items into one board column: a header with state and count, the cards, and
 * a quick-add box at the bottom. It changes no work item itself. Drops, card actions and confirmed
 * titles leave as signals, and the owner answers by calling mostra with new cards or
 * impostaInserimento with the quick-add's state. The state given at construction is sent with the
 * drop, open and confirm signals and picks the border colour. The drag handlers share one
 * highlight flag, which paintEvent reads.
 */
#include "modules/cantieri/ui/cantiere/colonna_board.h"

#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/cantieri/ui/cantiere/card_lavorazione.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// No default case, so a compiler can warn when a state is added without a colour. The last return
// covers a value outside the listed ones.
QColor coloreBordo(StatoLavorazione stato)
{
    switch (stato) {
    case StatoLavorazione::DaFare:
        return ui::CEMENTO_400;
    case StatoLavorazione::InCorso:
        return ui::INFO;
    case StatoLavorazione::VerificaDl:
        return ui::CANTIERE_500;
    case StatoLavorazione::Approvato:
        return ui::VALIDO;
    }
    return ui::CEMENTO_400;
}

} // namespace

ColonnaBoard::ColonnaBoard(StatoLavorazione stato, QWidget* genitore)
    : QWidget(genitore), m_stato(stato)
{
    setObjectName(QStringLiteral("colonnaBoard"));
    // Without this Qt sends the column none of the drag and drop events handled below.
    setAcceptDrops(true);
    setMinimumHeight(ALTEZZA_MINIMA);
    setAccessibleName(etichettaStatoLavorazione(stato));

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(12, 16, 12, 12);
    colonna->setSpacing(8);

    auto* testa = new QHBoxLayout;
    m_etichetta = new QLabel(etichettaStatoLavorazione(stato).toUpper(), this);
    m_etichetta->setObjectName(QStringLiteral("etichettaColonnaBoard"));
    m_conteggio = new QLabel(QStringLiteral("0"), this);
    m_conteggio->setObjectName(QStringLiteral("conteggioColonnaBoard"));
    testa->addWidget(m_etichetta);
    testa->addStretch(1);
    testa->addWidget(m_conteggio);
    colonna->addLayout(testa);

    // The cards have a nested layout of their own, so mostra can remove and append them without
    // disturbing the header above or the quick-add below.
    m_colonnaCarte = new QVBoxLayout;
    m_colonnaCarte->setSpacing(8);
    colonna->addLayout(m_colonnaCarte);

    m_apri = new ui::Button(QStringLiteral("Aggiungi"), ui::VarianteButton::Fantasma,
                            ui::DimensioneButton::Sm, this);
    m_apri->setObjectName(QStringLiteral("apriInserimentoRapido"));
    m_apri->setAccessibleName(
        QStringLiteral("Aggiungi lavorazione in %1").arg(etichettaStatoLavorazione(stato)));
    m_apri->impostaIconaSinistra(ui::Simbolo::Piu);
    colonna->addWidget(m_apri);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("boxInserimentoRapido"));
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    m_titolo = new QLineEdit(m_box);
    m_titolo->setObjectName(QStringLiteral("titoloInserimentoRapido"));
    m_titolo->setPlaceholderText(QStringLiteral("Titolo della lavorazione…"));
    m_titolo->setAccessibleName(QStringLiteral("Titolo della lavorazione"));
    m_titolo->setFixedHeight(36);
    // Enter and Escape typed in the field are caught by eventFilter, not by the field.
    m_titolo->installEventFilter(this);
    box->addWidget(m_titolo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->setSpacing(8);
    m_aggiungi = new ui::Button(QStringLiteral("Aggiungi"), ui::VarianteButton::Primario,
                                ui::DimensioneButton::Sm, m_box);
    m_aggiungi->setObjectName(QStringLiteral("confermaInserimentoRapido"));
    m_annulla = new ui::Button(QStringLiteral("Annulla"), ui::VarianteButton::Fantasma,
                               ui::DimensioneButton::Sm, m_box);
    m_annulla->setObjectName(QStringLiteral("annullaInserimentoRapido"));
    pulsanti->addWidget(m_aggiungi);
    pulsanti->addWidget(m_annulla);
    pulsanti->addStretch(1);
    box->addLayout(pulsanti);
    m_box->hide();
    colonna->addWidget(m_box);
    // Takes the spare height, so that a short column keeps its cards and button at the top.
    colonna->addStretch(1);

    connect(m_apri, &QPushButton::clicked, this, [this] { Q_EMIT inserimentoRichiesto(m_stato); });
    connect(m_annulla, &QPushButton::clicked, this, &ColonnaBoard::inserimentoAnnullato);
    connect(m_aggiungi, &QPushButton::clicked, this,
            [this] { Q_EMIT inserimentoConfermato(m_stato); });
    // textChanged also fires when impostaInserimento fills the field. The button must follow the
    // text in both cases, but titoloCambiato goes out just for the user's edits, or the owner
    // would get its own title back as a change.
    connect(m_titolo, &QLineEdit::textChanged, this, [this](const QString& testo) {
        m_aggiungi->setEnabled(!testo.trimmed().isEmpty());
        if (!m_riempimento)
            Q_EMIT titoloCambiato(testo);
    });
}

// Replaces the whole set of cards even if the data is unchanged, so pointers taken earlier from
// carte() must not be kept across a call. The card's constructor takes the item by value: the
// pointers in the list need to last for this call alone, and none may be null.
void ColonnaBoard::mostra(const std::vector<const LavorazioneBoard*>& lavorazioni,
                          const QString& oggiIso)
{
    // The board puts the focus back once every column is drawn.
    for (CardLavorazione* carta : std::as_const(m_carte)) {
        // Deletion waits for the event loop. Hidden and out of the layout, the old card neither
        // shows nor takes room beside the new ones meanwhile.
        carta->hide();
        m_colonnaCarte->removeWidget(carta);
        // Later: a card may be inside its own menu right now.
        carta->deleteLater();
    }
    m_carte.clear();
    for (const LavorazioneBoard* lavorazione : lavorazioni) {
        auto* carta = new CardLavorazione(*lavorazione, oggiIso, this);
        // The card's signals are passed on unchanged, so the board connects to the column and need
        // not follow cards that come and go.
        connect(carta, &CardLavorazione::apriDettaglio, this, &ColonnaBoard::apriDettaglio);
        connect(carta, &CardLavorazione::spostamentoRichiesto, this,
                &ColonnaBoard::spostamentoRichiesto);
        connect(carta, &CardLavorazione::trascinamentoIniziato, this,
                &ColonnaBoard::trascinamentoIniziato);
        connect(carta, &CardLavorazione::trascinamentoFinito, this,
                &ColonnaBoard::trascinamentoFinito);
        m_colonnaCarte->addWidget(carta);
        // Shown now rather than on the layout's next turn, so that the board can focus it.
        carta->show();
        m_carte.append(carta);
    }
    m_conteggio->setText(QString::number(m_carte.size()));
}

QString ColonnaBoard::conteggio() const
{
    return m_conteggio->text();
}

void ColonnaBoard::impostaInserimento(bool aperto, const QString& titolo, bool inCorso)
{
    // Asks whether the box would show if the column did. Plain isVisible is false while the page
    // is hidden, and an open box would then look newly opened and take the focus.
    const bool eraAperto = m_box->isVisibleTo(this);
    m_riempimento = true;
    // setText moves the cursor to the end, so a title equal to the field's text is not written
    // again: the user may be typing in the middle of it.
    if (m_titolo->text() != titolo)
        m_titolo->setText(titolo);
    m_riempimento = false;
    // Needed besides the textChanged handler: an unchanged text sends no signal, and a new button
    // would stay enabled over an empty title.
    m_aggiungi->setEnabled(!titolo.trimmed().isEmpty());
    m_aggiungi->impostaInCaricamento(inCorso);
    m_apri->setVisible(!aperto);
    m_box->setVisible(aperto);
    if (aperto && !eraAperto)
        m_titolo->setFocus();
}

bool ColonnaBoard::inserimentoAperto() const
{
    return m_box->isVisibleTo(this);
}

bool ColonnaBoard::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_titolo && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            if (!m_titolo->text().trimmed().isEmpty())
                Q_EMIT inserimentoConfermato(m_stato);
            // The key is consumed even when the title is blank and nothing was sent.
            return true;
        }
        if (tasto->key() == Qt::Key_Escape) {
            Q_EMIT inserimentoAnnullato();
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void ColonnaBoard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(forma, m_evidenziata ? ui::conOpacita(ui::CANTIERE_100, 0.6)
                                    : ui::conOpacita(ui::CEMENTO_100, 0.7));
    // The top border in the state's colour.
    p.save();
    // The clip makes the 3 pixel bar follow the rounded corners.
    p.setClipPath(forma);
    p.fillRect(QRect(0, 0, width(), 3), coloreBordo(m_stato));
    p.restore();
}

void ColonnaBoard::evidenzia(bool si)
{
    if (m_evidenziata == si)
        return;
    m_evidenziata = si;
    update();
}

void ColonnaBoard::dragEnterEvent(QDragEnterEvent* evento)
{
    // The test is just for the presence of text. Whether it names a work item is for the receiver
    // of rilasciato to decide.
    if (!evento->mimeData()->hasText())
        return;
    evento->setDropAction(Qt::MoveAction);
    evento->accept();
    evidenzia(true);
}

void ColonnaBoard::dragMoveEvent(QDragMoveEvent* evento)
{
    if (!evento->mimeData()->hasText())
        return;
    // Set on each move as well: the action proposed by the system can change with the modifier
    // keys, and a card is moved, not copied.
    evento->setDropAction(Qt::MoveAction);
    evento->accept();
}

void ColonnaBoard::dragLeaveEvent(QDragLeaveEvent*)
{
    evidenzia(false);
}

void ColonnaBoard::dropEvent(QDropEvent* evento)
{
    // A drop ends the drag without a leave event, so the highlight is cleared here, before the
    // early return.
    evidenzia(false);
    if (!evento->mimeData()->hasText())
        return;
    evento->setDropAction(Qt::MoveAction);
    evento->accept();
    Q_EMIT rilasciato(evento->mimeData()->text(), m_stato);
}

} // namespace orvek::cantieri
