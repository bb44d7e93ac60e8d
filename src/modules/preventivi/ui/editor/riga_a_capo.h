#pragma once

#include <QLayout>
#include <QList>

namespace orvek::preventivi::editor {

// A row of widgets that goes on to a new line when it runs out of width, as the buttons of
// the page header do in a narrow window.
class RigaACapo : public QLayout {
public:
    explicit RigaACapo(QWidget* genitore = nullptr, int spaziatura = 8);
    ~RigaACapo() override;

    void addItem(QLayoutItem* voce) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int larghezza) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rettangolo) override;

private:
    // Places the items (when `applica`) and returns the height they take in `area`.
    int disponi(const QRect& area, bool applica) const;

    QList<QLayoutItem*> m_voci;
    int m_spaziatura;
};

} // namespace orvek::preventivi::editor
