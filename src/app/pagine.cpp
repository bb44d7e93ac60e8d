/*
 * Turns a resolved route into a newly built page widget. The page is given no parent, so the
 * caller must take ownership of it. The route's id reaches only the two detail pages, Preventivo
 * and Cantiere; for the other pages it is ignored.
 */
#include "app/pagine.h"

#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "modules/cantieri/ui/cantiere/cantiere_page.h"
#include "modules/cantieri/ui/elenco/cantieri_page.h"
#include "modules/dashboard/ui/dashboard_page.h"
#include "modules/preventivi/ui/contratti/contratti_page.h"
#include "modules/preventivi/ui/editor/preventivo_editor.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"

namespace orvek::app {

QWidget* creaPagina(const Rotta& rotta)
{
    switch (rotta.pagina) {
    case Pagina::Dashboard:
        return new dashboard::DashboardPage;
    case Pagina::Preventivi:
        return new preventivi::PreventiviPage;
    case Pagina::Preventivo:
        return new preventivi::PreventivoEditor(rotta.id);
    case Pagina::Contratti:
        return new preventivi::ContrattiPage;
    case Pagina::Cantieri:
        return new cantieri::CantieriPage;
    case Pagina::Cantiere:
        return new cantieri::CantierePage(rotta.id);
    case Pagina::Anagrafica:
        return new anagrafica::AnagraficaPage;
    // Login has no widget here: the break leads to the null result, which callers must expect.
    case Pagina::Login:
        break;
    }
    return nullptr;
}

} // namespace orvek::app
