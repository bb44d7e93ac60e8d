/*
 * Wires the menu entry for the firm's data to the session state and to its dialog.
 */
#include "app/menu_impresa.h"

#include "app/vista_applicazione.h"
#include "modules/impresa/ui/modale_impresa.h"
#include "shared/auth/stato_sessione.h"
#include "shell/finestra_principale.h"

#include <QAction>

namespace orvek::app {

void collegaDatiImpresa(shell::FinestraPrincipale& finestra, VistaApplicazione& vista)
{
    QAction* azione = finestra.azioneDatiImpresa();
    QObject::connect(&vista, &VistaApplicazione::diventataPronta, azione, [azione] {
        // The session object is first used once the view is ready. Its signal reports only later
        // changes, so `segui` also runs once directly.
        const auto segui = [azione] {
            azione->setEnabled(useAuth().stato() == StatoAuth::Autenticato);
        };
        segui();
        QObject::connect(&useAuth(), &StatoSessione::cambiato, azione, segui);
    });
    QObject::connect(azione, &QAction::triggered, &finestra, [&finestra] {
        // A dialog found here may be a closed one that still exists, hence the second test.
        if (auto* aperta = finestra.findChild<impresa::ModaleImpresa*>();
            aperta && aperta->aperta()) {
            aperta->raise();
            aperta->activateWindow();
            return;
        }
        impresa::apriModaleImpresa(&finestra);
    });
}

} // namespace orvek::app
