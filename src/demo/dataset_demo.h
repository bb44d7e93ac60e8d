#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

// The records with which demonstration mode starts: every screen has content and every warning
// state shows on the first day. Dates are relative to the day the dataset is built, except the
// employees' hiring dates; record numbers carry the year 2026.
namespace orvek::demo {

// The calendar day `n` days after `oggi` (before it when negative), as YYYY-MM-DD. Calendar
// arithmetic, so a daylight-saving change never moves the result.
QString fraGiorni(int n, QDate oggi);
// As above from today's local date (the clock seam).
QString fraGiorni(int n);

// Thirteen ordered lists in the field names of the records; the order of each list is the order
// in which the demo backend returns records wherever it does not sort.
struct DatasetDemo {
    QString oggi;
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
    // The firm's own data: one row.
    QList<QJsonObject> impresa;
};

// Builds the dataset relative to today, read once from the clock seam.
DatasetDemo costruisciDataset();

} // namespace orvek::demo
