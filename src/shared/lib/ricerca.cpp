#include "shared/lib/ricerca.h"

namespace orvek {

QString piega(const QString& testo)
{
    bool ascii = true;
    for (const QChar c : testo) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Most keys are plain ASCII: lower case is all they need.
    if (ascii)
        return testo.toLower();
    const QString scomposto = testo.normalized(QString::NormalizationForm_KD);
    QString piegato;
    piegato.reserve(scomposto.size());
    for (const QChar c : scomposto) {
        // The accents are the combining marks the decomposition leaves after their letter.
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        piegato.append(c);
    }
    return piegato.toCaseFolded();
}

// Tabs and other blanks separate words as spaces do.
Ricerca::Ricerca(const QString& testo)
    : m_parole(piega(testo.simplified()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
{}

bool Ricerca::trova(const QString& chiave) const
{
    for (const QString& parola : m_parole) {
        if (!chiave.contains(parola))
            return false;
    }
    return true;
}

} // namespace orvek
