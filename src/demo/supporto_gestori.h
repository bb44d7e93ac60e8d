#pragma once

#include "demo/gestori_demo.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRegularExpression>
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

// The record as the variables' `modifiche` would leave it, nulls included: what a rule looks at
// before the write.
QJsonObject conModifiche(QJsonObject record, const Variabili& variabili);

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

// The foreman's form of a read (shared/nhost/forme.h): the office's handler, with `campo` taken
// out of every object of its answer, as his token reads no money field.
Gestore senzaCampo(Gestore gestore, QString campo);

// ---- The rules the firm's database holds, refused with the texts the GraphQL engine passes on.

// A refusal raised by a rule of the database: "Check constraint violation. orvek:<codice>:
// <frase>", code permission-error.
[[noreturn]] void rifiutaPerRegola(QStringView codice, const QString& frase);
// A CHECK constraint of `tabella` that the new row breaks, code permission-error.
[[noreturn]] void rifiutaPerVincolo(QStringView tabella, QStringView vincolo);
// A unique constraint or index, code constraint-violation.
[[noreturn]] void rifiutaDuplicato(QStringView vincolo);

// How a table numbers its records: the column, the shape that captures year and number, and
// the names of the shape's CHECK and of the unique index by year and numeric value.
struct Numerazione {
    QStringView tabella;
    QStringView campo;
    QRegularExpression forma;
    QStringView vincoloForma;
    QStringView vincoloUnico;
};
extern const Numerazione NUMERAZIONE_PREVENTIVI;
extern const Numerazione NUMERAZIONE_CONTRATTI;
extern const Numerazione NUMERAZIONE_CANTIERI;

// Refuses a record whose number (when it has one) is not written in the table's shape.
void controllaFormaNumero(const Numerazione& numerazione, const QJsonObject& record);
// Refuses a record whose number has the year and numeric value of another record of `lista`
// (PREV/2026/0007 and PREV/2026/00007 are the same number); the record itself, by id, is no
// other.
void controllaNumeroLibero(const Numerazione& numerazione, const QList<QJsonObject>& lista,
                           const QJsonObject& record);

// A quote's state may go from `da` to `a`: along the lifecycle, or the same state again.
bool transizioneAmmessa(const QString& da, const QString& a);
// Before a quote becomes `dopo`: an approved quote changes no column, a state moves only along
// the lifecycle, the number keeps its shape and stays free.
void controllaModificaPreventivo(const StoreDemo& store, const QJsonObject& prima,
                                 const QJsonObject& dopo);
// Before an item of the quote `preventivoId` is inserted, changed or deleted.
void controllaVociModificabili(const StoreDemo& store, const QJsonValue& preventivoId);
// Before a quote is deleted: only a draft.
void controllaEliminazionePreventivo(const QJsonObject& preventivo);
// Before a contract is inserted: an approved quote with items and a positive taxable amount, the
// quote's customer and site, a positive amount. Yields the quote's taxable amount, which the
// contract keeps.
double controllaNuovoContratto(const StoreDemo& store, const QJsonObject& contratto);

// A quote's items in the one order they are read, summed and printed in: `ordine`, then `id`.
void ordinaVoci(QList<QJsonObject>& voci);

} // namespace orvek::demo::dettaglio
