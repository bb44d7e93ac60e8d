#pragma once

#include "demo/gestori_demo.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>

// Shared by the three handler groups: how variables become fields, how records are found by id
// and how lists are sorted.
namespace orvek::demo::dettaglio {

using Campi = std::initializer_list<QStringView>;

// `{alias: valore}`, the usual shape of an answer.
QJsonObject risposta(QStringView alias, const QJsonValue& valore);

// Fields "as sent": an absent variable member leaves the field absent.
void copiaComeInviati(QJsonObject& record, const QJsonObject& sorgente, Campi campi);
// Fields "null if absent".
void copiaONull(QJsonObject& record, const QJsonObject& sorgente, Campi campi);
// Only the named fields of a record (absent ones stay absent).
QJsonObject soloCampi(const QJsonObject& record, Campi campi);
// `soloCampi`, or null when there is no record.
QJsonValue soloCampiONull(const QJsonValue& record, Campi campi);

// The position of the record whose `id` equals `id`, or -1.
qsizetype posizioneDi(const QList<QJsonObject>& lista, const QJsonValue& id);
// Whether a value is neither null nor absent.
bool impostato(const QJsonValue& valore);

// The id of a record an insert adds to `lista`, the rows of the database table `tabella`: the
// text id the program chose and sent in `dati`, refused as the table's primary key refuses it
// when a row already has it; the store's next one when none was sent.
QString idDelNuovo(StoreDemo& store, const QList<QJsonObject>& lista, const QJsonObject& dati,
                   const QString& prefisso, QStringView tabella);

// "Copies the changes": every member of `modifiche` onto the record, nulls included.
// `{alias: {id}}`, or `{alias: null}` when no record has the variable `id`.
QJsonObject aggiornaPerId(QList<QJsonObject>& lista, const Variabili& variabili, QStringView alias);
// Removes the record with the variable `id`; `{alias: {id}}`, or `{alias: null}`.
QJsonObject eliminaPerId(QList<QJsonObject>& lista, const Variabili& variabili, QStringView alias);

// Lookups built once per call, for handlers that join long lists. Only text ids are indexed:
// an id of another kind can never equal a record's id, which is always a text.
// Position of the first record with each id.
QHash<QString, qsizetype> indicePerId(const QList<QJsonObject>& lista);
// The record with `id` through its index, or null.
QJsonValue cercaPerId(const QList<QJsonObject>& lista, const QHash<QString, qsizetype>& indice,
                      const QJsonValue& id);
// Positions of the records by the text value of `campo`, each group in list order.
QHash<QString, QList<qsizetype>> raggruppaPer(const QList<QJsonObject>& lista, QStringView campo);
// The records of `lista` at `posizioni`, in that order.
QList<QJsonObject> aPosizioni(const QList<QJsonObject>& lista, const QList<qsizetype>& posizioni);

QJsonArray comeArray(const QList<QJsonObject>& lista);

// The work items of each site with the fields that the progress figures read, in list order:
// the site list and the dashboard carry them the same way.
QHash<QString, QJsonArray> lavorazioniPerCantiere(const QList<QJsonObject>& lavorazioni);

enum class Verso { Crescente, Decrescente };
// Positions of the records in the order of the text of `campo`, compared in Italian as a whole
// text; stable, so equal texts keep their list order. A value that is not a text sorts as "".
QList<qsizetype> ordinePerTesto(const QList<QJsonObject>& righe, QStringView campo, Verso verso);
// The records themselves in that order.
QList<QJsonObject> ordinatiPerTesto(const QList<QJsonObject>& righe, QStringView campo,
                                    Verso verso);
// Locale-aware comparison of two texts, for sorts on more than one key.
int confrontaTesti(const QString& a, const QString& b);

// A value as the message of a refusal shows it.
QString testoPerMessaggio(const QJsonValue& valore);

} // namespace orvek::demo::dettaglio
