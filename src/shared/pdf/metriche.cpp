/*
 * Encodes text as WinAnsi bytes, measures those bytes and breaks them into lines. Encoding comes
 * first, because measuring and breaking look each byte up in a 256-entry width table. The two
 * tables, one per font, are static and shared by all later calls. Their values are in thousandths
 * of the size, hence the scaling by corpo / 1000.
 */
#include "shared/pdf/metriche.h"

#include <QString>

#include <algorithm>
#include <hpdf.h>
#include <memory>
#include <stdexcept>

namespace orvek::pdf {

namespace {

// The Windows-1252 characters between 0x80 and 0x9F; the rest of 0xA0–0xFF is Latin-1 itself.
constexpr std::array<char16_t, 32> CP1252_80_9F{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteWinAnsi(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return static_cast<char>(c);
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<char>(static_cast<unsigned char>(c));
    // The index is the offset from 0x80: U+2019 sits at 18 and becomes byte 0x92. Zeros mark slots
    // without a character.
    for (std::size_t i = 0; i < CP1252_80_9F.size(); ++i) {
        if (CP1252_80_9F[i] != 0 && CP1252_80_9F[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Fills the tables from libharu's own font data, so that what we measure is what it writes.
Metriche leggiMetriche(const char* nome)
{
    // The font belongs to this temporary document, freed on return, so its figures are copied into
    // plain numbers.
    const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> documento(
        HPDF_New(nullptr, nullptr), &HPDF_Free);
    if (!documento)
        throw std::runtime_error("libharu non disponibile");
    HPDF_Font font = HPDF_GetFont(documento.get(), nome, "WinAnsiEncoding");
    if (!font)
        throw std::runtime_error("carattere standard non disponibile");
    Metriche m;
    for (int c = 1; c < 256; ++c) {
        const HPDF_BYTE byte = static_cast<HPDF_BYTE>(c);
        m.larghezze[static_cast<std::size_t>(c)] = HPDF_Font_TextWidth(font, &byte, 1).width;
    }
    m.ascendente = HPDF_Font_GetAscent(font);
    m.discendente = HPDF_Font_GetDescent(font);
    const HPDF_Box riquadro = HPDF_Font_GetBBox(font);
    // The bottom lies below the baseline and is negative: a top of 900 and a bottom of -200 give
    // 1100.
    m.altezzaRiquadro = riquadro.top - riquadro.bottom;
    return m;
}

} // namespace

QByteArray codificaWinAnsi(QStringView testo)
{
    // Composed form first, so that a letter typed as base + accent finds its accented byte.
    const QString composto = testo.toString().normalized(QString::NormalizationForm_C);
    QByteArray byte;
    byte.reserve(composto.size());
    // Going by code points rather than QChars gives a surrogate pair one "?" instead of two.
    for (const char32_t c : composto.toUcs4()) {
        if (c == u'\n') {
            byte.append('\n');
        } else if (c == u'\t') {
            // Tested after '\n' and '\t', which are below 0x20 too. The soft hyphen must be caught
            // here, since byteWinAnsi would pass it through as Latin-1.
            byte.append(' ');
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD) {
            continue;
        } else {
            byte.append(byteWinAnsi(c));
        }
    }
    return byte;
}

const Metriche& metriche(Carattere carattere)
{
    // The first call fills both tables, whichever font it asks for. If libharu fails, the
    // exception leaves that table unset and the next call tries again.
    static const Metriche normale = leggiMetriche("Helvetica");
    static const Metriche grassetto = leggiMetriche("Helvetica-Bold");
    return carattere == Carattere::HelveticaGrassetto ? grassetto : normale;
}

double larghezzaTesto(QByteArrayView byte, const StileRisolto& stile)
{
    // Without this, an empty text would measure minus one letter space. Three bytes of 500 units
    // at size 10 with spacing 1 give 15 + 2 = 17 points.
    if (byte.isEmpty())
        return 0;
    const auto& larghezze = metriche(stile.carattere).larghezze;
    double unita = 0;
    for (const char c : byte)
        unita += larghezze[static_cast<unsigned char>(c)];
    return unita * stile.corpo / 1000 + stile.spaziatura * static_cast<double>(byte.size() - 1);
}

double altezzaRiga(const StileRisolto& stile)
{
    if (stile.interlinea)
        return *stile.interlinea * stile.corpo;
    return metriche(stile.carattere).altezzaRiquadro * stile.corpo / 1000;
}

std::vector<RigaTesto> spezzaRighe(QByteArrayView byte, const StileRisolto& stile, double larghezza)
{
    std::vector<RigaTesto> righe;
    if (byte.isEmpty())
        return righe;
    const auto& larghezze = metriche(stile.carattere).larghezze;
    const double scala = stile.corpo / 1000;
    const double cs = stile.spaziatura;
    // The tolerance absorbs rounding, so that a text given exactly its own measured width does not
    // wrap: here widths are scaled byte by byte, in larghezzaTesto after summing.
    const double limite = larghezza + 1e-6;

    // Trailing spaces of a line are not drawn and take no room.
    const auto aggiungi = [&](QByteArrayView parte) {
        qsizetype fine = parte.size();
        while (fine > 0 && parte[fine - 1] == ' ')
            --fine;
        const QByteArrayView visibile = parte.first(fine);
        righe.push_back({visibile.toByteArray(), larghezzaTesto(visibile, stile)});
    };

    qsizetype inizioParagrafo = 0;
    // The comparison includes the end, so a text closing with '\n' gets a final empty line: "a\n"
    // gives two lines.
    while (inizioParagrafo <= byte.size()) {
        qsizetype fineParagrafo = byte.indexOf('\n', inizioParagrafo);
        if (fineParagrafo < 0)
            fineParagrafo = byte.size();
        const QByteArrayView paragrafo =
            byte.sliced(inizioParagrafo, fineParagrafo - inizioParagrafo);
        if (paragrafo.isEmpty())
            righe.push_back({});

        qsizetype i = 0;
        const qsizetype n = paragrafo.size();
        while (i < n) {
            double x = 0;
            qsizetype ultimoSpazio = -1;
            qsizetype j = i;
            bool spezzata = false;
            for (; j < n; ++j) {
                const char c = paragrafo[j];
                const double avanzamento = larghezze[static_cast<unsigned char>(c)] * scala + cs;
                // A space never breaks a line, and j > i keeps at least one byte on each, so the
                // loop always advances. The last letter's spacing is not counted: with limit 10,
                // glyphs of 4 and spacing 1, the second ends at 5 + 5 - 1 = 9 and fits, the third
                // at 14 does not.
                if (c != ' ' && j > i && x + avanzamento - cs > limite) {
                    spezzata = true;
                    break;
                }
                if (c == ' ')
                    ultimoSpazio = j;
                x += avanzamento;
            }
            if (!spezzata) {
                aggiungi(paragrafo.sliced(i));
                break;
            }
            // Goes back to the last space, and the word after it is measured again on the next
            // line. If "uno due tre" overflows at the "r", "uno due" is added and i moves to the
            // "t".
            if (ultimoSpazio >= i) {
                const QByteArrayView prima = paragrafo.sliced(i, ultimoSpazio - i);
                // Only spaces before the word that does not fit: no blank line for them.
                if (std::any_of(prima.begin(), prima.end(), [](char c) { return c != ' '; }))
                    aggiungi(prima);
                i = ultimoSpazio + 1;
            } else {
                // One word wider than the line: cut it where it overflows.
                aggiungi(paragrafo.sliced(i, j - i));
                i = j;
            }
            while (i < n && paragrafo[i] == ' ')
                ++i;
        }
        inizioParagrafo = fineParagrafo + 1;
    }
    return righe;
}

} // namespace orvek::pdf
