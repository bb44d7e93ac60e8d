#pragma once

#include <QMainWindow>

class QAction;

namespace orvek::shell {

// The program's one window, "principale": 1440 × 900 at opening, centred, never smaller than
// 1100 × 700, with the standard application menu. Its content is the application view.
class FinestraPrincipale : public QMainWindow {
public:
    explicit FinestraPrincipale(QWidget* contenuto, QWidget* genitore = nullptr);

    // Puts the window in the middle of its screen's available area.
    void centra();

    // "ORVEK → Dati dell’impresa…": the application connects it to its dialog and enables it
    // while someone is signed in. Disabled until then.
    QAction* azioneDatiImpresa() const { return m_datiImpresa; }

private:
    QAction* m_datiImpresa = nullptr;
};

} // namespace orvek::shell
