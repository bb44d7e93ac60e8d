#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <map>

class QTimer;

namespace orvek {

// The clock and the timers of the query cache, behind a seam so that tests move time by hand
// instead of sleeping. Actions run on the GUI thread; an id cancels an action not yet run.
class Tempo {
public:
    virtual ~Tempo() = default;
    // Milliseconds from an arbitrary origin that never goes back.
    virtual qint64 adessoMs() const = 0;
    virtual quint64 programma(qint64 ms, std::function<void()> azione) = 0;
    virtual void annulla(quint64 id) = 0;
};

// The wall clock of the process: a monotonic clock and single-shot QTimers.
class TempoReale final : public Tempo {
public:
    TempoReale();
    ~TempoReale() override;

    qint64 adessoMs() const override;
    quint64 programma(qint64 ms, std::function<void()> azione) override;
    void annulla(quint64 id) override;

private:
    QElapsedTimer m_orologio;
    QObject m_contesto;
    std::map<quint64, QTimer*> m_timer;
    quint64 m_ultimo = 0;
};

} // namespace orvek
