#pragma once

#include <QWidget>

namespace orvek::ui {

enum class DimensioneLogo { Sm, Md, Lg, Xl };

// Side of the logo in logical pixels: 32, 40, 56 or 72.
int latoLogo(DimensioneLogo dimensione);

// The product logo at one of its sizes. Its accessible name is the product name, or nothing
// when decorative. It cannot be dragged: it is a plain picture, not a drag source.
class Logo : public QWidget {
    Q_OBJECT

public:
    explicit Logo(DimensioneLogo dimensione = DimensioneLogo::Md, bool decorativo = false,
                  QWidget* genitore = nullptr);
    bool decorativo() const { return m_decorativo; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_lato;
    bool m_decorativo;
};

} // namespace orvek::ui
