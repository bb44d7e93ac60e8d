#pragma once

#include <QTableView>

#include <vector>

namespace orvek::ui {

// What a list table reads from its model besides the text (Qt::DisplayRole), its font
// (Qt::FontRole: only the attributes it sets, the rest from the table's font; 14 px otherwise),
// its colour (Qt::ForegroundRole, notte-900 otherwise) and its alignment
// (Qt::TextAlignmentRole).
enum RuoloElenco {
    // The cell is a badge in this TonoBadge, as an int.
    RuoloTonoBadge = Qt::UserRole + 0x100,
    // A Simbolo, as an int, after the cell's text or badge; the cell's Qt::ToolTipRole is
    // shown over it, and only there.
    RuoloSimbolo,
    // The symbol's colour (a QColor).
    RuoloColoreSimbolo,
};

// The table of every list of the program, on its card: small upper-case headings in cemento-500
// over a cemento-200 line, one line of text per cell with 16 px of padding, a cemento-200 line
// between rows, the row under the pointer lit. The columns are as wide as their widest text,
// and one column takes what they leave; when that is less than its minimum the table scrolls
// sideways. A cut text shows whole in its tooltip. A click on a row, or Enter on the current
// one, chooses it; with the keyboard's focus the current row is lit and marked in cantiere-500.
// A widget put in a cell (setIndexWidget) keeps its own size, at the side the cell is aligned.
class TabellaElenco : public QTableView {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_INTESTAZIONE = 40;
    static constexpr int MARGINE_CELLA = 16;
    static constexpr int MINIMO_ELASTICA = 200;

    // Rows of `altezzaRiga` pixels: taller when the cells hold buttons.
    explicit TabellaElenco(int altezzaRiga, QWidget* genitore = nullptr);

    int altezzaRiga() const { return m_altezzaRiga; }

    void setModel(QAbstractItemModel* modello) override;

    // The column that takes the width the others leave, never less than `minimo`.
    void impostaColonnaElastica(int colonna, int minimo = MINIMO_ELASTICA);
    int colonnaElastica() const { return m_elastica; }
    int minimoElastica() const { return m_minimoElastica; }
    // A column as wide as `larghezza` whatever it holds: the column of a widget in every row.
    void impostaLarghezzaFissa(int colonna, int larghezza);

    // While blocked the columns keep their widths when the rows change: a list filtered at
    // every keystroke is measured over all its rows when they arrive, and stays still while the
    // user types.
    void bloccaLarghezze(bool bloccate) { m_larghezzeBloccate = bloccate; }

    // The row under the pointer, -1 when none.
    int rigaSopra() const { return m_rigaSopra; }
    // Whether the current row shows as such: while the table has the focus and the user is on
    // the keyboard (the focus came by Tab, or a key was pressed since), as a button's ring.
    bool correnteVisibile() const { return hasFocus() && m_tastiera; }
    // Where the cell's symbol is drawn, in viewport coordinates; empty without one.
    QRect areaSimbolo(const QModelIndex& indice) const;
    // The width the cell's content needs, padding included, with `base` as the table's font.
    static int larghezzaCella(const QModelIndex& indice, const QFont& base);
    // A width no smaller than larghezzaCella's, from the characters' advances alone: cheap.
    static int stimaCella(const QModelIndex& indice, const QFont& base);

    // As tall as all its rows and as wide as all its columns: the page gives it what there is,
    // and then it scrolls.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rigaScelta(int riga);

protected:
    bool viewportEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) override;
    void changeEvent(QEvent* evento) override;

private:
    // The widths the content needs, measured when the rows arrive.
    void misuraColonne();
    // The measured columns at their widths, the elastic one with the rest.
    void distribuisci();
    void impostaRigaSopra(int riga);
    bool mostraSuggerimento(const QPoint& punto, const QPoint& globale);

    int m_altezzaRiga;
    int m_elastica = -1;
    int m_minimoElastica = MINIMO_ELASTICA;
    std::vector<std::pair<int, int>> m_fisse;
    std::vector<int> m_larghezze;
    int m_rigaSopra = -1;
    bool m_tastiera = false;
    bool m_larghezzeBloccate = false;
};

} // namespace orvek::ui
