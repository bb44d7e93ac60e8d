#pragma once

#include "modules/cantieri/data/proiezioni.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace orvek::cantieri {

// One work item on the board, painted in one piece (a board of hundreds of cards stays quick):
// phase, title, description, assignees and hours, planned end. It is dragged to another column
// with the mouse; from the keyboard it opens with Enter and moves with SCORCIATOIA_SPOSTA
// ("Sposta in…") or its actions menu (the Menu key, Shift+F10), which ask the board for the same
// move as a drop. Assistive technology reads what the card shows: its name carries the title,
// phase, state and lateness, its description the other lines.
class CardLavorazione : public QWidget {
    Q_OBJECT

public:
    static constexpr int MARGINE = 12;
    // No menu of the window uses it ("Riduci a icona" has Ctrl+M); the card takes it first.
    static constexpr QKeyCombination SCORCIATOIA_SPOSTA{Qt::ControlModifier | Qt::ShiftModifier,
                                                        Qt::Key_M};

    CardLavorazione(LavorazioneBoard lavorazione, const QString& oggiIso,
                    QWidget* genitore = nullptr);

    const LavorazioneBoard& lavorazione() const { return m_lavorazione; }

    // The lines as the card shows them; empty when the card has none.
    QString testoAssegnatario() const;
    QString testoOre() const;
    QString testoFine() const;
    // Not approved and its planned end is before today.
    bool inRitardo() const { return m_inRitardo; }
    bool trascinata() const { return m_trascinata; }

    // The "Sposta in…" menu, shown at the card; the open one while it is open.
    QMenu* apriMenuSposta();
    // The actions menu ("Apri dettaglio", "Sposta in…"), at `dove` or at the card.
    QMenu* apriMenuAzioni(std::optional<QPoint> dove = std::nullopt);
    QMenu* menuAperto() const { return m_menu; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void apriDettaglio(const QString& id);
    void spostamentoRichiesto(const QString& id, StatoLavorazione verso);
    // Around the drag's own event loop: the board holds back a new answer meanwhile, so that
    // the dragged card is not replaced under the drag.
    void trascinamentoIniziato();
    void trascinamentoFinito();

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    struct Disposizione {
        int altezza = 0;
        QRect fase, titolo, descrizione, meta, fine;
    };
    Disposizione disponi(int larghezza) const;
    QMenu* mostraMenu(QMenu* menu, const QPoint& dove);
    QString descrizioneAccessibile() const;
    void aggiungiSpostamenti(QMenu* menu);
    void trascina();

    LavorazioneBoard m_lavorazione;
    bool m_inRitardo = false;
    bool m_trascinata = false;
    QPoint m_inizioPressione;
    bool m_premuta = false;
    QPointer<QMenu> m_menu;
    // The layout asks for a few widths in turn: each is measured once.
    mutable QList<std::pair<int, Disposizione>> m_disposizioni;
};

} // namespace orvek::cantieri
