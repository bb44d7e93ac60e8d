/*
 * Builds the records that the demonstration backend starts from, as lists of JSON objects.
 * costruisciDataset reads the clock once and passes that day to the table functions, which write
 * their moving dates as offsets from it, so the data looks equally recent whenever it is built.
 * The tables refer to each other by plain id texts such as "cli-1" or "dip-3"; nothing here checks
 * them, so an id must be changed in all the tables together. The price list is kept as records
 * until the quote items have been copied from it.
 */
#include "demo/dataset_demo.h"

#include "shared/lib/orologio.h"
#include "shared/records/records.h"

#include <initializer_list>
#include <optional>

// Records are written with designated initializers: a field left out takes its record's
// default (null for the optional ones), which is exactly what the dataset wants.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvek::demo {

using namespace Qt::StringLiterals;

// A negative n lies in the past: with 2026-03-01 as today, -1 gives "2026-02-28". Year first and
// zero-padded parts make these texts sort in date order.
QString fraGiorni(int n, QDate oggi)
{
    return oggi.addDays(n).toString(u"yyyy-MM-dd"_s);
}

// Reads the clock at each call, so two calls on either side of midnight differ by a day. The
// dataset uses the overload with a given day for this reason.
QString fraGiorni(int n)
{
    return fraGiorni(n, orologio::adesso().date());
}

