#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/ui/card.h"

#include <QList>
#include <QString>

namespace orvek::dashboard {

// "Scadenze da gestire": the documents that are expired or about to expire, most urgent first,
// with the way to the personnel page. The rows only inform; they lead nowhere.
class ElencoScadenze : public ui::Card {
    Q_OBJECT

public:
    ElencoScadenze(const QList<ScadenzaDashboard>& scadenze, const QString& oggi,
                   QWidget* genitore = nullptr);
};

} // namespace orvek::dashboard
