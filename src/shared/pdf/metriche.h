#pragma once

#include "shared/pdf/nodo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <vector>

// Text as the standard fonts see it: encoded in WinAnsi (the encoding these fonts carry in
// every PDF reader) and measured with the fonts' own widths, as libharu knows them.
namespace orvek::pdf {

// The text in WinAnsi bytes, one byte per character. A character the encoding lacks (CJK,
// emoji, most symbols) becomes "?"; a line break stays '\n', a tab becomes a space, other
// control characters and the soft hyphen are dropped. Never a zero byte.
QByteArray codificaWinAnsi(QStringView testo);

// Widths in thousandths of the size for each WinAnsi byte, and the vertical metrics.
struct Metriche {
    std::array<double, 256> larghezze{};
    double ascendente = 0;
    double discendente = 0;
    // Height of the font's bounding box: the line height when none is given.
    double altezzaRiquadro = 0;
};

// Read once from libharu, at the first use.
const Metriche& metriche(Carattere carattere);

// From the start of the first glyph to the end of the last, with the letter spacing between
// characters (a trailing one does not count).
double larghezzaTesto(QByteArrayView byte, const StileRisolto& stile);
// The distance between two lines.
double altezzaRiga(const StileRisolto& stile);

// The text broken into lines no wider than `larghezza`: at '\n', then at spaces; a word wider
// than the line is cut between characters. An empty text has no lines; an empty paragraph
// between two '\n' is an empty line.
std::vector<RigaTesto> spezzaRighe(QByteArrayView byte, const StileRisolto& stile,
                                   double larghezza);

} // namespace orvek::pdf
