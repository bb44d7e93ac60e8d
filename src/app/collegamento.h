#pragma once

#include "config/ambiente.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QWidget;

namespace orvek {
class ClientNhost;
class DepositoSegreti;
} // namespace orvek

namespace orvek::app {

class ModaleCollegamento;

// The live backend of one project: allows its three hosts on the network, creates its client
// and installs the live transport, session source and archive over it.
std::shared_ptr<ClientNhost> installaServiziLive(const config::NhostUrls& indirizzi,
                                                 std::shared_ptr<DepositoSegreti> segreti);

// "Collegamento al progetto…" while the program runs. A different project first ends the
// session, which belongs to the old one, then is stored, and `ricostruisci` builds the window's
// view and the live services again on it: the old view goes with its cache, so nothing read
// from the old project is shown under the new one.
class CambioProgetto : public QObject {
    Q_OBJECT

public:
    CambioProgetto(QWidget* finestra, std::function<void()> ricostruisci,
                   QObject* genitore = nullptr);

    // Opens the dialog on the project in use.
    void apri();
    ModaleCollegamento* dialogo() const { return m_dialogo; }

Q_SIGNALS:
    // The new project is stored and the view was built again on it.
    void progettoCambiato();

private:
    static QCoro::Task<void> collega(QPointer<CambioProgetto> io,
                                     config::ImpostazioniNhost progetto);

    QPointer<ModaleCollegamento> m_dialogo;
    std::function<void()> m_ricostruisci;
};

} // namespace orvek::app
