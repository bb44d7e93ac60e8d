#pragma once

#include "modules/cantieri/domain/lavorazioni.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QList>

#include <optional>
#include <vector>

// What the site screens read from the answers. A projection is the record with the columns its
// document selects, plus the relations it follows: columns the document does not select keep the
// record's defaults, and a reference column is filled from the related record or from the
// record it is listed under.
namespace orvek::cantieri {

// The progress fields of a work item, as the site list and the dashboard read them.
LavorazioneAvanzamento lavorazioneAvanzamentoDaJson(const QJsonObject& o);

// A site of the list: id, codice, denominazione, stato, comune, provincia, data_inizio,
// data_fine_prevista, importo_contrattuale.
struct CantiereElenco : Cantiere {
    // id, ragione_sociale.
    std::optional<Cliente> cliente;
    // The foreman: id, nome, cognome.
    std::optional<Dipendente> responsabile;
    // Every work item, in no particular order: the input of calcolaAvanzamento.
    std::vector<LavorazioneAvanzamento> lavorazioni;

    static CantiereElenco daJson(const QJsonObject& o);
};

// A card of the board: every column but the references.
struct LavorazioneBoard : Lavorazione {
    // id, nome, cognome.
    std::optional<Dipendente> responsabile;
    // id, ragione_sociale.
    std::optional<Subappaltatore> subappaltatore;

    static LavorazioneBoard daJson(const QJsonObject& o);
};

// A team row: id, ruolo, data_ingresso, note.
struct MembroSquadra : CantiereSquadra {
    // id, nome, cognome, mansione; never null.
    Dipendente dipendente;

    static MembroSquadra daJson(const QJsonObject& o);
};

// The whole site page: every column of the site.
struct CantiereDettaglio : Cantiere {
    // id, ragione_sociale, referente.
    std::optional<Cliente> cliente;
    // id, nome, cognome.
    std::optional<Dipendente> responsabile;
    // By the employee's surname.
    QList<MembroSquadra> squadra;
    // By phase code as text, then by order key.
    QList<LavorazioneBoard> lavorazioni;

    static CantiereDettaglio daJson(const QJsonObject& o);
};

// A journal entry: every column but cantiere_id, which the document does not select.
struct VoceGiornaleElenco : VoceGiornale {
    // id, file_id, didascalia; in the backend's order.
    QList<AllegatoGiornale> allegati;

    static VoceGiornaleElenco daJson(const QJsonObject& o);
};

} // namespace orvek::cantieri
