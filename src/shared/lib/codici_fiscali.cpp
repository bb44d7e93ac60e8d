/*
 * Checks Italian VAT numbers, personal tax codes and province abbreviations without any lookup
 * outside the program. The tax code check goes from general to particular: length, kind of
 * character at each position, month, day and finally the check character, stopping at the first
 * failure with its message. The yes-or-no answer for a person's code comes from that same path, so
 * the two cannot disagree.
 */
#include "shared/lib/codici_fiscali.h"

#include <array>

using namespace Qt::StringLiterals;

namespace orvek {

namespace {

// ASCII only, unlike QChar::isDigit, which accepts digits of other scripts whose codes would spoil
// the subtraction of '0'.
bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool maiuscola(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// The homocode letters stand for the digits 0–9 in this order.
constexpr QStringView OMOCODICI = u"LMNPQRSTUV";
// The months January–December.
constexpr QStringView MESI = u"ABCDEHLMPRST";

// The value of a digit or of its homocode letter, or -1.
int valoreCifra(QChar c)
{
    if (cifra(c))
        return c.unicode() - u'0';
    // The index in the list is the digit itself: L gives 0, P gives 3, V gives 9.
    const qsizetype i = OMOCODICI.indexOf(c);
    return i < 0 ? -1 : static_cast<int>(i);
}

} // namespace

bool partitaIvaValida(QStringView partitaIva)
{
    if (partitaIva.size() != 11)
        return false;
    int somma = 0;
    for (qsizetype i = 0; i < 11; ++i) {
        const QChar c = partitaIva[i];
        if (!cifra(c))
            return false;
        int valore = c.unicode() - u'0';
        // The check digit has been tested as a digit like the others, but stays out of the sum it
        // is compared with.
        if (i == 10)
            break;
        // The digits in even places (second, fourth…) count double, less nine above nine.
        if (i % 2 == 1) {
            valore *= 2;
            if (valore > 9)
                valore -= 9;
        }
        somma += valore;
    }
    // For 12345678903 the odd places give 25 and the doubled ones 4 + 8 + 3 + 7 + 0 = 22; 47
    // leaves 7, so the check digit is 3. The outer remainder turns 10 into 0 when the sum ends in
    // 0.
    return (10 - somma % 10) % 10 == partitaIva[10].unicode() - u'0';
}

QChar carattereControlloCodiceFiscale(QStringView quindici)
{
    // Characters in odd places (first, third…) are worth these, by digit or letter position.
    static constexpr std::array<int, 26> DISPARI{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    if (quindici.size() != 15)
        return {};
    int somma = 0;
    for (qsizetype i = 0; i < 15; ++i) {
        const QChar c = quindici[i];
        int posizione = 0;
        if (cifra(c))
            posizione = c.unicode() - u'0';
        else if (maiuscola(c))
            posizione = c.unicode() - u'A';
        else
            return {};
        // An even index is an odd place, counted from one. A digit and the letter at the same
        // position weigh the same (1 and B), while a homocode letter weighs as a letter, so
        // replacing a digit can change the check character.
        somma += i % 2 == 0 ? DISPARI[static_cast<std::size_t>(posizione)] : posizione;
    }
    // For RSSMRA85T10A562 the sum is 122, which leaves 18 after division by 26: the letter S.
    return QChar(u'A' + somma % 26);
}

std::optional<QString> motivoCodiceFiscalePersona(QStringView codice)
{
    if (codice.size() != 16)
        return QStringLiteral("Il codice fiscale di una persona ha 16 caratteri.");
    const auto forma = QStringLiteral("Il codice fiscale non ha la forma di un codice fiscale "
                                      "(es. RSSMRA85T10A562S).");
    // Letters where letters belong: surname, name, month, the place's initial, the check.
    for (const qsizetype i : {0, 1, 2, 3, 4, 5, 8, 11, 15}) {
        if (!maiuscola(codice[i]))
            return forma;
    }
    // Digits (or their homocode letters) for year, day and the place's number.
    for (const qsizetype i : {6, 7, 9, 10, 12, 13, 14}) {
        if (valoreCifra(codice[i]) < 0)
            return forma;
    }
    if (!MESI.contains(codice[8]))
        return QStringLiteral("Il codice fiscale non è valido: %1 non indica un mese.")
            .arg(codice[8]);
    // Homocode letters are decoded first, so "MP" is day 13. Values from 41 to 71 are days 1 to 31
    // with 40 added; 32 to 40 belong to neither range.
    const int giorno = valoreCifra(codice[9]) * 10 + valoreCifra(codice[10]);
    if (!((giorno >= 1 && giorno <= 31) || (giorno >= 41 && giorno <= 71)))
        return QStringLiteral("Il codice fiscale non è valido: il giorno di nascita non esiste.");
    // Last, so that a wrong month or day gets its own message. The fifteen characters are already
    // known to be capitals or digits, so the computed character is never null here.
    if (carattereControlloCodiceFiscale(codice.first(15)) != codice[15])
        return QStringLiteral(
            "Il codice fiscale non è valido: il carattere di controllo non corrisponde.");
    return std::nullopt;
}

bool codiceFiscalePersonaValido(QStringView codice)
{
    return !motivoCodiceFiscalePersona(codice).has_value();
}

const QStringList& sigleProvince()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList SIGLE{
        u"AG"_s, u"AL"_s, u"AN"_s, u"AO"_s, u"AP"_s, u"AQ"_s, u"AR"_s, u"AT"_s, u"AV"_s, u"BA"_s,
        u"BG"_s, u"BI"_s, u"BL"_s, u"BN"_s, u"BO"_s, u"BR"_s, u"BS"_s, u"BT"_s, u"BZ"_s, u"CA"_s,
        u"CB"_s, u"CE"_s, u"CH"_s, u"CI"_s, u"CL"_s, u"CN"_s, u"CO"_s, u"CR"_s, u"CS"_s, u"CT"_s,
        u"CZ"_s, u"EN"_s, u"FC"_s, u"FE"_s, u"FG"_s, u"FI"_s, u"FM"_s, u"FR"_s, u"GE"_s, u"GO"_s,
        u"GR"_s, u"IM"_s, u"IS"_s, u"KR"_s, u"LC"_s, u"LE"_s, u"LI"_s, u"LO"_s, u"LT"_s, u"LU"_s,
        u"MB"_s, u"MC"_s, u"ME"_s, u"MI"_s, u"MN"_s, u"MO"_s, u"MS"_s, u"MT"_s, u"NA"_s, u"NO"_s,
        u"NU"_s, u"OG"_s, u"OR"_s, u"OT"_s, u"PA"_s, u"PC"_s, u"PD"_s, u"PE"_s, u"PG"_s, u"PI"_s,
        u"PN"_s, u"PO"_s, u"PR"_s, u"PT"_s, u"PU"_s, u"PV"_s, u"PZ"_s, u"RA"_s, u"RC"_s, u"RE"_s,
        u"RG"_s, u"RI"_s, u"RM"_s, u"RN"_s, u"RO"_s, u"SA"_s, u"SI"_s, u"SO"_s, u"SP"_s, u"SR"_s,
        u"SS"_s, u"SU"_s, u"SV"_s, u"TA"_s, u"TE"_s, u"TN"_s, u"TO"_s, u"TP"_s, u"TR"_s, u"TS"_s,
        u"TV"_s, u"UD"_s, u"VA"_s, u"VB"_s, u"VC"_s, u"VE"_s, u"VI"_s, u"VR"_s, u"VS"_s, u"VT"_s,
        u"VV"_s,
    };
    return SIGLE;
}

bool siglaProvinciaValida(QStringView sigla)
{
    if (sigla.size() != 2)
        return false;
    return sigleProvince().contains(sigla.toString().toUpper());
}

} // namespace orvek
