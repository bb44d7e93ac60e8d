#pragma once

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace orvek {

// Where secrets (the refresh token) are kept: the operating system's keychain in the program,
// an in-memory stand-in in tests. Operations complete in the order they were started, so the
// last write wins.
class DepositoSegreti {
public:
    virtual ~DepositoSegreti() = default;

    // The secret under `chiave`, or none. Throws Errore when the keychain cannot be read.
    virtual QCoro::Task<std::optional<QString>> leggi(QString chiave) = 0;
    // Throws Errore when the secret could not be kept.
    virtual QCoro::Task<void> scrivi(QString chiave, QString valore) = 0;
    // Removing a secret that is not there is not a failure.
    virtual QCoro::Task<void> rimuovi(QString chiave) = 0;
};

// The operating system's keychain, through QtKeychain, under one service name.
class DepositoSegretiKeychain : public DepositoSegreti {
public:
    explicit DepositoSegretiKeychain(QString servizio);

    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<void> scrivi(QString chiave, QString valore) override;
    QCoro::Task<void> rimuovi(QString chiave) override;

private:
    QString m_servizio;
};

// Keeps the secrets in memory; it can also play a machine without a keychain.
class DepositoSegretiMemoria : public DepositoSegreti {
public:
    QCoro::Task<std::optional<QString>> leggi(QString chiave) override;
    QCoro::Task<void> scrivi(QString chiave, QString valore) override;
    QCoro::Task<void> rimuovi(QString chiave) override;

    // While unavailable every operation fails, as a keychain that is missing.
    void impostaDisponibile(bool disponibile) { m_disponibile = disponibile; }
    const QHash<QString, QString>& contenuto() const { return m_contenuto; }

private:
    void verificaDisponibile() const;

    QHash<QString, QString> m_contenuto;
    bool m_disponibile = true;
};

} // namespace orvek
