#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>
#include <QStringView>

#include <array>
#include <concepts>
#include <optional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

// How a compliance document stands on a given day and how a person's documents compare with
// the mandatory list of their kind. Every screen judges documents with these rules and no
// others; today always comes from the caller (oggiIso), never from the clock.
namespace orvek::anagrafica {

// Also the order in which the document dialog offers the types.
inline constexpr std::array<std::pair<TipoDocumento, QStringView>, 11> ETICHETTE_TIPO_DOCUMENTO{{
    {TipoDocumento::Durc, u"DURC"},
    {TipoDocumento::Inail, u"Posizione INAIL"},
    {TipoDocumento::VisuraCamerale, u"Visura camerale"},
    {TipoDocumento::AttestatoSicurezza, u"Attestato di sicurezza"},
    {TipoDocumento::VisitaMedica, u"Visita medica di idoneità"},
    {TipoDocumento::Assicurazione, u"Polizza assicurativa"},
    {TipoDocumento::Pos, u"Piano Operativo di Sicurezza"},
    {TipoDocumento::IdoneitaTecnica, u"Idoneità tecnico-professionale"},
    {TipoDocumento::Tesserino, u"Tesserino di riconoscimento"},
    {TipoDocumento::FormazioneBase, u"Formazione generale sicurezza"},
    {TipoDocumento::Altro, u"Altro documento"},
}};

// Days before the expiry from which a document is "in scadenza" (the notice day included).
inline constexpr std::array<std::pair<TipoDocumento, int>, 11> GIORNI_PREAVVISO{{
    {TipoDocumento::Durc, 45},
    {TipoDocumento::Inail, 30},
    {TipoDocumento::VisuraCamerale, 30},
    {TipoDocumento::AttestatoSicurezza, 60},
    {TipoDocumento::VisitaMedica, 60},
    {TipoDocumento::Assicurazione, 30},
    {TipoDocumento::Pos, 30},
    {TipoDocumento::IdoneitaTecnica, 30},
    {TipoDocumento::Tesserino, 30},
    {TipoDocumento::FormazioneBase, 60},
    {TipoDocumento::Altro, 30},
}};

// Types that stop a person from working on a site once expired.
inline constexpr std::array<TipoDocumento, 8> BLOCCA_OPERATIVITA{
    TipoDocumento::Durc,         TipoDocumento::Inail,          TipoDocumento::AttestatoSicurezza,
    TipoDocumento::VisitaMedica, TipoDocumento::Assicurazione,  TipoDocumento::Pos,
    TipoDocumento::Tesserino,    TipoDocumento::FormazioneBase,
};

inline constexpr std::array<TipoDocumento, 4> DOCUMENTI_OBBLIGATORI_DIPENDENTE{
    TipoDocumento::Tesserino,
    TipoDocumento::VisitaMedica,
    TipoDocumento::AttestatoSicurezza,
    TipoDocumento::FormazioneBase,
};

inline constexpr std::array<TipoDocumento, 6> DOCUMENTI_OBBLIGATORI_SUBAPPALTATORE{
    TipoDocumento::Durc, TipoDocumento::Inail,           TipoDocumento::VisuraCamerale,
    TipoDocumento::Pos,  TipoDocumento::IdoneitaTecnica, TipoDocumento::Assicurazione,
};

QString etichettaTipoDocumento(TipoDocumento tipo);
// Nothing for a type without a notice window: valid up to its expiry day, expired after it.
std::optional<int> giorniPreavviso(TipoDocumento tipo);
bool bloccaOperativita(TipoDocumento tipo);

// A checklist entry is a validity state, or "mancante" when the person has no document of the
// type at all.
enum class StatoChecklist { Valido, InScadenza, Scaduto, Mancante };

// The least a document must carry to be judged.
struct DocumentoValutabile {
    QString id;
    TipoDocumento tipo = TipoDocumento::Altro;
    QString data_scadenza;

    friend bool operator==(const DocumentoValutabile&, const DocumentoValutabile&) = default;
};

struct ValutazioneScadenza {
    StatoValidita stato = StatoValidita::Valido;
    // 0 on the expiry day, negative after it.
    int giorniAllaScadenza = 0;
    // The type is in BLOCCA_OPERATIVITA, whatever the state.
    bool bloccante = false;

    friend bool operator==(const ValutazioneScadenza&, const ValutazioneScadenza&) = default;
};

struct RiepilogoScadenze {
    int scaduti = 0;
    int inScadenza = 0;
    int validi = 0;
    int scadutiBloccanti = 0;

