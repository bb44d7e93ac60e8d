#pragma once

#include "modules/anagrafica/domain/scadenze.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/records/enumerazioni.h"
#include "shared/records/records.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What the dashboard reads and what it works out from it and today's date. The region widgets
// only draw these values, so every figure is decided here, where it is easy to check case by case.
namespace orvek::dashboard {

// An expiry row as the dashboard's read returns it: id, tipo, data_scadenza and the holder's
// name (employee: nome, cognome; subcontractor: ragione_sociale).
struct DocumentoScadenzaRiga : Documento {
    std::optional<Dipendente> dipendente;
    std::optional<Subappaltatore> subappaltatore;
};

enum class GenereIntestatario { Dipendente, Subappaltatore };

// An expiry row as the dashboard shows it.
struct ScadenzaDashboard {
    QString id;
    TipoDocumento tipo = TipoDocumento::Altro;
    QString data_scadenza;
    // Employee "nome cognome", else the company name, else "—".
    QString intestatario;
    GenereIntestatario genere = GenereIntestatario::Subappaltatore;
    // As of the day the rows were projected: a page still open the day after judges again.
    anagrafica::ValutazioneScadenza valutazione;
};

// Row by row, in the same order; a row with neither holder counts as a subcontractor's.
QList<ScadenzaDashboard> proiettaScadenzeDashboard(const QList<DocumentoScadenzaRiga>& righe,
                                                   QStringView oggi);

// id, codice, denominazione, stato, importo_contrattuale, data_fine_prevista.
struct CantiereDashboard : Cantiere {
    std::vector<cantieri::LavorazioneAvanzamento> lavorazioni;
};

// An open quote: id, numero, oggetto, stato, data_validita; the customer's ragione_sociale.
struct PreventivoDashboard : Preventivo {
    Cliente cliente;
    // Only imponibile is selected; zero when the backend has no totals.
    TotaliRiga totali;
};

// What the dashboard caches under its key.
struct DatiDashboard {
    QList<CantiereDashboard> cantieri;
    QList<PreventivoDashboard> preventivi;
    QList<ScadenzaDashboard> scadenze;
};

// The expiry card lists at most this many documents.
inline constexpr int MASSIMO_SCADENZE = 6;

// Running or planned: the sites the figures count. A suspended site is still open, so the site
// card lists it, but it is neither active nor part of the contracted value.
bool eAttivo(StatoCantiere stato);
// Anything but completed: the sites the site card lists.
bool eAperto(StatoCantiere stato);

// The site's late work items today.
int lavorazioniInRitardo(const CantiereDashboard& cantiere, const QString& oggi);

// The key figures behind the tiles.
struct Indicatori {
    int cantieriAttivi = 0;
    // Active sites with at least one late work item.
    int cantieriInRitardo = 0;
    // Contract amounts of the active sites.
    double contrattualizzato = 0;
    // Taxable amounts of the open offers, and how many they are.
    double offerte = 0;
    qsizetype numeroOfferte = 0;
    anagrafica::RiepilogoScadenze scadenze;
};

Indicatori calcolaIndicatori(const DatiDashboard& dati, const QString& oggi);

// The documents that need attention: urgency order, valid ones left out, at most
// MASSIMO_SCADENZE. Judged against `oggi`, not against the day the rows were read.
QList<ScadenzaDashboard> scadenzeDaGestire(const QList<ScadenzaDashboard>& scadenze,
                                           const QString& oggi);

// The sites of the site card, in the answer's order.
QList<CantiereDashboard> cantieriAperti(const QList<CantiereDashboard>& cantieri);

// The line under an open offer's amount.
struct Validita {
    QString testo;
    // Drawn in the expired colour.
    bool scaduta = false;
};

// `oggi` decides whether the date is past (today itself is not) and how many days ago it was:
// "validità scaduta ieri", "validità scaduta da 3 giorni".
Validita validitaOfferta(const std::optional<QString>& dataValidita, const QString& oggi);

} // namespace orvek::dashboard

namespace orvek {

template <> struct Enumerazione<dashboard::GenereIntestatario> {
    static constexpr std::array<std::pair<dashboard::GenereIntestatario, const char*>, 2> voci{{
        {dashboard::GenereIntestatario::Dipendente, "dipendente"},
        {dashboard::GenereIntestatario::Subappaltatore, "subappaltatore"},
    }};
    static constexpr dashboard::GenereIntestatario predefinito =
        dashboard::GenereIntestatario::Subappaltatore;
};

} // namespace orvek
