/*
 * Turns the dialogs' data into JSON and sends it with the matching mutation. The Campi tables pair
 * each column name with a struct member, the aJson methods apply them, and the helpers below
 * adjust the resulting object before it goes out. Apart from creaCliente, the helpers pass the
 * cache keys to refresh along with the mutation to scriviEInvalida. The tables have to stand
 * before the aJson methods, because a template specialisation must be declared before its first
 * use.
 */
#include "modules/anagrafica/data/scritture.h"

#include "modules/anagrafica/data/letture.h"
#include "modules/anagrafica/data/operazioni.h"
#include "shared/nhost/chiavi.h"
#include "shared/nhost/richiesta.h"
#include "shared/nhost/scrittura.h"

namespace orvek {

// clang-format off
template <> struct Campi<anagrafica::DatiCliente> {
    using D = anagrafica::DatiCliente;
    // The texts are the backend's column names, so they follow the schema and not the C++ members.
    // A member without an entry here is not sent.
    static constexpr auto voci = std::tuple{
        campo("ragione_sociale", &D::ragione_sociale), campo("partita_iva", &D::partita_iva),
        campo("indirizzo", &D::indirizzo), campo("citta", &D::citta),
        campo("provincia", &D::provincia), campo("email", &D::email),
        campo("telefono", &D::telefono), campo("referente", &D::referente)};
};

template <> struct Campi<anagrafica::DatiDipendente> {
    using D = anagrafica::DatiDipendente;
    // Lists the tax code and the hourly cost for every case; aggiornaDipendente and campiPer take
    // them out of the finished object when they must not be sent.
    static constexpr auto voci = std::tuple{
        campo("nome", &D::nome), campo("cognome", &D::cognome),
        campo("codice_fiscale", &D::codice_fiscale), campo("mansione", &D::mansione),
        campo("data_assunzione", &D::data_assunzione), campo("costo_orario", &D::costo_orario),
        campo("telefono", &D::telefono), campo("email", &D::email)};
};

template <> struct Campi<anagrafica::DatiSubappaltatore> {
    using D = anagrafica::DatiSubappaltatore;
    static constexpr auto voci = std::tuple{
        campo("ragione_sociale", &D::ragione_sociale), campo("partita_iva", &D::partita_iva),
        campo("specializzazione", &D::specializzazione), campo("referente", &D::referente),
        campo("telefono", &D::telefono), campo("pec", &D::pec)};
};

template <> struct Campi<anagrafica::DatiDocumento> {
    using D = anagrafica::DatiDocumento;
    // Both holder columns are listed, though a document belongs to just one of them.
    static constexpr auto voci = std::tuple{
        campo("tipo", &D::tipo), campo("dipendente_id", &D::dipendente_id),
        campo("subappaltatore_id", &D::subappaltatore_id), campo("numero", &D::numero),
        campo("ente_rilascio", &D::ente_rilascio), campo("data_emissione", &D::data_emissione),
        campo("data_scadenza", &D::data_scadenza), campo("file_id", &D::file_id),
        campo("note", &D::note)};
};
// clang-format on

} // namespace orvek

