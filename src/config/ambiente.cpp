/*
 * Turns the raw settings keys into a checked Env and derives the backend addresses from it.
 * controllaChiavi collects the failures, validaAmbiente throws them as one message or builds the
 * Env, and env keeps the result in ambienteInUso until ricaricaAmbiente empties it. nhostUrls goes
 * through env, so it can throw the same configuration error.
 */
#include "config/ambiente.h"

#include "config/chiavi_build.h"
#include "config/progetto.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

namespace orvek::config {

namespace {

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

// The message of a required text key, or nothing when it is valid. The value becomes part of
// the project's host names, so it must be one DNS label: anything else ("x.com/y#") would send
// the sign-in, and its password, to another host.
std::optional<QString> controllaTesto(const QJsonValue& v, QLatin1StringView chiave,
                                      const QString& esempio)
{
    // One character, or a first and a last letter or digit with up to 61 letters, digits or
    // hyphens between them, which gives the 63 characters a DNS label may have. "eu-central-1"
    // passes, "-eu" and "a.b" do not.
    static const QRegularExpression etichetta(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (!v.isString())
        return QStringLiteral("Invalid input: expected string, received %1").arg(tipoDi(v));
    // Tested before the pattern, which an empty text would fail too, so that the user reads that
    // the key is required and not that its characters are wrong.
    if (v.toString().isEmpty())
        return QStringLiteral("%1 è obbligatoria (es. \"%2\")").arg(chiave, esempio);
    if (!etichetta.match(v.toString()).hasMatch())
        return QStringLiteral("%1 può contenere solo lettere, cifre e trattini (es. \"%2\")")
            .arg(chiave, esempio);
    return std::nullopt;
}

std::optional<Env> ambienteInUso;

} // namespace

QList<ChiaveNonValida> controllaChiavi(const QJsonObject& chiavi)
{
    QList<ChiaveNonValida> errori;
    if (const auto m = controllaTesto(chiavi.value(CHIAVE_SUBDOMAIN), CHIAVE_SUBDOMAIN,
                                      QStringLiteral("abcdefghijklmnopqrst")))
        errori.append({CHIAVE_SUBDOMAIN, *m});
    if (const auto m = controllaTesto(chiavi.value(CHIAVE_REGION), CHIAVE_REGION,
                                      QStringLiteral("eu-central-1")))
        errori.append({CHIAVE_REGION, *m});
    const QJsonValue demo = chiavi.value(CHIAVE_DEMO);
    // An absent key is accepted and means no demonstration. The comparison is with texts, so the
    // number 1 or the boolean true is reported as invalid.
    if (!demo.isUndefined() && demo != QJsonValue(QStringLiteral("0")) &&
        demo != QJsonValue(QStringLiteral("1")))
        errori.append({CHIAVE_DEMO, QStringLiteral("Invalid option: expected one of \"0\"|\"1\"")});
    return errori;
}

Env validaAmbiente(const QJsonObject& chiavi, bool isDev)
{
    const auto errori = controllaChiavi(chiavi);
    if (!errori.isEmpty()) {
        QStringList righe;
        for (const auto& e : errori)
            righe << QStringLiteral("  \u2022 %1: %2").arg(e.chiave, e.messaggio);
        throw ErroreConfigurazione(
            QStringLiteral("Configurazione di ambiente non valida.\n%1\n\n"
                           "Copia .env.example in .env e compila i valori del progetto Nhost.")
                .arg(righe.join(QLatin1Char('\n'))));
    }

    Env ambiente;
    ambiente.nhost = {chiavi.value(CHIAVE_SUBDOMAIN).toString(),
                      chiavi.value(CHIAVE_REGION).toString()};
    ambiente.isDev = isDev;
    // Outside a development build the demo key is still checked, but "1" has no effect.
    ambiente.demo = isDev && chiavi.value(CHIAVE_DEMO).toString() == QStringLiteral("1");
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
    // When the check throws, ambienteInUso stays empty, so the next call reads and checks the keys
    // again.
    if (!ambienteInUso)
        ambienteInUso = validaAmbiente(chiaviInUso(), buildDiSviluppo());
    return *ambienteInUso;
}

const NhostUrls& nhostUrls()
{
    // Filled again at each call so that it follows ricaricaAmbiente. All callers share this one
    // object, and a reference kept from before changes with the next call.
    static NhostUrls urls;
    urls = nhostUrlsDa(env());
    return urls;
}

void ricaricaAmbiente()
{
    // This destroys the Env that earlier env() calls returned by reference, so such a reference
    // must not be used afterwards.
    ambienteInUso.reset();
}

} // namespace orvek::config
