/*
 * Builds the detail paths and reduces an address to its bare path.
 */
#include "shared/navigazione/percorsi.h"

#include <QRegularExpression>

namespace orvek::navigazione {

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
    // Stopping at one character keeps the root: "/cantieri/?x=1" is "/cantieri/" by now and
    // becomes "/cantieri", while "/" stays.
    while (percorso.size() > 1 && percorso.endsWith(u'/'))
        percorso.chop(1);
    if (percorso.isEmpty())
        percorso = PERCORSI::DASHBOARD;
    return percorso;
}

} // namespace orvek::navigazione
