/*
 * Turns the input structs into JSON and sends them as mutations, then has the affected cache keys
 * read again. Most inputs are described by a Campi specialisation, a table of column names and
 * members that orvek::aJson walks through; ModificheLavorazione is written field by field instead,
 * because it must tell an unchanged field from a cleared one. Created rows pass through
 * conIdNuovo, which gives them their id before they are sent. Most writes then hand document,
 * variables and keys to scriviEInvalida, with the keys in the order they are to be refreshed.
 */
#include "modules/cantieri/data/scritture.h"

#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/data/operazioni.h"
#include "shared/nhost/chiavi.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/scrittura.h"

namespace orvek {

// clang-format off
template <> struct Campi<cantieri::NuovaLavorazione> {
    using D = cantieri::NuovaLavorazione;
    // Each entry ties a column name to a member. A member missing from the table is not sent, and
    // nothing reports it. The specialisations have to stand before the aJson methods below, which
    // use them.
    static constexpr auto voci = std::tuple{
        campo("cantiere_id", &D::cantiere_id), campo("fase", &D::fase),
        campo("stato", &D::stato), campo("titolo", &D::titolo), campo("ordine", &D::ordine)};
};

// The names must match the database columns exactly. aggiornaCantiere also relies on the spelling
// of importo_contrattuale to take it out again.
template <> struct Campi<cantieri::DatiCantiere> {
    using D = cantieri::DatiCantiere;
    static constexpr auto voci = std::tuple{
        campo("codice", &D::codice), campo("denominazione", &D::denominazione),
        campo("cliente_id", &D::cliente_id), campo("stato", &D::stato),
        campo("indirizzo", &D::indirizzo), campo("comune", &D::comune),
        campo("provincia", &D::provincia), campo("data_inizio", &D::data_inizio),
        campo("data_fine_prevista", &D::data_fine_prevista),
        campo("importo_contrattuale", &D::importo_contrattuale),
        campo("responsabile_id", &D::responsabile_id),
        campo("direttore_lavori", &D::direttore_lavori), campo("note", &D::note)};
};

// Shares no column with DatiCantiere, although both update the same site row, so saving one panel
// does not overwrite what the other saved.
template <> struct Campi<cantieri::DocumentiCantiere> {
    using D = cantieri::DocumentiCantiere;
    static constexpr auto voci = std::tuple{
        campo("notifica_preliminare", &D::notifica_preliminare),
        campo("pos_scadenza", &D::pos_scadenza), campo("psc_presente", &D::psc_presente)};
};

// Photos are not part of the entry: each is written separately by aggiungiAllegato, once the entry
// has an id.
template <> struct Campi<cantieri::NuovaVoceGiornale> {
    using D = cantieri::NuovaVoceGiornale;
    static constexpr auto voci = std::tuple{
        campo("cantiere_id", &D::cantiere_id), campo("data", &D::data),
        campo("meteo", &D::meteo), campo("ore_lavorate", &D::ore_lavorate),
        campo("personale_presente", &D::personale_presente),
        campo("descrizione", &D::descrizione), campo("ritardi", &D::ritardi),
        campo("imprevisti", &D::imprevisti)};
};

template <> struct Campi<cantieri::NuovoAllegato> {
    using D = cantieri::NuovoAllegato;
    static constexpr auto voci = std::tuple{
        campo("giornale_id", &D::giornale_id), campo("file_id", &D::file_id),
        campo("didascalia", &D::didascalia)};
};

template <> struct Campi<cantieri::NuovoMembroSquadra> {
    using D = cantieri::NuovoMembroSquadra;
    static constexpr auto voci = std::tuple{
        campo("cantiere_id", &D::cantiere_id), campo("dipendente_id", &D::dipendente_id),
        campo("ruolo", &D::ruolo), campo("data_ingresso", &D::data_ingresso),
        campo("note", &D::note)};
};
// clang-format on

} // namespace orvek

