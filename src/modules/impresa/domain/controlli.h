#pragma once

#include <QString>

#include <optional>

// The checks of the firm's data form. Each takes the text as typed and answers with the message
// shown under its field, or nothing when the text is acceptable. An empty optional field is
// acceptable: only the company name is required.
namespace orvek::impresa {

// Spaces are typed in IBANs and VAT numbers to read them: they are not part of the value.
QString senzaSpazi(const QString& testo);
// The IBAN as it is stored and printed: capitals, no spaces.
QString ibanNormalizzato(const QString& testo);
// In groups of four, as it is read aloud and printed.
QString ibanPerLettura(const QString& iban);

// Letters and digits of a known length whose mod-97 remainder is 1 (ISO 13616).
bool ibanValido(const QString& iban);
bool emailValida(const QString& email);

std::optional<QString> erroreRagioneSociale(const QString& testo);
std::optional<QString> errorePartitaIva(const QString& testo);
// A person's sixteen-character code, or a company's eleven digits.
std::optional<QString> erroreCodiceFiscale(const QString& testo);
std::optional<QString> erroreIban(const QString& testo);
std::optional<QString> erroreEmail(const QString& testo);
std::optional<QString> errorePec(const QString& testo);
std::optional<QString> erroreCap(const QString& testo);
std::optional<QString> erroreProvincia(const QString& testo);

} // namespace orvek::impresa
