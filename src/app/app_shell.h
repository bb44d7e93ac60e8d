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

    // Shows `pagina` in the page area, in place of the one shown, which is deleted. The
    // keyboard goes to the page's first control, never to the sidebar; while the page has none
    // yet (it is loading) the page itself holds the focus until its first control appears.
    void impostaPagina(QWidget* pagina);
    QWidget* pagina() const { return m_pagina; }
    Sidebar* sidebar() const { return m_sidebar; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mettiAFuocoLaPagina();
    void attendiPrimoControllo(bool attendi);

    Sidebar* m_sidebar;
    QScrollArea* m_area;
    QVBoxLayout* m_contenitore;
    QPointer<QWidget> m_pagina;
    // The page holds the focus while waiting for its first control.
    bool m_attesaControllo = false;
    bool m_verificaInCoda = false;
};

} // namespace orvek::app
