#include "shell/istanza_unica.h"

#include "shared/lib/identita.h"
#include "shell/piattaforma.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace orvek::shell {

namespace {

const QByteArray RICHIESTA = QByteArrayLiteral("mostra\n");
const QByteArray RISPOSTA = QByteArrayLiteral("ok\n");

} // namespace

IstanzaUnica::IstanzaUnica(QString base, QObject* genitore)
    : QObject(genitore), m_base(std::move(base)), m_blocco(m_base + QStringLiteral(".lock"))
{
    // Only a lock whose process is gone is stale, however long the program has been running.
    m_blocco.setStaleLockTime(0);
}

IstanzaUnica::~IstanzaUnica()
{
    // The socket goes before the lock, so that a start that takes the lock finds no listener.
    m_server.reset();
}

QString IstanzaUnica::basePredefinita()
{
    const QString cartella = piattaforma::cartellaEsecuzione();
    const QString impostazioni =
        QSettings(QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)).fileName();
    const QByteArray impronta =
        QCryptographicHash::hash(impostazioni.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return cartella + QStringLiteral("/orvek-") + QString::fromLatin1(impronta);
}

IstanzaUnica::Esito IstanzaUnica::avvia()
{
    if (m_blocco.tryLock(0)) {
        // Nobody else runs: a socket file that is there was left by a crash.
        const QString nome = m_base + QStringLiteral(".sock");
        QLocalServer::removeServer(nome);
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server.get(), &QLocalServer::newConnection, this, &IstanzaUnica::rispondi);
        // Without the socket the program still runs; later starts will only be refused.
        m_server->listen(nome);
        return Esito::Prima;
    }
    return inoltra() ? Esito::Inoltrata : Esito::NonRisponde;
}

bool IstanzaUnica::inoltra()
{
    // The running program may hold the lock and not listen yet: it is starting too.
    const QDeadlineTimer scadenza(ATTESA_RISPOSTA_MS);
    while (!scadenza.hasExpired()) {
        QLocalSocket presa;
        presa.connectToServer(m_base + QStringLiteral(".sock"));
        if (presa.waitForConnected(static_cast<int>(qMax<qint64>(1, scadenza.remainingTime())))) {
            presa.write(RICHIESTA);
            if (!presa.waitForBytesWritten(
                    static_cast<int>(qMax<qint64>(1, scadenza.remainingTime()))))
                return false;
            QByteArray risposta;
            while (!risposta.endsWith('\n') && presa.waitForReadyRead(static_cast<int>(
                                                   qMax<qint64>(1, scadenza.remainingTime()))))
                risposta += presa.readAll();
            return risposta == RISPOSTA;
        }
        QThread::msleep(50);
    }
    return false;
}

void IstanzaUnica::rispondi()
{
    while (QLocalSocket* presa = m_server->nextPendingConnection()) {
        connect(presa, &QLocalSocket::disconnected, presa, &QObject::deleteLater);
        connect(presa, &QLocalSocket::readyRead, this, [this, presa] {
            if (!presa->canReadLine())
                return;
            const QByteArray riga = presa->readLine();
            if (riga == RICHIESTA)
                Q_EMIT mostraRichiesta();
            presa->write(riga == RICHIESTA ? RISPOSTA : QByteArrayLiteral("?\n"));
            presa->disconnectFromServer();
        });
    }
}

void portaInPrimoPiano(QWidget* finestra)
{
    if (!finestra)
        return;
    finestra->setWindowState((finestra->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

} // namespace orvek::shell