    friend bool operator==(const RiepilogoScadenze&, const RiepilogoScadenze&) = default;
};

struct VoceChecklistDocumento {
    TipoDocumento tipo = TipoDocumento::Altro;
    QString etichetta;
    bool presente = false;
    StatoChecklist stato = StatoChecklist::Mancante;
    bool bloccanteSeScaduto = false;

    friend bool operator==(const VoceChecklistDocumento&, const VoceChecklistDocumento&) = default;
};

// Any record with an id, a type and a non-null expiry can be judged: the projections of the
// personnel list, the dashboard rows, the site rules' own documents.
template <typename R>
concept DocumentoConScadenza = requires(const R& documento)
{
    {
        documento.id
        } -> std::convertible_to<QString>;
    {
        documento.tipo
        } -> std::convertible_to<TipoDocumento>;
    {
        documento.data_scadenza
        } -> std::convertible_to<QString>;
};

template <typename L>
concept ListaDocumenti =
    std::ranges::input_range<const L> && DocumentoConScadenza<std::ranges::range_value_t<const L>>;

// Whole days from the first date to the second; 0 when either text does not begin with a
// YYYY-MM-DD date.
int differenzaGiorni(QStringView da, QStringView a);

ValutazioneScadenza valutaScadenza(TipoDocumento tipo, QStringView dataScadenza, QStringView oggi);

RiepilogoScadenze riepilogaScadenze(const std::vector<DocumentoValutabile>& documenti,
                                    QStringView oggi);

// One entry per mandatory type, in the order of `obbligatori`; each entry takes the worst state
// among the person's documents of its type.
std::vector<VoceChecklistDocumento>
checklistDocumenti(const std::vector<DocumentoValutabile>& documenti,
                   std::span<const TipoDocumento> obbligatori, QStringView oggi);

// Every mandatory type present and none expired; "in scadenza" is still in order.
bool documentazioneOperativaInRegola(const std::vector<VoceChecklistDocumento>& checklist);

namespace dettaglio {
// Positions of the documents in urgency order: blocking expired ones first, then by expiry
// text; ties keep their input order.
std::vector<std::size_t> ordineUrgenza(const std::vector<DocumentoValutabile>& documenti,
                                       QStringView oggi);
} // namespace dettaglio

template <ListaDocumenti L> std::vector<DocumentoValutabile> documentiValutabili(const L& documenti)
{
    std::vector<DocumentoValutabile> valutabili;
    for (const auto& documento : documenti)
        valutabili.push_back({documento.id, documento.tipo, documento.data_scadenza});
    return valutabili;
}

template <ListaDocumenti L>
RiepilogoScadenze riepilogaScadenze(const L& documenti, QStringView oggi)
{
    return riepilogaScadenze(documentiValutabili(documenti), oggi);
}

template <ListaDocumenti L>
std::vector<VoceChecklistDocumento>
checklistDocumenti(const L& documenti, std::span<const TipoDocumento> obbligatori, QStringView oggi)
{
    return checklistDocumenti(documentiValutabili(documenti), obbligatori, oggi);
}

// A new list with the caller's own records in urgency order; the input stays as it was.
template <ListaDocumenti L>
std::vector<std::ranges::range_value_t<const L>> ordinaPerUrgenza(const L& documenti,
                                                                  QStringView oggi)
{
    std::vector<std::ranges::range_value_t<const L>> copia;
    for (const auto& documento : documenti)
        copia.push_back(documento);
    std::vector<std::ranges::range_value_t<const L>> ordinati;
    ordinati.reserve(copia.size());
    for (const std::size_t indice : dettaglio::ordineUrgenza(documentiValutabili(copia), oggi))
        ordinati.push_back(copia[indice]);
    return ordinati;
}

} // namespace orvek::anagrafica

namespace orvek {

// Stored-style texts of a checklist state, so screens can reuse aTesto and valori.
template <> struct Enumerazione<anagrafica::StatoChecklist> {
    static constexpr std::array<std::pair<anagrafica::StatoChecklist, const char*>, 4> voci{{
        {anagrafica::StatoChecklist::Valido, "valido"},
        {anagrafica::StatoChecklist::InScadenza, "in_scadenza"},
        {anagrafica::StatoChecklist::Scaduto, "scaduto"},
        {anagrafica::StatoChecklist::Mancante, "mancante"},
    }};
    static constexpr anagrafica::StatoChecklist predefinito = anagrafica::StatoChecklist::Mancante;
};

} // namespace orvek
