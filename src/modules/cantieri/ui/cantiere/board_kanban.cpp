/*
 * Shows a site's work items as columns by state and turns the user's gestures into writes. Data
 * enters through impostaLavorazioni and is drawn by aggiornaColonne, which filters by phase, sorts
 * by key and restores the keyboard focus. Moves and new items go to the server in coroutines that
 * leave the held list untouched, so the board changes when a new list is handed in. The open add
 * box, its title and the pending flag live here and are pushed to the columns by
 * aggiornaInserimento. A timer redraws the cards when the day changes.
 */
#include "modules/cantieri/ui/cantiere/board_kanban.h"

#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/cantieri/ui/cantiere/card_lavorazione.h"
#include "modules/cantieri/ui/cantiere/colonna_board.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/lib/formato.h"
#include "shared/lib/orologio.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/chip.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

namespace orvek::cantieri {

namespace {

// The board's refusal notice and its columns.
const ui::RegoleStile stile{
    "cantieri/board",
    "QFrame#avvisoSpostamento { background: @k50; border: 1px solid @k500a40; border-radius: 12px; "
    "}\n"
    "QLabel#testoAvvisoSpostamento { font-size: 14px; color: @n900; }\n"
    "QLabel#etichettaColonnaBoard { font-size: 12px; font-weight: 600; color: @n800; }\n"
    "QLabel#conteggioColonnaBoard { font-size: 12px; font-weight: 500; color: @c500; }\n"
    "QPushButton#apriInserimentoRapido { border: 1px dashed @c300; color: @c600; }\n"
    "QPushButton#apriInserimentoRapido:hover { border-color: @k500; color: @n900; }\n"};

// The notice of a refused or failed move: assistive technology finds an alert, with its
// sentence.
class AvvisoSpostamento : public QFrame {
public:
    using QFrame::QFrame;
};

// Gives the frame the alert role and reads the description from the label inside it when asked, so
// it follows the sentence set by mostraAvviso without a second copy.
class AccessibileAvviso : public QAccessibleWidget {
public:
    explicit AccessibileAvviso(QWidget* w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            if (const auto* testo = widget()->findChild<QLabel*>())
                return testo->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Returning nullptr leaves the object to Qt's other factories. The type is tested with a cast
// because AvvisoSpostamento has no Q_OBJECT, so its meta-object would still say QFrame.
QAccessibleInterface* fabbricaAvviso(const QString&, QObject* oggetto)
{
    if (auto* avviso = dynamic_cast<AvvisoSpostamento*>(oggetto))
        return new AccessibileAvviso(avviso);
    return nullptr;
}

} // namespace

BoardKanban::BoardKanban(QString cantiereId, QWidget* genitore)
    : QWidget(genitore), m_cantiereId(std::move(cantiereId)), m_oggi(oggiIso()),
      m_mezzanotte(new QTimer(this))
{
    setObjectName(QStringLiteral("boardKanban"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);

    m_fasi = new ui::GruppoChip(QStringLiteral("Fase"), this);
    m_fasi->setObjectName(QStringLiteral("filtroFasi"));
    colonna->addWidget(m_fasi);

    // The static initialiser runs once per process, so opening several boards does not install the
    // factory again.
    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(fabbricaAvviso);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);
    m_riquadroAvviso = new AvvisoSpostamento(this);
    m_riquadroAvviso->setObjectName(QStringLiteral("avvisoSpostamento"));
    m_riquadroAvviso->setAccessibleName(QStringLiteral("Spostamento non consentito"));
    auto* riga = new QHBoxLayout(m_riquadroAvviso);
    riga->setContentsMargins(16, 12, 12, 12);
    riga->setSpacing(10);
    riga->addWidget(
        new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::CANTIERE_700, 16, m_riquadroAvviso), 0,
        Qt::AlignVCenter);
    m_testoAvviso = new QLabel(m_riquadroAvviso);
    m_testoAvviso->setObjectName(QStringLiteral("testoAvvisoSpostamento"));
    m_testoAvviso->setWordWrap(true);
    riga->addWidget(m_testoAvviso, 1);
    auto* chiudi = new ui::Button(QStringLiteral("Chiudi"), ui::VarianteButton::Fantasma,
                                  ui::DimensioneButton::Sm, m_riquadroAvviso);
    chiudi->setObjectName(QStringLiteral("chiudiAvvisoSpostamento"));
    riga->addWidget(chiudi, 0, Qt::AlignVCenter);
    m_riquadroAvviso->hide();
    colonna->addWidget(m_riquadroAvviso);

