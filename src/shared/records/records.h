/*
 * Gives the rows of the firm's database a C++ shape in three matching parts: a plain struct, a
 * compile-time list pairing column names with the struct's members, and the name of the table.
 * Generic code can walk Campi<R>::voci to read or write a record without knowing its type, and
 * take TABELLA<R> to learn where it is kept. The three parts are joined by the record type alone,
 * so a new column needs both a member and an entry in the list, and a new table also needs its
 * TABELLA line. The structs hold values and no behaviour: rules that span several fields are left
 * to the code that fills them.
 */
#pragma once

#include "shared/records/campi.h"
#include "shared/records/enumerazioni.h"

#include <QString>

#include <optional>

// The firm's records as the database holds them (tables with the prefix vomar_). Field names
// are the column names; dates are ISO texts (YYYY-MM-DD); money, hours and percentages are
// doubles; references end in _id. Relations are read by the projections of each module.
namespace orvek {

// Who changed a row last and when: every firm table has modificato_il, set by the database from
// the session (never sent), and the rows screens show this for follow autore_modifica to the
// user's display name. Both are unknown when the answer does not carry them; the author also for
// rows written without a session (the seed).
struct UltimaModifica {
    // As the backend wrote it: ISO 8601 with its offset.
    std::optional<QString> quando;
    // Unknown on its own account: a row can have a time and still no author, so test the two
    // separately.
    std::optional<QString> autore;

