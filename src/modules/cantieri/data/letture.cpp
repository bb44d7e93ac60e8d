#include "modules/cantieri/data/letture.h"

#include "modules/cantieri/data/operazioni.h"
#include "shared/nhost/richiesta.h"

#include <QJsonArray>

namespace orvek::cantieri {

QStringList chiaveCantieri()
{
    return {QStringLiteral("cantieri")};
}

QStringList chiaveCantiere(const QString& id)
{
    return {QStringLiteral("cantiere"), id};
}

QStringList chiaveCantieri(Forma forma)
{
    return chiavePer(forma, chiaveCantieri());
}

QStringList chiaveCantiere(const QString& id, Forma forma)
{
    return chiavePer(forma, chiaveCantiere(id));
}

QStringList chiaveGiornale(const QString& cantiereId)
{
    return {QStringLiteral("giornale"), cantiereId};
}

QCoro::Task<QList<CantiereElenco>> elencoCantieri(Forma forma)
{
    auto richiesta = gqlRequest(perForma(forma, ELENCO_CANTIERI, ELENCO_CANTIERI_CAPOCANTIERE));
    const QJsonValue dati = co_await richiesta;
    QList<CantiereElenco> cantieri;
    for (const auto& cantiere : dati[u"cantieri"].toArray())
        cantieri.append(CantiereElenco::daJson(cantiere.toObject()));
    co_return cantieri;
}

QCoro::Task<std::optional<CantiereDettaglio>> dettaglioCantiere(QString id, Forma forma)
{
    auto richiesta =
        gqlRequest(perForma(forma, DETTAGLIO_CANTIERE, DETTAGLIO_CANTIERE_CAPOCANTIERE),
                   QJsonObject{{QStringLiteral("id"), id}});
    const QJsonValue dati = co_await richiesta;
    const QJsonValue cantiere = dati[u"cantiere"];
    if (!cantiere.isObject())
        co_return std::nullopt;
    co_return CantiereDettaglio::daJson(cantiere.toObject());
}

Query<QList<CantiereElenco>>* leggiCantieri(QObject* proprietario, bool abilitata)
{
    const Forma forma = formaDellaSessione();
    return queryClient().usa(
        proprietario, chiaveCantieri(forma), [forma] { return elencoCantieri(forma); }, abilitata);
}

Query<std::optional<CantiereDettaglio>>* leggiCantiere(QObject* proprietario, const QString& id,
                                                       bool abilitata)
{
    const Forma forma = formaDellaSessione();
    return queryClient().usa(
        proprietario, chiaveCantiere(id, forma),
        [id, forma] { return dettaglioCantiere(id, forma); }, abilitata);
}

QCoro::Task<QList<VoceGiornaleElenco>> giornaleCantiere(QString cantiereId)
{
    auto richiesta =
        gqlRequest(GIORNALE_CANTIERE, QJsonObject{{QStringLiteral("cantiereId"), cantiereId}});
    const QJsonValue dati = co_await richiesta;
    QList<VoceGiornaleElenco> giornale;
    for (const auto& voce : dati[u"giornale"].toArray())
        giornale.append(VoceGiornaleElenco::daJson(voce.toObject()));
    co_return giornale;
}

} // namespace orvek::cantieri