namespace {

// The caller has to name R, because a braced row with designators has no type to deduce it from. R
// also selects the aJson overload that writes the row, and the list keeps the order in which the
// rows are written.
template <typename R> QList<QJsonObject> inJson(std::initializer_list<R> righe)
{
    QList<QJsonObject> lista;
    lista.reserve(static_cast<qsizetype>(righe.size()));
    for (const R& r : righe)
        lista.append(aJson(r));
    return lista;
}

// Null where the tables of the dataset write a dash.
std::optional<QString> id(const char16_t* testo)
{
    // The test has to come first: fromUtf16 turns a null pointer into an empty QString, and the
    // field would then hold an empty text instead of no value.
    if (!testo)
        return std::nullopt;
    return QString::fromUtf16(testo);
}

// Every relative date is taken from the one day read at the start of the build.
struct Giorni {
    // Set once by costruisciDataset and handed down by const reference, so that all the tables
    // agree on which day is today.
    QDate oggi;
    QString operator()(int n) const { return fraGiorni(n, oggi); }
    // Tests whether a number is present, not whether it differs from zero: 0 gives today's date,
    // and no number gives no date.
    std::optional<QString> opz(std::optional<int> n) const
    {
        return n ? std::optional<QString>((*this)(*n)) : std::nullopt;
    }
};

// Referenti that also direct the works on the sites.
const QString ARCHITETTO = u"Arch. Laura Bignotti"_s;
// Used for the referente of cli-2 and for the direttore_lavori of can-2, the site of that
// customer. Sharing the constant keeps the two texts equal.
const QString GEOMETRA = u"Geom. Marco Tonoli"_s;
// Links cli-3 and its site can-3 in the same way.
const QString INGEGNERE = u"Ing. Paolo Ghidini"_s;

// The ids cli-1 to cli-4 are what cantieri, preventivi and contratti put in cliente_id. The rows
// are not equally full: cli-2 and cli-4 give no partita_iva, and cli-4 has no referente either, so
// whatever reads this table must cope with those fields at their defaults.
QList<QJsonObject> clienti()
{
    return inJson<Cliente>({
        {.id = u"cli-1"_s,
         .ragione_sociale = u"Immobiliare Colle Verde S.r.l."_s,
         .partita_iva = u"03481250987"_s,
         .indirizzo = u"Via Vittorio Veneto 41"_s,
         .citta = u"Brescia"_s,
         .provincia = u"BS"_s,
         .email = u"info@immobiliarecolleverde.it"_s,
         .telefono = u"030 2458117"_s,
         .referente = ARCHITETTO},
        {.id = u"cli-2"_s,
         .ragione_sociale = u"Condominio Le Magnolie"_s,
         .indirizzo = u"Viale Piave 112"_s,
         .citta = u"Brescia"_s,
         .provincia = u"BS"_s,
         .email = u"condominio.lemagnolie@pec.it"_s,
         .telefono = u"030 3771942"_s,
         .referente = GEOMETRA},
        {.id = u"cli-3"_s,
         .ragione_sociale = u"Edilnord Costruzioni S.p.A."_s,
         .partita_iva = u"02197640176"_s,
         .indirizzo = u"Via dell'Industria 8"_s,
         .citta = u"Rovato"_s,
         .provincia = u"BS"_s,
         .email = u"ufficiotecnico@edilnordcostruzioni.it"_s,
         .telefono = u"030 7721560"_s,
         .referente = INGEGNERE},
        {.id = u"cli-4"_s,
         .ragione_sociale = u"Sig. Giovanni Rinaldi"_s,
         .indirizzo = u"Via Fontana 3"_s,
         .citta = u"Polaveno"_s,
         .provincia = u"BS"_s,
         .email = u"giovanni.rinaldi73@gmail.com"_s,
         .telefono = u"347 5521904"_s},
    });
}

// These ids appear as dipendente_id in documenti and squadra, and as responsabile_id in cantieri
// and lavorazioni. The hiring dates are fixed texts, unlike the dates made with Giorni, so they do
// not move with the day of the build. An e-mail is given for dip-1 and dip-6 and left at its
// default for the others.
QList<QJsonObject> dipendenti()
{
    return inJson<Dipendente>({
        {.id = u"dip-1"_s,
         .nome = u"Franco"_s,
         .cognome = u"Zanetti"_s,
         .codice_fiscale = u"ZNTFNC72C14B157E"_s,
         .mansione = u"Capocantiere"_s,
         .data_assunzione = u"2015-03-02"_s,
         .costo_orario = 32.50,
         .telefono = u"335 6120478"_s,
         .email = u"f.zanetti@vomaredilizia.it"_s},
        {.id = u"dip-2"_s,
         .nome = u"Luca"_s,
         .cognome = u"Bonetti"_s,
         .codice_fiscale = u"BNTLCU85M21B157A"_s,
         .mansione = u"Muratore"_s,
         .data_assunzione = u"2019-09-16"_s,
         .costo_orario = 26.00,
         .telefono = u"338 4471290"_s},
        {.id = u"dip-3"_s,
         .nome = u"Andrei"_s,
         .cognome = u"Popescu"_s,
         .codice_fiscale = u"PPSNDR90E10Z129R"_s,
         .mansione = u"Muratore"_s,
         .data_assunzione = u"2021-04-12"_s,
         .costo_orario = 25.00,
         .telefono = u"329 8812045"_s},
        {.id = u"dip-4"_s,
         .nome = u"Giuseppe"_s,
         .cognome = u"Gatti"_s,
         .codice_fiscale = u"GTTGPP68A03D918R"_s,
         .mansione = u"Gruista"_s,
         .data_assunzione = u"2012-06-01"_s,
         .costo_orario = 29.00,
         .telefono = u"340 2217763"_s},
        {.id = u"dip-5"_s,
         .nome = u"Samuele"_s,
         .cognome = u"Moretti"_s,
         .codice_fiscale = u"MRTSML99T27B157A"_s,
         .mansione = u"Manovale"_s,
         .data_assunzione = u"2023-02-20"_s,
         .costo_orario = 21.50,
         .telefono = u"351 9034418"_s},
        {.id = u"dip-6"_s,
         .nome = u"Chiara"_s,
         .cognome = u"Lombardi"_s,
         .codice_fiscale = u"LMBCHR91H45B157B"_s,
         .mansione = u"Tecnico di cantiere"_s,
         .data_assunzione = u"2020-11-09"_s,
         .costo_orario = 28.00,
         .telefono = u"333 6605127"_s,
         .email = u"c.lombardi@vomaredilizia.it"_s},
    });
}

// Referred to by subappaltatore_id in documenti and lavorazioni. Each of the three has documents
// and at least one piece of work on the board, so removing a row here leaves dangling ids in both
// tables.
QList<QJsonObject> subappaltatori()
{
    return inJson<Subappaltatore>({
        {.id = u"sub-1"_s,
         .ragione_sociale = u"Elettro Gamma S.n.c. di Pedretti & C."_s,
         .partita_iva = u"02876540986"_s,
         .specializzazione = u"Impianti elettrici"_s,
         .referente = u"Davide Pedretti"_s,
         .telefono = u"030 9912476"_s},
        {.id = u"sub-2"_s,
         .ragione_sociale = u"Termoidraulica Bazzani Mauro"_s,
         .partita_iva = u"03017450986"_s,
         .specializzazione = u"Impianti termoidraulici"_s,
         .referente = u"Mauro Bazzani"_s,
         .telefono = u"030 8934011"_s},
        {.id = u"sub-3"_s,
         .ragione_sociale = u"Scavi Franciacorta S.r.l."_s,
         .partita_iva = u"01958370171"_s,
         .specializzazione = u"Movimento terra"_s,
         .referente = u"Stefano Lancini"_s,
         .telefono = u"030 7256630"_s},
    });
}

// Each row belongs either to an employee or to a subcontractor: one of dipendente_id and
// subappaltatore_id is given, never both. The sign of the data_scadenza offset decides whether a
// document has expired. With 2026-06-15 as today, doc-1 (-18) expired on 2026-05-28 while doc-10
// (12) runs until 2026-06-27. Just doc-1 and doc-5 are past their date. Moving an offset across
// zero therefore changes what the row demonstrates, and its note may need to change with it.
QList<QJsonObject> documenti(const Giorni& g)
{
    using T = TipoDocumento;
    // The issuers that occur in several rows are named once, so their spelling cannot differ
    // between documents.
    const QString inps = u"INPS"_s;
    const QString medico = u"Medico competente"_s;
    const QString enteBilaterale = u"Ente bilaterale"_s;
    return inJson<Documento>({
        {.id = u"doc-1"_s,
         .tipo = T::Durc,
         .subappaltatore_id = u"sub-1"_s,
         .numero = u"PROT.2026/04417"_s,
         .ente_rilascio = inps,
         .data_emissione = g(-140),
         .data_scadenza = g(-18),
         .note = u"Richiesto rinnovo, in attesa"_s},
        {.id = u"doc-2"_s,
         .tipo = T::Durc,
         .subappaltatore_id = u"sub-2"_s,
         .numero = u"PROT.2026/05832"_s,
         .ente_rilascio = inps,
         .data_emissione = g(-90),
         .data_scadenza = g(30)},
        {.id = u"doc-3"_s,
         .tipo = T::Durc,
         .subappaltatore_id = u"sub-3"_s,
         .numero = u"PROT.2026/07109"_s,
         .ente_rilascio = inps,
         .data_emissione = g(-40),
         .data_scadenza = g(80)},
        {.id = u"doc-4"_s,
         .tipo = T::VisitaMedica,
         .dipendente_id = u"dip-1"_s,
         .numero = u"VM-2025-118"_s,
         .ente_rilascio = medico,
         .data_emissione = g(-330),
         .data_scadenza = g(35)},
        {.id = u"doc-5"_s,
         .tipo = T::VisitaMedica,
         .dipendente_id = u"dip-2"_s,
         .numero = u"VM-2025-119"_s,
         .ente_rilascio = medico,
         .data_emissione = g(-400),
         .data_scadenza = g(-35),
         .note = u"Da riconvocare con urgenza"_s},
        {.id = u"doc-6"_s,
         .tipo = T::VisitaMedica,
         .dipendente_id = u"dip-3"_s,
         .numero = u"VM-2026-004"_s,
         .ente_rilascio = medico,
         .data_emissione = g(-120),
         .data_scadenza = g(245)},
        {.id = u"doc-7"_s,
         .tipo = T::AttestatoSicurezza,
         .dipendente_id = u"dip-4"_s,
         .numero = u"ATT/GRU/2021"_s,
         .ente_rilascio = enteBilaterale,
         .data_emissione = g(-1780),
         .data_scadenza = g(48),
         .note = u"Aggiornamento gru a torre"_s},
        {.id = u"doc-8"_s,
         .tipo = T::AttestatoSicurezza,
         .dipendente_id = u"dip-5"_s,
         .numero = u"ATT/16H/2023"_s,
         .ente_rilascio = enteBilaterale,
         .data_emissione = g(-900),
         .data_scadenza = g(920)},
        {.id = u"doc-9"_s,
         .tipo = T::Inail,
         .subappaltatore_id = u"sub-1"_s,
         .numero = u"PAT 9034512"_s,
         .ente_rilascio = u"INAIL"_s,
         .data_emissione = g(-200),
         .data_scadenza = g(165)},
        {.id = u"doc-10"_s,
         .tipo = T::VisuraCamerale,
         .subappaltatore_id = u"sub-3"_s,
         .numero = u"CCIAA-BS-04721"_s,
         .ente_rilascio = u"Camera di Commercio di Brescia"_s,
         .data_emissione = g(-170),
         .data_scadenza = g(12)},
        {.id = u"doc-11"_s,
         .tipo = T::Assicurazione,
         .subappaltatore_id = u"sub-2"_s,
         .numero = u"POL-RCT-889201"_s,
         .ente_rilascio = u"Mutua Assicuratrice Padana"_s,
         .data_emissione = g(-300),
         .data_scadenza = g(65)},
        {.id = u"doc-12"_s,
         .tipo = T::VisitaMedica,
         .dipendente_id = u"dip-6"_s,
         .numero = u"VM-2026-011"_s,
         .ente_rilascio = medico,
         .data_emissione = g(-60),
         .data_scadenza = g(305)},
        {.id = u"doc-13"_s,
         .tipo = T::Tesserino,
         .dipendente_id = u"dip-1"_s,
         .numero = u"TESS-FZ-01"_s,
         .ente_rilascio = u"Datore di lavoro"_s,
         .data_emissione = g(-200),
         .data_scadenza = g(165),
         .note = u"Art. 18 D.Lgs. 81/2008"_s},
        {.id = u"doc-14"_s,
         .tipo = T::FormazioneBase,
         .dipendente_id = u"dip-1"_s,
         .numero = u"FORM-GEN-2024"_s,
         .ente_rilascio = enteBilaterale,
         .data_emissione = g(-400),
         .data_scadenza = g(330)},
        {.id = u"doc-15"_s,
         .tipo = T::AttestatoSicurezza,
         .dipendente_id = u"dip-1"_s,
         .numero = u"ATT/16H/2022"_s,
         .ente_rilascio = enteBilaterale,
         .data_emissione = g(-900),
         .data_scadenza = g(120)},
        {.id = u"doc-16"_s,
         .tipo = T::Tesserino,
         .dipendente_id = u"dip-2"_s,
         .numero = u"TESS-LB-02"_s,
         .ente_rilascio = u"Datore di lavoro"_s,
         .data_emissione = g(-100),
         .data_scadenza = g(265)},
    });
}

// State, dates and notes have to tell the same story. can-3 is Pianificato and starts 25 days from
// now. can-2 is InCorso although its planned end was 5 days ago, which is the delay its note
// speaks of. can-4 is the one Completato site and the one with a data_fine_effettiva: planned for
// -120 and finished at -108, it gives the 12 days of delay written in its note. can-3 leaves out
// notifica_preliminare and pos_scadenza, which then take their defaults.
QList<QJsonObject> cantieri(const Giorni& g)
{
    using S = StatoCantiere;
    return inJson<Cantiere>({
        {.id = u"can-1"_s,
         .codice = u"C-2026-01"_s,
         .denominazione = u"Villa bifamiliare Colle Verde"_s,
         .cliente_id = u"cli-1"_s,
         .stato = S::InCorso,
         .indirizzo = u"Via dei Ronchi 15"_s,
         .comune = u"Gussago"_s,
         .provincia = u"BS"_s,
         .data_inizio = g(-95),
         .data_fine_prevista = g(60),
         .importo_contrattuale = 412000,
         .responsabile_id = u"dip-1"_s,
         .direttore_lavori = ARCHITETTO,
         .note = u"Consegna vincolata al collaudo impianti."_s,
         .notifica_preliminare = g(-100),
         .pos_scadenza = g(200),
         .psc_presente = true},
        {.id = u"can-2"_s,
         .codice = u"C-2026-02"_s,
         .denominazione = u"Rifacimento facciate Condominio Le Magnolie"_s,
         .cliente_id = u"cli-2"_s,
         .stato = S::InCorso,
         .indirizzo = u"Viale Piave 112"_s,
         .comune = u"Brescia"_s,
         .provincia = u"BS"_s,
         .data_inizio = g(-40),
         .data_fine_prevista = g(-5),
         .importo_contrattuale = 128500,
         .responsabile_id = u"dip-6"_s,
         .direttore_lavori = GEOMETRA,
         .note = u"In ritardo: ponteggio fermo due settimane per maltempo."_s,
         .notifica_preliminare = g(-50),
         .pos_scadenza = g(120),
         .psc_presente = false},
        {.id = u"can-3"_s,
         .codice = u"C-2026-03"_s,
         .denominazione = u"Capannone artigianale lotto 4"_s,
         .cliente_id = u"cli-3"_s,
         .stato = S::Pianificato,
         .indirizzo = u"Via Buonarroti, zona artigianale"_s,
         .comune = u"Rovato"_s,
         .provincia = u"BS"_s,
         .data_inizio = g(25),
         .data_fine_prevista = g(300),
         .importo_contrattuale = 890000,
         .responsabile_id = u"dip-1"_s,
         .direttore_lavori = INGEGNERE,
         .psc_presente = false},
        {.id = u"can-4"_s,
         .codice = u"C-2025-11"_s,
         .denominazione = u"Ristrutturazione cascina a Polaveno"_s,
         .cliente_id = u"cli-4"_s,
         .stato = S::Completato,
         .indirizzo = u"Località Gombio 7"_s,
         .comune = u"Polaveno"_s,
         .provincia = u"BS"_s,
         .data_inizio = g(-400),
         .data_fine_prevista = g(-120),
         .data_fine_effettiva = g(-108),
         .importo_contrattuale = 236000,
         .responsabile_id = u"dip-1"_s,
         .direttore_lavori = ARCHITETTO,
         .note = u"Chiuso con 12 giorni di ritardo, saldo incassato."_s,
         .notifica_preliminare = g(-410),
         .pos_scadenza = g(-100),
         .psc_presente = true},
    });
}

// Each person joins after the site has opened: can-1 starts at -95 and its two people enter at -90
// and -85, can-2 starts at -40 and its one person enters at -35. The ruolo repeats the mansione
// that dipendenti gives to the same id. The sites can-3 and can-4 have no rows here.
QList<QJsonObject> squadra(const Giorni& g)
{
    return inJson<CantiereSquadra>({
        {.id = u"sq-1"_s,
         .cantiere_id = u"can-1"_s,
         .dipendente_id = u"dip-2"_s,
         .ruolo = u"Muratore"_s,
         .data_ingresso = g(-90)},
        {.id = u"sq-2"_s,
         .cantiere_id = u"can-1"_s,
         .dipendente_id = u"dip-3"_s,
         .ruolo = u"Muratore"_s,
         .data_ingresso = g(-85)},
        {.id = u"sq-3"_s,
         .cantiere_id = u"can-2"_s,
         .dipendente_id = u"dip-5"_s,
         .ruolo = u"Manovale"_s,
         .data_ingresso = g(-35)},
    });
}

// One row of the board table: dates are days from today, a null pointer is an empty cell.
Lavorazione lavorazione(const Giorni& g, int n, const char16_t* cantiere, FaseLavorazione fase,
                        StatoLavorazione stato, double ordine, const char16_t* titolo, int inizio,
                        int finePrevista, std::optional<int> fineEffettiva, double oreStimate,
                        std::optional<double> oreEffettive, const char16_t* responsabile,
                        const char16_t* subappaltatore)
{
    // The number n becomes the id, so 7 gives "lav-7". The last two pointers go through id and may
    // be null, while cantiere and titolo are converted directly: a null there would become an
    // empty text, not a missing value. The fields without a parameter, descrizione and
    // note_verifica, are filled in afterwards by lavorazioni.
    return {.id = u"lav-%1"_s.arg(n),
            .cantiere_id = QString::fromUtf16(cantiere),
            .fase = fase,
            .stato = stato,
            .titolo = QString::fromUtf16(titolo),
            .ordine = ordine,
            .data_inizio_prevista = g(inizio),
            .data_fine_prevista = g(finePrevista),
            .data_fine_effettiva = g.opz(fineEffettiva),
            .ore_stimate = oreStimate,
            .ore_effettive = oreEffettive,
            .responsabile_id = id(responsabile),
            .subappaltatore_id = id(subappaltatore)};
}

// In this table the state fits the optional cells. Approvato and VerificaDl rows have an actual
// end and actual hours, InCorso rows have hours but no end, and DaFare rows have neither. The
// ordine value starts again at 1000 for each phase of each site and rises by 1000, as in the three
// Rustico rows of can-1: 1000, 2000, 3000. A row with no employee in charge has a subcontractor
// instead.
QList<QJsonObject> lavorazioni(const Giorni& g)
{
    using F = FaseLavorazione;
    using S = StatoLavorazione;
    // One name serves both optional columns, because nullopt converts to an optional int for the
    // end date and to an optional double for the hours.
    const auto no = std::nullopt;
    // clang-format off
    QList<Lavorazione> righe{
        lavorazione(g, 1, u"can-1", F::Scavi, S::Approvato, 1000, u"Scavo di sbancamento", -95, -88, -87, 64, 72, u"dip-4", u"sub-3"),
        lavorazione(g, 2, u"can-1", F::Fondamenta, S::Approvato, 1000, u"Travi rovesce di fondazione", -86, -72, -70, 180, 194, u"dip-2", nullptr),
        lavorazione(g, 3, u"can-1", F::Struttura, S::Approvato, 1000, u"Pilastri e solaio piano terra", -70, -45, -44, 320, 331, u"dip-2", nullptr),
        lavorazione(g, 4, u"can-1", F::Struttura, S::VerificaDl, 2000, u"Solaio piano primo", -44, -20, -18, 280, 268, u"dip-2", nullptr),
        lavorazione(g, 5, u"can-1", F::Rustico, S::InCorso, 1000, u"Murature perimetrali", -25, 10, no, 240, 156, u"dip-3", nullptr),
        lavorazione(g, 6, u"can-1", F::Rustico, S::InCorso, 2000, u"Copertura in coppi", -10, 18, no, 160, 48, u"dip-2", nullptr),
        lavorazione(g, 7, u"can-1", F::Rustico, S::DaFare, 3000, u"Tramezzature interne", 12, 30, no, 120, no, u"dip-3", nullptr),
        lavorazione(g, 8, u"can-1", F::Impiantistica, S::DaFare, 1000, u"Impianto elettrico — tracce", 20, 38, no, 90, no, nullptr, u"sub-1"),
        lavorazione(g, 9, u"can-1", F::Impiantistica, S::DaFare, 2000, u"Riscaldamento a pavimento", 30, 45, no, 110, no, nullptr, u"sub-2"),
        lavorazione(g, 10, u"can-1", F::Finiture, S::DaFare, 1000, u"Massetti e pavimenti", 46, 58, no, 150, no, u"dip-3", nullptr),
        lavorazione(g, 11, u"can-1", F::Consegna, S::DaFare, 1000, u"Collaudo impianti e consegna", 58, 60, no, 24, no, u"dip-1", nullptr),
        lavorazione(g, 12, u"can-2", F::Esterni, S::Approvato, 1000, u"Montaggio ponteggio", -40, -36, -35, 48, 52, u"dip-4", nullptr),
        lavorazione(g, 13, u"can-2", F::Esterni, S::InCorso, 2000, u"Cappotto termico prospetto sud", -34, -12, no, 200, 168, u"dip-3", nullptr),
        lavorazione(g, 14, u"can-2", F::Esterni, S::DaFare, 3000, u"Cappotto termico prospetti est e ovest", -10, 8, no, 260, no, u"dip-3", nullptr),
        lavorazione(g, 15, u"can-2", F::Finiture, S::DaFare, 1000, u"Tinteggiatura finale", 10, 20, no, 120, no, u"dip-5", nullptr),
        lavorazione(g, 16, u"can-2", F::Consegna, S::DaFare, 1000, u"Smontaggio ponteggio e pulizia", 21, 24, no, 40, no, u"dip-4", nullptr),
        lavorazione(g, 17, u"can-3", F::Scavi, S::DaFare, 1000, u"Sbancamento e platea", 25, 50, no, 320, no, u"dip-4", u"sub-3"),
        lavorazione(g, 18, u"can-3", F::Struttura, S::DaFare, 1000, u"Montaggio struttura prefabbricata", 55, 120, no, 900, no, u"dip-1", nullptr),
        lavorazione(g, 19, u"can-4", F::Rustico, S::Approvato, 1000, u"Consolidamento murature esistenti", -400, -330, -325, 520, 588, u"dip-2", nullptr),
        lavorazione(g, 20, u"can-4", F::Impiantistica, S::Approvato, 1000, u"Rifacimento impianti", -330, -240, -236, 410, 402, nullptr, u"sub-2"),
        lavorazione(g, 21, u"can-4", F::Finiture, S::Approvato, 1000, u"Pavimenti e tinteggiature", -240, -140, -132, 610, 671, u"dip-3", nullptr),
        lavorazione(g, 22, u"can-4", F::Consegna, S::Approvato, 1000, u"Collaudo e consegna chiavi", -130, -120, -108, 32, 40, u"dip-1", nullptr),
    };
    // clang-format on
    const auto imposta = [&righe](int n, auto membro, const QString& testo) {
        // Work n sits at index n - 1, so 13 reaches righe[12], which is lav-13. This holds as long
        // as the rows above are numbered from 1 without gaps and listed in that order; a row put
        // in the middle without renumbering would send these texts to the wrong work. The member
        // pointer lets the same lambda write either of the two text fields.
        righe[n - 1].*membro = testo;
    };
    // Naming the field once keeps the calls short. Works that are not listed below keep the
    // default descrizione of the record.
    const auto descrizione = &Lavorazione::descrizione;
    imposta(1, descrizione, u"Sbancamento generale e formazione piano di posa."_s);
    imposta(2, descrizione, u"Getto c.a. C25/30 con armatura B450C."_s);
    imposta(4, descrizione, u"Getto completato, in attesa sopralluogo."_s);
    imposta(5, descrizione, u"Blocchi laterizio sp. 30 cm, piano terra completato."_s);
    imposta(8, descrizione,
            u"Coordinarsi con Elettro Gamma per le tracce prima delle tramezzature."_s);
    imposta(13, descrizione, u"Fermo 14 giorni per maltempo."_s);
    // The four works that receive a verification note, 1, 2, 19 and 22, are all in the state
    // Approvato. A note on a work still to be done would contradict its state.
    const auto verifica = &Lavorazione::note_verifica;
    imposta(1, verifica, u"Quote verificate dal DL."_s);
    imposta(2, verifica, u"Prove su cubetti conformi."_s);
    imposta(19, verifica, u"Verificato dal DL."_s);
    imposta(22, verifica, u"Verbale di consegna firmato."_s);

    // The conversion has to follow the calls to imposta, since aJson writes the record as it is at
    // that moment. inJson does not fit here: it takes an initializer list, and these rows were
    // changed after the list was made.
    QList<QJsonObject> lista;
    for (const auto& r : righe)
        lista.append(aJson(r));
    return lista;
}

// ore_lavorate is the total of the people present, not the hours of one person: gio-1 has 32 hours
// for 4 people, 8 each, and gio-3 has 8 hours for 2 people, 4 each, which matches the lost half
// day in its ritardi. No row fills both imprevisti and ritardi, and gio-1 has neither. The days
// are all in the past, from yesterday back to five days ago.
QList<QJsonObject> giornale(const Giorni& g)
{
    return inJson<VoceGiornale>({
        {.id = u"gio-1"_s,
         .cantiere_id = u"can-1"_s,
         .data = g(-1),
         .meteo = u"Sereno"_s,
         .ore_lavorate = 32,
         .personale_presente = 4,
         .descrizione = u"Murature perimetrali del piano primo, lato nord; posa architravi."_s},
        {.id = u"gio-2"_s,
         .cantiere_id = u"can-1"_s,
         .data = g(-2),
         .meteo = u"Nuvoloso"_s,
         .ore_lavorate = 24,
         .personale_presente = 3,
         .descrizione = u"Preparazione della listellatura di copertura e tiro in quota dei "
                        u"materiali."_s,
         .imprevisti = u"Consegna dei coppi arrivata con tre ore di ritardo: squadra ferma "
                       u"nel pomeriggio."_s},
        {.id = u"gio-3"_s,
         .cantiere_id = u"can-1"_s,
         .data = g(-5),
         .meteo = u"Pioggia"_s,
         .ore_lavorate = 8,
         .personale_presente = 2,
         .descrizione = u"Protezione dei materiali e pulizia dell'area di lavoro."_s,
         .ritardi = u"Persa mezza giornata per pioggia intensa."_s},
        {.id = u"gio-4"_s,
         .cantiere_id = u"can-2"_s,
         .data = g(-1),
         .meteo = u"Vento"_s,
         .ore_lavorate = 16,
         .personale_presente = 2,
         .descrizione = u"Rasatura del cappotto sul prospetto sud."_s,
         .imprevisti = u"Lavori sospesi in anticipo per raffiche oltre 60 km/h: ponteggio "
                       u"non utilizzabile."_s},
        {.id = u"gio-5"_s,
         .cantiere_id = u"can-2"_s,
         .data = g(-3),
         .meteo = u"Sereno"_s,
         .ore_lavorate = 24,
         .personale_presente = 3,
         .descrizione = u"Incollaggio dei pannelli EPS sul prospetto est."_s,
         .ritardi = u"Recupero parziale dei 14 giorni di fermo."_s},
    });
}

// Returns records and not JSON, because vociPreventivi copies typed fields out of them before
// costruisciDataset converts the list. The position of a row matters: it gives the id, and the
// quote items pick their entries by that same number.
QList<ListinoVoce> vociListino()
{
    using U = UnitaMisura;
    // Holds pointers to literals instead of QString, which lets the table below be constexpr. The
    // rows are written by position, so the order of these fields is the order of the columns.
    struct Riga {
        const char16_t* codice;
        const char16_t* categoria;
        const char16_t* descrizione;
        // Copied as it stands into the entry and from there into each quote item made from it, so
        // an item is measured in the unit of its price-list row.
        UnitaMisura unita;
        // Ends up in costo_unitario_materiale. It has the same type as the next column, so the
        // compiler would not notice the two being exchanged.
        double materiale;
        // Ends up in ore_manodopera_unitarie: hours for one unit, not a price. The value 0.15 of
        // SCV.01 means 9 minutes for each unit.
        double manodopera;
    };
    // clang-format off
    static constexpr Riga RIGHE[] = {
        {u"SCV.01", u"Scavi", u"Scavo di sbancamento con mezzo meccanico", U::Mc, 8.5, 0.15},
        {u"SCV.02", u"Scavi", u"Scavo a sezione obbligata per fondazioni", U::Mc, 14, 0.35},
        {u"SCV.03", u"Scavi", u"Rinterro e costipamento con materiale di risulta", U::Mc, 4.2, 0.12},
        {u"FND.01", u"Fondamenta", u"Magrone di sottofondazione sp. 10 cm", U::Mq, 11, 0.2},
        {u"FND.02", u"Fondamenta", u"Calcestruzzo armato per travi di fondazione C25/30", U::Mc, 148, 2.4},
        {u"FND.03", u"Fondamenta", u"Acciaio B450C per armature, lavorato e posto in opera", U::Kg, 1.35, 0.04},
        {u"STR.01", u"Struttura", u"Pilastri in c.a. compreso cassero e disarmo", U::Mc, 185, 4.5},
        {u"STR.02", u"Struttura", u"Solaio in latero-cemento sp. 20+4 cm", U::Mq, 62, 1.1},
        {u"MUR.01", u"Rustico", u"Muratura in blocchi di laterizio sp. 30 cm", U::Mq, 38, 1.3},
        {u"MUR.02", u"Rustico", u"Tramezzatura in forati sp. 8 cm", U::Mq, 16.5, 0.7},
        {u"MUR.03", u"Rustico", u"Intonaco civile a due strati su murature interne", U::Mq, 9.8, 0.55},
        {u"COP.01", u"Rustico", u"Manto di copertura in coppi su listellatura", U::Mq, 44, 1},
        {u"IMP.01", u"Impiantistica", u"Impianto elettrico civile, punto luce/presa", U::Cad, 28, 1.2},
        {u"IMP.02", u"Impiantistica", u"Impianto idrico-sanitario, punto acqua", U::Cad, 52, 1.8},
        {u"IMP.03", u"Impiantistica", u"Riscaldamento a pavimento, collettori esclusi", U::Mq, 34, 0.6},
        {u"FIN.01", u"Finiture", u"Massetto autolivellante sp. 5 cm", U::Mq, 12.5, 0.3},
        {u"FIN.02", u"Finiture", u"Pavimento in gres porcellanato, posa dritta", U::Mq, 31, 0.9},
        {u"FIN.03", u"Finiture", u"Rivestimento ceramico per bagni e cucina", U::Mq, 29, 1},
        {u"FIN.04", u"Finiture", u"Tinteggiatura a due mani con idropittura traspirante", U::Mq, 3.4, 0.25},
        {u"FIN.05", u"Finiture", u"Battiscopa in legno verniciato", U::Ml, 7.2, 0.15},
        {u"SER.01", u"Finiture", u"Serramento in PVC con vetrocamera basso-emissivo", U::Mq, 315, 1.6},
        {u"SER.02", u"Finiture", u"Porta interna in laminato, compreso telaio", U::Cad, 245, 2},
        {u"EST.01", u"Esterni", u"Cappotto termico EPS sp. 12 cm, rasato", U::Mq, 42, 1.4},
        {u"EST.02", u"Esterni", u"Pavimentazione esterna in autobloccanti", U::Mq, 26, 0.8},
        {u"EST.03", u"Esterni", u"Recinzione con muretto e ringhiera metallica", U::Ml, 88, 1.7},
        {u"ONE.01", u"Oneri", u"Ponteggio a telai prefabbricati, primo mese", U::Mq, 9, 0.2},
        {u"ONE.02", u"Oneri", u"Oneri per la sicurezza non soggetti a ribasso", U::Corpo, 0, 0},
        {u"ONE.03", u"Oneri", u"Trasporto e conferimento a discarica autorizzata", U::Mc, 22, 0.25},
    };
    // clang-format on
    QList<ListinoVoce> voci;
    // Raised before it is used, so the first row becomes "lis-1" and the last of the 28 becomes
    // "lis-28". The number is therefore the index plus one, which is how lis counts in
    // vociPreventivi.
    int n = 0;
    for (const Riga& r : RIGHE) {
        voci.append({.id = u"lis-%1"_s.arg(++n),
                     .codice = QString::fromUtf16(r.codice),
                     .categoria = QString::fromUtf16(r.categoria),
                     .descrizione = QString::fromUtf16(r.descrizione),
                     .unita_misura = r.unita,
                     .costo_unitario_materiale = r.materiale,
                     .ore_manodopera_unitarie = r.manodopera,
                     .attivo = true});
    }
    return voci;
}

// Each quote is valid for 30 days from its issue, for example -12 to 18 in pre-2. That one is
// Inviato and still open, while the dates of pre-1 and pre-4 have run out and their states,
// Approvato and Rifiutato, are settled. pre-3 is a Bozza without a cantiere_id, so a quote does
// not need a site. The numbers in numero do not follow the order of the ids: pre-4 carries 0006
// and pre-2 carries 0007.
QList<QJsonObject> preventivi(const Giorni& g)
{
    using S = StatoPreventivo;
    return inJson<Preventivo>({
        {.id = u"pre-1"_s,
         .numero = u"PREV/2026/0004"_s,
         .cliente_id = u"cli-2"_s,
         .cantiere_id = u"can-2"_s,
         .stato = S::Approvato,
         .oggetto = u"Rifacimento facciate con cappotto termico — Condominio Le Magnolie"_s,
         .data_emissione = g(-70),
         .data_validita = g(-40),
         .costo_orario_manodopera = 35,
         .ricarico_percentuale = 18,
         .sconto_percentuale = 3,
         .aliquota_iva = 10,
         .note = u"Aliquota 10% per manutenzione straordinaria su edificio residenziale."_s,
         .condizioni_pagamento = u"30% alla firma, 40% a metà lavori, saldo alla consegna."_s},
        {.id = u"pre-2"_s,
         .numero = u"PREV/2026/0007"_s,
         .cliente_id = u"cli-1"_s,
         .cantiere_id = u"can-1"_s,
         .stato = S::Inviato,
         .oggetto = u"Impianti e finiture — Villa bifamiliare Colle Verde"_s,
         .data_emissione = g(-12),
         .data_validita = g(18),
         .costo_orario_manodopera = 35,
         .ricarico_percentuale = 20,
         .sconto_percentuale = 0,
         .aliquota_iva = 22,
         .condizioni_pagamento = u"Rimessa diretta a 30 giorni data fattura."_s},
        {.id = u"pre-3"_s,
         .numero = u"PREV/2026/0008"_s,
         .cliente_id = u"cli-4"_s,
         .stato = S::Bozza,
         .oggetto = u"Ampliamento con nuovo locale deposito — Sig. Giovanni Rinaldi"_s,
         .data_emissione = g(-3),
         .data_validita = g(27),
         .costo_orario_manodopera = 35,
         .ricarico_percentuale = 22,
         .sconto_percentuale = 0,
         .aliquota_iva = 22,
         .note = u"In attesa del rilievo definitivo."_s},
        {.id = u"pre-4"_s,
         .numero = u"PREV/2026/0006"_s,
         .cliente_id = u"cli-3"_s,
         .cantiere_id = u"can-3"_s,
         .stato = S::Rifiutato,
         .oggetto = u"Capannone artigianale lotto 4 — opere edili"_s,
         .data_emissione = g(-55),
         .data_validita = g(-25),
         .costo_orario_manodopera = 35,
         .ricarico_percentuale = 15,
         .sconto_percentuale = 0,
         .aliquota_iva = 22,
         .note = u"Rifiutato: il committente ha scelto un fornitore con prefabbricato incluso."_s},
    });
}

// An item copied from a price-list entry: description, unit and unit values are the entry's
// unless the caller changes them afterwards.
PreventivoVoce daListino(int n, const char16_t* preventivo, int ordine, const ListinoVoce& voce,
                         double quantita)
{
    // The values are copied, so changing the item later leaves the price list as it was;
    // listino_voce_id still records where the item came from. ricarico_percentuale is not set here
    // and stays at the default of the record unless the caller gives it a value.
    return {.id = u"pv-%1"_s.arg(n),
            .preventivo_id = QString::fromUtf16(preventivo),
            .listino_voce_id = voce.id,
            .ordine = ordine,
            .descrizione = voce.descrizione,
            .unita_misura = voce.unita_misura,
            .quantita = quantita,
            .costo_unitario_materiale = voce.costo_unitario_materiale,
            .ore_manodopera_unitarie = voce.ore_manodopera_unitarie};
}

// Builds the items of the four quotes in two steps: plain copies of price-list entries first, then
// the few fields in which an item differs from its entry. ordine starts again at 1 in each quote,
// so pre-1 has 1 to 4 and pre-2 has 1 to 5, while the pv number runs on through all thirteen
// items.
QList<QJsonObject> vociPreventivi(const QList<ListinoVoce>& listino)
{
    // Counts from 1 like the ids: lis(26) is the entry at index 25, "lis-26", with the code
    // ONE.01. A row inserted in the middle of the price list would shift the later numbers, and
    // the quotes would silently copy other entries. The number is not checked, so it must lie
    // between 1 and the length of the list.
    const auto lis = [&listino](int n) -> const ListinoVoce& { return listino[n - 1]; };
    QList<PreventivoVoce> voci{
        daListino(1, u"pre-1", 1, lis(26), 720), daListino(2, u"pre-1", 2, lis(23), 640),
        daListino(3, u"pre-1", 3, lis(19), 640), daListino(4, u"pre-1", 4, lis(27), 1),
        daListino(5, u"pre-2", 1, lis(13), 86),  daListino(6, u"pre-2", 2, lis(15), 185),
        daListino(7, u"pre-2", 3, lis(17), 185), daListino(8, u"pre-2", 4, lis(21), 42),
        daListino(9, u"pre-2", 5, lis(20), 210), daListino(10, u"pre-3", 1, lis(1), 180),
        daListino(11, u"pre-3", 2, lis(9), 95),  daListino(12, u"pre-4", 1, lis(2), 640),
        daListino(13, u"pre-4", 2, lis(5), 310),
    };
    // Returns the item itself and not a copy, so the assignments below change the list. The number
    // is the one in the pv id, which equals the position as long as the rows above stay in order.
    const auto voce = [&voci](int n) -> PreventivoVoce& { return voci[n - 1]; };
    voce(2).note = u"Quattro prospetti."_s;
    // Changes the text of the item alone: it still points to lis-19 and keeps the unit values of
    // that entry.
    voce(3).descrizione = u"Tinteggiatura a due mani con idropittura"_s;
    // The entry copied here, ONE.02, is a lump sum with zero material and zero hours, so the
    // amount must be given on the item. With a quantity of 1, the unit cost of 3800 is also the
    // material cost of the whole item.
    voce(4).costo_unitario_materiale = 3800;
    // A zero written on purpose: pre-1 as a whole has 18 percent, and the note on this item says
    // that no markup applies. Removing the line would put the field back to its default, which is
    // not the same statement.
    voce(4).ricarico_percentuale = 0;
    voce(4).note = u"Non soggetti a ricarico né a ribasso."_s;
    voce(5).note = u"Punti aggiuntivi rispetto al capitolato base."_s;
    voce(7).note = u"Formato 60×120, upgrade richiesto dal committente."_s;
    // Lower than the 20 percent of pre-2, as the note explains. Together with item 4, this is one
    // of the two items that set a percentage of their own.
    voce(8).ricarico_percentuale = 12;
    voce(8).note = u"Ricarico ridotto: fornitura a listino convenzionato."_s;
    // The entry speaks of foundation beams, while this item is for a slab; the link to lis-5 and
    // its unit values stay.
    voce(13).descrizione = u"Calcestruzzo armato per platea C25/30"_s;

    // Converted last, so that the JSON contains the changes made above.
    QList<QJsonObject> lista;
    for (const auto& v : voci)
        lista.append(aJson(v));
    return lista;
}

// The single contract follows from pre-1 and has to agree with two other tables. It is signed at
// -45, between the issue of the quote (-70) and the end of its validity (-40). It starts at -40
// like can-2, and its importo of 128500 is the importo_contrattuale of that site. From -40 to 50
// there are 90 days, the value in durata_giorni, which is written by hand and must be changed
// along with the dates.
QList<QJsonObject> contratti(const Giorni& g)
{
    return inJson<Contratto>({
        {.id = u"con-1"_s,
         .numero = u"CONTR/2026/0002"_s,
         .preventivo_id = u"pre-1"_s,
         .cliente_id = u"cli-2"_s,
         .cantiere_id = u"can-2"_s,
         .data_firma = g(-45),
         .data_inizio = g(-40),
         .data_fine = g(50),
         .durata_giorni = 90,
         .importo = 128500,
         .oneri_sicurezza = 3200,
         .modalita_pagamento = u"30% alla firma, 40% a SAL, 30% a collaudo."_s},
    });
}

// The firm that runs the program: its letterhead heads the quotes and contracts. The logo
// stays with the user: the dataset holds no stored file.
QList<QJsonObject> impresa()
{
    // A list with one row, so that the firm has the same form as the other tables. It takes no
    // Giorni because none of the fields given here is a date.
    return inJson<Impresa>({
        {.id = u"imp-1"_s,
         .ragione_sociale = u"Bertoli Costruzioni S.r.l."_s,
         .indirizzo = u"Via dell’Industria 18"_s,
         .citta = u"Roncadelle"_s,
         .provincia = u"BS"_s,
         .cap = u"25030"_s,
         .partita_iva = u"03729180178"_s,
         .codice_fiscale = u"03729180178"_s,
         .telefono = u"030 2781456"_s,
         .email = u"info@bertolicostruzioni.it"_s,
         .pec = u"bertolicostruzioni@pec.it"_s,
         .iban = u"IT81X0869254320000000123901"_s},
    });
}

} // namespace

