#include "config/ambiente.h"

#include "config/chiavi_build.h"

#include <QJsonValue>
#include <QStringList>

namespace orvek::config {

namespace {

const QLatin1String SUBDOMAIN("VITE_NHOST_SUBDOMAIN");
const QLatin1String REGION("VITE_NHOST_REGION");
const QLatin1String DEMO("VITE_DEMO");

// The kind of a value in the words of the check's generic message.
QString tipoDi(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("undefined");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    }
    return QStringLiteral("unknown");
}

// The message of a required text key, or nothing when it is valid.
std::optional<QString> controllaTesto(const QJsonValue& v, const QString& seVuota)
{
    if (!v.isString())
        return QStringLiteral("Invalid input: expected string, received %1").arg(tipoDi(v));
    if (v.toString().isEmpty())
        return seVuota;
    return std::nullopt;
}

} // namespace

Env validaAmbiente(const QJsonObject& chiavi, bool isDev)
{
    QStringList righe;
    const auto aggiungi = [&righe](QLatin1String chiave, const QString& messaggio) {
        righe << QStringLiteral("  \u2022 %1: %2").arg(chiave, messaggio);
    };

    const QJsonValue subdomain = chiavi.value(SUBDOMAIN);
    if (const auto m = controllaTesto(
            subdomain,
            QStringLiteral("VITE_NHOST_SUBDOMAIN è obbligatoria (es. \"abcdefghijklmnopqrst\")")))
        aggiungi(SUBDOMAIN, *m);
    const QJsonValue region = chiavi.value(REGION);
    if (const auto m = controllaTesto(
            region, QStringLiteral("VITE_NHOST_REGION è obbligatoria (es. \"eu-central-1\")")))
        aggiungi(REGION, *m);
    const QJsonValue demo = chiavi.value(DEMO);
    if (!demo.isUndefined() && demo != QJsonValue(QStringLiteral("0")) &&
        demo != QJsonValue(QStringLiteral("1")))
        aggiungi(DEMO, QStringLiteral("Invalid option: expected one of \"0\"|\"1\""));

    if (!righe.isEmpty()) {
        throw ErroreConfigurazione(
            QStringLiteral("Configurazione di ambiente non valida.\n%1\n\n"
                           "Copia .env.example in .env e compila i valori del progetto Nhost.")
                .arg(righe.join(QLatin1Char('\n'))));
    }

    Env ambiente;
    ambiente.nhost = {subdomain.toString(), region.toString()};
    ambiente.isDev = isDev;
    ambiente.demo = isDev && demo.toString() == QStringLiteral("1");
    return ambiente;
}

NhostUrls nhostUrlsDa(const Env& ambiente)
{
    const auto indirizzo = [&ambiente](const char* servizio, const char* percorso) {
        return QUrl(QStringLiteral("https://%1.%2.%3.nhost.run%4")
                        .arg(ambiente.nhost.subdomain, QLatin1String(servizio),
                             ambiente.nhost.region, QLatin1String(percorso)));
    };
    return {indirizzo("hasura", "/v1/graphql"), indirizzo("auth", "/v1"),
            indirizzo("storage", "/v1")};
}

const Env& env()
{
    static const Env ambiente = validaAmbiente(chiaviDiBuild(), buildDiSviluppo());
    return ambiente;
}

const NhostUrls& nhostUrls()
{
    static const NhostUrls urls = nhostUrlsDa(env());
    return urls;
}

} // namespace orvek::config
