/*
 * Turns the session state into a route decision, and the user's roles into either nothing or the
 * texts of a card.
 */
#include "shared/auth/guardie.h"

#include <QStringList>

namespace orvek {

EsitoAccesso guardiaAccesso(StatoAuth stato)
{
    switch (stato) {
    case StatoAuth::Caricamento:
        return EsitoAccesso::Verifica;
    case StatoAuth::Anonimo:
        return EsitoAccesso::VersoLogin;
    case StatoAuth::Autenticato:
        return EsitoAccesso::Consentito;
    }
    // Reached only by a value outside the enumeration; answering as if still checking keeps the
    // guarded route closed.
    return EsitoAccesso::Verifica;
}

std::optional<SezioneRiservata> guardiaRuolo(const StatoSessione& sessione,
                                             const std::vector<Ruolo>& ruoli)
{
    if (sessione.haRuolo(ruoli))
        return std::nullopt;
    // Two roles read "Titolare o Capocantiere"; the user's own role is added only when it is
    // known.
    QStringList etichette;
    for (const Ruolo r : ruoli)
        etichette << etichettaRuolo(r);
    QString testo = QStringLiteral("Questa parte di ORVEK è accessibile al ruolo %1.")
                        .arg(etichette.join(QStringLiteral(" o ")));
    if (sessione.utente() && sessione.utente()->ruolo)
        testo +=
            QStringLiteral(" Il tuo ruolo è %1.").arg(etichettaRuolo(*sessione.utente()->ruolo));
    return SezioneRiservata{
        QStringLiteral("Sezione riservata"), testo,
        QStringLiteral("Se ti serve accedervi, chiedi al titolare di aggiornare il tuo ruolo.")};
}

} // namespace orvek
