#pragma once

#include "modules/dashboard/domain/riepilogo.h"
#include "shared/ui/card.h"

#include <QList>
#include <QString>

namespace orvek::dashboard {

// "Offerte in attesa di risposta": the quotes in draft or sent, each row leading to its editor,
// with the taxable amount and how long the offer stays valid. Only for the roles that see money.
class OfferteInAttesa : public ui::Card {
    Q_OBJECT

public:
    OfferteInAttesa(const QList<PreventivoDashboard>& preventivi, const QString& oggi,
                    QWidget* genitore = nullptr);
};

} // namespace orvek::dashboard
