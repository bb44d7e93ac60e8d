/*
 * Judges compliance documents by their expiry. valutaScadenza turns a type and two dates into a
 * state, and the summary, the checklist and the urgency order are all built on it, so a change to
 * its rule reaches the three of them. The notice days, the blocking types and the labels come from
 * the tables in the header. The functions keep no state, and the templates in the header convert
 * any list of records before calling them.
 */
#include "modules/anagrafica/domain/scadenze.h"

#include "shared/lib/formato.h"

#include <algorithm>
#include <vector>

namespace orvek::anagrafica {

namespace {

// Never yields Mancante: that state comes only from the default of a checklist entry that no
// document has matched.
StatoChecklist statoChecklist(StatoValidita stato)
{
    switch (stato) {
    case StatoValidita::Valido:
        return StatoChecklist::Valido;
    case StatoValidita::InScadenza:
        return StatoChecklist::InScadenza;
    case StatoValidita::Scaduto:
        return StatoChecklist::Scaduto;
    }
    return StatoChecklist::Valido;
}

// Expired outranks "in scadenza", which outranks valid.
int gravita(StatoChecklist stato)
{
    switch (stato) {
    case StatoChecklist::Valido:
        return 0;
    case StatoChecklist::InScadenza:
        return 1;
    // Mancante shares the top rank, so no document could replace it by rank alone;
    // checklistDocumenti therefore lets the first document of a type in through its `presente`
    // test.
    case StatoChecklist::Scaduto:
    case StatoChecklist::Mancante:
        return 2;
    }
    return 0;
}

} // namespace

QString etichettaTipoDocumento(TipoDocumento tipo)
{
    for (const auto& [voce, etichetta] : ETICHETTE_TIPO_DOCUMENTO) {
        if (voce == tipo)
            return etichetta.toString();
    }
    // A type without a row in the table gets an empty label.
    return {};
}

std::optional<int> giorniPreavviso(TipoDocumento tipo)
{
    for (const auto& [voce, giorni] : GIORNI_PREAVVISO) {
        if (voce == tipo)
            return giorni;
    }
    return std::nullopt;
}

bool bloccaOperativita(TipoDocumento tipo)
{
    return std::ranges::find(BLOCCA_OPERATIVITA, tipo) != BLOCCA_OPERATIVITA.end();
}

int differenzaGiorni(QStringView da, QStringView a)
{
    const auto inizio = leggiDataIso(da);
    const auto fine = leggiDataIso(a);
    // An unreadable date counts as no distance at all, so valutaScadenza treats such a document as
    // one on its expiry day: "in scadenza" if its type has a notice window, valid otherwise.
    if (!inizio || !fine)
        return 0;
    return giorniFra(*inizio, *fine);
}

ValutazioneScadenza valutaScadenza(TipoDocumento tipo, QStringView dataScadenza, QStringView oggi)
{
    ValutazioneScadenza valutazione;
    // Today goes first, so days still to run come out positive.
    valutazione.giorniAllaScadenza = differenzaGiorni(oggi, dataScadenza);
    valutazione.bloccante = bloccaOperativita(tipo);
    const auto preavviso = giorniPreavviso(tipo);
    // Expiry must be tested first, since a negative count would also satisfy the notice test. For
    // Durc, with 45 days of notice, 46 days left is valid, 45 and 0 are "in scadenza", and -1 is
    // expired.
    if (valutazione.giorniAllaScadenza < 0)
        valutazione.stato = StatoValidita::Scaduto;
    else if (preavviso && valutazione.giorniAllaScadenza <= *preavviso)
        valutazione.stato = StatoValidita::InScadenza;
    else
        valutazione.stato = StatoValidita::Valido;
    return valutazione;
}

RiepilogoScadenze riepilogaScadenze(const std::vector<DocumentoValutabile>& documenti,
                                    QStringView oggi)
{
    RiepilogoScadenze riepilogo;
    for (const auto& documento : documenti) {
        const auto valutazione = valutaScadenza(documento.tipo, documento.data_scadenza, oggi);
        switch (valutazione.stato) {
        case StatoValidita::Scaduto:
            ++riepilogo.scaduti;
            // Blocking expired documents are counted twice, here and in `scaduti`: an expired Durc
            // raises both counters, an expired VisuraCamerale only the first. The other three
            // counters add up to the number of documents.
            if (valutazione.bloccante)
                ++riepilogo.scadutiBloccanti;
            break;
        case StatoValidita::InScadenza:
            ++riepilogo.inScadenza;
            break;
        case StatoValidita::Valido:
            ++riepilogo.validi;
            break;
        }
    }
    return riepilogo;
}

std::vector<VoceChecklistDocumento>
checklistDocumenti(const std::vector<DocumentoValutabile>& documenti,
                   std::span<const TipoDocumento> obbligatori, QStringView oggi)
{
    std::vector<VoceChecklistDocumento> voci;
    voci.reserve(obbligatori.size());
    for (const TipoDocumento tipo : obbligatori) {
        // A fresh entry starts as absent and Mancante and stays so if no document has this type;
        // documents of types outside `obbligatori` are ignored.
        VoceChecklistDocumento voce;
        voce.tipo = tipo;
        voce.etichetta = etichettaTipoDocumento(tipo);
        voce.bloccanteSeScaduto = bloccaOperativita(tipo);
        for (const auto& documento : documenti) {
            if (documento.tipo != tipo)
                continue;
            const auto stato =
                statoChecklist(valutaScadenza(tipo, documento.data_scadenza, oggi).stato);
            // One expired copy makes the type expired even beside a valid one.
            if (!voce.presente || gravita(stato) > gravita(voce.stato))
                voce.stato = stato;
            // Set after the comparison above, which needs to know whether this is the first
            // document of the type. Three copies that are valid, expired and "in scadenza" rank 0,
            // 2 and 1, and the entry ends as expired.
            voce.presente = true;
        }
        voci.push_back(voce);
    }
    return voci;
}

bool documentazioneOperativaInRegola(const std::vector<VoceChecklistDocumento>& checklist)
{
    // An empty checklist counts as in order, because all_of is true when there is nothing to test.
    return std::ranges::all_of(checklist, [](const VoceChecklistDocumento& voce) {
        return voce.presente && voce.stato != StatoChecklist::Scaduto;
    });
}

namespace dettaglio {

std::vector<std::size_t> ordineUrgenza(const std::vector<DocumentoValutabile>& documenti,
                                       QStringView oggi)
{
    // Carries the position along with the sort key, so the sorted keys still lead back to the
    // caller's documents.
    struct Chiave {
        int gruppo;
        QString scadenza;
        std::size_t indice;
    };
    std::vector<Chiave> chiavi;
    chiavi.reserve(documenti.size());
    for (std::size_t i = 0; i < documenti.size(); ++i) {
        const auto& documento = documenti[i];
        const auto valutazione = valutaScadenza(documento.tipo, documento.data_scadenza, oggi);
        // Only a blocking expired document is lifted; a non-blocking expired one stays among
        // the rest by date, which still puts it before anything not yet expired.
        const bool inTesta = valutazione.stato == StatoValidita::Scaduto && valutazione.bloccante;
        chiavi.push_back({inTesta ? 0 : 1, documento.data_scadenza, i});
    }
    // `indice` takes no part in the comparison: the stable sort alone keeps equal keys in input
    // order. Dates are compared as text, which follows the calendar for ISO texts, and an empty
    // one comes first in its group.
    std::ranges::stable_sort(chiavi, [](const Chiave& a, const Chiave& b) {
        if (a.gruppo != b.gruppo)
            return a.gruppo < b.gruppo;
        return a.scadenza < b.scadenza;
    });
    std::vector<std::size_t> ordine;
    ordine.reserve(documenti.size());
    // Each input position appears exactly once, so ordinaPerUrgenza can use the result to index
    // its copy. With a valid document at 0, an expired VisuraCamerale at 1 and an expired Durc at
    // 2, the order is 2, 1, 0.
    for (const auto& chiave : chiavi)
        ordine.push_back(chiave.indice);
    return ordine;
}

} // namespace dettaglio

} // namespace orvek::anagrafica
