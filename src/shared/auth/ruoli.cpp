/*
 * Gives roles their display labels and recognises role texts through the shared enumeration
 * lookup.
 */
#include "shared/auth/ruoli.h"

namespace orvek {

QString etichettaRuolo(Ruolo ruolo)
{
    switch (ruolo) {
    case Ruolo::Titolare:
        return QStringLiteral("Titolare");
    case Ruolo::Capocantiere:
        return QStringLiteral("Capocantiere");
    case Ruolo::Impiegato:
        return QStringLiteral("Impiegato");
    }
    // A value outside the enumeration gets an empty label.
    return {};
}

bool isRuolo(const QString& valore)
{
    return daTesto<Ruolo>(valore).has_value();
}

} // namespace orvek
