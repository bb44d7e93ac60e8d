/*
 * Reads the firm's row through GraphQL and the bytes of its logo through the file archive. Both
 * reads are coroutines: a missing row comes back as an empty optional, while a logo that cannot be
 * read is an exception.
 */
#include "modules/impresa/data/letture.h"

#include "modules/impresa/data/operazioni.h"
#include "shared/lib/errore.h"
#include "shared/nhost/archivio.h"
#include "shared/nhost/rete.h"
#include "shared/nhost/richiesta.h"
#include "shared/records/campi.h"

#include <QJsonArray>
#include <QNetworkRequest>

namespace orvek::impresa {

QStringList chiaveImpresa()
{
    return {QStringLiteral("impresa")};
}

QCoro::Task<std::optional<Impresa>> datiImpresa()
{
    auto richiesta = gqlRequest(DATI_IMPRESA);
    const QJsonValue dati = co_await richiesta;
    const QJsonArray righe = dati[u"impresa"].toArray();
    // toArray gives an empty array for any other kind of value, so a null or absent answer also
    // ends here.
    if (righe.isEmpty() || !righe.first().isObject())
        co_return std::nullopt;
    co_return daJson<Impresa>(righe.first().toObject());
}

bool haIntestazione(const std::optional<Impresa>& impresa)
{
    // A name made only of spaces counts as no name.
    return impresa && !impresa->ragione_sociale.trimmed().isEmpty();
}

QCoro::Task<QByteArray> contenutoLogo(QString fileId)
{
    const QString fallito = QStringLiteral("Impossibile leggere il logo dell’impresa.");
    const auto archivio = archivioAttivo();
    if (!archivio)
        throw Errore(fallito);
    auto indirizzo = archivio->url(fileId);
    const QUrl url = co_await indirizzo;
    // A copy already held in memory spares the request.
    if (const auto inMemoria = archivio->leggiInMemoria(url))
        co_return inMemoria->contenuto;
    auto scambio = Rete::processo().scambia(QNetworkRequest(url), "GET", {});
    const RispostaHttp risposta = co_await scambio;
    // An empty body is refused even with a 2xx status, since it holds no picture.
    if (risposta.stato < 200 || risposta.stato >= 300 || risposta.corpo.isEmpty())
        throw Errore(fallito);
    co_return risposta.corpo;
}

} // namespace orvek::impresa