// Each call builds a complete new dataset from the clock, so a call on a later day gives the same
// rows with later dates. The table functions do not read each other's results; the one exception
// is the price list, which has to exist before the quote items.
DatasetDemo costruisciDataset()
{
    // This is the one clock reading of the build. If the tables read it separately, a build
    // running over midnight could place related dates a day apart.
    const Giorni g{orologio::adesso().date()};
    // Built once and used twice below, so the ids that the quote items store are the ids found in
    // d.listino.
    const QList<ListinoVoce> listino = vociListino();

    DatasetDemo d;
    // Keeps the day to which the offsets refer. The dates are finished texts by now and do not
    // move if the program goes on running past midnight.
    d.oggi = g(0);
    d.clienti = clienti();
    d.dipendenti = dipendenti();
    d.subappaltatori = subappaltatori();
    d.documenti = documenti(g);
    d.cantieri = cantieri(g);
    d.cantiereSquadra = squadra(g);
    d.lavorazioni = lavorazioni(g);
    d.giornale = giornale(g);
    for (const auto& voce : listino)
        d.listino.append(aJson(voce));
    d.preventivi = preventivi(g);
    // Takes the records and not d.listino, whose rows are already JSON and no longer have typed
    // fields to copy.
    d.preventivoVoci = vociPreventivi(listino);
    d.contratti = contratti(g);
    d.impresa = impresa();
    return d;
}

} // namespace orvek::demo
