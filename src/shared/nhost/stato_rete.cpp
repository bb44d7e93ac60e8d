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
    m_segnalata = raggiungibile(informazione->reachability());
    connect(informazione, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability stato) {
                const bool disponibile = raggiungibile(stato);
                if (disponibile == m_segnalata)
                    return;
                m_segnalata = disponibile;
                Q_EMIT cambiato(disponibile);
            });
}

bool StatoReteSistema::disponibile() const
{
    // Read afresh: the backend's value may have moved before its signal reaches us.
    const auto* informazione = QNetworkInformation::instance();
    return !informazione || raggiungibile(informazione->reachability());
}

} // namespace orvek
