/*
 * Gathers what a quote or contract needs and returns the finished PDF bytes. Each export reads its
 * record first, then waits for impresaPerDocumenti() to supply the firm and its logo, and finally
 * gives both to the document class. A failed step throws out of the coroutine, so the caller gets
 * either a complete document or an exception.
 */
#include "modules/preventivi/casi/documenti/documenti_pdf.h"

#include "modules/impresa/data/letture.h"
#include "modules/preventivi/casi/documenti/preventivo_pdf.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/calcolo.h"
#include "shared/lib/errore.h"
#include "shared/nhost/query_client.h"

#include <QImage>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace orvek::preventivi {

QCoro::Task<std::optional<ImpresaPdf>> impresaPerDocumenti()
{
    // Held for this export only. A fresh answer in the cache is used as it is; a stale one (the
    // firm was changed since, or long ago) is read again first, unless the network is away.
    QObject proprietario;
    auto* lettura = queryClient().usa(&proprietario, impresa::chiaveImpresa(),
                                      [] { return impresa::datiImpresa(); });
    // Without data, wait as long as a read is running. With data, wait only for a refresh that can
    // proceed; one held up by the network is not waited for, and the older data is used.
    const auto inAttesa = [lettura] {
        if (!lettura->haDati())
            return lettura->inCaricamento() || lettura->inAggiornamento();
        return lettura->inAggiornamento() && !lettura->inAttesaRete();
    };
    // The condition is tested again after every signal, since a change of state need not mean that
    // the read has ended.
    while (inAttesa()) {
        auto cambio = qCoro(lettura, &Sottoscrizione::cambiato);
        co_await cambio;
    }
    if (!lettura->haDati()) {
        // Reached only when there is no data at all. The original exception is passed on, so the
        // caller sees the real cause; the generic message covers a read that ended without one.
        if (const auto errore = lettura->errore())
            std::rethrow_exception(errore);
        throw Errore(QStringLiteral("Impossibile leggere i dati dell’impresa."));
    }
    // A copy, so a change in the cache while the logo is being fetched cannot alter the data
    // halfway through.
    const std::optional<Impresa> dati = *lettura->dati();
    if (!impresa::haIntestazione(dati))
        co_return std::nullopt;
    QImage logo;
    if (dati->logo_file_id && !dati->logo_file_id->isEmpty()) {
        auto contenuto = impresa::contenutoLogo(*dati->logo_file_id);
        const QByteArray byte = co_await contenuto;
        logo = QImage::fromData(byte);
        if (logo.isNull())
            throw Errore(QStringLiteral("Il logo dell’impresa non è un’immagine leggibile: "
                                        "sceglilo di nuovo in Dati dell'impresa."));
    }
    co_return impresaPdf(*dati, logo);
}

QCoro::Task<QByteArray> pdfPreventivo(QString id)
{
    auto dettaglio = dettaglioPreventivo(id);
    const std::optional<PreventivoDettaglio> preventivo = co_await dettaglio;
    // Checked before the firm is read, so an unknown id fails without fetching the logo.
    if (!preventivo)
        throw Errore(QStringLiteral("Nessun preventivo con id %1.").arg(id));
    const TotaliPreventivo totali =
        calcolaTotali(vociCalcolabili(preventivo->voci), parametriPreventivo(*preventivo));
    auto lettura = impresaPerDocumenti();
    const std::optional<ImpresaPdf> impresa = co_await lettura;
    co_return PreventivoPdf(*preventivo, totali, impresa).genera();
}

QCoro::Task<QByteArray> pdfContratto(QString id)
{
    auto elenco = elencoContratti();
    const QList<ContrattoElenco> contratti = co_await elenco;
    // The iterator points into contratti, which lives in the coroutine's frame and is not
    // modified, so it stays valid across the wait below.
    const auto trovato = std::find_if(contratti.begin(), contratti.end(),
                                      [&id](const ContrattoElenco& c) { return c.id == id; });
    if (trovato == contratti.end())
        throw Errore(QStringLiteral("Nessun contratto con id %1.").arg(id));
    auto lettura = impresaPerDocumenti();
    const std::optional<ImpresaPdf> impresa = co_await lettura;
    co_return ContrattoPdf(aPdf(*trovato), impresa).genera();
}

} // namespace orvek::preventivi
