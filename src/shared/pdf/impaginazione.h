#pragma once

#include "shared/pdf/documento.h"

#include <QByteArray>

#include <memory>
#include <variant>
#include <vector>

// The first half of writing a document: every node measured, the flow broken into pages and
// each page turned into a list of drawing operations. Coordinates are points from the top-left
// corner of the page, y growing downwards.
namespace orvek::pdf {

// A filled rectangle, or its outline when `tratto` is above zero (the outline is centred on the
// rectangle's edge).
struct Rettangolo {
    double x = 0;
    double y = 0;
    double larghezza = 0;
    double altezza = 0;
    double raggio = 0;
    Colore colore;
    double tratto = 0;
};

// One line of text; `linea` is its baseline.
struct TestoPosato {
    double x = 0;
    double linea = 0;
    QByteArray byte;
    Carattere carattere = Carattere::Helvetica;
    double corpo = 0;
    Colore colore;
    double spaziatura = 0;
    double larghezza = 0;
};

struct ImmaginePosata {
    double x = 0;
    double y = 0;
    double larghezza = 0;
    double altezza = 0;
    std::shared_ptr<const Immagine> immagine;
};

using Operazione = std::variant<Rettangolo, TestoPosato, ImmaginePosata>;

struct PaginaImpaginata {
    std::vector<Operazione> operazioni;
};

struct Impaginato {
    double larghezzaPagina = 0;
    double altezzaPagina = 0;
    std::vector<PaginaImpaginata> pagine;
};

// Resolves the styles in the document's nodes, then lays it out.
Impaginato impagina(Documento& documento);

} // namespace orvek::pdf
