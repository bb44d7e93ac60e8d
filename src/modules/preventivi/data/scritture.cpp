/*
 * Sends the mutations of quotes, items and contracts and refreshes the cached reads they affect. A
 * public function with a single mutation and no result goes through scriviEInvalida. The others
 * give QueryClient::esegui a lambda that starts one of the coroutines in the unnamed namespace,
 * together with the keys to refresh. Creating or copying a record reads the existing numbers
 * first, derives the next one and then inserts, so those steps cannot be reordered. The lambdas
 * own their data, and the coroutines take theirs by value, because both may be used after the
 * caller's arguments are gone.
 */
#include "modules/preventivi/data/scritture.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/scritture.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/data/operazioni.h"
#include "modules/preventivi/domain/numerazione.h"
#include "shared/lib/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/scrittura.h"

#include <algorithm>

namespace orvek {

// clang-format off
template <> struct Campi<preventivi::NuovaVoce> {
    using D = preventivi::NuovaVoce;
    // The strings are the keys of the JSON object sent to the backend, so renaming a member is
    // harmless but renaming a string changes the request.
    static constexpr auto voci = std::tuple{
        campo("preventivo_id", &D::preventivo_id), campo("descrizione", &D::descrizione),
        campo("unita_misura", &D::unita_misura), campo("quantita", &D::quantita),
        campo("costo_unitario_materiale", &D::costo_unitario_materiale),
        campo("ore_manodopera_unitarie", &D::ore_manodopera_unitarie),
        campo("ricarico_percentuale", &D::ricarico_percentuale),
        campo("listino_voce_id", &D::listino_voce_id), campo("ordine", &D::ordine),
        campo("note", &D::note)};
};

template <> struct Campi<preventivi::DatiVoce> {
    using D = preventivi::DatiVoce;
    // The quote, the position and the price-list reference are left out, so saving the dialog
    // cannot move an item or detach it from its origin.
    static constexpr auto voci = std::tuple{
        campo("descrizione", &D::descrizione), campo("unita_misura", &D::unita_misura),
        campo("quantita", &D::quantita),
        campo("costo_unitario_materiale", &D::costo_unitario_materiale),
        campo("ore_manodopera_unitarie", &D::ore_manodopera_unitarie),
        campo("ricarico_percentuale", &D::ricarico_percentuale), campo("note", &D::note)};
};

template <> struct Campi<preventivi::DatiNuovoPreventivo> {
    using D = preventivi::DatiNuovoPreventivo;
    static constexpr auto voci = std::tuple{
        campo("numero", &D::numero), campo("cliente_id", &D::cliente_id),
        campo("cantiere_id", &D::cantiere_id), campo("oggetto", &D::oggetto),
        campo("data_emissione", &D::data_emissione), campo("data_validita", &D::data_validita),
        campo("costo_orario_manodopera", &D::costo_orario_manodopera),
        campo("ricarico_percentuale", &D::ricarico_percentuale),
        campo("sconto_percentuale", &D::sconto_percentuale),
        campo("aliquota_iva", &D::aliquota_iva),
        campo("condizioni_pagamento", &D::condizioni_pagamento), campo("note", &D::note)};
};

template <> struct Campi<preventivi::DatiNuovoContratto> {
    using D = preventivi::DatiNuovoContratto;
    // `numero` and `importo` are read from the struct when it is serialised, so inviaContratto has
    // to set the number before calling aJson.
    static constexpr auto voci = std::tuple{
        campo("numero", &D::numero), campo("preventivo_id", &D::preventivo_id),
        campo("cliente_id", &D::cliente_id), campo("cantiere_id", &D::cantiere_id),
        campo("importo", &D::importo), campo("oneri_sicurezza", &D::oneri_sicurezza),
        campo("data_firma", &D::data_firma), campo("data_inizio", &D::data_inizio),
        campo("data_fine", &D::data_fine), campo("durata_giorni", &D::durata_giorni),
        campo("modalita_pagamento", &D::modalita_pagamento), campo("clausole", &D::clausole),
        campo("note", &D::note)};
};
// clang-format on

} // namespace orvek

