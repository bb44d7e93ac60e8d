/*
 * Fetches the bytes of a file for display: the default miniatura resolves the id to an address and
 * passes it to byteDiIndirizzo, which tries the active archive's memory before the network.
 */
#include "shared/nhost/archivio.h"

#include "shared/nhost/rete.h"

#include <QNetworkRequest>

namespace orvek {

QCoro::Task<QByteArray> Archivio::miniatura(QString id, QSize misura)
{
    Q_UNUSED(misura);
    auto indirizzo = url(std::move(id));
    const QUrl trovato = co_await indirizzo;
    auto lettura = byteDiIndirizzo(trovato);
    co_return co_await lettura;
}

QCoro::Task<QByteArray> byteDiIndirizzo(QUrl indirizzo)
{
    if (auto archivio = archivioAttivo()) {
        if (auto file = archivio->leggiInMemoria(indirizzo))
            co_return file->contenuto;
    }
    auto scambio = Rete::processo().scambia(QNetworkRequest(indirizzo), "GET", {});
    const RispostaHttp risposta = co_await scambio;
    // Any status outside 200 to 299, a redirect included, gives no bytes rather than an exception.
    if (risposta.stato < 200 || risposta.stato >= 300)
        co_return QByteArray();
    co_return risposta.corpo;
}

} // namespace orvek
