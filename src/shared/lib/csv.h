#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Lists written for a spreadsheet in Italian settings (LibreOffice, Excel): UTF-8 with its byte
// order mark, so that accents and "€" are read right; fields separated by semicolons, because
// the comma is the decimal mark; lines ended by CR LF. A field that holds a semicolon, a double
// quote or a line break is quoted, its quotes doubled. A text that a spreadsheet would run as a
// formula (it begins with = + - or @) is written after an apostrophe; numbers are left alone.
namespace orvek {

// The first row is the headings.
QByteArray testoCsv(const QList<QStringList>& righe);

// An amount as a spreadsheet in Italian reads a number: decimal comma, two decimals, no
// thousands separator and no currency (1234,56; -12,50).
QString importoCsv(double importo);

// An ISO date (YYYY-MM-DD…) as 15/12/2026, which the spreadsheet reads as a date; empty when
// there is none or it cannot be read.
QString dataCsv(const QString& iso);

} // namespace orvek
