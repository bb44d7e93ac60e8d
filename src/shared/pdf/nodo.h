#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What a document is made of: boxes laid out in columns or rows, paragraphs of text and images,
// in points, with the few properties our documents use. A document builds a tree of nodes; the
// engine lays it out on pages and draws it.
namespace orvek::pdf {

struct Colore {
    double r = 0;
    double g = 0;
    double b = 0;

    // 0xRRGGBB.
    static constexpr Colore hex(std::uint32_t rgb)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }
    friend bool operator==(const Colore&, const Colore&) = default;
};

// The two standard PDF fonts we write, never embedded.
enum class Carattere : std::uint8_t { Helvetica, HelveticaGrassetto };

// Where children sit across the direction of their box; Estendi makes boxes fill it.
enum class Allineamento : std::uint8_t { Inizio, Centro, Fine, Estendi };
// How the free space along the direction of a box is shared.
enum class Distribuzione : std::uint8_t { Inizio, Centro, Fine, SpazioTra };
enum class AllineamentoTesto : std::uint8_t { Sinistra, Centro, Destra };

struct Lati {
    double sopra = 0;
    double destra = 0;
    double sotto = 0;
    double sinistra = 0;

    static constexpr Lati tutti(double v) { return {v, v, v, v}; }
    static constexpr Lati vh(double verticale, double orizzontale)
    {
        return {verticale, orizzontale, verticale, orizzontale};
    }
    constexpr double orizzontali() const { return sinistra + destra; }
    constexpr double verticali() const { return sopra + sotto; }
};

// Text properties; those left empty are taken from the enclosing box, down to the document's.
struct StileTesto {
    std::optional<Carattere> carattere;
    std::optional<double> corpo;
    std::optional<Colore> colore;
    // Extra space after every character, in points.
    std::optional<double> spaziatura;
    // Line height as a factor of the size; none means the font's own (its bounding box).
    std::optional<double> interlinea;
    std::optional<AllineamentoTesto> allineamento;
};

// A text style with every property decided.
struct StileRisolto {
    Carattere carattere = Carattere::Helvetica;
    double corpo = 9;
    Colore colore;
    double spaziatura = 0;
    std::optional<double> interlinea;
    AllineamentoTesto allineamento = AllineamentoTesto::Sinistra;

    StileRisolto con(const StileTesto& s) const;
};

// A raster image ready for the PDF: 8-bit RGB samples and, when it has transparency, 8-bit alpha.
struct Immagine {
    int larghezza = 0;
    int altezza = 0;
    QByteArray rgb;
    QByteArray alfa;

    // Scaled down (never up) so that neither side exceeds `latoMassimo` pixels: a document needs
    // far fewer pixels than a screen icon, and every pixel is compressed again at each export.
    static std::shared_ptr<const Immagine> daQImage(const QImage& sorgente, int latoMassimo);
};

// One line of a laid-out paragraph, encoded for the standard fonts.
struct RigaTesto {
    QByteArray byte;
    double larghezza = 0;
};

struct Nodo {
    enum class Tipo : std::uint8_t { Scatola, Testo, Immagine };

    Tipo tipo = Tipo::Scatola;

    // Boxes.
    bool inRiga = false;
    std::vector<Nodo> figli;
    double spazio = 0;
    Distribuzione distribuzione = Distribuzione::Inizio;
    Allineamento allineamento = Allineamento::Estendi;
    std::optional<Colore> sfondo;
    Lati bordo;
    Colore coloreBordo;
    double raggio = 0;

    // Every node.
    std::optional<double> larghezzaFissa;
    std::optional<double> altezzaFissa;
    double cresci = 0;
    std::optional<Allineamento> allineamentoProprio;
    Lati margine;
    Lati padding;
    StileTesto stile;
    // Moves whole to the next page rather than being cut.
    bool indivisibile = false;
    // Stays on the page of the first line of what follows it.
    bool conIlSeguente = false;
    // At the top of every page after the one where it first appears (only for the elements of
    // the page flow itself).
    bool ripetuto = false;

    // Text.
    QString testo;
    // Images.
    std::shared_ptr<const pdf::Immagine> immagine;

    // Set by the engine before layout: the style in force and the text encoded.
    StileRisolto risolto;
    QByteArray codificato;
    // Layout memory, so that measuring twice at one width costs nothing.
    mutable double larghezzaRighe = -1;
    mutable std::vector<RigaTesto> righe;
    mutable double larghezzaMisurata = -1;
    mutable double altezzaMisurata = 0;
    mutable std::optional<double> naturale;

    // Fluent setters for building trees in one expression.
    // clang-format off
    Nodo&& larghezza(double v) && { larghezzaFissa = v; return std::move(*this); }
    Nodo&& altezza(double v) && { altezzaFissa = v; return std::move(*this); }
    Nodo&& flessibile(double peso = 1) && { cresci = peso; return std::move(*this); }
    Nodo&& margini(Lati v) && { margine = v; return std::move(*this); }
    Nodo&& sopra(double v) && { margine.sopra = v; return std::move(*this); }
    Nodo&& sotto(double v) && { margine.sotto = v; return std::move(*this); }
    Nodo&& imbottitura(Lati v) && { padding = v; return std::move(*this); }
    Nodo&& distanza(double v) && { spazio = v; return std::move(*this); }
    Nodo&& distribuisci(Distribuzione v) && { distribuzione = v; return std::move(*this); }
    Nodo&& allinea(Allineamento v) && { allineamento = v; return std::move(*this); }
    Nodo&& allineaSe(Allineamento v) && { allineamentoProprio = v; return std::move(*this); }
    Nodo&& fondo(Colore c) && { sfondo = c; return std::move(*this); }
    Nodo&& cornice(Lati spessori, Colore c, double r = 0) &&
    { bordo = spessori; coloreBordo = c; raggio = r; return std::move(*this); }
    Nodo&& arrotonda(double r) && { raggio = r; return std::move(*this); }
    Nodo&& carattere(Carattere v) && { stile.carattere = v; return std::move(*this); }
    Nodo&& corpo(double v) && { stile.corpo = v; return std::move(*this); }
    Nodo&& colore(Colore v) && { stile.colore = v; return std::move(*this); }
    Nodo&& spaziatura(double v) && { stile.spaziatura = v; return std::move(*this); }
    Nodo&& interlinea(double v) && { stile.interlinea = v; return std::move(*this); }
    Nodo&& testoA(AllineamentoTesto v) && { stile.allineamento = v; return std::move(*this); }
    Nodo&& grassetto() &&
    { stile.carattere = Carattere::HelveticaGrassetto; return std::move(*this); }
    Nodo&& unito() && { indivisibile = true; return std::move(*this); }
    Nodo&& legatoAlSeguente() && { conIlSeguente = true; return std::move(*this); }
    Nodo&& ripetiSullePagineSeguenti() && { ripetuto = true; return std::move(*this); }
    // clang-format on
};

Nodo colonna(std::vector<Nodo> figli = {});
Nodo riga(std::vector<Nodo> figli = {});
Nodo testo(QString contenuto);
// Drawn inside the given box, as large as fits while keeping its proportions, centred.
Nodo immagine(std::shared_ptr<const Immagine> immagine, double larghezza, double altezza);
// A rule: a filled box of the given thickness across its container.
Nodo filetto(double spessore, Colore colore);

} // namespace orvek::pdf
