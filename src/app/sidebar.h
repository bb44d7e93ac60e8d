#pragma once

#include "shared/auth/ruoli.h"
#include "shared/ui/simboli.h"

#include <QFrame>
#include <QString>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace orvek {
class StatoSessione;
}

namespace orvek::app {

struct VoceMenu {
    QString percorso;
    QString etichetta;
    ui::Simbolo icona;
    // Empty: every signed-in user.
    std::vector<Ruolo> ruoli;
};

// The sections of the sidebar, in display order.
const std::vector<VoceMenu>& VOCI_MENU();

// The entries that `sessione`'s user may open.
std::vector<VoceMenu> vociVisibili(const StatoSessione& sessione);

// An entry is active on its own path and on the paths below it; the dashboard only on "/".
bool voceAttiva(const QString& percorsoCorrente, const QString& percorsoVoce);

// The fixed column at the left of every signed-in page: brand, sections, user and sign-out.
class Sidebar : public QFrame {
public:
    explicit Sidebar(QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void ricostruisciVoci();
    void aggiornaUtente();
    void aggiornaAttive();

    QVBoxLayout* m_voci;
    QLabel* m_nome;
    QLabel* m_ruolo;
};

} // namespace orvek::app
