/*
 * Signs a user in by role alone and keeps the session as compact JSON text under one settings key,
 * where a later run finds it. Signing in and signing out both change the settings first and notify
 * afterwards, so an observer that reads the session back meets the new state. Observers live in a
 * shared block under growing ids; the function that removes one refers to that block weakly and
 * may outlive the source.
 */
#include "demo/fonte_sessione_demo.h"

#include "shared/lib/identita.h"
#include "shared/lib/orologio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>

#include <map>
#include <vector>

namespace orvek::demo {

using namespace Qt::StringLiterals;

namespace {

// One day in seconds. It feeds both accessTokenExpiresIn and the exp claim, so the two agree.
constexpr int DURATA_SECONDI = 86'400;
const QString TOKEN_ACCESSO = u"demo"_s;
const QString TOKEN_RINNOVO = u"5b0c6d2e-7f41-4a83-9e6d-1c2b3a4d5e6f"_s;
const QString DOMINIO = u"demo.orvek.it"_s;

// A role of no demo user still gets a session (the role decides what it may do): a user of
// its own, named after the role.
UtenteDemo utenteDi(const QString& ruolo)
{
    for (const UtenteDemo& utente : utentiDemo()) {
        if (utente.ruolo == ruolo)
            return utente;
    }
    // The id is fixed, so every role outside the list shares it, and the role's text doubles as
    // the display name.
    return {u"6e0f4d1b-2a7c-4f93-b8d5-0c1e9a2b3f47"_s, ruolo, ruolo};
}

QString chiave()
{
    return CHIAVE_SESSIONE_DEMO.toString();
}

} // namespace

const QList<UtenteDemo>& utentiDemo()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QList<UtenteDemo> utenti{
        {u"0d7e2c4a-9b1f-4e35-8a6c-3f2e1d0c9b8a"_s, u"titolare"_s, u"Marta Ferraris"_s},
        {u"5a1f3c2e-8d47-4b90-a6e1-2c9d7b3f4e10"_s, u"impiegato"_s, u"Paolo Gualeni"_s},
        {u"9c4b2e7a-1d3f-4a68-b5c2-e8f1a0d3c7b6"_s, u"capocantiere"_s, u"Sergio Bettoni"_s},
    };
    return utenti;
}

Sessione sessioneDemo(const QString& ruolo, const QDateTime& momento)
{
    const UtenteDemo chi = utenteDi(ruolo);
    const QJsonObject utente{
        {u"id"_s, chi.id},
        {u"email"_s, u"%1@%2"_s.arg(ruolo, DOMINIO)},
        {u"displayName"_s, chi.nome},
        {u"avatarUrl"_s, QString()},
        {u"createdAt"_s, momento.toUTC().toString(Qt::ISODateWithMs)},
        {u"defaultRole"_s, ruolo},
        {u"roles"_s, QJsonArray{ruolo}},
        {u"isAnonymous"_s, false},
        {u"locale"_s, u"it"_s},
        {u"emailVerified"_s, true},
        {u"phoneNumber"_s, QString()},
        {u"phoneNumberVerified"_s, false},
        {u"activeMfaType"_s, QString()},
        {u"metadata"_s, QJsonObject()},
    };
    // Whole seconds since the epoch, as JWT times are: an iat of 1700000000 gives an exp of
    // 1700086400.
    const qint64 iat = momento.toSecsSinceEpoch();
    const QJsonObject claims{
        {u"x-hasura-default-role"_s, ruolo},
        {u"x-hasura-allowed-roles"_s, QJsonArray{ruolo}},
        {u"x-hasura-user-id"_s, chi.id},
    };
    const QJsonObject token{
        {u"sub"_s, chi.id},
        {u"iat"_s, iat},
        {u"exp"_s, iat + DURATA_SECONDI},
        {u"https://hasura.io/jwt/claims"_s, claims},
    };
    return Sessione{
        {u"accessToken"_s, TOKEN_ACCESSO},
        {u"accessTokenExpiresIn"_s, DURATA_SECONDI},
        {u"refreshTokenId"_s, TOKEN_RINNOVO},
        {u"refreshToken"_s, TOKEN_RINNOVO},
        {u"user"_s, utente},
        {u"decodedToken"_s, token},
    };
}

