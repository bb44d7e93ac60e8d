/*
 * Fills, checks and converts the new-quote form, which holds its values as text. moduloIniziale
 * gives the starting values, validaModulo collects the messages by field, and datiPreventivo turns
 * the texts into what is inserted. datiPreventivo checks nothing itself, so it must run only after
 * validaModulo has returned an empty map.
 */
#include "modules/preventivi/casi/modulo_preventivo.h"

#include "modules/preventivi/domain/conversioni.h"

#include <QDate>

namespace orvek::preventivi {

namespace {

constexpr int GIORNI_VALIDITA = 30;
constexpr qsizetype MINIMO_OGGETTO = 5;

// The length test refuses a text with anything after the day, such as a time, and so keeps the
// fixed YYYY-MM-DD shape that the comparison in validaModulo relies on.
bool dataLeggibile(const QString& testo)
{
    return testo.size() == 10 && QDate::fromString(testo, Qt::ISODate).isValid();
}

} // namespace

// For 2026-01-15 the validity becomes 2026-02-14. If `oggi` cannot be read it is still copied as
// the emission date, the validity stays empty, and validaModulo then reports the emission.
ModuloPreventivo moduloIniziale(const QString& oggi)
{
    const QDate giorno = QDate::fromString(oggi, Qt::ISODate);
    return {.clienteId = {},
            .cantiereId = {},
            .oggetto = {},
            .dataEmissione = oggi,
            .dataValidita = giorno.isValid() ? giorno.addDays(GIORNI_VALIDITA).toString(Qt::ISODate)
                                             : QString(),
            .costoOrario = QStringLiteral("35"),
            .ricarico = QStringLiteral("20"),
            .sconto = QStringLiteral("0"),
            .iva = ALIQUOTE.front().valore.toString(),
            .condizioni = {}};
}

// Does not stop at the first problem, so the user sees the messages for all fields together. With
// `nuovoCliente` an empty clienteId passes, and the caller has to fill it in before
// datiPreventivo.
ErroriModulo validaModulo(const ModuloPreventivo& modulo, bool nuovoCliente)
{
    ErroriModulo errori;
    if (!nuovoCliente && modulo.clienteId.isEmpty())
        errori[CampoModulo::Cliente] = ERRORE_CLIENTE;
    if (modulo.oggetto.trimmed().size() < MINIMO_OGGETTO)
        errori[CampoModulo::Oggetto] = ERRORE_OGGETTO;
    // Without a date the quote has no year to be numbered in, and the backend refuses it.
    if (modulo.dataEmissione.isEmpty())
        errori[CampoModulo::DataEmissione] = ERRORE_EMISSIONE;
    else if (!dataLeggibile(modulo.dataEmissione))
        errori[CampoModulo::DataEmissione] = ERRORE_DATA;
    // The validity is optional. The order check waits until both dates are readable, because
    // fixed-width year-month-day texts then sort like dates: "2026-03-09" comes before
    // "2026-03-10". Equal dates are accepted.
    if (!modulo.dataValidita.isEmpty()) {
        if (!dataLeggibile(modulo.dataValidita))
            errori[CampoModulo::DataValidita] = ERRORE_DATA;
        else if (dataLeggibile(modulo.dataEmissione) && modulo.dataValidita < modulo.dataEmissione)
            errori[CampoModulo::DataValidita] = ERRORE_VALIDITA;
    }
    // Written as a negation so that NaN is refused too; a test for `<= 0` would let it through.
    if (!(numerico(modulo.costoOrario) > 0))
        errori[CampoModulo::CostoOrario] = ERRORE_COSTO;
    // The same ranges as the editor's parameters; the hourly cost is stricter above.
    if (const auto motivo = fuoriLimite(ParametroCalcolo::Ricarico, numerico(modulo.ricarico)))
        errori[CampoModulo::Ricarico] = *motivo;
    if (const auto motivo = fuoriLimite(ParametroCalcolo::Sconto, numerico(modulo.sconto)))
        errori[CampoModulo::Sconto] = *motivo;
    if (const auto motivo = fuoriLimite(ParametroCalcolo::AliquotaIva, numerico(modulo.iva)))
        errori[CampoModulo::Iva] = *motivo;
    return errori;
}

DatiNuovoPreventivo datiPreventivo(const ModuloPreventivo& modulo)
{
    DatiNuovoPreventivo dati;
    dati.cliente_id = modulo.clienteId;
    // An empty site or validity leaves the optional unset instead of sending an empty text as an
    // id or a date.
    if (!modulo.cantiereId.isEmpty())
        dati.cantiere_id = modulo.cantiereId;
    dati.oggetto = modulo.oggetto.trimmed();
    dati.data_emissione = modulo.dataEmissione;
    if (!modulo.dataValidita.isEmpty())
        dati.data_validita = modulo.dataValidita;
    dati.costo_orario_manodopera = numerico(modulo.costoOrario);
    dati.ricarico_percentuale = numerico(modulo.ricarico);
    dati.sconto_percentuale = numerico(modulo.sconto);
    dati.aliquota_iva = numerico(modulo.iva);
    dati.condizioni_pagamento = vuoto(modulo.condizioni);
    return dati;
}

} // namespace orvek::preventivi
