#pragma once

#include "modules/anagrafica/data/scritture.h"
#include "modules/preventivi/data/proiezioni.h"
#include "shared/nhost/query_client.h"
#include "shared/records/records.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

// The writes of quotes, items and contracts. Each helper runs its write (one mutation, or the
// fixed sequence the screen's action needs) and then invalidates the keys it touched, one after
// the other, each awaited: when the task ends what the screens show has been read again. A failed
// step throws, sends nothing after it and invalidates nothing.
namespace orvek::preventivi {

// An item as inserted in a quote.
struct NuovaVoce {
    QString preventivo_id;
    QString descrizione;
    UnitaMisura unita_misura = UnitaMisura::Cad;
    double quantita = 0;
    double costo_unitario_materiale = 0;
    double ore_manodopera_unitarie = 0;
    // Nothing: the quote's markup applies.
    std::optional<double> ricarico_percentuale;
    // The price-list entry it was copied from; nothing for an item written by hand.
    std::optional<QString> listino_voce_id;
    int ordine = 1;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// What the item dialog saves.
struct DatiVoce {
    QString descrizione;
    UnitaMisura unita_misura = UnitaMisura::Cad;
    double quantita = 0;
    double costo_unitario_materiale = 0;
    double ore_manodopera_unitarie = 0;
    std::optional<double> ricarico_percentuale;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// A change of the quote's parameters, subject or notes: only the fields set are sent (the editor
// sets one per call), an inner empty optional as null.
struct ModificheParametri {
    std::optional<double> ricarico_percentuale;
    std::optional<double> sconto_percentuale;
    std::optional<double> costo_orario_manodopera;
    std::optional<double> aliquota_iva;
    std::optional<QString> oggetto;
    std::optional<std::optional<QString>> note;
    std::optional<std::optional<QString>> condizioni_pagamento;

    QJsonObject aJson() const;
};

// A new quote. No state is sent: the backend starts it in bozza. creaPreventivo writes `numero`
// (and `cliente_id` when it creates the customer too).
struct DatiNuovoPreventivo {
    QString numero;
    QString cliente_id;
    std::optional<QString> cantiere_id;
    QString oggetto;
    QString data_emissione;
    std::optional<QString> data_validita;
    double costo_orario_manodopera = 0;
    double ricarico_percentuale = 0;
    double sconto_percentuale = 0;
    double aliquota_iva = 0;
    std::optional<QString> condizioni_pagamento;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

// A new contract; creaContratto writes `numero`. `data_firma` is today.
struct DatiNuovoContratto {
    QString numero;
    QString preventivo_id;
    QString cliente_id;
    std::optional<QString> cantiere_id;
    double importo = 0;
    double oneri_sicurezza = 0;
    QString data_firma;
    std::optional<QString> data_inizio;
    std::optional<QString> data_fine;
    std::optional<int> durata_giorni;
    std::optional<QString> modalita_pagamento;
    std::optional<QString> clausole;
    std::optional<QString> note;

    QJsonObject aJson() const;
};

enum class Direzione { Su = -1, Giu = 1 };

// The editor's writes refresh the quote, then the quote list.
QCoro::Task<void> cambiaStatoPreventivo(QueryClient& client, QString id, StatoPreventivo stato);
QCoro::Task<void> aggiornaParametri(QueryClient& client, QString id, ModificheParametri modifiche);
// Yields the new item's id, or nothing when the backend answered null.
QCoro::Task<std::optional<QString>> aggiungiVoce(QueryClient& client, NuovaVoce voce);
QCoro::Task<void> aggiornaVoce(QueryClient& client, QString preventivoId, QString id,
                               DatiVoce modifiche);
// Swaps the order keys of the item and its neighbour in `voci` (the items as last read, in
// order): the item first, then the neighbour once the first write has succeeded. Without a
// neighbour nothing is sent, and the quote is read again all the same.
QCoro::Task<void> spostaVoce(QueryClient& client, QString preventivoId, QList<VoceDettaglio> voci,
                             QString id, Direzione direzione);
QCoro::Task<void> eliminaVoce(QueryClient& client, QString preventivoId, QString id);

// Creates `nuovoCliente` first when given (a null answer fails with "Creazione committente
// fallita."), then numbers the quote from a fresh read (PREV, the year of data_emissione) and
// inserts it; refreshes the quote list, then the customers. Yields the new quote's id and number.
QCoro::Task<std::optional<Preventivo>>
creaPreventivo(QueryClient& client, DatiNuovoPreventivo preventivo,
               std::optional<anagrafica::DatiCliente> nuovoCliente = std::nullopt);

// Copies the quote with its items under the next number of the year of `dataEmissione` (today);
// refreshes the quote list. Yields the copy's id and number.
QCoro::Task<std::optional<Preventivo>> duplicaPreventivo(QueryClient& client, QString origineId,
                                                         QString oggetto, QString dataEmissione);
// The items go with the quote. Refreshes the quote list.
QCoro::Task<void> eliminaPreventivo(QueryClient& client, QString id);

// After a failed write: the quote and the quote list are read again, without waiting. A refusal
// often means the screen was behind the database (the quote approved or deleted elsewhere), and
// the screen then shows what the refusal was about.
void rileggiDopoIlRifiuto(QueryClient& client, const QString& id);

// Numbers the contract from a fresh read (CONTR, the year of data_firma), refuses an amount of
// zero or less with "L'importo deve essere maggiore di zero.", inserts it and, when the quote has
// a site, writes the amount into the site. Refreshes the quote, the quote list, the contracts,
// the site list and then the site. Yields the new contract's id and number.
QCoro::Task<std::optional<Contratto>> creaContratto(QueryClient& client,
                                                    DatiNuovoContratto contratto);

} // namespace orvek::preventivi
