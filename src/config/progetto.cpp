/*
 * Decides which backend project the program talks to and keeps the user's choice in QSettings. The
 * build's keys come first: the kept project is merged in by chiaviConProgetto when the build has
 * neither project key, and chiaviInUso passes the result on to the settings check. A project typed
 * by the user is trimmed and run through that same check.
 */
#include "config/progetto.h"

#include "config/chiavi_build.h"
#include "shared/lib/identita.h"

#include <QSettings>

namespace orvek::config {

namespace {

const QString GRUPPO = QStringLiteral("progetto");
const QString SUBDOMAIN = QStringLiteral("subdomain");
const QString REGION = QStringLiteral("region");

} // namespace

bool progettoDallaBuild(const QJsonObject& chiaviBuild)
{
    // Presence counts, not content: a key given with an empty value still makes the project the
    // build's.
    return chiaviBuild.contains(CHIAVE_SUBDOMAIN) || chiaviBuild.contains(CHIAVE_REGION);
}

bool progettoDaScegliere(const QJsonObject& chiaviBuild, bool isDev)
{
    const bool demo = isDev && chiaviBuild.value(CHIAVE_DEMO) == QJsonValue(QStringLiteral("1"));
    return !demo && !progettoDallaBuild(chiaviBuild);
}

bool progettoDaScegliere()
{
    return progettoDaScegliere(chiaviDiBuild(), buildDiSviluppo());
}

std::optional<ImpostazioniNhost> progettoSalvato()
{
    QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    impostazioni.beginGroup(GRUPPO);
    // One stored key is enough to count as a kept project; the missing one is then read as empty
    // text, which the settings check reports.
    if (!impostazioni.contains(SUBDOMAIN) && !impostazioni.contains(REGION))
        return std::nullopt;
    return ImpostazioniNhost{impostazioni.value(SUBDOMAIN).toString(),
                             impostazioni.value(REGION).toString()};
}

void salvaProgetto(const ImpostazioniNhost& progetto)
{
    QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    impostazioni.beginGroup(GRUPPO);
    impostazioni.setValue(SUBDOMAIN, progetto.subdomain);
    impostazioni.setValue(REGION, progetto.region);
    impostazioni.endGroup();
    // Writes the values to permanent storage now instead of waiting for the event loop or the
    // destructor.
    impostazioni.sync();
}

QJsonObject chiaviConProgetto(const QJsonObject& chiaviBuild,
                              const std::optional<ImpostazioniNhost>& salvato)
{
    QJsonObject chiavi = chiaviBuild;
    // The two keys are replaced together, so a build's subdomain is never paired with a kept
    // region.
    if (salvato && !progettoDallaBuild(chiaviBuild)) {
        chiavi.insert(CHIAVE_SUBDOMAIN, salvato->subdomain);
        chiavi.insert(CHIAVE_REGION, salvato->region);
    }
    return chiavi;
}

QJsonObject chiaviInUso()
{
    return chiaviConProgetto(chiaviDiBuild(), progettoSalvato());
}

ImpostazioniNhost ripulito(const ImpostazioniNhost& progetto)
{
    return {progetto.subdomain.trimmed(), progetto.region.trimmed()};
}

QList<ChiaveNonValida> controllaProgetto(const ImpostazioniNhost& progetto)
{
    const ImpostazioniNhost p = ripulito(progetto);
    return controllaChiavi({{CHIAVE_SUBDOMAIN, p.subdomain}, {CHIAVE_REGION, p.region}});
}

} // namespace orvek::config
