#pragma once

#include "shared/records/enumerazioni.h"

#include <QString>

#include <array>

namespace orvek {

// The firm's three roles, as the access token names them.
enum class Ruolo { Titolare, Capocantiere, Impiegato };

template <> struct Enumerazione<Ruolo> {
    static constexpr std::array<std::pair<Ruolo, const char*>, 3> voci{{
        {Ruolo::Titolare, "titolare"},
        {Ruolo::Capocantiere, "capocantiere"},
        {Ruolo::Impiegato, "impiegato"},
    }};
    static constexpr Ruolo predefinito = Ruolo::Impiegato;
};

inline constexpr std::array<Ruolo, 3> RUOLI = valori<Ruolo>();

// "Titolare", "Capocantiere", "Impiegato".
QString etichettaRuolo(Ruolo ruolo);
// True exactly for the three role texts.
bool isRuolo(const QString& valore);

} // namespace orvek
