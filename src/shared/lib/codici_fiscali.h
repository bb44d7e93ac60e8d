#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The Italian identifiers people and firms are known by, checked by their official algorithms:
// what a typo most often breaks is the check character, which a shape alone never sees.
namespace orvek {

// Eleven digits whose last is the check digit (the Luhn-like rule of the VAT register).
bool partitaIvaValida(QStringView partitaIva);

// A person's sixteen-character tax code, in capitals: surname and name letters, year, month
// letter, day (plus 40 for women), place code and check character; digits of the date and place
// may be replaced by the homocode letters L M N P Q R S T U V, as the register does for people
// whose codes would coincide.
bool codiceFiscalePersonaValido(QStringView codice);

// Why a person's code (capitals, no spaces) is not valid, in the words a form shows under its
// field; nothing when it is.
std::optional<QString> motivoCodiceFiscalePersona(QStringView codice);

// The check character of the first fifteen characters of a person's code; a null QChar when they
// hold a character that is neither an ASCII capital nor a digit.
QChar carattereControlloCodiceFiscale(QStringView quindiciCaratteri);

// The abbreviations of the Italian provinces and metropolitan cities, as car plates and
// addresses use them (the Sardinian ones of the 2005–2016 order included, in use again).
const QStringList& sigleProvince();

// One of the above, in any case.
bool siglaProvinciaValida(QStringView sigla);

} // namespace orvek
