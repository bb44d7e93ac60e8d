#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <array>
#include <optional>

class QLabel;

namespace orvek::ui {
class GruppoChip;
}

namespace orvek::cantieri {

class ColonnaBoard;

// The work items of a site in four columns, one per state. A card moves to another column
// by dragging it, or from the keyboard through its "Sposta in…" menu: both ask sposta(), which
// checks the move, tells a refused one in the notice and sends an allowed one. New items are
// added by title at the bottom of any column. What shows changes only when the site is read
// again.
class BoardKanban : public QWidget {
    Q_OBJECT

public:
    explicit BoardKanban(QString cantiereId, QWidget* genitore = nullptr);

    // The site's work items in the detail's order.
    void impostaLavorazioni(QList<LavorazioneBoard> lavorazioni);

    // A card dropped on, or sent to, the column of `verso`. Unknown ids are ignored.
    void sposta(const QString& id, StatoLavorazione verso);
    void apriDettaglio(const QString& id);

    std::optional<FaseLavorazione> filtro() const { return m_filtro; }
    const std::optional<QString>& avviso() const { return m_avviso; }
    ColonnaBoard* colonna(StatoLavorazione stato) const;
    ui::GruppoChip* chipFasi() const { return m_fasi; }
    // Null until a card is first opened.
    ModaleLavorazione* modale() const { return m_modale; }

private:
    void aggiornaChip();
    void aggiornaColonne();
    void mostraAvviso(std::optional<QString> avviso);
    void apriInserimento(std::optional<StatoLavorazione> colonna);
    void aggiornaInserimento();
    void confermaInserimento(StatoLavorazione stato);
    // The new key at the end of the column of `stato`, hidden cards included.
    double ordineInCoda(StatoLavorazione stato, const QString& tranne = {}) const;

    static QCoro::Task<void> inviaSpostamento(QString cantiereId, QString id,
                                              StatoLavorazione verso, double ordine);
    static QCoro::Task<void> inserisci(QPointer<BoardKanban> io, NuovaLavorazione nuova);

    QString m_cantiereId;
    QList<LavorazioneBoard> m_lavorazioni;
    std::optional<FaseLavorazione> m_filtro;
    std::optional<QString> m_avviso;
    std::optional<StatoLavorazione> m_colonnaInserimento;
    QString m_titoloInserimento;
    bool m_inserimentoInCorso = false;
    // A card is being dragged: a new answer waits for the drop.
    bool m_trascinamento = false;
    std::optional<QList<LavorazioneBoard>> m_inAttesa;
    QString m_oggi;

    ui::GruppoChip* m_fasi;
    QWidget* m_riquadroAvviso;
    QLabel* m_testoAvviso;
    std::array<ColonnaBoard*, 4> m_colonne{};
    QPointer<ModaleLavorazione> m_modale;
};

} // namespace orvek::cantieri
