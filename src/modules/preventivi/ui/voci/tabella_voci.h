#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace orvek::preventivi {

class ModelloVoci;
class AzioniVoce;

// Draws the cells of the items table: the main text in the model's font and colour and, in
// small muted text, the detail after it (the unit) or under it (the description's note, the
// hours, which would otherwise widen a column the card cannot spare). Every first line starts
// at the same height, so a row reads across even when a note makes it taller.
class DelegatoVoci : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DelegatoVoci(QTableView* vista);

    static constexpr int MARGINE_LATO = 8;
    static constexpr int MARGINE_ALTO = 10;

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

    // The width a cell asks for on one line; the description wraps instead.
    int larghezzaNaturale(const QModelIndex& indice) const;

private:
    static bool dettaglioSotto(const QModelIndex& indice);
    QFont fontDettaglio(const QFont& base) const;
    int altezzaDescrizione(const QStyleOptionViewItem& opzione, const QModelIndex& indice,
                           int larghezza) const;

    QTableView* m_vista;
};

// The items table. It is as tall as its rows, since the page around it scrolls, and scrolls
// sideways only when the card is narrower than its columns. The description takes the width the
// other columns leave.
class TabellaVoci : public QTableView {
    Q_OBJECT

public:
    explicit TabellaVoci(ModelloVoci* modello, QWidget* genitore = nullptr);

    static constexpr int LARGHEZZA_MINIMA_DESCRIZIONE = 120;

    ModelloVoci* modello() const { return m_modello; }
    // The action buttons of a row, or null when the quote cannot be edited.
    AzioniVoce* azioni(int riga) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A row's actions were rebuilt after a read; the card wires them.
    void azioniCreate(int riga, AzioniVoce* azioni);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void ricostruisci();
    void adattaColonne();
    void adattaAltezza();

    ModelloVoci* m_modello;
    DelegatoVoci* m_delegato;
};

} // namespace orvek::preventivi
