#pragma once

#include <QLayout>
#include <QList>

namespace orvek::ui {

// A row of items that goes on to a new line where the width ends, as text wraps: thumbnails,
// chips, the entries of a checklist. Items keep their size hint (never wider than the row);
// each line is as tall as its tallest item, the others centred on it. With columns set, the
// items are laid out instead in as many equal columns, of at least the given width, as fit.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* genitore = nullptr, int spazio = 8);
    ~FlowLayout() override;

    void insertWidget(int indice, QWidget* widget);
    // Equal columns of at least `larghezzaMinima`, no more than `massimo`; 0 goes back to the
    // free row.
    void impostaColonne(int larghezzaMinima, int massimo);
    int colonneA(int larghezza) const;

    void addItem(QLayoutItem* voce) override;
    int count() const override { return static_cast<int>(m_voci.size()); }
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& area) override;

private:
    // The height the items take in `area`; they are placed only when `posa`.
    int disponi(const QRect& area, bool posa) const;

    QList<QLayoutItem*> m_voci;
    int m_larghezzaColonna = 0;
    int m_massimoColonne = 1;
};

} // namespace orvek::ui
