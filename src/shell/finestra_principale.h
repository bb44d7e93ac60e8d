#pragma once

#include <QList>
#include <QMainWindow>
#include <QRect>

class QAction;

namespace orvek::shell {

// The program's one window, "principale": 1440 × 900 at opening, centred, never smaller than
// 1100 × 700, with the standard application menu. Its content is the application view.
class FinestraPrincipale : public QMainWindow {
public:
    explicit FinestraPrincipale(QWidget* contenuto, QWidget* genitore = nullptr);

    // Puts the window in the middle of its screen's available area.
    void centra();

    // Adds a command to the program menu ("ORVEK"), above "Esci da ORVEK".
    QAction* aggiungiAlMenuProgramma(const QString& testo);

    // Takes back the size and place the window had when it last closed, and keeps them again at
    // every closing (QSettings, group "finestra"). The first run keeps the opening size centred,
    // and so does a place that no current screen shows enough of to grab the window.
    void ricordaGeometria();
    // The part of a window at `area` that the screens show is large enough to grab it.
    static bool areaRaggiungibile(const QRect& area, const QList<QRect>& schermi);

    // "ORVEK → Dati dell'impresa…": the application connects it to its dialog and enables it
    // while someone is signed in. Disabled until then.
    QAction* azioneDatiImpresa() const { return m_datiImpresa; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QMenu* m_programma = nullptr;
    QAction* m_primaDiEsci = nullptr;
    bool m_ricordaGeometria = false;
    QAction* m_datiImpresa = nullptr;
};

} // namespace orvek::shell