namespace orvek::preventivi {

namespace {

// Both parameters are by value: a coroutine keeps them in its own frame, so temporaries of the
// caller may end while the request is still under way.
QCoro::Task<QJsonValue> invia(TypedQuery operazione, QJsonObject variabili)
{
    auto richiesta = gqlRequest(std::move(operazione), std::move(variabili));
    co_return co_await richiesta;
}

// The history is included because changes to the quote or its items can add entries to it. The
// order is the order of refreshing: the open quote first, the long list last.
QList<QStringList> chiaviPreventivo(const QString& id)
{
    return {chiavePreventivo(id), chiaveCronologia(id), chiavePreventivi()};
}

// A change that is set goes out, an inner empty optional as null.
template <typename T>
void metti(QJsonObject& oggetto, const char* nome, const std::optional<T>& modifica)
{
    if (modifica)
        oggetto.insert(QLatin1String(nome), orvek::dettaglio::scrivi(*modifica));
}

// The record an insert answered, or nothing for a null answer.
template <typename R> std::optional<R> creato(const QJsonValue& risposta)
{
    // Without this check a null would convert to an empty object and come back as a default record
    // with an empty id, which a caller would take for a success.
    if (!risposta.isObject())
        return std::nullopt;
    return orvek::daJson<R>(risposta.toObject());
}

// The year of a numbered record: the first four characters of its date, 0 when they are no
// number.
int annoDi(const QString& data)
{
    // The year must lead the text: "2025-03-14" gives 2025, while "14/03/2025" gives "14/0", which
    // is no number, and so 0.
    return QStringView(data).left(4).toInt();
}

QCoro::Task<std::optional<QString>> inviaVoce(NuovaVoce voce)
{
    auto richiesta = invia(AGGIUNGI_VOCE, {{QStringLiteral("voce"), conIdNuovo(voce.aJson())}});
    const QJsonValue risposta = co_await richiesta;
    // `voce` is both the name of the variable sent and the alias read from the answer; the two are
    // independent keys that happen to match.
    const QJsonValue nuova = risposta[u"voce"];
    if (!nuova.isObject())
        co_return std::nullopt;
    co_return nuova[u"id"].toString();
}

// Neighbours are found by position in the list, not by key value, so gaps in the keys do not
// matter. With keys 1, 2, 5, moving the third item up gives position 2 and neighbour 1: the item
// is sent key 2, then the neighbour key 5.
QCoro::Task<void> scambiaOrdine(QList<VoceDettaglio> voci, QString id, Direzione direzione)
{
    const auto trovata =
        std::find_if(voci.cbegin(), voci.cend(), [&id](const auto& voce) { return voce.id == id; });
    // An id that is not in the list ends the task normally, without a write and without an error.
    if (trovata == voci.cend())
        co_return;
    const qsizetype posizione = trovata - voci.cbegin();
    // Direzione's values are the offsets themselves, -1 for up and 1 for down, so changing them
    // changes which item is swapped.
    const qsizetype accanto = posizione + static_cast<int>(direzione);
    // The first item moved up gives -1 and the last moved down gives the size of the list; neither
    // is a valid position.
    if (accanto < 0 || accanto >= voci.size())
        co_return;
    const VoceDettaglio voce = voci.at(posizione);
    const VoceDettaglio vicina = voci.at(accanto);
    // Not atomic: when the second write fails both items carry the same key.
    auto prima = inviaScrittura(
        AGGIORNA_VOCE, variabiliModifiche(voce.id, {{QStringLiteral("ordine"), vicina.ordine}}));
    // Awaited before the second request is built: an exception here leaves the coroutine, and the
    // neighbour is not touched.
    co_await prima;
    auto seconda = inviaScrittura(
        AGGIORNA_VOCE, variabiliModifiche(vicina.id, {{QStringLiteral("ordine"), voce.ordine}}));
    co_await seconda;
}

QCoro::Task<std::optional<Preventivo>>
inviaNuovoPreventivo(DatiNuovoPreventivo preventivo,
                     std::optional<anagrafica::DatiCliente> nuovoCliente)
{
    if (nuovoCliente) {
        auto creazione = anagrafica::creaCliente(*nuovoCliente);
        const std::optional<Cliente> cliente = co_await creazione;
        // Stops before any number is read or quote inserted; going on would send whatever customer
        // id the caller had left in the struct.
        if (!cliente)
            throw Errore(QStringLiteral("Creazione committente fallita."));
        // Replaces any customer id the caller passed: a new customer takes precedence over a
        // chosen one.
        preventivo.cliente_id = cliente->id;
    }
    // Read after the customer has been created, to keep the time between reading the numbers and
    // inserting the quote short.
    auto lettura = numeriEsistenti();
    const NumeriEsistenti numeri = co_await lettura;
    // Overwrites any number the caller set. The year comes from the issue date, not from the
    // current day, so a quote dated in another year is numbered in that year's series.
    preventivo.numero = prossimoNumero(QStringLiteral("PREV"), annoDi(preventivo.data_emissione),
                                       numeri.preventivi);
    // Serialised only now, once both the customer id and the number are in place.
    auto richiesta =
        invia(CREA_PREVENTIVO, {{QStringLiteral("preventivo"), conIdNuovo(preventivo.aJson())}});
    const QJsonValue risposta = co_await richiesta;
    co_return creato<Preventivo>(risposta[u"preventivo"]);
}

// Only the source id and the values that differ in the copy are sent; the items never pass through
// this program, so the backend does the copying.
QCoro::Task<std::optional<Preventivo>> inviaDuplicato(QString origineId, QString oggetto,
                                                      QString dataEmissione)
{
    auto lettura = numeriEsistenti();
    const NumeriEsistenti numeri = co_await lettura;
    const QString numero =
        prossimoNumero(QStringLiteral("PREV"), annoDi(dataEmissione), numeri.preventivi);
    const QJsonObject variabili{{QStringLiteral("origineId"), origineId},
                                {QStringLiteral("numero"), numero},
                                {QStringLiteral("oggetto"), oggetto},
                                {QStringLiteral("data_emissione"), dataEmissione}};
    auto richiesta = invia(DUPLICA_PREVENTIVO, variabili);
    const QJsonValue risposta = co_await richiesta;
    co_return creato<Preventivo>(risposta[u"preventivo"]);
}

QCoro::Task<std::optional<Contratto>> inviaContratto(DatiNuovoContratto contratto)
{
    auto lettura = numeriEsistenti();
    const NumeriEsistenti numeri = co_await lettura;
    contratto.numero =
        prossimoNumero(QStringLiteral("CONTR"), annoDi(contratto.data_firma), numeri.contratti);
    // Written as a negation so that NaN is refused too: `importo <= 0` would be false for it and
    // let it through. At this point only a read has been made, so a refusal leaves nothing behind.
    if (!(contratto.importo > 0))
        throw Errore(QStringLiteral("L'importo deve essere maggiore di zero."));
    auto richiesta =
        invia(CREA_CONTRATTO, {{QStringLiteral("contratto"), conIdNuovo(contratto.aJson())}});
    const QJsonValue risposta = co_await richiesta;
    // The site is written after the insert has been awaited, so a contract whose insert throws
    // does not change the site's amount.
    if (contratto.cantiere_id) {
        auto importo =
            cantieri::inviaImportoContrattuale(*contratto.cantiere_id, contratto.importo);
        co_await importo;
    }
    co_return creato<Contratto>(risposta[u"contratto"]);
}

} // namespace

QJsonObject NuovaVoce::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject DatiVoce::aJson() const
{
    return orvek::aJson(*this);
}

// Built by hand because a field has to be able to stay out of the object: setting just a discount
// of 10 sends one key. For `note` and `condizioni_pagamento`, assigning std::nullopt empties the
// outer optional and sends nothing; clearing the text takes an outer optional that holds an empty
// inner one.
QJsonObject ModificheParametri::aJson() const
{
    QJsonObject campi;
    metti(campi, "ricarico_percentuale", ricarico_percentuale);
    metti(campi, "sconto_percentuale", sconto_percentuale);
    metti(campi, "costo_orario_manodopera", costo_orario_manodopera);
    metti(campi, "aliquota_iva", aliquota_iva);
    metti(campi, "oggetto", oggetto);
    metti(campi, "note", note);
    metti(campi, "condizioni_pagamento", condizioni_pagamento);
    return campi;
}

QJsonObject DatiNuovoPreventivo::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject DatiNuovoContratto::aJson() const
{
    return orvek::aJson(*this);
}

QCoro::Task<void> cambiaStatoPreventivo(QueryClient& client, QString id, StatoPreventivo stato)
{
    const QJsonObject variabili{{QStringLiteral("id"), id},
                                {QStringLiteral("stato"), aTesto(stato)}};
    return scriviEInvalida(client, CAMBIA_STATO_PREVENTIVO, variabili, chiaviPreventivo(id));
}

QCoro::Task<void> aggiornaParametri(QueryClient& client, QString id, ModificheParametri modifiche)
{
    return scriviEInvalida(client, AGGIORNA_PARAMETRI, variabiliModifiche(id, modifiche.aJson()),
                           chiaviPreventivo(id));
}

QCoro::Task<std::optional<QString>> aggiungiVoce(QueryClient& client, NuovaVoce voce)
{
    // Taken before the lambda moves `voce`: function arguments have no fixed order of evaluation,
    // so building the keys inside the call could read an id already moved away.
    const QList<QStringList> chiavi = chiaviPreventivo(voce.preventivo_id);
    return client.esegui([voce = std::move(voce)] { return inviaVoce(voce); }, chiavi);
}

// `preventivoId` is not sent; it only selects the keys to refresh. A wrong one would still save
// the item but leave the open quote showing old values.
QCoro::Task<void> aggiornaVoce(QueryClient& client, QString preventivoId, QString id,
                               DatiVoce modifiche)
{
    return scriviEInvalida(client, AGGIORNA_VOCE, variabiliModifiche(id, modifiche.aJson()),
                           chiaviPreventivo(preventivoId));
}

// Both writes run inside one esegui call, so the keys are refreshed once, after the swap, and not
// between its two halves.
QCoro::Task<void> spostaVoce(QueryClient& client, QString preventivoId, QList<VoceDettaglio> voci,
                             QString id, Direzione direzione)
{
    return client.esegui([voci = std::move(voci), id = std::move(id),
                          direzione] { return scambiaOrdine(voci, id, direzione); },
                         chiaviPreventivo(preventivoId));
}

// No new keys are sent for the remaining items: a gap is harmless, since spostaVoce works by
// position.
QCoro::Task<void> eliminaVoce(QueryClient& client, QString preventivoId, QString id)
{
    return scriviEInvalida(client, ELIMINA_VOCE, variabiliId(id), chiaviPreventivo(preventivoId));
}

// The customers are refreshed even when no new one was given, at the cost of one more read.
QCoro::Task<std::optional<Preventivo>>
creaPreventivo(QueryClient& client, DatiNuovoPreventivo preventivo,
               std::optional<anagrafica::DatiCliente> nuovoCliente)
{
    return client.esegui(
        [preventivo = std::move(preventivo), nuovoCliente = std::move(nuovoCliente)] {
            return inviaNuovoPreventivo(preventivo, nuovoCliente);
        },
        {chiavePreventivi(), anagrafica::chiaveClienti()});
}

// The source quote's keys are not refreshed, since copying it does not change it.
QCoro::Task<std::optional<Preventivo>> duplicaPreventivo(QueryClient& client, QString origineId,
                                                         QString oggetto, QString dataEmissione)
{
    return client.esegui(
        [origineId = std::move(origineId), oggetto = std::move(oggetto),
         dataEmissione = std::move(dataEmissione)] {
            return inviaDuplicato(origineId, oggetto, dataEmissione);
        },
        {chiavePreventivi()});
}

// Only the list is refreshed: reading the quote's own keys again would ask for a record that has
// just been deleted.
QCoro::Task<void> eliminaPreventivo(QueryClient& client, QString id)
{
    return scriviEInvalida(client, ELIMINA_PREVENTIVO, variabiliId(id), {chiavePreventivi()});
}

// Uses the same keys as the editor's writes, so the history is read again as well.
void rileggiDopoIlRifiuto(QueryClient& client, const QString& id)
{
    for (const QStringList& chiave : chiaviPreventivo(id))
        client.invalida(chiave);
}

QCoro::Task<std::optional<Contratto>> creaContratto(QueryClient& client,
                                                    DatiNuovoContratto contratto)
{
    // Collected before `contratto` is moved into the lambda below, which would leave its ids
    // unspecified.
    QList<QStringList> chiavi{chiavePreventivo(contratto.preventivo_id),
                              chiaveCronologia(contratto.preventivo_id), chiavePreventivi(),
                              chiaveContratti(), cantieri::chiaveCantieri()};
    // The single site is refreshed only when the contract names one, because only then has its
    // amount been written; dereferencing an empty optional would be undefined behaviour.
    if (contratto.cantiere_id)
        chiavi.append(cantieri::chiaveCantiere(*contratto.cantiere_id));
    return client.esegui([contratto = std::move(contratto)] { return inviaContratto(contratto); },
                         std::move(chiavi));
}

} // namespace orvek::preventivi
