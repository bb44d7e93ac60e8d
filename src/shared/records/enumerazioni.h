#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

// The enumerated fields of the firm's records. Each enum lists its values in the order of its
// label table; the text form is the one stored in the database and sent over GraphQL.
namespace orvek {

enum class StatoPreventivo { Bozza, Inviato, Approvato, Rifiutato, Scaduto };
enum class UnitaMisura { Mq, Ml, Mc, Kg, Cad, Ora, Corpo };
enum class StatoCantiere { Pianificato, InCorso, Sospeso, Completato };
enum class StatoLavorazione { DaFare, InCorso, VerificaDl, Approvato };
enum class FaseLavorazione {
    Scavi,
    Fondamenta,
    Struttura,
    Rustico,
    Impiantistica,
    Finiture,
    Esterni,
    Consegna
};
enum class TipoDocumento {
    Durc,
    Inail,
    VisuraCamerale,
    AttestatoSicurezza,
    VisitaMedica,
    Assicurazione,
    Pos,
    IdoneitaTecnica,
    Tesserino,
    FormazioneBase,
    Altro
};
enum class StatoValidita { Valido, InScadenza, Scaduto };

// Text table of an enumeration: `voci` in declaration order, and the value taken when a stored
// text is not one of ours (a newer backend, a hand-edited row).
template <typename E> struct Enumerazione;

template <> struct Enumerazione<StatoPreventivo> {
    static constexpr std::array<std::pair<StatoPreventivo, const char*>, 5> voci{{
        {StatoPreventivo::Bozza, "bozza"},
        {StatoPreventivo::Inviato, "inviato"},
        {StatoPreventivo::Approvato, "approvato"},
        {StatoPreventivo::Rifiutato, "rifiutato"},
        {StatoPreventivo::Scaduto, "scaduto"},
    }};
    static constexpr StatoPreventivo predefinito = StatoPreventivo::Bozza;
};

template <> struct Enumerazione<UnitaMisura> {
    static constexpr std::array<std::pair<UnitaMisura, const char*>, 7> voci{{
        {UnitaMisura::Mq, "mq"},
        {UnitaMisura::Ml, "ml"},
        {UnitaMisura::Mc, "mc"},
        {UnitaMisura::Kg, "kg"},
        {UnitaMisura::Cad, "cad"},
        {UnitaMisura::Ora, "ora"},
        {UnitaMisura::Corpo, "corpo"},
    }};
    static constexpr UnitaMisura predefinito = UnitaMisura::Cad;
};

template <> struct Enumerazione<StatoCantiere> {
    static constexpr std::array<std::pair<StatoCantiere, const char*>, 4> voci{{
        {StatoCantiere::Pianificato, "pianificato"},
        {StatoCantiere::InCorso, "in_corso"},
        {StatoCantiere::Sospeso, "sospeso"},
        {StatoCantiere::Completato, "completato"},
    }};
    static constexpr StatoCantiere predefinito = StatoCantiere::Pianificato;
};

template <> struct Enumerazione<StatoLavorazione> {
    static constexpr std::array<std::pair<StatoLavorazione, const char*>, 4> voci{{
        {StatoLavorazione::DaFare, "da_fare"},
        {StatoLavorazione::InCorso, "in_corso"},
        {StatoLavorazione::VerificaDl, "verifica_dl"},
        {StatoLavorazione::Approvato, "approvato"},
    }};
    static constexpr StatoLavorazione predefinito = StatoLavorazione::DaFare;
};

template <> struct Enumerazione<FaseLavorazione> {
    static constexpr std::array<std::pair<FaseLavorazione, const char*>, 8> voci{{
        {FaseLavorazione::Scavi, "scavi"},
        {FaseLavorazione::Fondamenta, "fondamenta"},
        {FaseLavorazione::Struttura, "struttura"},
        {FaseLavorazione::Rustico, "rustico"},
        {FaseLavorazione::Impiantistica, "impiantistica"},
        {FaseLavorazione::Finiture, "finiture"},
        {FaseLavorazione::Esterni, "esterni"},
        {FaseLavorazione::Consegna, "consegna"},
    }};
    static constexpr FaseLavorazione predefinito = FaseLavorazione::Scavi;
};

template <> struct Enumerazione<TipoDocumento> {
    static constexpr std::array<std::pair<TipoDocumento, const char*>, 11> voci{{
        {TipoDocumento::Durc, "durc"},
        {TipoDocumento::Inail, "inail"},
        {TipoDocumento::VisuraCamerale, "visura_camerale"},
        {TipoDocumento::AttestatoSicurezza, "attestato_sicurezza"},
        {TipoDocumento::VisitaMedica, "visita_medica"},
        {TipoDocumento::Assicurazione, "assicurazione"},
        {TipoDocumento::Pos, "pos"},
        {TipoDocumento::IdoneitaTecnica, "idoneita_tecnica"},
        {TipoDocumento::Tesserino, "tesserino"},
        {TipoDocumento::FormazioneBase, "formazione_base"},
        {TipoDocumento::Altro, "altro"},
    }};
    static constexpr TipoDocumento predefinito = TipoDocumento::Altro;
};

template <> struct Enumerazione<StatoValidita> {
    static constexpr std::array<std::pair<StatoValidita, const char*>, 3> voci{{
        {StatoValidita::Valido, "valido"},
        {StatoValidita::InScadenza, "in_scadenza"},
        {StatoValidita::Scaduto, "scaduto"},
    }};
    static constexpr StatoValidita predefinito = StatoValidita::Valido;
};

// Every value of an enumeration, in the order of its label table.
template <typename E> constexpr auto valori()
{
    constexpr auto& voci = Enumerazione<E>::voci;
    std::array<E, voci.size()> risultato{};
    for (std::size_t i = 0; i < voci.size(); ++i)
        risultato[i] = voci[i].first;
    return risultato;
}

template <typename E> QString aTesto(E valore)
{
    for (const auto& [v, testo] : Enumerazione<E>::voci) {
        if (v == valore)
            return QString::fromLatin1(testo);
    }
    return {};
}

// The value whose stored text is `testo`, or nothing when no value has that text.
template <typename E> std::optional<E> daTesto(QStringView testo)
{
    for (const auto& [v, t] : Enumerazione<E>::voci) {
        if (testo == QLatin1String(t))
            return v;
    }
    return std::nullopt;
}

// As daTesto, falling back to the enumeration's default for an unknown text.
template <typename E> E daTestoOPredefinito(QStringView testo)
{
    return daTesto<E>(testo).value_or(Enumerazione<E>::predefinito);
}

} // namespace orvek