    // Compares both members, and two unknown values count as equal. The time is compared as text,
    // not as an instant: 10:00+01:00 and 09:00+00:00 on the same day are the same moment but
    // compare as different.
    friend bool operator==(const UltimaModifica&, const UltimaModifica&) = default;
};

// vomar_clienti — customers (committenti on screen).
struct Cliente {
    // Plain QString members, here and in the other records, are those a row is expected to have;
    // they start as empty text, so a record built in code has an empty id until one is assigned.
    QString id;
    QString ragione_sociale;
    // An optional column keeps "no value" apart from "empty text": std::nullopt and an optional
    // holding an empty QString are different values and compare as different.
    std::optional<QString> partita_iva;
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    std::optional<QString> provincia;
    std::optional<QString> email;
    std::optional<QString> telefono;
    std::optional<QString> referente;
    // Starts true, so a customer built in code is active unless the flag is cleared on purpose.
    bool attivo = true;
};

// vomar_dipendenti — employees.
struct Dipendente {
    QString id;
    QString nome;
    QString cognome;
    std::optional<QString> codice_fiscale;
    std::optional<QString> mansione;
    std::optional<QString> data_assunzione;
    // Optional so that an unknown hourly cost is not mistaken for a cost of 0 in a calculation;
    // decide what to do with the empty case before multiplying by it.
    std::optional<double> costo_orario;
    std::optional<QString> telefono;
    std::optional<QString> email;
    // Same starting value as for customers: active until told otherwise.
    bool attivo = true;
};

// vomar_subappaltatori — subcontractors.
struct Subappaltatore {
    QString id;
    QString ragione_sociale;
    std::optional<QString> partita_iva;
    std::optional<QString> specializzazione;
    std::optional<QString> referente;
    std::optional<QString> telefono;
    // Starts true here as well, unlike the other members, which start empty.
    bool attivo = true;
    std::optional<QString> pec;
};

// vomar_documenti — compliance documents; exactly one of the two holders is set.
struct Documento {
    QString id;
    // The initialiser matters: without it an enumeration member of a default-built record would
    // hold an indeterminate value.
    TipoDocumento tipo = TipoDocumento::Altro;
    // Both holders start empty, so a default-built document does not yet meet the rule above. Code
    // that makes one sets one holder, and code that moves it to the other kind of holder clears
    // the first.
    std::optional<QString> dipendente_id;
    std::optional<QString> subappaltatore_id;
    std::optional<QString> numero;
    std::optional<QString> ente_rilascio;
    std::optional<QString> data_emissione;
    // The one date of this record that is not optional: a document is expected to have an expiry,
    // while its issue date may be unknown. As the texts are in year, month, day order, comparing
    // them as strings also orders them by time: 2024-09-30 comes before 2024-10-01.
    QString data_scadenza;
    std::optional<QString> file_id;
    std::optional<QString> note;
};

// vomar_cantieri — construction sites.
struct Cantiere {
    QString id;
    QString codice;
    QString denominazione;
    // A site can exist without a customer, so test this before following the reference.
    std::optional<QString> cliente_id;
    // A site built in code starts as planned; the initialiser also keeps the member from being
    // indeterminate.
    StatoCantiere stato = StatoCantiere::Pianificato;
    std::optional<QString> indirizzo;
    std::optional<QString> comune;
    std::optional<QString> provincia;
    std::optional<QString> data_inizio;
    std::optional<QString> data_fine_prevista;
    // Kept apart from the planned end above, so filling one leaves the other as it was and the two
    // can be compared.
    std::optional<QString> data_fine_effettiva;
    // Empty means that no amount is known, which is not the same as a contract worth 0.
    std::optional<double> importo_contrattuale;
    std::optional<QString> responsabile_id;
    std::optional<QString> direttore_lavori;
    std::optional<QString> note;
    std::optional<QString> notifica_preliminare;
    std::optional<QString> pos_scadenza;
    // A plain flag with two states: unlike the optional columns around it, it cannot say
    // "unknown", and it starts as false.
    bool psc_presente = false;
};

// vomar_cantiere_squadra — an employee in a site's team.
struct CantiereSquadra {
    // The membership has its own id, apart from those of the site and the employee, so a row can
    // be addressed without naming the pair. Both references are plain members because a membership
    // needs both ends.
    QString id;
    QString cantiere_id;
    QString dipendente_id;
    QString ruolo;
    std::optional<QString> data_ingresso;
    std::optional<QString> note;
};

// vomar_lavorazioni — work items of a site's board.
struct Lavorazione {
    QString id;
    QString cantiere_id;
    // Phase and state are independent: the phase says which kind of work it is, the state how far
    // it has got. Changing one leaves the other alone.
    FaseLavorazione fase = FaseLavorazione::Scavi;
    StatoLavorazione stato = StatoLavorazione::DaFare;
    QString titolo;
    std::optional<QString> descrizione;
    // A double, whereas the order of quote items is an int: a value can fall between two
    // neighbours, so 1.5 fits between 1 and 2 without renumbering either.
    double ordine = 0;
    std::optional<QString> data_inizio_prevista;
    std::optional<QString> data_fine_prevista;
    std::optional<QString> data_fine_effettiva;
    // Estimated and actual hours are separate and both optional; a difference between them has a
    // meaning when both are present.
    std::optional<double> ore_stimate;
    std::optional<double> ore_effettive;
    // This reference and the subcontractor's below are both optional and independent: the struct
    // allows either, both or neither.
    std::optional<QString> responsabile_id;
    std::optional<QString> subappaltatore_id;
    std::optional<QString> note_verifica;
};

// vomar_giornale_lavori — site journal entries, one per site and day.
struct VoceGiornale {
    QString id;
    QString cantiere_id;
    // Not optional, because site and day together identify an entry. The struct does not enforce
    // that there is one per day.
    QString data;
    std::optional<QString> meteo;
    std::optional<double> ore_lavorate;
    // An empty value says the headcount was not recorded; 0 says that nobody was there.
    std::optional<int> personale_presente;
    QString descrizione;
    std::optional<QString> ritardi;
    std::optional<QString> imprevisti;
};

// vomar_giornale_allegati — photographs of a journal entry.
struct AllegatoGiornale {
    QString id;
    // An attachment joins two things, the journal entry it belongs to and the stored file, so both
    // references are plain members. The picture itself is not held here, just the id of its file.
    QString giornale_id;
    QString file_id;
    std::optional<QString> didascalia;
};

// vomar_listino_voci — the price list.
struct ListinoVoce {
    QString id;
    QString codice;
    std::optional<QString> categoria;
    QString descrizione;
    // Says what one unit is for the two per-unit figures below: with 0.5 hours per unit, 10 units
    // come to 5 hours.
    UnitaMisura unita_misura = UnitaMisura::Cad;
    double costo_unitario_materiale = 0;
    double ore_manodopera_unitarie = 0;
    bool attivo = true;
};

// vomar_preventivi — quotes.
struct Preventivo {
    QString id;
    QString numero;
    QString cliente_id;
    // A quote can come before any site exists, so this may be empty while the customer is a plain
    // member.
    std::optional<QString> cantiere_id;
    StatoPreventivo stato = StatoPreventivo::Bozza;
    QString oggetto;
    QString data_emissione;
    std::optional<QString> data_validita;
    // This rate and the three percentages after it are plain doubles starting at 0, so a
    // default-built quote has no labour rate, markup, discount or tax until they are filled in.
    double costo_orario_manodopera = 0;
    double ricarico_percentuale = 0;
    double sconto_percentuale = 0;
    double aliquota_iva = 0;
    std::optional<QString> note;
    std::optional<QString> condizioni_pagamento;
};

// vomar_preventivo_voci — quote items (the bill of quantities).
struct PreventivoVoce {
    QString id;
    QString preventivo_id;
    // Empty for an item that does not come from the price list. The description, unit, cost and
    // hours are members of the item itself, so an item is complete without following this
    // reference.
    std::optional<QString> listino_voce_id;
    // A whole number, unlike the order of work items, so putting an item between positions 1 and 2
    // means moving the later ones.
    int ordine = 0;
    QString descrizione;
    UnitaMisura unita_misura = UnitaMisura::Cad;
    double quantita = 0;
    double costo_unitario_materiale = 0;
    double ore_manodopera_unitarie = 0;
    // Optional here but plain in Preventivo, and the difference must be kept: an empty value
    // states no markup for this item, while 0 states a markup of nothing. Replacing empty with 0
    // would lose that.
    std::optional<double> ricarico_percentuale;
    std::optional<QString> note;
};

// vomar_contratti — contracts generated from approved quotes.
struct Contratto {
    QString id;
    QString numero;
    // A plain member: a contract refers to its quote. The customer and site ids are held here as
    // well, so reading them does not require loading the quote.
    QString preventivo_id;
    QString cliente_id;
    std::optional<QString> cantiere_id;
    std::optional<QString> data_firma;
    std::optional<QString> data_inizio;
    std::optional<QString> data_fine;
    // Held beside the start and end dates and not computed from them here, so code that changes
    // one of the three has to keep the others in step.
    std::optional<int> durata_giorni;
    // The two amounts are separate members starting at 0; no sum of them is stored in the record.
    double importo = 0;
    double oneri_sicurezza = 0;
    std::optional<QString> modalita_pagamento;
    std::optional<QString> clausole;
    std::optional<QString> note;
};

// vomar_impresa — the firm itself, one row: its letterhead on the quotes and contracts.
struct Impresa {
    // Even a table of one row has an id, so it can be handled by the same generic code as the
    // other records.
    QString id;
    QString ragione_sociale;
    std::optional<QString> indirizzo;
    std::optional<QString> citta;
    std::optional<QString> provincia;
    std::optional<QString> cap;
    std::optional<QString> partita_iva;
    std::optional<QString> codice_fiscale;
    std::optional<QString> telefono;
    std::optional<QString> email;
    std::optional<QString> pec;
    std::optional<QString> iban;
    // The logo stored in the archive (bucket "documenti").
    std::optional<QString> logo_file_id;
};

// The `totali` relation of a quote, computed by the backend; a missing one reads as zero.
struct TotaliRiga {
    // These initialisers are what makes a missing relation read as zero: a TotaliRiga that nothing
    // has filled is already the right answer.
    double imponibile = 0;
    double totale = 0;
    double totale_costo_diretto = 0;
    int numero_voci = 0;
};

// clang-format off
template <> struct Campi<Cliente> {
    // A tuple and not an array, because the entries point to members of different types, such as
    // QString, optional text and bool. A wrong member name stops the build, but the column name is
    // just text: a misspelt one compiles and is not matched by any column. Being constexpr inside
    // the struct, the list is implicitly inline and may be included in many sources.
    static constexpr auto voci = std::tuple{
        campo("id", &Cliente::id), campo("ragione_sociale", &Cliente::ragione_sociale),
        campo("partita_iva", &Cliente::partita_iva), campo("indirizzo", &Cliente::indirizzo),
        campo("citta", &Cliente::citta), campo("provincia", &Cliente::provincia),
        campo("email", &Cliente::email), campo("telefono", &Cliente::telefono),
        campo("referente", &Cliente::referente), campo("attivo", &Cliente::attivo)};
};

template <> struct Campi<Dipendente> {
    // The struct's initialisers and this list are independent: a member missing from here keeps
    // its starting value, since code walking the list does not see it.
    static constexpr auto voci = std::tuple{
        campo("id", &Dipendente::id), campo("nome", &Dipendente::nome),
        campo("cognome", &Dipendente::cognome),
        campo("codice_fiscale", &Dipendente::codice_fiscale),
        campo("mansione", &Dipendente::mansione),
        campo("data_assunzione", &Dipendente::data_assunzione),
        campo("costo_orario", &Dipendente::costo_orario), campo("telefono", &Dipendente::telefono),
        campo("email", &Dipendente::email), campo("attivo", &Dipendente::attivo)};
};

template <> struct Campi<Subappaltatore> {
    // The entries follow the members' order, which makes a comparison by eye quick; the link
    // between name and member is the pair itself, not the position.
    static constexpr auto voci = std::tuple{
        campo("id", &Subappaltatore::id),
        campo("ragione_sociale", &Subappaltatore::ragione_sociale),
        campo("partita_iva", &Subappaltatore::partita_iva),
        campo("specializzazione", &Subappaltatore::specializzazione),
        campo("referente", &Subappaltatore::referente),
        campo("telefono", &Subappaltatore::telefono), campo("attivo", &Subappaltatore::attivo),
        campo("pec", &Subappaltatore::pec)};
};

template <> struct Campi<Documento> {
    // Both holder references are listed although one of them is empty in a given row, so the list
    // fits documents of employees and of subcontractors alike.
    static constexpr auto voci = std::tuple{
        campo("id", &Documento::id), campo("tipo", &Documento::tipo),
        campo("dipendente_id", &Documento::dipendente_id),
        campo("subappaltatore_id", &Documento::subappaltatore_id),
        campo("numero", &Documento::numero), campo("ente_rilascio", &Documento::ente_rilascio),
        campo("data_emissione", &Documento::data_emissione),
        campo("data_scadenza", &Documento::data_scadenza), campo("file_id", &Documento::file_id),
        campo("note", &Documento::note)};
};

template <> struct Campi<Cantiere> {
    // Mixes text, an enumeration, an optional number and a flag, so code walking the list must be
    // able to handle each of these member types.
    static constexpr auto voci = std::tuple{
        campo("id", &Cantiere::id), campo("codice", &Cantiere::codice),
        campo("denominazione", &Cantiere::denominazione),
        campo("cliente_id", &Cantiere::cliente_id), campo("stato", &Cantiere::stato),
        campo("indirizzo", &Cantiere::indirizzo), campo("comune", &Cantiere::comune),
        campo("provincia", &Cantiere::provincia), campo("data_inizio", &Cantiere::data_inizio),
        campo("data_fine_prevista", &Cantiere::data_fine_prevista),
        campo("data_fine_effettiva", &Cantiere::data_fine_effettiva),
        campo("importo_contrattuale", &Cantiere::importo_contrattuale),
        campo("responsabile_id", &Cantiere::responsabile_id),
        campo("direttore_lavori", &Cantiere::direttore_lavori), campo("note", &Cantiere::note),
        campo("notifica_preliminare", &Cantiere::notifica_preliminare),
        campo("pos_scadenza", &Cantiere::pos_scadenza),
        campo("psc_presente", &Cantiere::psc_presente)};
};

template <> struct Campi<CantiereSquadra> {
    // Holds the two references as ids; the site and the employee they point to are not part of
    // this list.
    static constexpr auto voci = std::tuple{
        campo("id", &CantiereSquadra::id), campo("cantiere_id", &CantiereSquadra::cantiere_id),
        campo("dipendente_id", &CantiereSquadra::dipendente_id),
        campo("ruolo", &CantiereSquadra::ruolo),
        campo("data_ingresso", &CantiereSquadra::data_ingresso),
        campo("note", &CantiereSquadra::note)};
};

template <> struct Campi<Lavorazione> {
    // Here the entry for ordine points to a double; under the same column name PreventivoVoce has
    // an int, so the conversion follows the member's type and not the name.
    static constexpr auto voci = std::tuple{
        campo("id", &Lavorazione::id), campo("cantiere_id", &Lavorazione::cantiere_id),
        campo("fase", &Lavorazione::fase), campo("stato", &Lavorazione::stato),
        campo("titolo", &Lavorazione::titolo), campo("descrizione", &Lavorazione::descrizione),
        campo("ordine", &Lavorazione::ordine),
        campo("data_inizio_prevista", &Lavorazione::data_inizio_prevista),
        campo("data_fine_prevista", &Lavorazione::data_fine_prevista),
        campo("data_fine_effettiva", &Lavorazione::data_fine_effettiva),
        campo("ore_stimate", &Lavorazione::ore_stimate),
        campo("ore_effettive", &Lavorazione::ore_effettive),
        campo("responsabile_id", &Lavorazione::responsabile_id),
        campo("subappaltatore_id", &Lavorazione::subappaltatore_id),
        campo("note_verifica", &Lavorazione::note_verifica)};
};

template <> struct Campi<VoceGiornale> {
    // The optional int of personale_presente appears in this list, so code walking it has to
    // handle whole numbers that may be absent as well as optional doubles.
    static constexpr auto voci = std::tuple{
        campo("id", &VoceGiornale::id), campo("cantiere_id", &VoceGiornale::cantiere_id),
        campo("data", &VoceGiornale::data), campo("meteo", &VoceGiornale::meteo),
        campo("ore_lavorate", &VoceGiornale::ore_lavorate),
        campo("personale_presente", &VoceGiornale::personale_presente),
        campo("descrizione", &VoceGiornale::descrizione), campo("ritardi", &VoceGiornale::ritardi),
        campo("imprevisti", &VoceGiornale::imprevisti)};
};

template <> struct Campi<AllegatoGiornale> {
    static constexpr auto voci = std::tuple{
        campo("id", &AllegatoGiornale::id), campo("giornale_id", &AllegatoGiornale::giornale_id),
        campo("file_id", &AllegatoGiornale::file_id),
        campo("didascalia", &AllegatoGiornale::didascalia)};
};

template <> struct Campi<ListinoVoce> {
    // The flag attivo is listed like any other column, so it travels with the record; leaving out
    // inactive items is up to the code that asks for them.
    static constexpr auto voci = std::tuple{
        campo("id", &ListinoVoce::id), campo("codice", &ListinoVoce::codice),
        campo("categoria", &ListinoVoce::categoria),
        campo("descrizione", &ListinoVoce::descrizione),
        campo("unita_misura", &ListinoVoce::unita_misura),
        campo("costo_unitario_materiale", &ListinoVoce::costo_unitario_materiale),
        campo("ore_manodopera_unitarie", &ListinoVoce::ore_manodopera_unitarie),
        campo("attivo", &ListinoVoce::attivo)};
};

template <> struct Campi<Preventivo> {
    // Describes the quote's own columns. Its items and its computed totals have lists of their
    // own, Campi<PreventivoVoce> and Campi<TotaliRiga>.
    static constexpr auto voci = std::tuple{
        campo("id", &Preventivo::id), campo("numero", &Preventivo::numero),
        campo("cliente_id", &Preventivo::cliente_id),
        campo("cantiere_id", &Preventivo::cantiere_id), campo("stato", &Preventivo::stato),
        campo("oggetto", &Preventivo::oggetto),
        campo("data_emissione", &Preventivo::data_emissione),
        campo("data_validita", &Preventivo::data_validita),
        campo("costo_orario_manodopera", &Preventivo::costo_orario_manodopera),
        campo("ricarico_percentuale", &Preventivo::ricarico_percentuale),
        campo("sconto_percentuale", &Preventivo::sconto_percentuale),
        campo("aliquota_iva", &Preventivo::aliquota_iva), campo("note", &Preventivo::note),
        campo("condizioni_pagamento", &Preventivo::condizioni_pagamento)};
};

template <> struct Campi<PreventivoVoce> {
    // Three column names here also occur in ListinoVoce with the same types: descrizione,
    // costo_unitario_materiale and ore_manodopera_unitarie. The pointers must still name
    // PreventivoVoce, or the entry would refer to another record.
    static constexpr auto voci = std::tuple{
        campo("id", &PreventivoVoce::id),
        campo("preventivo_id", &PreventivoVoce::preventivo_id),
        campo("listino_voce_id", &PreventivoVoce::listino_voce_id),
        campo("ordine", &PreventivoVoce::ordine),
        campo("descrizione", &PreventivoVoce::descrizione),
        campo("unita_misura", &PreventivoVoce::unita_misura),
        campo("quantita", &PreventivoVoce::quantita),
        campo("costo_unitario_materiale", &PreventivoVoce::costo_unitario_materiale),
        campo("ore_manodopera_unitarie", &PreventivoVoce::ore_manodopera_unitarie),
        campo("ricarico_percentuale", &PreventivoVoce::ricarico_percentuale),
        campo("note", &PreventivoVoce::note)};
};

template <> struct Campi<Contratto> {
    // The optional int durata_giorni and the plain double importo sit side by side here: the first
    // can be absent, the second cannot.
    static constexpr auto voci = std::tuple{
        campo("id", &Contratto::id), campo("numero", &Contratto::numero),
        campo("preventivo_id", &Contratto::preventivo_id),
        campo("cliente_id", &Contratto::cliente_id), campo("cantiere_id", &Contratto::cantiere_id),
        campo("data_firma", &Contratto::data_firma), campo("data_inizio", &Contratto::data_inizio),
        campo("data_fine", &Contratto::data_fine),
        campo("durata_giorni", &Contratto::durata_giorni), campo("importo", &Contratto::importo),
        campo("oneri_sicurezza", &Contratto::oneri_sicurezza),
        campo("modalita_pagamento", &Contratto::modalita_pagamento),
        campo("clausole", &Contratto::clausole), campo("note", &Contratto::note)};
};

template <> struct Campi<Impresa> {
    // The logo is listed as its file id, so reading the firm's row does not bring the image with
    // it.
    static constexpr auto voci = std::tuple{
        campo("id", &Impresa::id), campo("ragione_sociale", &Impresa::ragione_sociale),
        campo("indirizzo", &Impresa::indirizzo), campo("citta", &Impresa::citta),
        campo("provincia", &Impresa::provincia), campo("cap", &Impresa::cap),
        campo("partita_iva", &Impresa::partita_iva),
        campo("codice_fiscale", &Impresa::codice_fiscale),
        campo("telefono", &Impresa::telefono), campo("email", &Impresa::email),
        campo("pec", &Impresa::pec), campo("iban", &Impresa::iban),
        campo("logo_file_id", &Impresa::logo_file_id)};
};

template <> struct Campi<TotaliRiga> {
    // A list without a table: the totals are a relation of the quote, so there is no TABELLA line
    // for them, and TABELLA<TotaliRiga> is nullptr.
    static constexpr auto voci = std::tuple{
        campo("imponibile", &TotaliRiga::imponibile), campo("totale", &TotaliRiga::totale),
        campo("totale_costo_diretto", &TotaliRiga::totale_costo_diretto),
        campo("numero_voci", &TotaliRiga::numero_voci)};
};
// clang-format on

// The table that holds each record, for the demonstration store and the GraphQL field names.
template <typename R> constexpr const char* TABELLA = nullptr;
// The specialisations replace the nullptr of the general template. A type without a line here
// still compiles and yields nullptr, so generic code can test for it at compile time.
template <> constexpr const char* TABELLA<Cliente> = "vomar_clienti";
template <> constexpr const char* TABELLA<Dipendente> = "vomar_dipendenti";
template <> constexpr const char* TABELLA<Subappaltatore> = "vomar_subappaltatori";
template <> constexpr const char* TABELLA<Documento> = "vomar_documenti";
template <> constexpr const char* TABELLA<Cantiere> = "vomar_cantieri";
template <> constexpr const char* TABELLA<CantiereSquadra> = "vomar_cantiere_squadra";
template <> constexpr const char* TABELLA<Lavorazione> = "vomar_lavorazioni";
// The table is not named after the type: a VoceGiornale lives among the site journals. This is why
// the names are written out and not derived.
template <> constexpr const char* TABELLA<VoceGiornale> = "vomar_giornale_lavori";
template <> constexpr const char* TABELLA<AllegatoGiornale> = "vomar_giornale_allegati";
template <> constexpr const char* TABELLA<ListinoVoce> = "vomar_listino_voci";
template <> constexpr const char* TABELLA<Preventivo> = "vomar_preventivi";
// Items are a table of their own, apart from the quotes above; the two are joined by
// preventivo_id.
template <> constexpr const char* TABELLA<PreventivoVoce> = "vomar_preventivo_voci";
template <> constexpr const char* TABELLA<Contratto> = "vomar_contratti";
template <> constexpr const char* TABELLA<Impresa> = "vomar_impresa";

} // namespace orvek
