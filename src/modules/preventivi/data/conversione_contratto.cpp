/*
 * Stores the contract made from a quote, then copies its amount to the site, and can be resumed
 * between the two steps. completaConversione hands scrivi to the query client with the cache keys
 * to refresh; scrivi runs inserisci only while `inserito` is false. The shared Conversione carries
 * that progress from one attempt to the next, so a retry must pass the same object.
 */
#include "modules/preventivi/data/conversione_contratto.h"

#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/scritture.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/data/operazioni.h"
#include "modules/preventivi/domain/numerazione.h"
#include "shared/lib/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/scrittura.h"
#include "shared/records/campi.h"

#include <QJsonObject>
#include <QJsonValue>

namespace orvek::preventivi {

namespace {

QList<QStringList> chiaviDopoContratto(const DatiNuovoContratto& contratto)
{
    QList<QStringList> chiavi{chiavePreventivo(contratto.preventivo_id),
                              chiaveCronologia(contratto.preventivo_id), chiavePreventivi(),
                              chiaveContratti(), cantieri::chiaveCantieri()};
    if (contratto.cantiere_id)
        chiavi.append(cantieri::chiaveCantiere(*contratto.cantiere_id));
    return chiavi;
}

// Each attempt that gets here reads the numbers again and overwrites `numero`, so a retry does not
// reuse a number taken meanwhile. The shared pointer is held by value, which keeps the `contratto`
// reference valid across the awaits.
QCoro::Task<void> inserisci(std::shared_ptr<Conversione> conversione)
{
    DatiNuovoContratto& contratto = conversione->contratto;
    auto lettura = numeriEsistenti();
    const NumeriEsistenti numeri = co_await lettura;
    // The current year: the signing date is today.
    const int anno = QStringView(contratto.data_firma).left(4).toInt();
    contratto.numero = prossimoNumero(QStringLiteral("CONTR"), anno, numeri.contratti);
    // Thrown before the request, so `inserito` stays false and the whole step can be tried again.
    if (!(contratto.importo > 0))
        throw Errore(QStringLiteral("L'importo deve essere maggiore di zero."));
    auto richiesta = gqlRequest(
        CREA_CONTRATTO, QJsonObject{{QStringLiteral("contratto"), conIdNuovo(contratto.aJson())}});
    const QJsonValue risposta = co_await richiesta;
    // Set before the answer is read: if reading the number failed, the contract would still count
    // as stored and would not be inserted twice.
    conversione->inserito = true;
    if (const QJsonValue creato = risposta[u"contratto"]; creato.isObject())
        conversione->numeroCreato = daJson<Contratto>(creato.toObject()).numero;
}

QCoro::Task<void> scrivi(std::shared_ptr<Conversione> conversione)
{
    if (!conversione->inserito) {
        auto inserimento = inserisci(conversione);
        co_await inserimento;
    }
    const DatiNuovoContratto& contratto = conversione->contratto;
    if (contratto.cantiere_id) {
        auto importo =
            cantieri::inviaImportoContrattuale(*contratto.cantiere_id, contratto.importo);
        co_await importo;
    }
}

// A write that does nothing, for running the client's refresh alone; the co_return is what makes
// it a coroutine.
QCoro::Task<void> niente()
{
    co_return;
}

} // namespace

QCoro::Task<void> completaConversione(QueryClient& client, std::shared_ptr<Conversione> conversione)
{
    // Built before `conversione` is moved into the lambda, which leaves the pointer empty. The
    // lambda passes a copy on to scrivi, whose coroutine then owns its share.
    const QList<QStringList> chiavi = chiaviDopoContratto(conversione->contratto);
    return client.esegui([conversione = std::move(conversione)] { return scrivi(conversione); },
                         chiavi);
}

QCoro::Task<void> rileggiDopoConversione(QueryClient& client, const DatiNuovoContratto& contratto)
{
    return client.esegui([] { return niente(); }, chiaviDopoContratto(contratto));
}

} // namespace orvek::preventivi