namespace orvek::anagrafica {

QJsonObject DatiCliente::aJson() const
{
    // The qualified name calls the shared function; a plain aJson would find this member instead.
    return orvek::aJson(*this);
}

QJsonObject DatiDipendente::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject DatiSubappaltatore::aJson() const
{
    return orvek::aJson(*this);
}

QJsonObject DatiDocumento::aJson() const
{
    return orvek::aJson(*this);
}

namespace {

// The fields of an employee that `forma` sends: the foreman's token writes no hourly cost.
QJsonObject campiPer(Forma forma, QJsonObject campi)
{
    // The key is removed, not set to null: with a cost of 32.5 in the data the foreman's object
    // has no `costo_orario` at all, so an update leaves the stored cost alone. The object is taken
    // by value, so the caller's copy is untouched.
    if (forma == Forma::Capocantiere)
        campi.remove(QStringLiteral("costo_orario"));
    return campi;
}

} // namespace

QCoro::Task<std::optional<Cliente>> creaCliente(DatiCliente cliente)
{
    // This is a coroutine, so `cliente` is taken by value and lives in its frame across the wait.
    auto richiesta = gqlRequest(
        CREA_CLIENTE, QJsonObject{{QStringLiteral("cliente"), conIdNuovo(cliente.aJson())}});
    const QJsonValue dati = co_await richiesta;
    const QJsonValue creato = dati[u"cliente"];
    // A null, a missing key or an answer that is no object all end here as "nothing created".
    if (!creato.isObject())
        co_return std::nullopt;
    // The answer holds the id and the name only; the other fields of the Cliente are not those
    // just sent.
    co_return orvek::daJson<Cliente>(creato.toObject());
}

QCoro::Task<void> creaDipendente(QueryClient& client, DatiDipendente dipendente, Forma forma)
{
    // `forma` has to choose both the document and the fields, so that the foreman's mutation goes
    // out with an object without the cost. `client` is passed on by reference and must outlive the
    // returned task.
    return scriviEInvalida(
        client, perForma(forma, CREA_DIPENDENTE, CREA_DIPENDENTE_CAPOCANTIERE),
        {{QStringLiteral("dipendente"), conIdNuovo(campiPer(forma, dipendente.aJson()))}},
        {chiavePersonale(), chiaveDashboard()});
}

QCoro::Task<void> aggiornaDipendente(QueryClient& client, QString id, DatiDipendente modifiche,
                                     Forma forma)
{
    // Works on the JSON object, so `modifiche` still tells below whether a tax code was typed. An
    // update can lose two keys: the cost because of the form, the tax code because it is empty.
    QJsonObject campi = campiPer(forma, modifiche.aJson());
    // The list never carries the tax code, so an edit form cannot show it: nothing typed means
    // "keep the stored one", never "erase it".
    if (!modifiche.codice_fiscale)
        campi.remove(QStringLiteral("codice_fiscale"));
    // The id travels apart from the changed fields, as the update documents declare $id and
    // $modifiche separately.
    return scriviEInvalida(client,
                           perForma(forma, AGGIORNA_DIPENDENTE, AGGIORNA_DIPENDENTE_CAPOCANTIERE),
                           variabiliModifiche(id, campi), {chiavePersonale(), chiaveDashboard()});
}

QCoro::Task<void> creaSubappaltatore(QueryClient& client, DatiSubappaltatore subappaltatore)
{
    // The key must equal the mutation's $subappaltatore variable; the other creations follow the
    // same pattern with their own names.
    return scriviEInvalida(client, CREA_SUBAPPALTATORE,
                           {{QStringLiteral("subappaltatore"), conIdNuovo(subappaltatore.aJson())}},
                           {chiavePersonale()});
}

QCoro::Task<void> aggiornaSubappaltatore(QueryClient& client, QString id,
                                         DatiSubappaltatore modifiche)
{
    // Of the optional fields only the PEC is held back when empty; the others go out as aJson
    // wrote them.
    QJsonObject campi = modifiche.aJson();
    // As for the tax code of an employee: the list does not carry the PEC.
    if (!modifiche.pec)
        campi.remove(QStringLiteral("pec"));
    return scriviEInvalida(client, AGGIORNA_SUBAPPALTATORE, variabiliModifiche(id, campi),
                           {chiavePersonale()});
}

QCoro::Task<void> creaDocumento(QueryClient& client, DatiDocumento documento)
{
    return scriviEInvalida(client, CREA_DOCUMENTO,
                           {{QStringLiteral("documento"), conIdNuovo(documento.aJson())}},
                           {chiavePersonale(), chiaveDashboard()});
}

QCoro::Task<void> aggiornaDocumento(QueryClient& client, QString id, DatiDocumento modifiche)
{
    // Nothing is taken out of the fields here, unlike the employee and subcontractor updates, so
    // the caller passes the document's complete data, its holder included.
    return scriviEInvalida(client, AGGIORNA_DOCUMENTO, variabiliModifiche(id, modifiche.aJson()),
                           {chiavePersonale(), chiaveDashboard()});
}

QCoro::Task<void> eliminaDocumento(QueryClient& client, QString id)
{
    // A deletion changes the same lists as a creation: the person's documents and the dashboard's
    // expiry rows.
    return scriviEInvalida(client, ELIMINA_DOCUMENTO, {{QStringLiteral("id"), id}},
                           {chiavePersonale(), chiaveDashboard()});
}

} // namespace orvek::anagrafica
