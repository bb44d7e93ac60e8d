#pragma once

#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/domain/limiti_parametri.h"
#include "shared/lib/conversioni.h"

#include <QString>

#include <array>
#include <map>

// The new-quote form as plain texts, its checks and what it sends. Numbers stay texts until they
// are checked and sent, so that what was typed is never rewritten under the user's fingers.
namespace orvek::preventivi {

struct Aliquota {
    QStringView valore;
    QStringView etichetta;
};

// The VAT rates offered, in this order; the first is the default.
inline constexpr std::array<Aliquota, 4> ALIQUOTE{{
    {u"22", u"22% — ordinaria"},
    {u"10", u"10% — manutenzione straordinaria"},
    {u"4", u"4% — prima casa / nuova costruzione"},
    {u"0", u"0% — reverse charge / non imponibile"},
}};

// Dates are YYYY-MM-DD texts, empty when the field is empty; a date field whose text cannot be
// read hands over that text as it is, which no check takes for a date.
struct ModuloPreventivo {
    QString clienteId;
    QString cantiereId;
    QString oggetto;
    QString dataEmissione;
    QString dataValidita;
    QString costoOrario;
    QString ricarico;
    QString sconto;
    QString iva;
    QString condizioni;
};

// Today's form: issued `oggi`, valid for 30 calendar days, 35 €/h, 20 % markup, no discount,
// 22 % VAT.
ModuloPreventivo moduloIniziale(const QString& oggi);

enum class CampoModulo {
    Cliente,
    Oggetto,
    DataEmissione,
    DataValidita,
    CostoOrario,
    Ricarico,
    Sconto,
    Iva
};
using ErroriModulo = std::map<CampoModulo, QString>;

inline const QString ERRORE_CLIENTE = QStringLiteral("Scegli un committente o creane uno nuovo.");
inline const QString ERRORE_OGGETTO =
    QStringLiteral("Descrivi l'oggetto dell'offerta (almeno 5 caratteri).");
inline const QString ERRORE_EMISSIONE = QStringLiteral("Indica la data di emissione.");
inline const QString ERRORE_DATA = MESSAGGIO_DATA_NON_VALIDA;
inline const QString ERRORE_VALIDITA = QStringLiteral("La validità non può precedere l’emissione.");
inline const QString ERRORE_COSTO = QStringLiteral("Il costo orario deve essere maggiore di zero.");

// Every message the form deserves, by field; empty when it may be sent. While a new customer is
// being entered there is no customer to choose, and its inputs are not checked.
ErroriModulo validaModulo(const ModuloPreventivo& modulo, bool nuovoCliente);

// The quote as inserted, without its number; `cliente_id` is the chosen customer.
DatiNuovoPreventivo datiPreventivo(const ModuloPreventivo& modulo);

} // namespace orvek::preventivi
