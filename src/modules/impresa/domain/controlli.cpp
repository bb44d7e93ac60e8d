/*
 * Checks and normalises the text typed in the firm's form. The functions returning an optional
 * message clean the text first, by trimming it or by removing its spaces, then accept an empty
 * value where the field is optional and go from the coarsest test to the finest, so that the
 * message names the first thing wrong. They only judge: the cleaned value is not handed back, and
 * whoever saves the text must normalise it in the same way.
 */
#include "modules/impresa/domain/controlli.h"

#include "shared/lib/codici_fiscali.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvek::impresa {

namespace {

const QRegularExpression UNDICI_CIFRE(QStringLiteral("^[0-9]{11}$"));
// Two letters, two digits and 11 to 30 more characters: 15 to 34 in all, capitals only.
const QRegularExpression FORMA_IBAN(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
// Something before the @, a domain with a dot, no spaces: what a user expects to be refused.
const QRegularExpression
    FORMA_EMAIL(QStringLiteral("^[^\\s@]+@[^\\s@.]+(\\.[^\\s@.]+)*\\.[A-Za-z]{2,}$"));
const QRegularExpression CINQUE_CIFRE(QStringLiteral("^[0-9]{5}$"));

// The lengths of the countries a firm here meets; others are checked by the remainder alone.
int lunghezzaIban(const QString& paese)
{
    if (paese == u"IT" || paese == u"SM")
        return 27;
    if (paese == u"DE")
        return 22;
    if (paese == u"FR" || paese == u"MC")
        return 27;
    if (paese == u"CH")
        return 21;
    if (paese == u"AT")
        return 20;
    if (paese == u"ES")
        return 24;
    // Zero stands for a country without a listed length, and callers then skip the length test.
    return 0;
}

} // namespace

QString senzaSpazi(const QString& testo)
{
    QString risultato;
    risultato.reserve(testo.size());
    // isSpace also covers tabs and non-breaking spaces, which pasted text often brings along.
    for (const QChar c : testo) {
        if (!c.isSpace())
            risultato.append(c);
    }
    return risultato;
}

QString ibanNormalizzato(const QString& testo)
{
    return senzaSpazi(testo).toUpper();
}

QString ibanPerLettura(const QString& iban)
{
    const QString compatto = ibanNormalizzato(iban);
    QStringList gruppi;
    // mid stops at the end of the text, so the last group may be shorter: 27 characters give six
    // groups of four and one of three.
    for (qsizetype i = 0; i < compatto.size(); i += 4)
        gruppi.append(compatto.mid(i, 4));
    return gruppi.join(QLatin1Char(' '));
}

// Expects text already passed through ibanNormalizzato: a space or a small letter fails the shape
// test.
bool ibanValido(const QString& iban)
{
    if (!FORMA_IBAN.match(iban).hasMatch())
        return false;
    const int attesa = lunghezzaIban(iban.left(2));
    if (attesa != 0 && iban.size() != attesa)
        return false;
    // The first four characters go to the end, letters become 10…35, and the whole number must
    // leave 1 when divided by 97; computed piece by piece, it is far longer than any integer.
    const QString riordinato = iban.mid(4) + iban.left(4);
    int resto = 0;
    for (const QChar c : riordinato) {
        // The shape test has left only A-Z and 0-9, so a letter always falls between 10 and 35. It
        // takes two decimal places and a digit one: from remainder 5, an A gives 510 % 97 = 25,
        // and a following 7 gives 257 % 97 = 63.
        const int valore = c.isDigit() ? c.digitValue() : c.unicode() - u'A' + 10;
        resto = valore >= 10 ? (resto * 100 + valore) % 97 : (resto * 10 + valore) % 97;
    }
    return resto == 1;
}

bool emailValida(const QString& email)
{
    return FORMA_EMAIL.match(email).hasMatch();
}

std::optional<QString> erroreRagioneSociale(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return QStringLiteral("Indica la ragione sociale dell’impresa.");
    return std::nullopt;
}

// The length comes before the check digit, so a number cut short is reported as such and
// partitaIvaValida receives exactly eleven digits.
std::optional<QString> errorePartitaIva(const QString& testo)
{
    const QString valore = senzaSpazi(testo);
    if (valore.isEmpty())
        return std::nullopt;
    if (!UNDICI_CIFRE.match(valore).hasMatch())
        return QStringLiteral("La partita IVA deve avere 11 cifre.");
    if (!partitaIvaValida(valore))
        return QStringLiteral(
            "La partita IVA non è valida: la cifra di controllo non corrisponde.");
    return std::nullopt;
}

std::optional<QString> erroreCodiceFiscale(const QString& testo)
{
    const QString valore = senzaSpazi(testo).toUpper();
    if (valore.isEmpty())
        return std::nullopt;
    // Eleven digits mean a company's code, which is held to the same check digit as a VAT number.
    // This goes before the length test, which would otherwise refuse it for not having sixteen
    // characters.
    if (UNDICI_CIFRE.match(valore).hasMatch()) {
        if (partitaIvaValida(valore))
            return std::nullopt;
        return QStringLiteral(
            "Il codice fiscale non è valido: la cifra di controllo non corrisponde.");
    }
    if (valore.size() != 16)
        return QStringLiteral(
            "Il codice fiscale ha 16 caratteri, oppure 11 cifre per una società.");
    // Sixteen characters are left to the check for persons, whose answer, a message or nothing, is
    // passed on as it is.
    return motivoCodiceFiscalePersona(valore);
}

std::optional<QString> erroreIban(const QString& testo)
{
    const QString valore = ibanNormalizzato(testo);
    if (valore.isEmpty())
        return std::nullopt;
    if (!FORMA_IBAN.match(valore).hasMatch())
        return QStringLiteral("L’IBAN inizia con la sigla del paese e due cifre di controllo "
                              "(es. IT60 X054 2811 1010 0000 0123 456).");
    // Shape and length are tested here although ibanValido repeats them, because it only answers
    // yes or no. An IT code of 26 characters is told that 27 are needed.
    const int attesa = lunghezzaIban(valore.left(2));
    if (attesa != 0 && valore.size() != attesa)
        return QStringLiteral("Un IBAN %1 ha %2 caratteri: ne sono stati scritti %3.")
            .arg(valore.left(2))
            .arg(attesa)
            .arg(valore.size());
    // Shape and length have passed by now, so a refusal can only come from the remainder.
    if (!ibanValido(valore))
        return QStringLiteral("L’IBAN non è valido: le cifre di controllo non corrispondono.");
    return std::nullopt;
}

std::optional<QString> erroreEmail(const QString& testo)
{
    const QString valore = testo.trimmed();
    if (valore.isEmpty() || emailValida(valore))
        return std::nullopt;
    return QStringLiteral("L’indirizzo e-mail non è valido (es. info@impresa.it).");
}

std::optional<QString> errorePec(const QString& testo)
{
    const QString valore = testo.trimmed();
    if (valore.isEmpty() || emailValida(valore))
        return std::nullopt;
    return QStringLiteral("L’indirizzo PEC non è valido (es. impresa@pec.it).");
}

std::optional<QString> erroreCap(const QString& testo)
{
    const QString valore = testo.trimmed();
    if (valore.isEmpty() || CINQUE_CIFRE.match(valore).hasMatch())
        return std::nullopt;
    return QStringLiteral("Il CAP ha 5 cifre.");
}

std::optional<QString> erroreProvincia(const QString& testo)
{
    const QString valore = testo.trimmed();
    if (valore.isEmpty() || siglaProvinciaValida(valore))
        return std::nullopt;
    // A wrong length asks for a two-letter code; two characters that match no province are quoted
    // back instead.
    if (valore.size() != 2)
        return QStringLiteral("Indica la sigla di due lettere della provincia (es. BS).");
    return QStringLiteral("%1 non è la sigla di una provincia italiana (es. BS).")
        .arg(valore.toUpper());
}

} // namespace orvek::impresa
