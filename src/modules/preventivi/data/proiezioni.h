#pragma once

#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/domain/cronologia.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

// What the quote and contract screens read from the answers. A projection is the record with the
// columns its document selects, plus the relations it follows: columns the document does not
// select keep the record's defaults, and a reference column is filled from the related record or
// from the record it is listed under.
namespace orvek::preventivi {

// The customer a list row names: the two columns the list selects, and nothing more, since a
// firm's list holds thousands of rows.
struct ClienteInElenco {
    QString id;
    QString ragione_sociale;
};

// The contract a quote of the list became.
struct ContrattoInElenco {
    QString id;
    QString numero;
};

// A row of the quote list: id, numero, oggetto, stato, data_emissione, data_validita.
struct PreventivoElenco : Preventivo {
    ClienteInElenco cliente;
    // imponibile, totale, numero_voci; zero when the backend has no totals.
    TotaliRiga totali;
    std::optional<ContrattoInElenco> contratto;

    static PreventivoElenco daJson(const QJsonObject& o);
    // The same, read into a row already in place (the list's own storage).
    static void leggi(const QJsonObject& o, PreventivoElenco& preventivo);
};

// An item of a quote: every column but listino_voce_id, which is not selected and stays empty.
struct VoceDettaglio : PreventivoVoce {
    static VoceDettaglio daJson(const QJsonObject& o);
};

// The whole quote for the editor and the PDF: every column.
struct PreventivoDettaglio : Preventivo {
    // id, ragione_sociale, partita_iva, indirizzo, citta, provincia, email, telefono.
    Cliente cliente;
    // id, codice, denominazione.
    std::optional<Cantiere> cantiere;
    // By ascending ordine.
    QList<VoceDettaglio> voci;
    // id, numero, data_firma.
    std::optional<Contratto> contratto;
    UltimaModifica ultima_modifica;

    static PreventivoDettaglio daJson(const QJsonObject& o);
};

// The items as the quote calculation takes them, in the same order.
QList<VoceCalcolabile> vociCalcolabili(const QList<VoceDettaglio>& voci);

// An active price-list entry: every column but attivo, which is true for all of them.
struct ListinoRiga : ListinoVoce {
    static ListinoRiga daJson(const QJsonObject& o);
};

// A row of the contract list: every column.
struct ContrattoElenco : Contratto {
    // id, ragione_sociale, partita_iva, indirizzo, citta, provincia, email, telefono.
    Cliente cliente;
    // id, numero, oggetto.
    Preventivo preventivo;
    // id, codice, denominazione.
    std::optional<Cantiere> cantiere;

    static ContrattoElenco daJson(const QJsonObject& o);
};

// An entry of CronologiaPreventivo: `prima` and `dopo` are JSON objects (absent for null), the
// author is `utente { displayName }`.
ModificaRegistrata modificaRegistrataDaJson(const QJsonObject& o);

// Every quote and contract number, read just before numbering a new one.
struct NumeriEsistenti {
    QStringList preventivi;
    QStringList contratti;

    static NumeriEsistenti daJson(const QJsonObject& dati);
};

} // namespace orvek::preventivi
