#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/ui/card.h"

#include <QList>
#include <QString>

namespace orvek::dashboard {

// "Cantieri attivi": every site not yet completed, suspended ones included, each row leading to
// its site page, with its progress and its late work items.
class ElencoCantieriAttivi : public ui::Card {
    Q_OBJECT

public:
    // The progress column's width.
    static constexpr int LARGHEZZA_AVANZAMENTO = 112;

    ElencoCantieriAttivi(const QList<CantiereDashboard>& cantieri, const QString& oggi,
                         QWidget* genitore = nullptr);
};

} // namespace orvek::dashboard
