#pragma once

#include <QObject>

namespace orvek {

// Whether the system reports a network connection. Reads wait while it does not.
class StatoRete : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The report as it stands now: the cache reads it again while reads wait, since a change may
    // arrive without its signal.
    virtual bool disponibile() const = 0;

Q_SIGNALS:
    void cambiato(bool disponibile);
};

// The system's report through QNetworkInformation. Without a usable backend the network counts
// as available: it is better to try and fail than to wait for a signal that never comes.
//
// Even a usable backend may never report a return: Qt's GLib backend listens for a connectivity
// notice that GLib's netlink monitor (systems without NetworkManager) never sends, so the value
// read at start-up stays. The cache therefore does not wait on this report alone.
class StatoReteSistema final : public StatoRete {
    Q_OBJECT

public:
    explicit StatoReteSistema(QObject* parent = nullptr);
    bool disponibile() const override;

private:
    // The last value signalled, so that each change is signalled once.
    bool m_segnalata = true;
};

// For a backend that needs no network (the demonstration dataset): reads never wait.
class ReteSempreDisponibile final : public StatoRete {
    Q_OBJECT

public:
    using StatoRete::StatoRete;
    bool disponibile() const override { return true; }
};

} // namespace orvek
