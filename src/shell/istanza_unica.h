#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace orvek::shell {

// One running program per user. The first start holds a lock file and listens on a local
// socket beside it; a later start finds the lock taken, asks the running program through the
// socket to show its window, and ends. A lock left by a program that crashed is taken over (its
// process is gone), and so is the socket file it left behind.
class IstanzaUnica : public QObject {
    Q_OBJECT

public:
    enum class Esito {
        Prima,      // this is the running program: it listens from now on
        Inoltrata,  // another one runs and has been asked to show itself
        NonRisponde // another one holds the lock but does not answer
    };

    // `base` is the path without extension of the lock (".lock") and of the socket (".sock").
    explicit IstanzaUnica(QString base, QObject* genitore = nullptr);
    ~IstanzaUnica() override;

    // The base for the current user and the program's settings: in the user's runtime folder,
    // named after the settings file, so that runs with another home (tests) are other users.
    static QString basePredefinita();

    // How long a later start waits for the running program to answer.
    static constexpr int ATTESA_RISPOSTA_MS = 5000;

    Esito avvia();

Q_SIGNALS:
    // A later start asked to see the window.
    void mostraRichiesta();

private:
    bool inoltra();
    void rispondi();

    QString m_base;
    QLockFile m_blocco;
    std::unique_ptr<QLocalServer> m_server;
};

// Brings a window to the front: shown, out of the minimised state, raised and activated.
void portaInPrimoPiano(QWidget* finestra);

} // namespace orvek::shell
