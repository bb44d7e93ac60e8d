#pragma once

#include "modules/anagrafica/domain/scadenze.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What the personnel screens and the dashboard read from the answers. A projection is the record
// with the columns its document selects, plus the relations it follows: columns the document
// does not select keep the record's defaults, and a reference column is filled from the related
// record when the answer carries it.
namespace orvek::anagrafica {

// A document of the personnel list; the holder's id comes from the person it is listed under.
struct DocumentoElenco : Documento {
    static DocumentoElenco daJson(const QJsonObject& o);
};

// Without the tax code. Documents by expiry, earliest first.
struct DipendenteElenco : Dipendente {
    QList<DocumentoElenco> documenti;

    static DipendenteElenco daJson(const QJsonObject& o);
};

// Without the certified e-mail address.
struct SubappaltatoreElenco : Subappaltatore {
    QList<DocumentoElenco> documenti;

    static SubappaltatoreElenco daJson(const QJsonObject& o);
};

// ElencoPersonale: everybody, inactive people too.
struct Personale {
    QList<DipendenteElenco> dipendenti;
    QList<SubappaltatoreElenco> subappaltatori;

    static Personale daJson(const QJsonObject& dati);
};

// An active customer, every column.
struct ClienteElenco : Cliente {
    static ClienteElenco daJson(const QJsonObject& o);
};

// An expiry row as the dashboard's read returns it: id, tipo, data_scadenza and the holder's
// name (employee: nome, cognome; subcontractor: ragione_sociale).
struct DocumentoScadenzaRiga : Documento {
    std::optional<Dipendente> dipendente;
    std::optional<Subappaltatore> subappaltatore;

    static DocumentoScadenzaRiga daJson(const QJsonObject& o);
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
    ValutazioneScadenza valutazione;
};

// Row by row, in the same order; a row with neither holder counts as a subcontractor's.
QList<ScadenzaDashboard> proiettaScadenzeDashboard(const QList<DocumentoScadenzaRiga>& righe,
                                                   QStringView oggi);

// The progress fields of a work item, as the dashboard and the site list read them.
cantieri::LavorazioneAvanzamento lavorazioneAvanzamentoDaJson(const QJsonObject& o);

// id, codice, denominazione, stato, importo_contrattuale, data_fine_prevista.
struct CantiereDashboard : Cantiere {
    std::vector<cantieri::LavorazioneAvanzamento> lavorazioni;

    static CantiereDashboard daJson(const QJsonObject& o);
};

// An open quote: id, numero, oggetto, stato, data_validita; the customer's ragione_sociale.
struct PreventivoDashboard : Preventivo {
    Cliente cliente;
    // Only imponibile is selected; zero when the backend has no totals.
    TotaliRiga totali;

    static PreventivoDashboard daJson(const QJsonObject& o);
};

// What the dashboard caches under its key.
struct DatiDashboard {
    QList<CantiereDashboard> cantieri;
    QList<PreventivoDashboard> preventivi;
    QList<ScadenzaDashboard> scadenze;

    static DatiDashboard daJson(const QJsonObject& dati, QStringView oggi);
};

} // namespace orvek::anagrafica

namespace orvek {

template <> struct Enumerazione<anagrafica::GenereIntestatario> {
    static constexpr std::array<std::pair<anagrafica::GenereIntestatario, const char*>, 2> voci{{
        {anagrafica::GenereIntestatario::Dipendente, "dipendente"},
        {anagrafica::GenereIntestatario::Subappaltatore, "subappaltatore"},
    }};
    static constexpr anagrafica::GenereIntestatario predefinito =
        anagrafica::GenereIntestatario::Subappaltatore;
};

} // namespace orvek
