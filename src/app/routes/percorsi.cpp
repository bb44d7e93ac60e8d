/*
 * Builds the addresses of detail pages and reads addresses back into a page and an identifier. An
 * address is first reduced by soloPercorso, then compared with the fixed paths, then split for a
 * detail page; the page found this way gives its roles through ruoliRichiesti.
 */
#include "app/routes/percorsi.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvek::app {

QString DETTAGLIO::preventivo(const QString& id)
{
    return PERCORSI::PREVENTIVI + u'/' + id;
}

QString DETTAGLIO::cantiere(const QString& id)
{
    return PERCORSI::CANTIERI + u'/' + id;
}

QString soloPercorso(const QString& indirizzo)
{
    QString percorso = indirizzo;
    const qsizetype fine = percorso.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (fine >= 0)
        percorso.truncate(fine);
    // Runs after the cut, so "/cantieri/?x=1" becomes "/cantieri/" and then "/cantieri"; the size
    // test keeps "/" whole.
    while (percorso.size() > 1 && percorso.endsWith(u'/'))
        percorso.chop(1);
    // An empty address or a bare "?x=1" counts as the dashboard.
    if (percorso.isEmpty())
        percorso = PERCORSI::DASHBOARD;
    return percorso;
}

std::optional<Rotta> trovaRotta(const QString& indirizzo)
{
    const QString percorso = soloPercorso(indirizzo);
    if (!percorso.startsWith(u'/'))
        return std::nullopt;
    struct Fissa {
        const QString& percorso;
        Pagina pagina;
    };
    const Fissa fisse[] = {
        {PERCORSI::LOGIN, Pagina::Login},           {PERCORSI::DASHBOARD, Pagina::Dashboard},
        {PERCORSI::PREVENTIVI, Pagina::Preventivi}, {PERCORSI::CONTRATTI, Pagina::Contratti},
        {PERCORSI::CANTIERI, Pagina::Cantieri},     {PERCORSI::ANAGRAFICA, Pagina::Anagrafica},
    };
    for (const Fissa& f : fisse)
        if (percorso == f.percorso)
            return Rotta{f.pagina, {}};

    // "/preventivi/:id" and "/cantieri/:id": exactly one more non-empty segment.
    const QStringList parti = percorso.mid(1).split(u'/');
    // "/preventivi/7" gives "preventivi" and "7"; "/preventivi/7/x" gives three parts and matches
    // nothing.
    if (parti.size() == 2 && !parti[1].isEmpty()) {
        if (u'/' + parti[0] == PERCORSI::PREVENTIVI)
            return Rotta{Pagina::Preventivo, parti[1]};
        if (u'/' + parti[0] == PERCORSI::CANTIERI)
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
    // A page added to the enum lands here, with no role required, until it gets a case of its own.
    default:
        return {};
    }
}

} // namespace orvek::app
