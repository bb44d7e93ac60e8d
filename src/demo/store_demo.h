#pragma once

#include "demo/dataset_demo.h"
#include "demo/fonte_sessione_demo.h"
#include "modules/preventivi/domain/calcolo.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// The in-memory database of demonstration mode: one ordered list per collection, filled from
// the dataset and changed only by the handlers. New records go at the end of their list.
namespace orvek::demo {

struct StoreDemo {
    QList<QJsonObject> clienti;
    QList<QJsonObject> dipendenti;
    QList<QJsonObject> subappaltatori;
    QList<QJsonObject> documenti;
    QList<QJsonObject> cantieri;
    QList<QJsonObject> cantiereSquadra;
    QList<QJsonObject> lavorazioni;
    QList<QJsonObject> giornale;
    QList<QJsonObject> listino;
    QList<QJsonObject> preventivi;
    QList<QJsonObject> preventivoVoci;
    QList<QJsonObject> contratti;
    QList<QJsonObject> impresa;
    // Journal attachments: the dataset has none.
    QList<QJsonObject> allegati;
    // Shared by every collection; the first new record of any kind ends in -nuovo-1.
    int contatoreId = 1;

    // Who sends the request being answered, as the session's claims say; nothing without a
    // session. The transport sets it before each handler runs.
    std::optional<UtenteDemo> utente;
    // vomar_cronologia: one entry per change of the tables that keep a history, oldest first.
    // Written only by registraModifiche, never by a handler.
    QList<QJsonObject> cronologia;
    // Numbers the history's ids ("cro-1", …) apart from contatoreId, so that the ids of new
    // records do not depend on how many changes were recorded before.
    int contatoreCronologia = 1;

    // A copy of the dataset, with the counter at 1 and the audit columns the database's
    // defaults give (created and changed now, by nobody).
    explicit StoreDemo(const DatasetDemo& dataset);
    // From a dataset built now.
    StoreDemo();

    // "{prefisso}-nuovo-{n}", then the counter goes up.
    QString nuovoId(const QString& prefisso);

    // Ids are compared for exact equality, kind included (a number never matches a text id).
    // The whole customer record, or null.
    QJsonValue clienteDi(const QJsonValue& id) const;
    // The whole site record, or null.
    QJsonValue cantiereDi(const QJsonValue& id) const;
    // `id`, `nome`, `cognome`, `mansione` of the employee, or null.
    QJsonValue dipendenteDi(const QJsonValue& id) const;
    // The documents of an employee (genere "dipendente") or a subcontractor ("subappaltatore"),
    // by expiry ascending, in the fields of the personnel list.
    QJsonArray documentiDi(const QString& genere, const QJsonValue& id) const;
    // The computed totals of a quote (imponibile, totale, totale_costo_diretto, numero_voci),
    // or null when no quote has the id.
    QJsonValue totaliDi(const QJsonValue& id) const;
    // The same row from a quote and its items in the order given, for handlers that gather the
    // items of many quotes in one pass.
    static QJsonObject totaliRiga(const QJsonObject& preventivo,
                                  const QList<preventivi::VoceCalcolabile>& voci);
    // What the calculation reads of an item.
    static preventivi::VoceCalcolabile voceCalcolabile(const QJsonObject& voce);
    // The items of every quote as the totals read them, by `ordine` then `id` (the one order
    // items are read, summed and printed in), by quote id. Built in
    // one pass and kept while `preventivoVoci` is untouched: the kept copy shares the list's
    // data, so any write to the list detaches it and the next call builds the index again.
    const QHash<QString, QList<preventivi::VoceCalcolabile>>& vociPerPreventivo() const;

    // Every list of ELENCHI_STORE as it is now, in that order: what registraModifiche compares
    // with. The copies share the lists' data, so taking them costs no copying.
    QList<QList<QJsonObject>> fotografia() const;
    // What the database's triggers do around a request, done once after its handler for every
    // table: a row that appeared gets creato_da/creato_il and modificato_da/modificato_il from
    // `utente` and the clock; a row whose columns changed keeps its creato_* and gets new
    // modificato_*; an unchanged row is left alone. For the tables that keep a history each
    // insert, change and delete becomes an entry of `cronologia`: the whole row for the first
    // and last, only the changed columns (audit columns left out) for a change.
    void registraModifiche(const QList<QList<QJsonObject>>& prima);
    // `{displayName}` of the demo user with `id`, or null: the `utente` and `autore_modifica`
    // relationships.
    static QJsonValue utenteDi(const QJsonValue& id);
    // `autore_modifica` of a row: who changed it last, or null.
    static QJsonValue autoreModificaDi(const QJsonObject& riga);

    // Days to the expiry, validity and blocking flag of a document, with the backend's own
    // notice table (not the screens' one).
    static QJsonObject statoDocumento(const QString& dataScadenza, const QString& tipo);

private:
    struct IndiceVoci {
        QList<QJsonObject> lista;
        QHash<QString, QList<preventivi::VoceCalcolabile>> perPreventivo;
        bool pronto = false;
    };
    mutable IndiceVoci m_indiceVoci;
};

// Every list of the store by name, for inspection and for comparing states.
inline constexpr std::array<std::pair<const char*, QList<QJsonObject> StoreDemo::*>, 14>
    ELENCHI_STORE{{
        {"clienti", &StoreDemo::clienti},
        {"dipendenti", &StoreDemo::dipendenti},
        {"subappaltatori", &StoreDemo::subappaltatori},
        {"documenti", &StoreDemo::documenti},
        {"cantieri", &StoreDemo::cantieri},
        {"cantiereSquadra", &StoreDemo::cantiereSquadra},
        {"lavorazioni", &StoreDemo::lavorazioni},
        {"giornale", &StoreDemo::giornale},
        {"listino", &StoreDemo::listino},
        {"preventivi", &StoreDemo::preventivi},
        {"preventivoVoci", &StoreDemo::preventivoVoci},
        {"contratti", &StoreDemo::contratti},
        {"allegati", &StoreDemo::allegati},
        {"impresa", &StoreDemo::impresa},
    }};

} // namespace orvek::demo
