/*
 * Forwards the archive operations to ClientNhost and reshapes its answers into a FileArchiviato,
 * an address or bytes. The operations share one scheme: a local share of the client keeps it alive
 * while the coroutine waits, a failure is caught as an exception_ptr, and after the handler a new
 * Errore is thrown with the text messaggioArchivio finds for it. Callers thus handle one exception
 * type, whatever went wrong underneath.
 */
#include "shared/nhost/archivio_nhost.h"

#include "shared/lib/errore.h"
#include "shared/nhost/client_nhost.h"
#include "shared/nhost/rete.h"

#include <QJsonArray>
#include <QJsonObject>

namespace orvek {

namespace {

const auto NESSUN_FILE = QStringLiteral("Il caricamento non ha restituito alcun file.");
const auto NON_RIUSCITO = QStringLiteral("Caricamento del file non riuscito.");

// Tries the shapes from the most specific to the plainest: {"error":{"message":"x"},"message":"y"}
// gives x. A body that is not an object gives nothing, and messaggioArchivio moves on to the
// exception's own text.
std::optional<QString> messaggioDelCorpo(const QJsonValue& corpo)
{
    if (!corpo.isObject())
        return std::nullopt;
    const auto oggetto = corpo.toObject();
    const auto errore = oggetto.value(u"error");
    if (errore.isObject() && errore.toObject().value(u"message").isString())
        return errore.toObject().value(u"message").toString();
    if (errore.isString())
        return errore.toString();
    if (oggetto.value(u"message").isString())
        return oggetto.value(u"message").toString();
    return std::nullopt;
}

} // namespace

// Rethrows the pointer to sort the failure by type. ErroreRisposta is tried first because its
// reply body is preferred to its own text. A branch that finds only empty text falls out of the
// try to the general message, as a null pointer or a foreign exception does.
QString messaggioArchivio(const std::exception_ptr& errore)
{
    if (!errore)
        return NON_RIUSCITO;
    try {
        std::rethrow_exception(errore);
    } catch (const ErroreRisposta& e) {
        if (const auto messaggio = messaggioDelCorpo(e.corpo()))
            return *messaggio;
        if (!e.messaggio().isEmpty())
            return e.messaggio();
    } catch (const Errore& e) {
        if (!e.messaggio().isEmpty())
            return e.messaggio();
    } catch (const std::exception& e) {
        const auto messaggio = QString::fromUtf8(e.what());
        if (!messaggio.isEmpty())
            return messaggio;
    } catch (...) {
    }
    return NON_RIUSCITO;
}

ArchivioNhost::ArchivioNhost(std::shared_ptr<ClientNhost> client) : m_client(std::move(client)) {}

QCoro::Task<FileArchiviato> ArchivioNhost::carica(FileDaCaricare file, QString bucket)
{
    const auto client = m_client;
    std::exception_ptr fallimento;
    try {
        auto caricamento = client->caricaFile(std::move(bucket), std::move(file));
        const auto risposta = co_await caricamento;
        const auto caricati = risposta.value(u"processedFiles").toArray();
        if (caricati.isEmpty())
            throw Errore(NESSUN_FILE);
        // The upload form carries a single file, so the first entry is the one just stored.
        const auto primo = caricati.first().toObject();
        co_return FileArchiviato{primo.value(u"id").toString(), primo.value(u"name").toString(),
                                 primo.value(u"size").toInteger()};
    } catch (...) {
        fallimento = std::current_exception();
    }
    throw Errore(messaggioArchivio(fallimento));
}

QCoro::Task<QUrl> ArchivioNhost::url(QString id)
{
    const auto client = m_client;
    std::exception_ptr fallimento;
    try {
        auto firma = client->indirizzoFirmato(std::move(id));
        const auto risposta = co_await firma;
        // StrictMode refuses a malformed address instead of repairing it; a reply without a url
        // ends in the same error.
        const auto indirizzo = QUrl(risposta.value(u"url").toString(), QUrl::StrictMode);
        if (!indirizzo.isValid() || indirizzo.isEmpty())
            throw Errore(QStringLiteral("Risposta del server non leggibile."));
        co_return indirizzo;
    } catch (...) {
        fallimento = std::current_exception();
    }
    throw Errore(messaggioArchivio(fallimento));
}

QCoro::Task<QByteArray> ArchivioNhost::miniatura(QString id, QSize misura)
{
    const auto client = m_client;
    std::exception_ptr fallimento;
    try {
        auto lettura = client->immagineRidotta(std::move(id), misura.width(), misura.height(),
                                               QUALITA_MINIATURE);
        co_return co_await lettura;
    } catch (...) {
        fallimento = std::current_exception();
    }
    throw Errore(messaggioArchivio(fallimento));
}

QCoro::Task<void> ArchivioNhost::elimina(QString id)
{
    const auto client = m_client;
    std::exception_ptr fallimento;
    try {
        auto eliminazione = client->eliminaFile(std::move(id));
        co_await eliminazione;
        co_return;
    } catch (...) {
        fallimento = std::current_exception();
    }
    throw Errore(messaggioArchivio(fallimento));
}

} // namespace orvek
