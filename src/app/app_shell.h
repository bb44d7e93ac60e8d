#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace orvek::app {

class Sidebar;

// The frame of every signed-in page: the sidebar at the left, the page area at the right with
// 32 px of padding and its own vertical scrolling.
class AppShell : public QWidget {
public:
    explicit AppShell(QWidget* genitore = nullptr);

    // Shows `pagina` in the page area, in place of the one shown, which is deleted.
    void impostaPagina(QWidget* pagina);
    QWidget* pagina() const { return m_pagina; }
    Sidebar* sidebar() const { return m_sidebar; }
    QScrollArea* areaPagina() const { return m_area; }

private:
    Sidebar* m_sidebar;
    QScrollArea* m_area;
    QVBoxLayout* m_contenitore;
    QPointer<QWidget> m_pagina;
};

} // namespace orvek::app
