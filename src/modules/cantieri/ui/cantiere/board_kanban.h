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
class QTimer;

namespace orvek::ui {
class GruppoChip;
}

namespace orvek::cantieri {

class CardLavorazione;
class ColonnaBoard;

// The work items of a site in four columns, one per state. A card moves to another column
// by dragging it, or from the keyboard through its "Sposta in…" menu: both ask sposta(), which
// checks the move, tells a refused one in the notice and sends an allowed one; a move the
// backend refuses or that fails is told in the same notice, and the site is read again. New
// items are added by title at the bottom of any column. What shows changes only when the site
// is read again. The focus follows a card across the columns: it stays on a moved card, goes to
// an added one when the quick-add closes and back to the card whose dialog closes, or to its
// neighbour when that card has gone. Lateness is measured against today, which changes at
// midnight with the page open.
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
    // The day lateness is measured against, and the timer that changes it after midnight.
    const QString& oggi() const { return m_oggi; }
    QTimer* timerGiorno() const { return m_mezzanotte; }
    CardLavorazione* carta(const QString& id) const;

Q_SIGNALS:
    // The date changed with the board open: what depends on today is measured again.
    void giornoCambiato();

private:
    void aggiornaChip();
    void aggiornaColonne();
    // Today read again; the timer set to the next midnight.
    void controllaGiorno();
    void mostraAvviso(std::optional<QString> avviso, bool fallito = false);
    // The card of `id`, else the one now at `indice` in its old column, the one before it, or
    // the column's add button.
    void mettiFuoco(const QString& id, StatoLavorazione colonna, int indice);
    void chiusoDettaglio();
    void apriInserimento(std::optional<StatoLavorazione> colonna);
    void aggiornaInserimento();
    void confermaInserimento(StatoLavorazione stato);
    // The new key at the end of the column of `stato`, hidden cards included.
    double ordineInCoda(StatoLavorazione stato, const QString& tranne = {}) const;

    static QCoro::Task<void> inviaSpostamento(QPointer<BoardKanban> io, QString cantiereId,
                                              QString id, QString titolo, StatoLavorazione verso,
                                              double ordine);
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
    QTimer* m_mezzanotte;
    // A card to focus as soon as it shows (a moved or added one drawn anew).
    QString m_fuocoInAttesa;
    // The last item the open quick-add created.
    QString m_ultimaAggiunta;
    // The card whose dialog is open, and where it stood.
    struct Dettaglio {
        QString id;
        StatoLavorazione colonna = StatoLavorazione::DaFare;
        int indice = 0;
    };
    std::optional<Dettaglio> m_dettaglio;

    ui::GruppoChip* m_fasi;
    QWidget* m_riquadroAvviso;
    QLabel* m_testoAvviso;
    std::array<ColonnaBoard*, 4> m_colonne{};
    QPointer<ModaleLavorazione> m_modale;
};

} // namespace orvek::cantieri
