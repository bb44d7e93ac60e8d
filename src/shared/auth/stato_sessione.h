#pragma once

#include "shared/auth/fonte_sessione.h"
#include "shared/auth/ruoli.h"
#include "shared/auth/utente_corrente.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace orvek {

enum class StatoAuth { Caricamento, Autenticato, Anonimo };

// Signs in with e-mail and password at the backend; throws when the backend refuses.
using FunzioneAccesso = std::function<QCoro::Task<void>(QString email, QString password)>;

inline const QString MESSAGGIO_SESSIONE_SCADUTA =
    QStringLiteral("La sessione è scaduta. Accedi di nuovo.");

// A session that ended without the user signing out: what the sign-in page says once, and the
// e-mail it fills in again.
struct SessioneTerminata {
    QString messaggio;
    QString email;
};

// Who is signed in, for every screen. Follows the session source it was created with.
class StatoSessione : public QObject {
    Q_OBJECT

public:
    StatoSessione(std::shared_ptr<FonteSessione> fonte, FunzioneAccesso accesso,
                  QObject* parent = nullptr);
    ~StatoSessione() override;

    // Reads the source, observes it, reads it again (so no change in between is lost) and
    // leaves the loading state. Called once, right after the first drawing.
    void registra();

    StatoAuth stato() const { return m_stato; }
    const std::optional<UtenteCorrente>& utente() const { return m_utente; }
    const std::shared_ptr<FonteSessione>& fonte() const { return m_fonte; }

    // Completes when the backend has accepted the credentials; the new session then arrives
    // through the source's observation.
    QCoro::Task<void> accedi(QString email, QString password);
    QCoro::Task<void> esci();

    // True when any of the roles is the user's role or one the token allows.
    bool haRuolo(std::initializer_list<Ruolo> ruoli) const;
    bool haRuolo(const std::vector<Ruolo>& ruoli) const;

    // Set when the session went away without esci() (the backend would not renew it); handed
    // out once, and dropped at the next sign-in.
    const std::optional<SessioneTerminata>& terminata() const { return m_terminata; }
    std::optional<SessioneTerminata> prendiTerminata();

Q_SIGNALS:
    void cambiato();

private:
    void impostaSessione(const std::optional<Sessione>& sessione);

    std::shared_ptr<FonteSessione> m_fonte;
    FunzioneAccesso m_accesso;
    std::function<void()> m_annullaOsservazione;
    bool m_registrato = false;
    StatoAuth m_stato = StatoAuth::Caricamento;
    std::optional<UtenteCorrente> m_utente;
    // The user asked to sign out: the session that goes away next did not expire.
    bool m_uscitaChiesta = false;
    // What the user typed at the last accepted sign-in of this run.
    QString m_emailAccesso;
    std::optional<SessioneTerminata> m_terminata;
};

// The one session state of the program, installed at start-up.
void impostaStatoSessione(StatoSessione* stato);
// Throws std::logic_error when no session state is installed: a programming error.
StatoSessione& useAuth();

} // namespace orvek
