#pragma once

#include <QString>
#include <QStringList>

// Finding rows by what the user types: texts are compared folded, without accents and case, so
// that "perche" finds "Perché" and "ROSSI" finds "Rossi".
namespace orvek {

// `testo` in lower case without accents (é → e, À → a, ç → c); other characters are kept.
QString piega(const QString& testo);

// What the user typed, folded once: every word of it must occur in a row's folded key, in any
// order. An empty or blank text finds every row.
class Ricerca {
public:
    Ricerca() = default;
    explicit Ricerca(const QString& testo);

    bool vuota() const { return m_parole.isEmpty(); }
    // `chiave` is already folded (piega): rows fold their key once, not at every keystroke.
    bool trova(const QString& chiave) const;

private:
    QStringList m_parole;
};

} // namespace orvek
