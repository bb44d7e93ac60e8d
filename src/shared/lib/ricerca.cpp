#include "shared/lib/ricerca.h"

namespace orvek {

QString piega(const QString& testo)
{
    // Character by character: the keys of ten thousand rows are folded at each answer, and
    // only their few accented letters need the decomposition.
    QString piegato;
    piegato.reserve(testo.size());
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            piegato.append(QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u));
            continue;
        }
        if (c.decompositionTag() == QChar::NoDecomposition) {
            if (c.category() != QChar::Mark_NonSpacing)
                piegato.append(c.toCaseFolded());
            continue;
        }
        // The accents are the combining marks the decomposition leaves after their letter.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD)) {
            if (d.category() != QChar::Mark_NonSpacing)
                piegato.append(d.toCaseFolded());
        }
    }
    return piegato;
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
