#include "modules/preventivi/ui/elenco/modello_preventivi.h"

#include "modules/preventivi/domain/stato_preventivo.h"
#include "shared/lib/csv.h"
#include "shared/lib/formato.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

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

const std::array<QString, ModelloPreventivi::NUMERO_COLONNE> INTESTAZIONI{
    QStringLiteral("Numero"),    QStringLiteral("Committente"), QStringLiteral("Oggetto"),
    QStringLiteral("Emissione"), QStringLiteral("Imponibile"),  QStringLiteral("Stato")};

} // namespace

ui::TonoBadge tonoStato(StatoPreventivo stato)
{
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
    m_righe.clear();
    m_righe.reserve(preventivi.size());
    for (const auto& p : preventivi) {
        m_righe.append(
            {.id = p.id,
             .numero = p.numero,
             .committente = p.cliente.ragione_sociale,
             .oggetto = p.oggetto,
             .emissione = orvek::data(p.data_emissione),
             .imponibile = euro(p.totali.imponibile),
             .stato = etichettaStato(p.stato),
             .tono = tonoStato(p.stato),
             .contratto = p.contratto ? std::optional(p.contratto->numero) : std::nullopt,
             .valoreStato = p.stato,
             .dataEmissione = p.data_emissione,
             .importo = p.totali.imponibile,
             .chiave = piega(p.numero + QLatin1Char('\n') + p.cliente.ragione_sociale +
                             QLatin1Char('\n') + p.oggetto)});
    }
    calcolaVisibili(true);
    endResetModel();
}

void ModelloPreventivi::impostaFiltro(const QString& testo, std::optional<StatoPreventivo> stato)
{
    m_ricerca = Ricerca(testo);
    m_stato = stato;
    filtra();
}

void ModelloPreventivi::filtra()
{
    beginResetModel();
    calcolaVisibili(false);
    endResetModel();
}

void ModelloPreventivi::calcolaVisibili(bool tutte)
{
    m_visibili.clear();
    m_visibili.reserve(static_cast<std::size_t>(m_righe.size()));
    m_conteggi.clear();
    for (const auto& [stato, tono] : TONO_STATO)
        m_conteggi[stato] = 0;
    for (int i = 0; i < m_righe.size(); ++i) {
        const Riga& r = m_righe.at(i);
        if (!m_ricerca.trova(r.chiave)) {
            if (tutte)
                m_visibili.push_back(i);
            continue;
        }
        ++m_conteggi[r.valoreStato];
        if (tutte || !m_stato || *m_stato == r.valoreStato)
            m_visibili.push_back(i);
    }
}

QList<QStringList> ModelloPreventivi::righeCsv() const
{
    QList<QStringList> righe;
    righe.reserve(static_cast<qsizetype>(m_visibili.size()) + 1);
    righe.append({QStringLiteral("Numero"), QStringLiteral("Committente"),
                  QStringLiteral("Oggetto"), QStringLiteral("Emissione"),
                  QStringLiteral("Imponibile"), QStringLiteral("Stato"),
                  QStringLiteral("Contratto")});
    for (const int i : m_visibili) {
        const Riga& r = m_righe.at(i);
        righe.append({r.numero, r.committente, r.oggetto, dataCsv(r.dataEmissione),
                      importoCsv(r.importo), r.stato, r.contratto.value_or(QString())});
    }
    return righe;
}

int ModelloPreventivi::rowCount(const QModelIndex& genitore) const
{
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
    const int colonna = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole:
        switch (colonna) {
        case Numero:
            return r.numero;
        case Committente:
            return r.committente;
        case Oggetto:
            return r.oggetto;
        case Emissione:
            return r.emissione;
        case Imponibile:
            return r.imponibile;
        case Stato:
            return r.stato;
        }
        return {};
    case Qt::AccessibleTextRole:
        if (colonna == Stato && r.contratto)
            return r.stato + QStringLiteral(", ") + descrizioneContratto(*r.contratto);
        return data(indice, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (colonna == Stato && r.contratto)
            return descrizioneContratto(*r.contratto);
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
    case RuoloId:
        return r.id;
    case RuoloTono:
        if (colonna == Stato)
            return static_cast<int>(r.tono);
        return {};
    case ui::RuoloSimbolo:
        if (colonna == Stato && r.contratto)
            return static_cast<int>(ui::Simbolo::Contratti);
        return {};
    case ui::RuoloColoreSimbolo:
        if (colonna == Stato && r.contratto)
            return ui::VALIDO;
        return {};
    case RuoloContratto:
        return r.contratto ? QVariant(*r.contratto) : QVariant();
    }
    return {};
}

QVariant ModelloPreventivi::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= NUMERO_COLONNE)
        return {};
    if (ruolo == Qt::DisplayRole)
        return INTESTAZIONI.at(static_cast<std::size_t>(sezione));
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (sezione == Imponibile ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

} // namespace orvek::preventivi
