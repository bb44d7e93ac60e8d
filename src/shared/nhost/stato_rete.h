#pragma once

#include <QObject>

namespace orvek {

// Whether the system reports a network connection. Reads wait while it does not.
class StatoRete : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool disponibile() const = 0;

Q_SIGNALS:
    void cambiato(bool disponibile);
};

// The system's report through QNetworkInformation. Without a usable backend the network counts
// as available: it is better to try and fail than to wait for a signal that never comes.
class StatoReteSistema final : public StatoRete {
    Q_OBJECT

public:
    explicit StatoReteSistema(QObject* parent = nullptr);
    bool disponibile() const override { return m_disponibile; }

private:
    bool m_disponibile = true;
};

// For a backend that needs no network (the demonstration dataset): reads never wait.
class ReteSempreDisponibile final : public StatoRete {
    Q_OBJECT

public:
    using StatoRete::StatoRete;
    bool disponibile() const override { return true; }
};

} // namespace orvek
