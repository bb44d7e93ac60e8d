/*
 * Works out the dashboard's figures and lists from the rows read and today's date, with no state
 * of its own. Expiry rows are first projected into display form; the tiles, the expiry card and
 * the site card are then derived from the cached data by separate functions. The day is a
 * parameter throughout, so the same data can be judged again on a later date.
 */
#include "modules/dashboard/domain/riepilogo.h"

#include "shared/lib/formato.h"

#include <QDate>

namespace orvek::dashboard {

QList<ScadenzaDashboard> proiettaScadenzeDashboard(const QList<DocumentoScadenzaRiga>& righe,
                                                   QStringView oggi)
{
    QList<ScadenzaDashboard> scadenze;
    scadenze.reserve(righe.size());
    for (const auto& riga : righe) {
        ScadenzaDashboard scadenza;
        scadenza.id = riga.id;
        scadenza.tipo = riga.tipo;
        scadenza.data_scadenza = riga.data_scadenza;
        // If a row carries both holders, the employee wins.
        if (riga.dipendente) {
            // First name first here; the personnel page writes the surname first.
            scadenza.intestatario = riga.dipendente->nome + u' ' + riga.dipendente->cognome;
            scadenza.genere = GenereIntestatario::Dipendente;
        } else {
            scadenza.intestatario =
                riga.subappaltatore ? riga.subappaltatore->ragione_sociale : QStringLiteral("—");
            scadenza.genere = GenereIntestatario::Subappaltatore;
        }
        scadenza.valutazione = anagrafica::valutaScadenza(riga.tipo, riga.data_scadenza, oggi);
        scadenze.append(scadenza);
    }
    return scadenze;
}

bool eAttivo(StatoCantiere stato)
{
    // Lists the accepted states, so a state added to the enumeration would not count as active,
    // while eAperto would treat it as open.
    return stato == StatoCantiere::InCorso || stato == StatoCantiere::Pianificato;
}

bool eAperto(StatoCantiere stato)
{
    return stato != StatoCantiere::Completato;
}

int lavorazioniInRitardo(const CantiereDashboard& cantiere, const QString& oggi)
{
    return cantieri::calcolaAvanzamento(cantiere.lavorazioni, oggi).inRitardo;
}

Indicatori calcolaIndicatori(const DatiDashboard& dati, const QString& oggi)
{
    Indicatori indicatori;
    for (const auto& cantiere : dati.cantieri) {
        if (!eAttivo(cantiere.stato))
            continue;
        ++indicatori.cantieriAttivi;
        // A site counts once however many of its items are late: three late items still add 1.
        if (lavorazioniInRitardo(cantiere, oggi) > 0)
            ++indicatori.cantieriInRitardo;
        // A site without an amount adds zero but has already been counted as active.
        indicatori.contrattualizzato += cantiere.importo_contrattuale.value_or(0);
    }
    for (const auto& preventivo : dati.preventivi)
        indicatori.offerte += preventivo.totali.imponibile;
    indicatori.numeroOfferte = dati.preventivi.size();
    indicatori.scadenze = anagrafica::riepilogaScadenze(dati.scadenze, oggi);
    return indicatori;
}

QList<ScadenzaDashboard> scadenzeDaGestire(const QList<ScadenzaDashboard>& scadenze,
                                           const QString& oggi)
{
    QList<ScadenzaDashboard> daGestire;
    for (const auto& scadenza : anagrafica::ordinaPerUrgenza(scadenze, oggi)) {
        // The rows arrive in urgency order, so stopping here keeps the most urgent: of eight that
        // need attention, the first six.
        if (daGestire.size() == MASSIMO_SCADENZE)
            break;
        // Valid rows are skipped rather than ending the loop, so nothing here relies on their
        // coming last.
        if (anagrafica::valutaScadenza(scadenza.tipo, scadenza.data_scadenza, oggi).stato !=
            StatoValidita::Valido)
            daGestire.append(scadenza);
    }
    return daGestire;
}

QList<CantiereDashboard> cantieriAperti(const QList<CantiereDashboard>& cantieri)
{
    QList<CantiereDashboard> aperti;
    for (const auto& cantiere : cantieri) {
        if (eAperto(cantiere.stato))
            aperti.append(cantiere);
    }
    return aperti;
}

Validita validitaOfferta(const std::optional<QString>& dataValidita, const QString& oggi)
{
    if (!dataValidita)
        return {QStringLiteral("senza scadenza"), false};
    // ISO dates compare as text; today itself is still valid.
    if (*dataValidita < oggi) {
        // "La validità" is feminine: "scaduta", and "ieri" rather than "da 1 giorno".
        const QDate scadenza = QDate::fromString(dataValidita->left(10), Qt::ISODate);
        const QDate giorno = QDate::fromString(oggi.left(10), Qt::ISODate);
        // Valid until 2024-03-10 and read on 2024-03-13 gives 3. A date that does not parse gives
        // 0, which selects the wording without a count.
        const qint64 giorni = scadenza.isValid() && giorno.isValid() ? scadenza.daysTo(giorno) : 0;
        if (giorni == 1)
            return {QStringLiteral("validità scaduta ieri"), true};
        if (giorni > 1)
            return {QStringLiteral("validità scaduta da %1 giorni").arg(giorni), true};
        // Reached by text that sorts before today but is no real date, such as 2024-02-31 read on
        // 2024-03-10.
        return {QStringLiteral("validità scaduta"), true};
    }
    return {QStringLiteral("valido fino al ") + data(dataValidita), false};
}

} // namespace orvek::dashboard
