#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/records/enumerazioni.h"
#include "shared/ui/badge.h"
#include "shared/ui/tabella_elenco.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

#include <array>
#include <optional>
#include <utility>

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

// The quote list as the table shows it, one row per quote in the order of the answer. The texts
// are formatted once when the rows arrive, so that scrolling only reads them. Fonts and colours
// are the list's (the kit's list table); a quote with a contract has the contract icon after its
// state, named by its tooltip.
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

    struct Riga {
        QString id;
        QString numero;
        QString committente;
        QString oggetto;
        QString emissione;
        QString imponibile;
        QString stato;
        ui::TonoBadge tono = ui::TonoBadge::Neutro;
        std::optional<QString> contratto;
    };

    explicit ModelloPreventivi(QObject* genitore = nullptr);

    void impostaPreventivi(const QList<PreventivoElenco>& preventivi);
    const Riga& riga(int indice) const { return m_righe.at(indice); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

    // The monospaced face of the quote numbers.
    static QFont fontNumero();

private:
    QList<Riga> m_righe;
};

// "Contratto CONTR/2026/0002": the tooltip of the contract icon.
QString descrizioneContratto(const QString& numero);

} // namespace orvek::preventivi
