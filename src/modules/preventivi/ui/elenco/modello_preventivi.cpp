/*
 * Feeds the table of quotes, with text search, a filter by state and a count for each state. One
 * vector holds a row per quote with its preformatted texts and search key, and a second one lists
 * the positions of the rows on show; cells and the CSV export read through the latter. Loading a
 * list shows all its rows, and setting a filter then narrows them. Search keys are costly enough
 * to be put off: a low-priority event builds them, or the first search that needs them.
 */
#include "modules/preventivi/ui/elenco/modello_preventivi.h"

#include "modules/preventivi/domain/stato_preventivo.h"
#include "shared/lib/csv.h"
#include "shared/lib/formato.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>

#include <algorithm>

namespace orvek::preventivi {

namespace {

// Size and weight only: the table's own font gives the rest.
QFont richiesta(QFont::Weight peso)
{
    QFont f;
    f.setPixelSize(14);
    f.setWeight(peso);
    return f;
}

// Built once: every cell of a column carries the same font, which the table measures once.
const QFont& carattereCommittente()
{
    static const QFont f = richiesta(QFont::Medium);
    return f;
}

const QFont& carattereImponibile()
{
    static const QFont f = richiesta(QFont::DemiBold);
    return f;
}

QEvent::Type eventoChiavi()
{
    // registerEventType() hands out a new number at each call, so the first one is kept for both
    // posting and recognising the event.
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

// Indexed by section number, so the order must follow that of the column enumerators used in
// data().
const std::array<QString, ModelloPreventivi::NUMERO_COLONNE> INTESTAZIONI{
    QStringLiteral("Numero"),    QStringLiteral("Committente"), QStringLiteral("Oggetto"),
    QStringLiteral("Emissione"), QStringLiteral("Imponibile"),  QStringLiteral("Stato")};

} // namespace

ui::TonoBadge tonoStato(StatoPreventivo stato)
{
    // A state missing from the table gets the neutral tone instead of failing.
    const auto trovato = std::find_if(TONO_STATO.cbegin(), TONO_STATO.cend(),
                                      [stato](const auto& voce) { return voce.first == stato; });
    return trovato == TONO_STATO.cend() ? ui::TonoBadge::Neutro : trovato->second;
}

QString descrizioneContratto(const QString& numero)
{
    return QStringLiteral("Contratto ") + numero;
}

ModelloPreventivi::ModelloPreventivi(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloPreventivi::impostaPreventivi(const QList<PreventivoElenco>& preventivi)
{
    beginResetModel();
    m_preventivi = preventivi;
    m_righe.clear();
    m_righe.reserve(preventivi.size());
    for (int i = 0; i < preventivi.size(); ++i) {
        const PreventivoElenco& p = preventivi.at(i);
        Riga& r = m_righe.emplaceBack();
        // The row keeps its position in m_preventivi, through which the remaining fields are read.
        r.indice = i;
        r.stato = p.stato;
        r.emissione = orvek::data(p.data_emissione);
        r.imponibile = euro(p.totali.imponibile);
    }
    // Must come before calcolaVisibili(), which may build the keys: a flag left true from the
    // previous list would leave the new keys empty. An empty list has nothing to build and counts
    // as done.
    m_chiaviPiegate = m_righe.isEmpty();
    // All rows are shown whatever filter is set, while the counts still follow the search. If
    // there is a search, the keys are built here and no event is posted below.
    calcolaVisibili(true);
    endResetModel();
    // Low priority, as the table's own repaint: queued behind it, so the rows show first.
    if (!m_chiaviPiegate)
        QCoreApplication::postEvent(this, new QEvent(eventoChiavi()), Qt::LowEventPriority);
}

bool ModelloPreventivi::event(QEvent* evento)
{
    if (evento->type() != eventoChiavi())
        return QAbstractTableModel::event(evento);
    piegaChiavi();
    return true;
}

void ModelloPreventivi::piegaChiavi()
{
    // The event may arrive after a search has already built the keys, or twice when two lists are
    // set in quick succession; the later call then costs nothing.
    if (m_chiaviPiegate)
        return;
    for (Riga& r : m_righe) {
        const PreventivoElenco& p = m_preventivi.at(r.indice);
        // The line breaks keep the fields apart: number "12" and name "3 Rossi" do not run
        // together into "123 Rossi" before folding.
        r.chiave = piega(p.numero + QLatin1Char('\n') + p.cliente.ragione_sociale +
                         QLatin1Char('\n') + p.oggetto);
    }
    m_chiaviPiegate = true;
}

void ModelloPreventivi::impostaFiltro(const QString& testo, std::optional<StatoPreventivo> stato)
{
    m_ricerca = Ricerca(testo);
    m_stato = stato;
    filtra();
}

void ModelloPreventivi::filtra()
{
    // A full reset, so a view drops its selection and current cell at each change of filter.
    beginResetModel();
    calcolaVisibili(false);
    endResetModel();
}

void ModelloPreventivi::calcolaVisibili(bool tutte)
{
    // An empty search does without the keys, so opening the list does not wait for them.
    if (!m_ricerca.vuota())
        piegaChiavi();
    m_visibili.clear();
    m_visibili.reserve(static_cast<std::size_t>(m_righe.size()));
    m_conteggi.clear();
    // Starting from zero gives each state in the table a count, even when no row has it.
    for (const auto& [stato, tono] : TONO_STATO)
        m_conteggi[stato] = 0;
    for (int i = 0; i < m_righe.size(); ++i) {
        const Riga& r = m_righe.at(i);
        if (!m_ricerca.trova(r.chiave)) {
            // When all rows are asked for, one that does not match the search is shown but not
            // counted.
            if (tutte)
                m_visibili.push_back(i);
            continue;
        }
        // Counted before the state filter is applied. If the search leaves 3 quotes in one state
        // and 2 in another, filtering on the second shows 2 rows while the counts stay 3 and 2.
        ++m_conteggi[r.stato];
        if (tutte || !m_stato || *m_stato == r.stato)
            m_visibili.push_back(i);
    }
}

// Exports the rows on show, in their order, under one heading row. Dates and amounts go through
// the CSV formatters instead of reusing the table's texts, and the contract number gets a column
// of its own.
QList<QStringList> ModelloPreventivi::righeCsv() const
{
    QList<QStringList> righe;
    righe.reserve(static_cast<qsizetype>(m_visibili.size()) + 1);
    righe.append({QStringLiteral("Numero"), QStringLiteral("Committente"),
                  QStringLiteral("Oggetto"), QStringLiteral("Emissione"),
                  QStringLiteral("Imponibile"), QStringLiteral("Stato"),
                  QStringLiteral("Contratto")});
    for (const int i : m_visibili) {
        const PreventivoElenco& p = m_preventivi.at(m_righe.at(i).indice);
        righe.append({p.numero, p.cliente.ragione_sociale, p.oggetto, dataCsv(p.data_emissione),
                      importoCsv(p.totali.imponibile), etichettaStato(p.stato),
                      p.contratto ? p.contratto->numero : QString()});
    }
    return righe;
}

int ModelloPreventivi::rowCount(const QModelIndex& genitore) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return genitore.isValid() ? 0 : static_cast<int>(m_visibili.size());
}

int ModelloPreventivi::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NUMERO_COLONNE;
}

QFont ModelloPreventivi::fontNumero()
{
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        return f;
    }();
    return font;
}