// The counter only grows and an id is not handed out again, so a remover called late cannot hit an
// observer registered after its own.
struct FonteSessioneDemo::Osservatori {
    std::map<quint64, OsservatoreSessione> perId;
    quint64 prossimo = 0;
};

FonteSessioneDemo::FonteSessioneDemo() : m_osservatori(std::make_shared<Osservatori>()) {}

std::optional<Sessione> FonteSessioneDemo::leggi() const
{
    QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    if (!impostazioni.contains(chiave()))
        return std::nullopt;
    QJsonParseError esito{};
    const auto documento =
        QJsonDocument::fromJson(impostazioni.value(chiave()).toString().toUtf8(), &esito);
    // The method is const yet may write: once the unreadable text is dropped, the next call stops
    // at the contains check above.
    if (esito.error != QJsonParseError::NoError || !documento.isObject()) {
        impostazioni.remove(chiave());
        return std::nullopt;
    }
    return documento.object();
}

std::function<void()> FonteSessioneDemo::osserva(OsservatoreSessione osservatore)
{
    using Funzione = void (*)(const std::optional<Sessione>&);
    // Weak, so a remover neither keeps the observers alive nor fails once the source is gone;
    // calling it twice erases nothing the second time.
    const std::weak_ptr<Osservatori> debole = m_osservatori;
    const auto rimuovi = [debole](quint64 id) {
        return [debole, id] {
            if (const auto osservatori = debole.lock())
                osservatori->perId.erase(id);
        };
    };
    // target gives a pointer only when the callable is a plain function of exactly this signature.
    // A lambda yields null and goes straight to a new registration.
    if (const Funzione* funzione = osservatore.target<Funzione>()) {
        for (const auto& [id, registrato] : m_osservatori->perId) {
            const Funzione* gia = registrato.target<Funzione>();
            if (gia && *gia == *funzione)
                return rimuovi(id);
        }
    }
    const quint64 id = m_osservatori->prossimo++;
    m_osservatori->perId.emplace(id, std::move(osservatore));
    return rimuovi(id);
}

QCoro::Task<void> FonteSessioneDemo::esci()
{
    QSettings(QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)).remove(chiave());
    avvisa(std::nullopt);
    co_return;
}

void FonteSessioneDemo::accediComeDemo(const QString& ruolo)
{
    const Sessione sessione = sessioneDemo(ruolo, orologio::adesso());
    QSettings(QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO))
        .setValue(chiave(),
                  QString::fromUtf8(QJsonDocument(sessione).toJson(QJsonDocument::Compact)));
    avvisa(sessione);
}

void FonteSessioneDemo::avvisa(const std::optional<Sessione>& sessione)
{
    // An observer may stop observing, or stop another one, while we go through them; ids
    // grow with registration, so the map's order is the order of registration.
    const std::shared_ptr<Osservatori> osservatori = m_osservatori;
    // The ids are copied first because erasing during the walk could invalidate the iterator. An
    // observer added during the round is not in the copy and waits for the next notice.
    std::vector<quint64> ids;
    for (const auto& [id, osservatore] : osservatori->perId)
        ids.push_back(id);
    for (const quint64 id : ids) {
        const auto trovato = osservatori->perId.find(id);
        if (trovato == osservatori->perId.end())
            continue;
        // A copy, because the observer may remove its own entry while it runs, which would destroy
        // the function being executed.
        const OsservatoreSessione osservatore = trovato->second;
        osservatore(sessione);
    }
}

} // namespace orvek::demo
