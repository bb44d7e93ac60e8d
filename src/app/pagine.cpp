#include "app/pagine.h"

#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "modules/dashboard/ui/dashboard_page.h"
#include "modules/preventivi/ui/contratti/contratti_page.h"
#include "modules/preventivi/ui/editor/preventivo_editor.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QVBoxLayout>

namespace orvek::app {

namespace {

// A section whose screens this version does not have yet: its header and a plain notice, so
// that the sidebar never leads to an empty area.
QWidget* sezioneNonDisponibile(ui::Simbolo simbolo, const QString& titolo,
                               const QString& descrizione)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("sezioneNonDisponibile"));
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(24);
    colonna->addWidget(new ui::Intestazione(ui::iconaSimbolo(simbolo, ui::CANTIERE_500, 22), titolo,
                                            descrizione, pagina));
    colonna->addWidget(new ui::NessunDato(
        QStringLiteral("Sezione non ancora disponibile"),
        QStringLiteral("Questa sezione arriverà con un prossimo aggiornamento di ORVEK."), nullptr,
        pagina));
    colonna->addStretch();
    return pagina;
}

} // namespace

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
    case Pagina::Cantiere:
        return sezioneNonDisponibile(
            ui::Simbolo::Cantieri, QStringLiteral("Cantieri"),
            QStringLiteral("Lavorazioni, giornale e squadra di ogni cantiere."));
    case Pagina::Anagrafica:
        return new anagrafica::AnagraficaPage;
    case Pagina::Login:
        break;
    }
    return nullptr;
}

} // namespace orvek::app