namespace orvek::cantieri {

namespace {

// A change that is set goes out, an inner empty optional as null.
template <typename T>
void metti(QJsonObject& oggetto, const char* nome, const std::optional<T>& modifica)
{
    // For ore_stimate, an unset field adds no key, a set one holding 8 adds 8, and a set one with
    // an empty inside adds null. Assigning std::nullopt empties the outer optional and so means
    // "unchanged"; to clear the column, assign std::optional<double>{}.
    if (modifica)
        oggetto.insert(QLatin1String(nome), orvek::dettaglio::scrivi(*modifica));
}

} // namespace

// The struct has no member for the estimate, so the null is added by hand. Without the key the
// column would get its database default instead.
QJsonObject NuovaLavorazione::aJson() const
{
    QJsonObject oggetto = orvek::aJson(*this);
    oggetto.insert(QStringLiteral("ore_stimate"), QJsonValue::Null);
    return oggetto;
}

// A field added to the struct needs its line here too, otherwise the change is silently lost. With
// nothing set the object is empty.
QJsonObject ModificheLavorazione::aJson() const
{
    QJsonObject oggetto;
    metti(oggetto, "titolo", titolo);
    metti(oggetto, "descrizione", descrizione);
    metti(oggetto, "fase", fase);
    metti(oggetto, "data_inizio_prevista", data_inizio_prevista);
    metti(oggetto, "data_fine_prevista", data_fine_prevista);
    metti(oggetto, "data_fine_effettiva", data_fine_effettiva);
    metti(oggetto, "ore_stimate", ore_stimate);
    metti(oggetto, "ore_effettive", ore_effettive);
    metti(oggetto, "responsabile_id", responsabile_id);
    metti(oggetto, "subappaltatore_id", subappaltatore_id);
    metti(oggetto, "note_verifica", note_verifica);
    return oggetto;
}

// The qualified name is needed here and in the methods below: a plain aJson would find the member
// function, which hides the free one.
QJsonObject DatiCantiere::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject DocumentiCantiere::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject NuovaVoceGiornale::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject NuovoAllegato::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject NuovoMembroSquadra::aJson() const
{
    return orvek::aJson(*this);
}

// The site list is refreshed too, because its progress is computed from the states of the work
// items.
QCoro::Task<void> spostaLavorazione(QueryClient& client, QString cantiereId, QString id,
                                    StatoLavorazione stato, double ordine)
{
    const QJsonObject variabili{{QStringLiteral("id"), id},
                                {QStringLiteral("stato"), aTesto(stato)},
                                {QStringLiteral("ordine"), ordine}};
    return scriviEInvalida(client, SPOSTA_LAVORAZIONE, variabili,
                           {chiaveCantiere(cantiereId), chiaveCantieri()});
}

QCoro::Task<void> creaLavorazione(QueryClient& client, NuovaLavorazione lavorazione)
{
    return scriviEInvalida(client, CREA_LAVORAZIONE,
                           {{QStringLiteral("lavorazione"), conIdNuovo(lavorazione.aJson())}},
                           {chiaveCantiere(lavorazione.cantiere_id), chiaveCantieri()});
}

// Does the steps of scriviEInvalida itself, because the callback has to run between the write and
// the refresh.
QCoro::Task<void> creaLavorazione(QueryClient& client, NuovaLavorazione lavorazione,
                                  std::function<void(const QString& id)> scritta)
{
    const QString cantiereId = lavorazione.cantiere_id;
    // Called once and kept: the id handed to `scritta` must be the one in the object that is sent.
    const QJsonObject oggetto = conIdNuovo(lavorazione.aJson());
    const QString id = oggetto.value(QStringLiteral("id")).toString();
    // The lambda owns its variables, so it does not depend on the locals of this coroutine.
    auto invio = client.esegui([variabili = QJsonObject{{QStringLiteral("lavorazione"), oggetto}}] {
        return inviaScrittura(CREA_LAVORAZIONE, variabili);
    });
    // A failed write throws here, so neither the callback nor the refresh runs.
    co_await invio;
    // An empty std::function would throw when called. At this point the new item is stored, but
    // the site has not been read again yet.
    if (scritta)
        scritta(id);
    // The site comes first, so the board shows the new card without waiting for the list.
    for (const QStringList& chiave : {chiaveCantiere(cantiereId), chiaveCantieri()}) {
        auto rilettura = client.invalida(chiave);
        co_await rilettura;
    }
}

// Dates, hours and phase can change here, so the dashboard is refreshed as well, unlike after a
// board move.
QCoro::Task<void> aggiornaLavorazione(QueryClient& client, QString cantiereId, QString id,
                                      ModificheLavorazione modifiche)
{
    return scriviEInvalida(client, AGGIORNA_LAVORAZIONE, variabiliModifiche(id, modifiche.aJson()),
                           {chiaveCantiere(cantiereId), chiaveCantieri(), chiaveDashboard()});
}

QCoro::Task<void> eliminaLavorazione(QueryClient& client, QString cantiereId, QString id)
{
    return scriviEInvalida(client, ELIMINA_LAVORAZIONE, variabiliId(id),
                           {chiaveCantiere(cantiereId), chiaveCantieri(), chiaveDashboard()});
}

// There is no site key to refresh, as the new site's page cannot have been read before it existed.
QCoro::Task<void> creaCantiere(QueryClient& client, DatiCantiere cantiere)
{
    return scriviEInvalida(client, CREA_CANTIERE,
                           {{QStringLiteral("cantiere"), conIdNuovo(cantiere.aJson())}},
                           {chiaveCantieri(), chiaveDashboard()});
}

QCoro::Task<void> aggiornaCantiere(QueryClient& client, QString id, DatiCantiere modifiche,
                                   Forma forma)
{
    QJsonObject campi = modifiche.aJson();
    // The key is removed, not set to null: a null would erase the stored amount, while a missing
    // key leaves it untouched.
    if (forma == Forma::Capocantiere)
        campi.remove(QStringLiteral("importo_contrattuale"));
    return scriviEInvalida(
        client, perForma(forma, AGGIORNA_CANTIERE, AGGIORNA_CANTIERE_CAPOCANTIERE),
        variabiliModifiche(id, campi), {chiaveCantieri(), chiaveDashboard(), chiaveCantiere(id)});
}

// DocumentiCantiere has no amount, so nothing needs removing; the form only selects the operation.
QCoro::Task<void> aggiornaDocumentiCantiere(QueryClient& client, QString id,
                                            DocumentiCantiere documenti, Forma forma)
{
    return scriviEInvalida(
        client, perForma(forma, AGGIORNA_CANTIERE, AGGIORNA_CANTIERE_CAPOCANTIERE),
        variabiliModifiche(id, documenti.aJson()), {chiaveCantiere(id), chiaveCantieri()});
}

// Always uses the full document, since the amount is the one column it sends. Without a
// QueryClient it cannot refresh anything itself.
QCoro::Task<void> inviaImportoContrattuale(QString cantiereId, double importo)
{
    return inviaScrittura(
        AGGIORNA_CANTIERE,
        variabiliModifiche(cantiereId, {{QStringLiteral("importo_contrattuale"), importo}}));
}

// The key without a page count is a prefix: {"giornale", id} also reaches {"giornale", id, "2"},
// so the journal is refreshed however many pages a screen has loaded.
QCoro::Task<void> creaVoceGiornale(QueryClient& client, NuovaVoceGiornale voce)
{
    return scriviEInvalida(client, CREA_VOCE_GIORNALE,
                           {{QStringLiteral("voce"), conIdNuovo(voce.aJson())}},
                           {chiaveGiornale(voce.cantiere_id)});
}

// The attachment knows its entry but not its site, so the caller passes cantiereId for the journal
// key.
QCoro::Task<void> aggiungiAllegato(QueryClient& client, QString cantiereId, NuovoAllegato allegato)
{
    return scriviEInvalida(client, AGGIUNGI_ALLEGATO,
                           {{QStringLiteral("allegato"), conIdNuovo(allegato.aJson())}},
                           {chiaveGiornale(cantiereId)});
}

QCoro::Task<void> eliminaAllegato(QueryClient& client, QString cantiereId, QString id)
{
    return scriviEInvalida(client, ELIMINA_ALLEGATO, variabiliId(id), {chiaveGiornale(cantiereId)});
}

QCoro::Task<void> aggiungiSquadra(QueryClient& client, NuovoMembroSquadra membro)
{
    return scriviEInvalida(client, AGGIUNGI_SQUADRA,
                           {{QStringLiteral("membro"), conIdNuovo(membro.aJson())}},
                           {chiaveCantiere(membro.cantiere_id), chiaveCantieri()});
}

// The row id is enough for the deletion; cantiereId only serves to build the key to refresh.
QCoro::Task<void> rimuoviSquadra(QueryClient& client, QString cantiereId, QString id)
{
    return scriviEInvalida(client, RIMUOVI_SQUADRA, variabiliId(id),
                           {chiaveCantiere(cantiereId), chiaveCantieri()});
}

} // namespace orvek::cantieri
