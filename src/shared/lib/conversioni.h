#pragma once

#include <QString>

#include <optional>

// The conversions between form fields and values: users type a comma for the decimal point.
// Every dialog that takes decimals or optional texts reads them here.
namespace orvek {

// "12,5" → 12.5. The first comma becomes a point and the whole text, blanks around it aside,
// must be a decimal number (sign, digits, fraction, exponent); anything else reads as 0, so
// "1.234,56" is 0 rather than a guess.
double numerico(const QString& testo);

// The decimal the text holds, read as numerico reads it; nothing when the text is no number
// (an empty text included), for fields that must tell "not a number" apart from 0.
std::optional<double> decimale(const QString& testo);

// 12.5 → "12,5": the shortest text that reads back as the same double, without exponent for
// ordinary magnitudes.
QString testo(double valore);

// The text without surrounding blanks, or nothing when only blanks were there.
std::optional<QString> vuoto(const QString& testo);

// What a form says of a date field whose text names no day.
inline const QString MESSAGGIO_DATA_NON_VALIDA =
    QStringLiteral("Data non valida: scrivila come gg/mm/aaaa.");

} // namespace orvek
