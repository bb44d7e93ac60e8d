#include "shared/nhost/stato_rete.h"

#include <QNetworkInformation>

namespace orvek {

namespace {

bool raggiungibile(QNetworkInformation::Reachability stato)
{
    // Only a reported disconnection stops reads; local or unknown reachability may still reach
    // the backend.
    return stato != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

StatoReteSistema::StatoReteSistema(QObject* parent) : StatoRete(parent)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    auto* informazione = QNetworkInformation::instance();
    if (!informazione)
        return;
    m_disponibile = raggiungibile(informazione->reachability());
    connect(informazione, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability stato) {
                const bool disponibile = raggiungibile(stato);
                if (disponibile == m_disponibile)
                    return;
                m_disponibile = disponibile;
                Q_EMIT cambiato(disponibile);
            });
}

} // namespace orvek
