/*
 * Reads sites and journals from the backend and supplies the keys under which the query cache
 * keeps them. A screen asks for a query, the cache pairs a key with a loader, and the loader sends
 * a GraphQL document and turns the answer into projections. For the site reads the session's form
 * selects both key and document, so the two have to come from the same Forma value. The journal
 * has one form and is loaded page by page.
 */
#include "modules/cantieri/data/letture.h"

#include "modules/cantieri/data/operazioni.h"
#include "shared/nhost/richiesta.h"

#include <QJsonArray>

#include <algorithm>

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

QStringList chiaveGiornale(const QString& cantiereId, int pagine)
{
    // The first page's key is the prefix itself.
    QStringList chiave = chiaveGiornale(cantiereId);
    // Two pages give {"giornale", id, "2"}; one, zero or a negative count gives the bare prefix.
    if (pagine > 1)
        chiave << QString::number(pagine);
    return chiave;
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
    // An unknown id comes back as null, not as an object.
    if (!cantiere.isObject())
        co_return std::nullopt;
    co_return CantiereDettaglio::daJson(cantiere.toObject());
}

Query<QList<CantiereElenco>>* leggiCantieri(QObject* proprietario, bool abilitata)
{
    // Captured by value, so a later run of the loader still fetches the form its key names.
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

QCoro::Task<QList<VoceGiornaleElenco>> giornaleCantiere(QString cantiereId, int pagine)
{
    QList<VoceGiornaleElenco> giornale;
    // At least one page is requested, even for zero. Requests run one after the other, at offsets
    // 0, 30, 60.
    for (int pagina = 0; pagina < std::max(1, pagine); ++pagina) {
        auto richiesta = gqlRequest(
            GIORNALE_CANTIERE, QJsonObject{{QStringLiteral("cantiereId"), cantiereId},
                                           {QStringLiteral("offset"), pagina * VOCI_PER_PAGINA}});
        const QJsonValue dati = co_await richiesta;
        const QJsonArray voci = dati[u"giornale"].toArray();
        for (const auto& voce : voci)
            giornale.append(VoceGiornaleElenco::daJson(voce.toObject()));
        // With exactly 60 entries and three pages asked for, the third answer is empty and ends
        // the loop. This relies on the document's own limit being equal to VOCI_PER_PAGINA.
        if (voci.size() < VOCI_PER_PAGINA)
            break;
    }
    co_return giornale;
}

} // namespace orvek::cantieri
