#pragma once

#include "shared/auth/fonte_sessione.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// Signing in by role without credentials, for demonstration mode. The session is kept in the
// settings, so the program starts again signed in with the same role; it lasts until sign-out.
namespace orvek::demo {

inline constexpr QStringView CHIAVE_SESSIONE_DEMO = u"orvek.sessione-demo";

// One demonstration user per role, so that the history tells apart who changed what.
struct UtenteDemo {
    QString id;
    QString ruolo;
    QString nome;
};
// The three staff users: titolare, impiegato, capocantiere.
const QList<UtenteDemo>& utentiDemo();

// The session of the backend client's shape for `ruolo`, built at `momento`: placeholder
// tokens, the role's user id, an e-mail whose local part is the role, the role alone allowed.
Sessione sessioneDemo(const QString& ruolo, const QDateTime& momento);

class FonteSessioneDemo final : public FonteSessione {
public:
    FonteSessioneDemo();

    // The stored session as it is, whatever its expiry. Text that is not a JSON object is
    // removed and reads as no session.
    std::optional<Sessione> leggi() const override;
    // The same plain function registered twice is held once (its remover removes it); any
    // other callable is a registration of its own, since std::function cannot be compared.
    std::function<void()> osserva(OsservatoreSessione osservatore) override;
    QCoro::Task<void> esci() override;

    bool accessoDemo() const override { return true; }
    // Builds the session now (the clock seam), stores it in place of any earlier one and tells
    // every observer, in the order of registration, before returning.
    void accediComeDemo(const QString& ruolo) override;

private:
    struct Osservatori;
    void avvisa(const std::optional<Sessione>& sessione);

    std::shared_ptr<Osservatori> m_osservatori;
};

} // namespace orvek::demo
