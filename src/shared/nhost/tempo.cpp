#include "shared/nhost/tempo.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace orvek {

TempoReale::TempoReale()
{
    m_orologio.start();
}

TempoReale::~TempoReale() = default;

qint64 TempoReale::adessoMs() const
{
    return m_orologio.elapsed();
}

quint64 TempoReale::programma(qint64 ms, std::function<void()> azione)
{
    const quint64 id = ++m_ultimo;
    auto* timer = new QTimer(&m_contesto);
    timer->setSingleShot(true);
    // Retry delays and the five-minute drop do not need millisecond precision.
    timer->setTimerType(ms >= 1000 ? Qt::CoarseTimer : Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &m_contesto, [this, id, azione = std::move(azione)] {
        const auto trovato = m_timer.find(id);
        if (trovato == m_timer.end())
            return;
        // The lambda lives in the timer's connection: delete the timer only after it ran.
        trovato->second->deleteLater();
        m_timer.erase(trovato);
        azione();
    });
    m_timer.emplace(id, timer);
    timer->start(static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    return id;
}

void TempoReale::annulla(quint64 id)
{
    const auto trovato = m_timer.find(id);
    if (trovato == m_timer.end())
        return;
    trovato->second->stop();
    trovato->second->deleteLater();
    m_timer.erase(trovato);
}

} // namespace orvek
