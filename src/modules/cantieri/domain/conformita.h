#pragma once

#include "modules/anagrafica/domain/scadenze.h"
#include "shared/records/enumerazioni.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <ranges>
#include <vector>

// Who may work on a site: each person's mandatory documents, the site's own safety paperwork
// (D.Lgs. 81/2008) and the reasons why access is refused. Today comes from the caller.
namespace orvek::cantieri {

// Roles given by the gathering; the site and work-item dialogs evaluate with the same texts.
inline constexpr QStringView RUOLO_CAPOCANTIERE = u"Capocantiere";
inline constexpr QStringView RUOLO_RESPONSABILE_LAVORAZIONE = u"Responsabile lavorazione";
inline constexpr QStringView RUOLO_SUBAPPALTO = u"Subappalto";

// The part of a personnel document that the compliance check reads.
struct DocumentoPersona {
    QString id;
    TipoDocumento tipo = TipoDocumento::Altro;
    QString data_scadenza;

    friend bool operator==(const DocumentoPersona&, const DocumentoPersona&) = default;
};

// Chooses the mandatory list.
enum class GenerePersona { Dipendente, Subappaltatore };

struct PersonaCantiereInput {
    QString id;
    // "cognome nome" for an employee, the company name for a subcontractor.
    QString nome;
    GenerePersona genere = GenerePersona::Dipendente;
    // Shown only: never changes the outcome.
    QStringList ruoli;
    std::vector<DocumentoPersona> documenti;
};

struct PersonaConformita {
    QString id;
    QString nome;
    GenerePersona genere = GenerePersona::Dipendente;
    QStringList ruoli;
    std::vector<anagrafica::VoceChecklistDocumento> checklist;
    bool inRegola = false;
    bool bloccaAccesso = true;
};

struct DocumentiCantiereInput {
    std::optional<QString> notificaPreliminare;
    std::optional<QString> posScadenza;
    bool pscPresente = false;
    bool haPiuImprese = false;
};

struct DocumentiCantiereEsito {
    bool notificaOk = false;
    bool posOk = false;
    bool pscOk = false;

    friend bool operator==(const DocumentiCantiereEsito&, const DocumentiCantiereEsito&) = default;
};

struct ConformitaCantiere {
    // One per person, in the order given.
    std::vector<PersonaConformita> persone;
    DocumentiCantiereEsito documentiCantiere;
    bool accessoConsentito = false;
    QStringList motiviBlocco;
};

// What the site detail carries of the people it names.
struct DipendenteCantiere {
    QString id;
    QString nome;
    QString cognome;
};

struct SubappaltatoreCantiere {
    QString id;
    QString ragione_sociale;
};

struct MembroSquadraCantiere {
    DipendenteCantiere dipendente;
    QString ruolo;
};

struct AssegnatariLavorazione {
    std::optional<DipendenteCantiere> responsabile;
    std::optional<SubappaltatoreCantiere> subappaltatore;
};

struct PersoneCantiereInput {
    std::optional<DipendenteCantiere> capocantiere;
    std::vector<MembroSquadraCantiere> squadra;
    std::vector<AssegnatariLavorazione> lavorazioni;
};

// The people of a site, each once. The id lists keep the order of first appearance; the maps
// are looked up through them.
struct PersoneCantiere {
    QStringList dipendentiIds;
    QStringList subappaltatoriIds;
    // Roles without repeats, in order of first appearance.
    QHash<QString, QStringList> ruoliPerId;
    // "cognome nome".
    QHash<QString, QString> nomiDipendenti;
    QHash<QString, QString> nomiSub;
};

// The documents of the personnel list by holder id. Left empty while the list has not
// arrived: everybody is then evaluated without documents, hence blocked.
struct DocumentiPersonale {
    QHash<QString, std::vector<DocumentoPersona>> perDipendente;
    QHash<QString, std::vector<DocumentoPersona>> perSubappaltatore;
};

struct PersoneDaValutare {
    // Employees first, then subcontractors, each in gathering order.
    std::vector<PersonaCantiereInput> persone;
    // At least one subcontractor works on the site besides the firm.
    bool haPiuImprese = false;
};

PersonaConformita valutaPersonaCantiere(const PersonaCantiereInput& persona, QStringView oggiIso);

DocumentiCantiereEsito valutaDocumentiCantiere(const DocumentiCantiereInput& documenti,
                                               QStringView oggiIso);

ConformitaCantiere valutaConformitaCantiere(const std::vector<PersonaCantiereInput>& persone,
                                            const DocumentiCantiereInput& documenti,
                                            QStringView oggiIso);

// Foreman, then team, then each work item's employee in charge and subcontractor.
PersoneCantiere raccogliPersoneCantiere(const PersoneCantiereInput& input);

// The people to evaluate for a gathered site, with their documents from the personnel list.
PersoneDaValutare personeDaValutare(const PersoneCantiere& raccolte,
                                    const DocumentiPersonale& personale);

// A record of the personnel list: an id and its documents.
template <typename R>
concept TitolareDocumenti = requires(const R& titolare)
{
    {
        titolare.id
        } -> std::convertible_to<QString>;
    requires anagrafica::ListaDocumenti<decltype(titolare.documenti)>;
};

// Indexes the personnel list's employees and subcontractors by id; with duplicate ids the first
// record counts.
template <std::ranges::input_range Dipendenti, std::ranges::input_range Subappaltatori>
requires TitolareDocumenti<std::ranges::range_value_t<const Dipendenti>> &&
    TitolareDocumenti<std::ranges::range_value_t<const Subappaltatori>>
        DocumentiPersonale documentiPersonale(const Dipendenti& dipendenti,
                                              const Subappaltatori& subappaltatori)
{
    const auto indicizza = [](const auto& titolari,
                              QHash<QString, std::vector<DocumentoPersona>>& perId) {
        for (const auto& titolare : titolari) {
            if (perId.contains(titolare.id))
                continue;
            std::vector<DocumentoPersona> documenti;
            for (const auto& documento : titolare.documenti)
                documenti.push_back({documento.id, documento.tipo, documento.data_scadenza});
            perId.insert(titolare.id, std::move(documenti));
        }
    };
    DocumentiPersonale personale;
    indicizza(dipendenti, personale.perDipendente);
    indicizza(subappaltatori, personale.perSubappaltatore);
    return personale;
}

} // namespace orvek::cantieri
