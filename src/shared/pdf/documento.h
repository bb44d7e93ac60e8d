#pragma once

#include "shared/pdf/nodo.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace orvek::pdf {

// A4 portrait, in points.
inline constexpr double LARGHEZZA_A4 = 595.28;
inline constexpr double ALTEZZA_A4 = 841.89;

struct InfoDocumento {
    QString titolo;
    QString autore;
    QString soggetto;
};

// Drawn on every page at the same place, made when the number of pages is known (the footer
// with "page N of M").
struct ElementoFisso {
    std::function<Nodo(int pagina, int pagine)> crea;
    double sinistra = 0;
    double destra = 0;
    // From the bottom edge of the page to the bottom edge of the element.
    double dalBasso = 0;
};

struct Documento {
    InfoDocumento info;
    double larghezzaPagina = LARGHEZZA_A4;
    double altezzaPagina = ALTEZZA_A4;
    // The space around the flowing content.
    Lati margini;
    // The text style of everything that does not say otherwise.
    StileRisolto stile;
    // Top to bottom, breaking pages where needed.
    std::vector<Nodo> flusso;
    std::vector<ElementoFisso> fissi;
};

// A failure of the PDF writer itself.
class ErrorePdf : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lays the document out, then writes it: the PDF bytes, in memory. Throws ErrorePdf.
QByteArray generaPdf(Documento documento);

} // namespace orvek::pdf
