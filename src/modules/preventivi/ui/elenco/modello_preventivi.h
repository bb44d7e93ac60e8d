#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/lib/ricerca.h"
#include "shared/records/enumerazioni.h"
#include "shared/ui/badge.h"
#include "shared/ui/tabella_elenco.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace orvek::preventivi {

// The badge tone of each quote state in the list.
inline constexpr std::array<std::pair<StatoPreventivo, ui::TonoBadge>, 5> TONO_STATO{{
    {StatoPreventivo::Bozza, ui::TonoBadge::Neutro},
    {StatoPreventivo::Inviato, ui::TonoBadge::Info},
    {StatoPreventivo::Approvato, ui::TonoBadge::Valido},
    {StatoPreventivo::Rifiutato, ui::TonoBadge::Scaduto},
    {StatoPreventivo::Scaduto, ui::TonoBadge::Scadenza},
}};

ui::TonoBadge tonoStato(StatoPreventivo stato);

// The quote list as the table shows it, one row per quote in the order of the answer, keeping
// those that match the search and the chosen state. The model shares the answer's rows; the
// formatted date and amount are made once when the rows arrive, so that scrolling only reads them.
// Each row's folded search key (number, customer, subject) is made once too, but not before the
// table is drawn: when the event loop is next idle, or at once if a search needs it first; a
// keystroke then only compares. Fonts and colours are the list's (the kit's list table); a
// quote with a contract has the contract icon after its state, named by its tooltip.
class ModelloPreventivi : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonna { Numero, Committente, Oggetto, Emissione, Imponibile, Stato, NUMERO_COLONNE };
    enum Ruolo {
        // The quote's id.
        RuoloId = Qt::UserRole + 1,
        // The contract's number, or an invalid value when the quote has none.
        RuoloContratto,
        // The state badge's ui::TonoBadge, as an int: the list table draws the cell as a badge.
        RuoloTono = ui::RuoloTonoBadge,
    };

    explicit ModelloPreventivi(QObject* genitore = nullptr);

    // The rows of a new answer, every one shown until filtra(): the table measures its
    // columns over all of them.
    void impostaPreventivi(const QList<PreventivoElenco>& preventivi);
    // Keeps the rows whose key holds every word of `testo` and, when given, in `stato`.
    void impostaFiltro(const QString& testo, std::optional<StatoPreventivo> stato);
    // The filter set last, over the rows of the last answer.
    void filtra();
    // The quote of a row shown, by its place in the table.
    const PreventivoElenco& preventivo(int indice) const
    {
        return m_preventivi.at(riga(indice).indice);
    }
    // Every quote of the answer, whatever the filter.
    qsizetype totale() const { return m_righe.size(); }
    // How many quotes of each state match the search text, the state aside: the counts of the
    // state chips.
    const std::map<StatoPreventivo, int>& conteggiPerStato() const { return m_conteggi; }
    // The rows shown, as the export writes them: headings first, amounts as numbers.
    QList<QStringList> righeCsv() const;

    bool event(QEvent* evento) override;
    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

    // The monospaced face of the quote numbers.
    static QFont fontNumero();

private:
    // What a quote adds to its row of the answer. Small on purpose: ten thousand of them are
    // made at each answer.
    struct Riga {
        // The quote's place in the answer.
        int indice = 0;
        // Kept here too: every keystroke counts the states.
        StatoPreventivo stato = StatoPreventivo::Bozza;
        QString emissione;
        QString imponibile;
        // Number, customer and subject, folded for the search; null until folded.
        QString chiave;
    };

    const Riga& riga(int indice) const
    {
        return m_righe.at(m_visibili.at(static_cast<std::size_t>(indice)));
    }
    // Folds the search keys of the rows that have none yet.
    void piegaChiavi();
    void calcolaVisibili(bool tutte);

    // The answer's rows, shared with the cache that holds them.
    QList<PreventivoElenco> m_preventivi;
    QList<Riga> m_righe;
    bool m_chiaviPiegate = true;
    std::vector<int> m_visibili;
    Ricerca m_ricerca;
    std::optional<StatoPreventivo> m_stato;
    std::map<StatoPreventivo, int> m_conteggi;
};

// "Contratto CONTR/2026/0002": the tooltip of the contract icon.
QString descrizioneContratto(const QString& numero);

} // namespace orvek::preventivi