QVariant ModelloPreventivi::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= static_cast<int>(m_visibili.size()))
        return {};
    const Riga& r = riga(indice.row());
    const PreventivoElenco& p = m_preventivi.at(r.indice);
    const int colonna = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole:
        switch (colonna) {
        case Numero:
            return p.numero;
        case Committente:
            return p.cliente.ragione_sociale;
        case Oggetto:
            return p.oggetto;
        case Emissione:
            return r.emissione;
        case Imponibile:
            return r.imponibile;
        case Stato:
            return etichettaStato(p.stato);
        }
        return {};
    // The contract appears in the cell only as a symbol, so its number is added in words: for
    // contract "7" the state is followed by ", Contratto 7". Other cells fall back to their
    // displayed text.
    case Qt::AccessibleTextRole:
        if (colonna == Stato && p.contratto)
            return etichettaStato(p.stato) + QStringLiteral(", ") +
                   descrizioneContratto(p.contratto->numero);
        return data(indice, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (colonna == Stato && p.contratto)
            return descrizioneContratto(p.contratto->numero);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (colonna == Imponibile ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        switch (colonna) {
        case Numero:
            return fontNumero();
        case Committente:
            return carattereCommittente();
        case Imponibile:
            return carattereImponibile();
        default:
            return {};
        }
    case Qt::ForegroundRole:
        if (colonna == Oggetto || colonna == Emissione)
            return ui::CEMENTO_600;
        return {};
    // Answered for any column, so the quote can be identified from whichever cell is at hand.
    case RuoloId:
        return p.id;
    case RuoloTono:
        if (colonna == Stato)
            return static_cast<int>(tonoStato(p.stato));
        return {};
    case ui::RuoloSimbolo:
        if (colonna == Stato && p.contratto)
            return static_cast<int>(ui::Simbolo::Contratti);
        return {};
    case ui::RuoloColoreSimbolo:
        if (colonna == Stato && p.contratto)
            return ui::VALIDO;
        return {};
    case RuoloContratto:
        return p.contratto ? QVariant(p.contratto->numero) : QVariant();
    }
    return {};
}

QVariant ModelloPreventivi::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    // The range check keeps at() from throwing on a section outside the table.
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= NUMERO_COLONNE)
        return {};
    if (ruolo == Qt::DisplayRole)
        return INTESTAZIONI.at(static_cast<std::size_t>(sezione));
    // Same alignment as the cells, so the amounts line up with their heading on the right.
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (sezione == Imponibile ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

} // namespace orvek::preventivi