    auto* colonne = new QHBoxLayout;
    colonne->setSpacing(16);
    for (std::size_t i = 0; i < COLONNE.size(); ++i) {
        auto* c = new ColonnaBoard(COLONNE[i], this);
        m_colonne[i] = c;
        colonne->addWidget(c, 1);
        // Dropping a card and asking for a move from the column end in the same slot, so both obey
        // the same rules.
        connect(c, &ColonnaBoard::rilasciato, this, &BoardKanban::sposta);
        connect(c, &ColonnaBoard::spostamentoRichiesto, this, &BoardKanban::sposta);
        connect(c, &ColonnaBoard::apriDettaglio, this, &BoardKanban::apriDettaglio);
        connect(c, &ColonnaBoard::inserimentoRichiesto, this,
                [this](StatoLavorazione stato) { apriInserimento(stato); });
        connect(c, &ColonnaBoard::inserimentoAnnullato, this, [this, c] {
            // While a new item is being written the box cannot be cancelled: its title is still
            // needed if the write fails.
            if (m_inserimentoInCorso)
                return;
            // The title goes first because apriInserimento passes it on to the columns at once;
            // otherwise the old text would return with the next box.
            m_titoloInserimento.clear();
            apriInserimento(std::nullopt);
            // The focus on the last card added here, else on the column's add button.
            const QString aggiunta = std::exchange(m_ultimaAggiunta, QString());
            if (CardLavorazione* nuova = carta(aggiunta)) {
                nuova->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The item was created but its card is not on the board yet: its id is kept so that
            // aggiornaColonne can focus the card when it arrives. If nothing was added the id is
            // empty and matches no card.
            m_fuocoInAttesa = aggiunta;
            c->pulsanteApri()->setFocus(Qt::OtherFocusReason);
        });
        // The text is mirrored here because aggiornaInserimento hands it back to the columns at
        // each refresh.
        connect(c, &ColonnaBoard::titoloCambiato, this,
                [this](const QString& titolo) { m_titoloInserimento = titolo; });
        connect(c, &ColonnaBoard::inserimentoConfermato, this, &BoardKanban::confermaInserimento);
        connect(c, &ColonnaBoard::trascinamentoIniziato, this, [this] { m_trascinamento = true; });
        connect(c, &ColonnaBoard::trascinamentoFinito, this, [this] {
            // The flag must drop before the waiting list is applied, or impostaLavorazioni would
            // put it aside again.
            m_trascinamento = false;
            if (m_inAttesa)
                impostaLavorazioni(*std::exchange(m_inAttesa, std::nullopt));
        });
    }
    colonna->addLayout(colonne);
    colonna->addStretch(1);

    connect(chiudi, &QPushButton::clicked, this, [this] { mostraAvviso(std::nullopt); });
    connect(m_fasi, &ui::GruppoChip::valoreCambiato, this, [this](const QString& valore) {
        m_filtro = daTesto<FaseLavorazione>(valore);
        aggiornaColonne();
    });
    aggiornaChip();
    aggiornaInserimento();

    m_mezzanotte->setSingleShot(true);
    // A coarse timer may fire up to 5 % of fourteen hours late: lateness would wait for it.
    m_mezzanotte->setTimerType(Qt::PreciseTimer);
    connect(m_mezzanotte, &QTimer::timeout, this, &BoardKanban::controllaGiorno);
    // m_oggi was set just above, so this first call normally finds the same day and only starts
    // the timer.
    controllaGiorno();
}

// Runs once at construction and then at each timeout. The timer is single-shot, so every run has
// to start it again, whether or not the day has changed.
void BoardKanban::controllaGiorno()
{
    const QString oggi = oggiIso();
    if (oggi != m_oggi) {
        m_oggi = oggi;
        // The columns are redrawn before the signal, so a slot connected to it finds the board
        // already on the new day.
        aggiornaColonne();
        Q_EMIT giornoCambiato();
    }
    // A second past midnight: a timer that fires early finds the same day and waits again.
    const QDateTime adesso = orologio::adesso();
    const QDateTime mezzanotte(adesso.date().addDays(1), QTime(0, 0));
    // At 23:59:50 this waits 10000 ms plus 1000. The lower bound keeps a negative distance from
    // reaching the timer.
    const qint64 attesa = std::max<qint64>(adesso.msecsTo(mezzanotte), 0) + 1000;
    m_mezzanotte->start(std::chrono::milliseconds(attesa));
}

// Searches the cards on show, not the data: an item hidden by the phase filter gives nullptr just
// like an unknown id.
CardLavorazione* BoardKanban::carta(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const ColonnaBoard* c : m_colonne) {
        for (CardLavorazione* carta : c->carte()) {
            if (carta->lavorazione().id == id)
                return carta;
        }
    }
    return nullptr;
}

// Tries the card itself in whichever column it stands, then the card now at its old place, then
// the column's title field or add button. The index is clamped: after the last of four cards is
// deleted, index 3 becomes 2; after one in the middle goes, the next card takes the focus.
void BoardKanban::mettiFuoco(const QString& id, StatoLavorazione stato, int indice)
{
    if (CardLavorazione* trovata = carta(id)) {
        trovata->setFocus(Qt::OtherFocusReason);
        return;
    }
    ColonnaBoard* c = colonna(stato);
    if (!c)
        return;
    const auto& carte = c->carte();
    if (!carte.isEmpty())
        carte.at(std::clamp<qsizetype>(indice, 0, carte.size() - 1))
            ->setFocus(Qt::OtherFocusReason);
    else if (c->inserimentoAperto())
        c->campoTitolo()->setFocus(Qt::OtherFocusReason);
    else
        c->pulsanteApri()->setFocus(Qt::OtherFocusReason);
}

ColonnaBoard* BoardKanban::colonna(StatoLavorazione stato) const
{
    for (ColonnaBoard* c : m_colonne) {
        if (c->stato() == stato)
            return c;
    }
    return nullptr;
}

void BoardKanban::impostaLavorazioni(QList<LavorazioneBoard> lavorazioni)
{
    // Redrawing replaces the cards, so it must not happen under a drag. Only the newest list is
    // kept: a second one arriving meanwhile overwrites the first, and the end of the drag applies
    // it.
    if (m_trascinamento) {
        m_inAttesa = std::move(lavorazioni);
        return;
    }
    m_lavorazioni = std::move(lavorazioni);
    aggiornaChip();
    aggiornaColonne();
}

void BoardKanban::aggiornaChip()
{
    // Counts cover the whole site whatever filter is active, and a phase without items gets no
    // chip.
    std::map<FaseLavorazione, int> conteggi;
    for (const auto& l : std::as_const(m_lavorazioni))
        ++conteggi[l.fase];
    m_fasi->svuota();
    m_fasi->aggiungi(QString(), QStringLiteral("Tutte"));
    for (const FaseLavorazione fase : FASI) {
        if (const auto trovato = conteggi.find(fase); trovato != conteggi.end())
            m_fasi->aggiungi(aTesto(fase), etichettaFase(fase), trovato->second);
    }
    // The chips have just been rebuilt, so the selection has to be put back from m_filtro; an
    // empty value stands for all phases.
    m_fasi->impostaValore(m_filtro ? aTesto(*m_filtro) : QString());
}

void BoardKanban::aggiornaColonne()
{
    // The cards are made anew: the focused one keeps the focus in its new copy, in whichever
    // column it now stands, or leaves it to its neighbour when it has gone.
    QWidget* fuoco = window()->focusWidget();
    // Taken before the columns are redrawn, since removing cards can itself change the focus. No
    // focused widget counts as still being here, because nothing else has taken the focus.
    const bool fuocoQui = !fuoco || isAncestorOf(fuoco);
    std::optional<Dettaglio> focalizzata;
    if (auto* c = qobject_cast<CardLavorazione*>(fuoco); c && isAncestorOf(c)) {
        const ColonnaBoard* sua = colonna(c->lavorazione().stato);
        // Id, state and index are copied now: after mostra the old card must no longer be used.
        focalizzata = Dettaglio{c->lavorazione().id, c->lavorazione().stato,
                                static_cast<int>(sua ? sua->carte().indexOf(c) : 0)};
    }
    for (ColonnaBoard* c : m_colonne) {
        // These point into m_lavorazioni and hold only while the list is unchanged, so they are
        // collected afresh for each column and not stored here.
        std::vector<const LavorazioneBoard*> visibili;
        for (const auto& l : std::as_const(m_lavorazioni)) {
            if (l.stato == c->stato() && (!m_filtro || l.fase == *m_filtro))
                visibili.push_back(&l);
        }
        // Equal keys keep the detail's order.
        std::stable_sort(visibili.begin(), visibili.end(),
                         [](const LavorazioneBoard* a, const LavorazioneBoard* b) {
                             return a->ordine < b->ordine;
                         });
        c->mostra(visibili, m_oggi);
    }
    if (focalizzata) {
        mettiFuoco(focalizzata->id, focalizzata->colonna, focalizzata->indice);
    } else if (CardLavorazione* attesa = carta(m_fuocoInAttesa)) {
        // Only while the focus is still on the board: the user may have gone elsewhere.
        if (fuocoQui)
            attesa->setFocus(Qt::OtherFocusReason);
        // Cleared even when the focus was left elsewhere, so that a later refresh does not pull it
        // to this card.
        m_fuocoInAttesa.clear();
    }
}

// No text hides the notice; fallito only chooses between the accessible names for a failed write
// and for a move the rules refuse.
void BoardKanban::mostraAvviso(std::optional<QString> avviso, bool fallito)
{
    m_avviso = std::move(avviso);
    m_testoAvviso->setText(m_avviso.value_or(QString()));
    // Removes the detail of an earlier failure. inviaSpostamento sets its own tooltip after this
    // call, and the reverse order would lose it.
    m_testoAvviso->setToolTip({});
    m_riquadroAvviso->setAccessibleName(fallito ? QStringLiteral("Spostamento non riuscito")
                                                : QStringLiteral("Spostamento non consentito"));
    m_riquadroAvviso->setVisible(m_avviso.has_value());
    if (m_avviso) {
        // Read out at once, as an alert.
        QAccessibleEvent evento(m_riquadroAvviso, QAccessible::Alert);
        QAccessible::updateAccessibility(&evento);
    }
}

// Gives the key behind the last card of a column: keys 1000 and 2000 give 3000, an empty column
// 1000. It reads the full list, so a card also lands behind items hidden by the filter. tranne
// leaves out the card being moved, which must not count as its own neighbour.
double BoardKanban::ordineInCoda(StatoLavorazione stato, const QString& tranne) const
{
    std::vector<double> chiavi;
    for (const auto& l : std::as_const(m_lavorazioni)) {
        if (l.stato == stato && l.id != tranne)
            chiavi.push_back(l.ordine);
    }
    // ordinePerPosizione expects ascending keys, and m_lavorazioni is not kept in that order.
    std::sort(chiavi.begin(), chiavi.end());
    return ordinePerPosizione(chiavi, static_cast<int>(chiavi.size()));
}

void BoardKanban::sposta(const QString& id, StatoLavorazione verso)
{
    const auto trovata = std::find_if(m_lavorazioni.cbegin(), m_lavorazioni.cend(),
                                      [&id](const LavorazioneBoard& l) { return l.id == id; });
    // The item may have left the list since the gesture began; there is then nothing to move.
    if (trovata == m_lavorazioni.cend())
        return;
    // The rules are checked here first, so a refused move shows its reason without a request to
    // the server.
    if (auto motivo = motivoSpostamentoNegato(trovata->stato, verso)) {
        mostraAvviso(std::move(motivo));
        return;
    }
    // A drop on the card's own column passes the rules but writes nothing and keeps its key.
    if (trovata->stato == verso)
        return;
    // A new attempt removes the notice of the previous one before its own result is known.
    mostraAvviso(std::nullopt);
    inviaSpostamento(QPointer<BoardKanban>(this), m_cantiereId, id, trovata->titolo, verso,
                     ordineInCoda(verso, id));
}

// The parameters are values because the coroutine outlives the call to sposta, and references to
// its arguments could dangle after a suspension. The board may be destroyed during the wait, so it
// is reached only through io, which is then null.
QCoro::Task<void> BoardKanban::inviaSpostamento(QPointer<BoardKanban> io, QString cantiereId,
                                                QString id, QString titolo, StatoLavorazione verso,
                                                double ordine)
{
    auto scrittura = esitoDi(spostaLavorazione(queryClient(), cantiereId, id, verso, ordine));
    const auto esito = co_await scrittura;
    if (esito)
        co_return;
    // The card never left its column: the notice says why it stays there, in the server's
    // words; its whole message, for support, is the notice's tooltip.
    if (io) {
        const QString sconosciuto = QStringLiteral("Errore sconosciuto.");
        const QString motivo = messaggioUtenteDi(esito.errore, sconosciuto);
        const QString originale = messaggioDi(esito.errore, sconosciuto);
        io->mostraAvviso(
            QStringLiteral("Lo spostamento di «%1» non è riuscito. %2").arg(titolo, motivo), true);
        // The tooltip is added only when the full message says more than the sentence already on
        // show.
        if (originale != motivo)
            io->m_testoAvviso->setToolTip(QStringLiteral("Dettagli: ") + originale);
    }
    // A refusal often means the board was behind the database: read the site again.
    auto rilettura = queryClient().invalida(chiaveCantiere(cantiereId));
    // This happens even if the board is gone, as it needs only the copied site id.
    co_await rilettura;
}

void BoardKanban::apriDettaglio(const QString& id)
{
    const auto trovata = std::find_if(m_lavorazioni.cbegin(), m_lavorazioni.cend(),
                                      [&id](const LavorazioneBoard& l) { return l.id == id; });
    if (trovata == m_lavorazioni.cend())
        return;
    // The dialog is created on first use and then reused; connecting only here keeps
    // chiusoDettaglio from running several times per closing.
    if (!m_modale) {
        m_modale = new ModaleLavorazione(m_cantiereId, this);
        connect(m_modale, &ModaleLavorazione::chiusa, this, &BoardKanban::chiusoDettaglio);
    }
    const ColonnaBoard* sua = colonna(trovata->stato);
    const CardLavorazione* questa = carta(id);
    // The place is noted before the dialog opens: if the item is deleted there, the card can no
    // longer tell where it stood.
    m_dettaglio = Dettaglio{id, trovata->stato,
                            static_cast<int>(sua && questa ? sua->carte().indexOf(questa) : 0)};
    m_modale->apri(*trovata);
}

void BoardKanban::chiusoDettaglio()
{
    // Back to the card that opened the dialog, or to its neighbour once it is deleted.
    if (const auto dettaglio = std::exchange(m_dettaglio, std::nullopt))
        mettiFuoco(dettaglio->id, dettaglio->colonna, dettaglio->indice);
}

void BoardKanban::apriInserimento(std::optional<StatoLavorazione> colonna)
{
    // During a write the box stays where it is, so that its result finds the same column and
    // title.
    if (m_inserimentoInCorso)
        return;
    // Opening another column's box starts a new series; closing keeps the last card added.
    if (colonna && colonna != m_colonnaInserimento)
        m_ultimaAggiunta.clear();
    m_colonnaInserimento = colonna;
    aggiornaInserimento();
}

void BoardKanban::aggiornaInserimento()
{
    // Every column is told, so opening one box closes the others; an empty m_colonnaInserimento
    // equals no state and closes them all.
    for (ColonnaBoard* c : m_colonne)
        c->impostaInserimento(m_colonnaInserimento == c->stato(), m_titoloInserimento,
                              m_inserimentoInCorso);
}

void BoardKanban::confermaInserimento(StatoLavorazione stato)
{
    // A title of blanks counts as empty. The second condition stops a repeated confirmation from
    // creating the item twice.
    const QString titolo = m_titoloInserimento.trimmed();
    if (titolo.isEmpty() || m_inserimentoInCorso)
        return;
    // Set and shown before the write starts, so the columns already know it is pending when
    // inserisci runs.
    m_inserimentoInCorso = true;
    aggiornaInserimento();
    // The new item takes the filtered phase, so it stays visible under the current filter; without
    // a filter it becomes Rustico. Its key puts it at the end of the column.
    inserisci(QPointer<BoardKanban>(this),
              NuovaLavorazione{.cantiere_id = m_cantiereId,
                               .fase = m_filtro.value_or(FaseLavorazione::Rustico),
                               .stato = stato,
                               .titolo = titolo,
                               .ordine = ordineInCoda(stato)});
}

QCoro::Task<void> BoardKanban::inserisci(QPointer<BoardKanban> io, NuovaLavorazione nuova)
{
    // Copied before nuova is moved away below, because the callback compares it with the text then
    // in the box.
    const QString titolo = nuova.titolo;
    auto scrittura =
        esitoDi(creaLavorazione(queryClient(), std::move(nuova), [io, titolo](const QString& id) {
            // The callback can run after the board was destroyed, so io is tested here as well as
            // after the wait.
            if (!io)
                return;
            // The box stays open, empty, for the next item; a title typed meanwhile stays.
            io->m_inserimentoInCorso = false;
            if (io->m_titoloInserimento.trimmed() == titolo)
                io->m_titoloInserimento.clear();
            // Remembered for the closing of the box, which moves the focus to this card.
            io->m_ultimaAggiunta = id;
            io->aggiornaInserimento();
        }));
    const auto esito = co_await scrittura;
    if (!io || esito)
        co_return;
    // Failed before or after the write: the box stays open with its title for another try.
    if (io->m_inserimentoInCorso) {
        // The flag is still set when the callback has not run; clearing it lets the user edit,
        // confirm again or cancel. If the callback did run, it has already reset the box.
        io->m_inserimentoInCorso = false;
        io->aggiornaInserimento();
    }
}

} // namespace orvek::cantieri
