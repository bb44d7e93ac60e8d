/*
 * Resolves an address to a page and its record identifier, and tells which roles that page asks
 * for. The address is first reduced by navigazione::soloPercorso, then tried against the fixed
 * paths and last against the two detail forms. No role is checked here: a caller must pass the
 * found page to ruoliRichiesti and compare.
 */
#include "app/routes/rotte.h"

#include <QStringList>

namespace orvek::app {

std::optional<Rotta> trovaRotta(const QString& indirizzo)
{
    const QString percorso = navigazione::soloPercorso(indirizzo);
    if (!percorso.startsWith(u'/'))
        return std::nullopt;
    struct Fissa {
        const QString& percorso;
        Pagina pagina;
    };
    const Fissa fisse[] = {
        {navigazione::PERCORSI::LOGIN, Pagina::Login},
        {navigazione::PERCORSI::DASHBOARD, Pagina::Dashboard},
        {navigazione::PERCORSI::PREVENTIVI, Pagina::Preventivi},
        {navigazione::PERCORSI::CONTRATTI, Pagina::Contratti},
        {navigazione::PERCORSI::CANTIERI, Pagina::Cantieri},
        {navigazione::PERCORSI::ANAGRAFICA, Pagina::Anagrafica},
    };
    for (const Fissa& f : fisse)
        if (percorso == f.percorso)
            return Rotta{f.pagina, {}};

    // "/preventivi/:id" and "/cantieri/:id": exactly one more non-empty segment.
    const QStringList parti = percorso.mid(1).split(u'/');
    // For "/cantieri/12" the parts are "cantieri" and "12"; the identifier stays text.
    if (parti.size() == 2 && !parti[1].isEmpty()) {
        if (u'/' + parti[0] == navigazione::PERCORSI::PREVENTIVI)
            return Rotta{Pagina::Preventivo, parti[1]};
        if (u'/' + parti[0] == navigazione::PERCORSI::CANTIERI)
            return Rotta{Pagina::Cantiere, parti[1]};
    }
    return std::nullopt;
}

std::vector<Ruolo> ruoliRichiesti(Pagina pagina)
{
    switch (pagina) {
    case Pagina::Preventivi:
    case Pagina::Preventivo:
    case Pagina::Contratti:
        return {Ruolo::Titolare, Ruolo::Impiegato};
    // Login also ends here, so an empty list does not by itself mean that a session is needed.
    default:
        return {};
    }
}

} // namespace orvek::app
