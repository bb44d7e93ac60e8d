/*
 * Turns a tree of boxes, texts and images into pages of positioned drawing operations, measured in
 * points with y growing downwards from the top edge. Styles are resolved and text is encoded
 * first, then Impaginatore gives the flow nodes their places page by page, cutting those that do
 * not fit, and finally posa walks the placed nodes and emits the operations. Measuring goes from
 * width to height: a parent decides the width of a child, and the height follows from it. Measures
 * and wrapped lines are kept inside the nodes, so a changed copy of a node has to drop them before
 * it is measured again.
 */
#include "shared/pdf/impaginazione.h"

#include "shared/pdf/metriche.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace orvek::pdf {

namespace {

// Sums of many small lengths are compared with some slack, so that a row that fits exactly
// is not pushed to the next page by a rounding error.
constexpr double TOLLERANZA = 1e-6;

bool scatola(const Nodo& n)
{
    return n.tipo == Nodo::Tipo::Scatola;
}

// Only boxes count their border; padding counts for texts as well. Widths and heights elsewhere
// include both, so the room for the content is found by subtracting this.
double decorazioniOrizzontali(const Nodo& n)
{
    return n.padding.orizzontali() + (scatola(n) ? n.bordo.orizzontali() : 0);
}

double decorazioniVerticali(const Nodo& n)
{
    return n.padding.verticali() + (scatola(n) ? n.bordo.verticali() : 0);
}

// Goes from parent to children, because a child's style is built on the already resolved style of
// its parent. It leaves kept measures alone, so it has to run before anything is measured.
void risolvi(Nodo& n, const StileRisolto& ereditato)
{
    n.risolto = ereditato.con(n.stile);
    if (n.tipo == Nodo::Tipo::Testo)
        n.codificato = codificaWinAnsi(n.testo);
    for (Nodo& figlio : n.figli)
        risolvi(figlio, n.risolto);
}

// Needed after a node is copied and its content or width changed, since the copy brings along the
// measures of the whole node. The wrapped lines are not touched: they carry their own width in
// larghezzaRighe.
void dimenticaMisure(Nodo& n)
{
    n.larghezzaMisurata = -1;
    n.naturale.reset();
}

// Wraps again only when the width differs from the one of the kept lines. The reference points
// into the node, so it holds only until the same node is asked for another width.
const std::vector<RigaTesto>& righeDi(const Nodo& n, double larghezzaContenuto)
{
    if (n.larghezzaRighe != larghezzaContenuto) {
        n.righe = spezzaRighe(n.codificato, n.risolto, larghezzaContenuto);
        n.larghezzaRighe = larghezzaContenuto;
    }
    return n.righe;
}

// The width a node would take with no limit: for a text its longest paragraph unwrapped, for a row
// the sum of the children, for a column the widest one. An image without a fixed width counts as
// 0, so it needs a fixed width, a share of a row or a stretching column to be seen.
double larghezzaNaturale(const Nodo& n)
{
    if (n.naturale)
        return *n.naturale;
    double w = 0;
    // A fixed width is the outer one, with padding and border already inside, so nothing is added
    // to it.
    if (n.larghezzaFissa) {
        w = *n.larghezzaFissa;
    } else if (n.tipo == Nodo::Tipo::Testo) {
        const QByteArrayView tutto(n.codificato);
        qsizetype inizio = 0;
        // The test is <= so that an empty text, or the empty paragraph after a final newline,
        // still gets its turn; indexOf then finds nothing and the loop ends.
        while (inizio <= tutto.size()) {
            qsizetype fine = tutto.indexOf('\n', inizio);
            if (fine < 0)
                fine = tutto.size();
            QByteArrayView paragrafo = tutto.sliced(inizio, fine - inizio);
            // Spaces at the end of a paragraph are invisible and would only make the node wider.
            while (!paragrafo.isEmpty() && paragrafo.back() == ' ')
                paragrafo.chop(1);
            w = std::max(w, larghezzaTesto(paragrafo, n.risolto));
            inizio = fine + 1;
        }
        w += n.padding.orizzontali();
    } else if (scatola(n)) {
        for (const Nodo& f : n.figli) {
            const double wf = larghezzaNaturale(f) + f.margine.orizzontali();
            w = n.inRiga ? w + wf : std::max(w, wf);
        }
        if (n.inRiga && n.figli.size() > 1)
            w += n.spazio * static_cast<double>(n.figli.size() - 1);
        w += decorazioniOrizzontali(n);
    }
    n.naturale = w;
    return w;
}

// The width of a child of a column: its own, the whole column when stretched, otherwise its
// natural width within the column.
double larghezzaInColonna(Allineamento allineamentoColonna, const Nodo& f, double disponibile)
{
    // Not limited to the column: a fixed width larger than the room sticks out.
    if (f.larghezzaFissa)
        return *f.larghezzaFissa;
    const double spazio = std::max(0.0, disponibile - f.margine.orizzontali());
    if (f.allineamentoProprio.value_or(allineamentoColonna) == Allineamento::Estendi)
        return spazio;
    return std::min(larghezzaNaturale(f), spazio);
}

// The widths of the children of a row: fixed ones as given, flexible ones share what is left,
// the others take their natural width and give some back, in proportion, when it is too much.
std::vector<double> larghezzeRiga(const Nodo& n, double disponibile)
{
    const std::size_t k = n.figli.size();
    std::vector<double> w(k, 0);
    double occupato = k > 1 ? n.spazio * static_cast<double>(k - 1) : 0;
    double pesi = 0;
    double riducibile = 0;
    // First pass: adds up what is taken. Flexible children count only for their margins here, as
    // their width is still 0, and riducibile collects the natural widths that may shrink.
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        if (f.larghezzaFissa) {
            w[i] = *f.larghezzaFissa;
        } else if (f.cresci > 0) {
            pesi += f.cresci;
        } else {
            w[i] = larghezzaNaturale(f);
            riducibile += w[i];
        }
        occupato += w[i] + f.margine.orizzontali();
    }
    const double libero = disponibile - occupato;
    // Second pass. With 300 available, a gap of 10, a fixed child of 100 and two flexible ones of
    // weight 1 and 3, 180 is left and they get 45 and 135. With 200 available and natural widths
    // of 150 and 100 without gaps, 50 is missing and they shrink to 120 and 80. Gaps, margins and
    // fixed widths never shrink, so a row can still overflow; flexible children stay at 0 when
    // nothing is left.
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        if (libero > 0 && f.cresci > 0 && !f.larghezzaFissa)
            w[i] = libero * f.cresci / pesi;
        else if (libero < 0 && riducibile > 0 && !f.larghezzaFissa && f.cresci <= 0)
            w[i] = std::max(0.0, w[i] + libero * w[i] / riducibile);
    }
    return w;
}

// The height of a node at outer width w, margins excluded. The last result is kept for one width,
// which spares repeated walks of the tree while page breaks are tried and nodes are placed.
double altezza(const Nodo& n, double w)
{
    // A fixed height wins over the content, which may then be taller than the box.
    if (n.altezzaFissa)
        return *n.altezzaFissa;
    if (n.larghezzaMisurata == w)
        return n.altezzaMisurata;
    double h = 0;
    switch (n.tipo) {
    case Nodo::Tipo::Testo:
        h = static_cast<double>(righeDi(n, w - n.padding.orizzontali()).size()) *
                altezzaRiga(n.risolto) +
            n.padding.verticali();
        break;
    case Nodo::Tipo::Immagine:
        // Keeps the proportions: an image of 200 by 100 given a width of 300 becomes 150 high. A
        // missing image, or one without width, takes no height.
        if (n.immagine && n.immagine->larghezza > 0)
            h = w * n.immagine->altezza / n.immagine->larghezza;
        break;
    case Nodo::Tipo::Scatola: {
        const double contenuto = w - decorazioniOrizzontali(n);
        if (n.inRiga) {
            // The widths must come first, because the height of wrapped text depends on them. The
            // row is as high as its tallest child, margins included.
            const std::vector<double> larghezze = larghezzeRiga(n, contenuto);
            for (std::size_t i = 0; i < n.figli.size(); ++i) {
                const Nodo& f = n.figli[i];
                h = std::max(h, f.margine.verticali() + altezza(f, larghezze[i]));
            }
        } else {
            for (const Nodo& f : n.figli)
                h += f.margine.verticali() +
                     altezza(f, larghezzaInColonna(n.allineamento, f, contenuto));
            if (n.figli.size() > 1)
                h += n.spazio * static_cast<double>(n.figli.size() - 1);
        }
        h += decorazioniVerticali(n);
        break;
    }
    }
    n.larghezzaMisurata = w;
    n.altezzaMisurata = h;
    return h;
}

// ---- Drawing operations -------------------------------------------------------------------

void posa(const Nodo& n, double x, double y, double w, double h, std::vector<Operazione>& out);

// Uses the same width rules as altezza, so the children wrap here exactly as they did when the box
// was measured. Here x, y, w and h describe the inside of the box, without border and padding.
void posaColonna(const Nodo& n, double x, double y, double w, double h,
                 std::vector<Operazione>& out)
{
    const std::size_t k = n.figli.size();
    std::vector<double> larghezze(k);
    std::vector<double> altezze(k);
    double totale = k > 1 ? n.spazio * static_cast<double>(k - 1) : 0;
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        larghezze[i] = larghezzaInColonna(n.allineamento, f, w);
        altezze[i] = altezza(f, larghezze[i]);
        totale += altezze[i] + f.margine.verticali();
    }
    // Nothing is spread when the content is taller than the box; it then runs over the bottom.
    // With h 100, three children of 20 and a gap of 5, the free space is 30: Centro starts at 15,
    // Fine at 30, and SpazioTra adds 15 to both gaps, giving tops at 0, 40 and 80.
    const double libero = std::max(0.0, h - totale);
    double cursore = y;
    double extra = 0;
    switch (n.distribuzione) {
    case Distribuzione::Inizio:
        break;
    case Distribuzione::Centro:
        cursore += libero / 2;
        break;
    case Distribuzione::Fine:
        cursore += libero;
        break;
    case Distribuzione::SpazioTra:
        if (k > 1)
            extra = libero / static_cast<double>(k - 1);
        break;
    }
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        cursore += f.margine.sopra;
        // Negative when a fixed width exceeds the column: a centred child then sticks out on both
        // sides, one aligned to the end on the left.
        const double resto = w - f.margine.orizzontali() - larghezze[i];
        double dx = 0;
        switch (f.allineamentoProprio.value_or(n.allineamento)) {
        case Allineamento::Centro:
            dx = resto / 2;
            break;
        case Allineamento::Fine:
            dx = resto;
            break;
        case Allineamento::Inizio:
        case Allineamento::Estendi:
            break;
        }
        posa(f, x + f.margine.sinistra + dx, cursore, larghezze[i], altezze[i], out);
        cursore += altezze[i] + f.margine.sotto + n.spazio + extra;
    }
}

void posaRiga(const Nodo& n, double x, double y, double w, double h, std::vector<Operazione>& out)
{
    const std::size_t k = n.figli.size();
    const std::vector<double> larghezze = larghezzeRiga(n, w);
    double totale = k > 1 ? n.spazio * static_cast<double>(k - 1) : 0;
    for (std::size_t i = 0; i < k; ++i)
        totale += larghezze[i] + n.figli[i].margine.orizzontali();
    // A flexible child has already taken all the free width, so the distribution shows only in
    // rows without one.
    const double libero = std::max(0.0, w - totale);
    double cursore = x;
    double extra = 0;
    switch (n.distribuzione) {
    case Distribuzione::Inizio:
        break;
    case Distribuzione::Centro:
        cursore += libero / 2;
        break;
    case Distribuzione::Fine:
        cursore += libero;
        break;
    case Distribuzione::SpazioTra:
        if (k > 1)
            extra = libero / static_cast<double>(k - 1);
        break;
    }
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        cursore += f.margine.sinistra;
        const double spazioVerticale = h - f.margine.verticali();
        const Allineamento allineamento = f.allineamentoProprio.value_or(n.allineamento);
        double hf = altezza(f, larghezze[i]);
        // Only boxes stretch, so that backgrounds and borders of neighbouring cells reach the same
        // height. Texts and images keep their own height and stay at the top, and a fixed height
        // is respected. The larger value is taken so that a box is never squeezed below its
        // content.
        if (allineamento == Allineamento::Estendi && scatola(f) && !f.altezzaFissa)
            hf = std::max(hf, spazioVerticale);
        double dy = 0;
        switch (allineamento) {
        case Allineamento::Centro:
            dy = (spazioVerticale - hf) / 2;
            break;
        case Allineamento::Fine:
            dy = spazioVerticale - hf;
            break;
        case Allineamento::Inizio:
        case Allineamento::Estendi:
            break;
        }
        posa(f, cursore, y + f.margine.sopra + dy, larghezze[i], hf, out);
        cursore += larghezze[i] + f.margine.destra + n.spazio + extra;
    }
}

// Takes no height: lines run from the top padding downwards, however tall the place is. Vertical
// alignment is the parent's work.
void posaTesto(const Nodo& n, double x, double y, double w, std::vector<Operazione>& out)
{
    const double contenuto = w - n.padding.orizzontali();
    const std::vector<RigaTesto>& righe = righeDi(n, contenuto);
    const StileRisolto& s = n.risolto;
    const Metriche& m = metriche(s.carattere);
    // Font metrics are in thousandths of the font size. With ascender 700, descender -200, size 10
    // and a line height of 12, the glyphs take 9, leaving 1.5 above them, and the baseline falls
    // 1.5 + 7 = 8.5 below the top of the line.
    const double passo = altezzaRiga(s);
    // The glyphs' own height sits in the middle of the line, the rest split above and below.
    const double base = (passo - (m.ascendente - m.discendente) * s.corpo / 1000) / 2 +
                        m.ascendente * s.corpo / 1000;
    double cima = y + n.padding.sopra;
    for (const RigaTesto& r : righe) {
        // An empty line draws nothing but still moves the next one down, which keeps blank lines
        // visible.
        if (!r.byte.isEmpty()) {
            double dx = 0;
            if (s.allineamento == AllineamentoTesto::Destra)
                dx = contenuto - r.larghezza;
            else if (s.allineamento == AllineamentoTesto::Centro)
                dx = (contenuto - r.larghezza) / 2;
            out.push_back(TestoPosato{x + n.padding.sinistra + dx, cima + base, r.byte, s.carattere,
                                      s.corpo, s.colore, s.spaziatura, r.larghezza});
        }
        cima += passo;
    }
}

// The background enters the list before the border and the children, so that drawing the list in
// order leaves them on top of it.
void posaScatola(const Nodo& n, double x, double y, double w, double h,
                 std::vector<Operazione>& out)
{
    if (n.sfondo)
        out.push_back(Rettangolo{x, y, w, h, n.raggio, *n.sfondo, 0});
    const Lati& b = n.bordo;
    // Four equal sides become one stroked rectangle, which can follow the rounded corners. With a
    // border of 2, a box at x 10 and 100 wide gets a path at 11, 98 wide, and a radius of 8
    // becomes 7.
    if (b.sopra > 0 && b.sopra == b.destra && b.sopra == b.sotto && b.sopra == b.sinistra) {
        // The stroke is centred on its path: move the path inwards by half the width, so that
        // the border lies inside the box as the layout counted it.
        const double t = b.sopra;
        out.push_back(Rettangolo{x + t / 2, y + t / 2, w - t, h - t,
                                 std::max(0.0, n.raggio - t / 2), n.coloreBordo, t});
    } else {
        // Uneven sides are drawn as filled strips with square corners, inside the box; the radius
        // then shapes only the background.
        if (b.sopra > 0)
            out.push_back(Rettangolo{x, y, w, b.sopra, 0, n.coloreBordo, 0});
        if (b.sotto > 0)
            out.push_back(Rettangolo{x, y + h - b.sotto, w, b.sotto, 0, n.coloreBordo, 0});
        if (b.sinistra > 0)
            out.push_back(Rettangolo{x, y, b.sinistra, h, 0, n.coloreBordo, 0});
        if (b.destra > 0)
            out.push_back(Rettangolo{x + w - b.destra, y, b.destra, h, 0, n.coloreBordo, 0});
    }
    const double cx = x + b.sinistra + n.padding.sinistra;
    const double cy = y + b.sopra + n.padding.sopra;
    const double cw = w - decorazioniOrizzontali(n);
    const double ch = h - decorazioniVerticali(n);
    if (n.inRiga)
        posaRiga(n, cx, cy, cw, ch, out);
    else
        posaColonna(n, cx, cy, cw, ch, out);
}

void posa(const Nodo& n, double x, double y, double w, double h, std::vector<Operazione>& out)
{
    switch (n.tipo) {
    case Nodo::Tipo::Scatola:
        posaScatola(n, x, y, w, h, out);
        break;
    case Nodo::Tipo::Testo:
        posaTesto(n, x, y, w, out);
        break;
    case Nodo::Tipo::Immagine: {
        const auto& img = n.immagine;
        if (!img || img->larghezza <= 0 || img->altezza <= 0)
            break;
        // The smaller scale makes the whole image fit undistorted, centred in its place. An image
        // of 200 by 100 in a square of 100 is scaled by 0.5 to 100 by 50, with 25 free above and
        // below.
        const double scala = std::min(w / img->larghezza, h / img->altezza);
        const double dw = img->larghezza * scala;
        const double dh = img->altezza * scala;
        out.push_back(ImmaginePosata{x + (w - dw) / 2, y + (h - dh) / 2, dw, dh, img});
        break;
    }
    }
}

// ---- Page breaks ----------------------------------------------------------------------------

// A node cut at a page break: what stays on this page and what goes on. Whole when it fits;
// neither part when nothing of it fits.
struct Taglio {
    bool intero = false;
    // Set together with dopo or not at all; the callers test this one and then use both.
    std::optional<Nodo> prima;
    std::optional<Nodo> dopo;
};

Taglio taglia(const Nodo& n, double w, double disponibile);

// Can `n` start in `disponibile`, whole or with a first part?
bool inizia(const Nodo& n, double w, double disponibile)
{
    if (disponibile < 0)
        return false;
    if (altezza(n, w) <= disponibile + TOLLERANZA)
        return true;
    return taglia(n, w, disponibile).prima.has_value();
}

// Builds one part of a cut text as a copy of the node with only the given lines.
// larghezzaContenuto must be the width those lines were wrapped at, so that righeDi returns them
// as they are instead of wrapping again.
Nodo frammentoTesto(const Nodo& n, std::vector<RigaTesto> righe, double larghezzaContenuto)
{
    Nodo parte = n;
    QByteArray testo;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i > 0)
            testo.append('\n');
        testo.append(righe[i].byte);
    }
    // The lines as text too, so that measuring again at another width cannot bring back the
    // other part.
    parte.codificato = testo;
    parte.righe = std::move(righe);
    parte.larghezzaRighe = larghezzaContenuto;
    dimenticaMisure(parte);
    return parte;
}

Taglio tagliaTesto(const Nodo& n, double w, double disponibile)
{
    const double contenuto = w - n.padding.orizzontali();
    const std::vector<RigaTesto>& righe = righeDi(n, contenuto);
    const double passo = altezzaRiga(n.risolto);
    // Both parts keep the full padding, so it comes off before the lines are counted: with 50
    // available, padding of 4 and lines of 12, three lines stay. The slack keeps a line that fits
    // exactly from being lost to rounding.
    const double entrano = std::floor((disponibile - n.padding.verticali()) / passo + TOLLERANZA);
    // Less than one line leaves no first part, all of them leave no second; neither is a cut.
    if (entrano < 1 || entrano >= static_cast<double>(righe.size()))
        return {};
    const auto k = static_cast<std::ptrdiff_t>(entrano);
    Taglio t;
    t.prima = frammentoTesto(n, {righe.begin(), righe.begin() + k}, contenuto);
    t.prima->margine.sotto = 0;
    t.dopo = frammentoTesto(n, {righe.begin() + k, righe.end()}, contenuto);
    t.dopo->margine.sopra = 0;
    return t;
}

// The box as it is on both sides of a break: same look, the children divided.
Taglio dividiScatola(const Nodo& n, std::vector<Nodo> primi, std::vector<Nodo> seguenti)
{
    Taglio t;
    t.prima = n;
    t.prima->figli = std::move(primi);
    // The margins that face the break are dropped on both sides, while border and padding are
    // repeated, so each part looks like a closed box.
    t.prima->margine.sotto = 0;
    dimenticaMisure(*t.prima);
    t.dopo = n;
    t.dopo->figli = std::move(seguenti);
    t.dopo->margine.sopra = 0;
    dimenticaMisure(*t.dopo);
    return t;
}

// Walks the children down to the first that does not fit, then cuts through that child or, if it
// cannot be cut, just before it.
Taglio tagliaColonna(const Nodo& n, double w, double disponibile)
{
    const double contenuto = w - decorazioniOrizzontali(n);
    // Bottom border and padding are taken off too, because the first part closes with its own.
    const double spazio = disponibile - decorazioniVerticali(n);
    const std::size_t k = n.figli.size();

    // Before child `i`, which starts the next part, with its top margin dropped at the break.
    const auto primaDi = [&](std::size_t i) -> Taglio {
        // Nothing would stay above the break, so the box is reported as not cut and the caller can
        // move it whole.
        if (i == 0)
            return {};
        std::vector<Nodo> seguenti(n.figli.begin() + static_cast<std::ptrdiff_t>(i), n.figli.end());
        seguenti.front().margine.sopra = 0;
        return dividiScatola(n, {n.figli.begin(), n.figli.begin() + static_cast<std::ptrdiff_t>(i)},
                             std::move(seguenti));
    };

    double y = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const Nodo& f = n.figli[i];
        const double wf = larghezzaInColonna(n.allineamento, f, contenuto);
        const double hf = altezza(f, wf);
        const double inizio = y + (i > 0 ? n.spazio : 0) + f.margine.sopra;
        if (inizio + hf <= spazio + TOLLERANZA) {
            // A child tied to the next one stays only if the next can at least begin below it;
            // otherwise the break goes before the tied child. This keeps a heading from ending up
            // alone at the bottom.
            if (f.conIlSeguente && i + 1 < k) {
                const Nodo& s = n.figli[i + 1];
                const double resto =
                    spazio - (inizio + hf + f.margine.sotto + n.spazio) - s.margine.sopra;
                if (!inizia(s, larghezzaInColonna(n.allineamento, s, contenuto), resto))
                    return primaDi(i);
            }
            y = inizio + hf + f.margine.sotto;
            continue;
        }
        Taglio parte = taglia(f, wf, spazio - inizio);
        if (!parte.prima)
            return primaDi(i);
        std::vector<Nodo> primi(n.figli.begin(), n.figli.begin() + static_cast<std::ptrdiff_t>(i));
        primi.push_back(std::move(*parte.prima));
        // The rest of the cut child opens the next part, followed by the untouched children after
        // it.
        std::vector<Nodo> seguenti{std::move(*parte.dopo)};
        seguenti.insert(seguenti.end(), n.figli.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        n.figli.end());
        return dividiScatola(n, std::move(primi), std::move(seguenti));
    }
    return {true, std::nullopt, std::nullopt};
}

// A child of a row keeps its width on both sides of the break, so that the columns line up.
Nodo conLarghezza(Nodo n, double w)
{
    n.larghezzaFissa = w;
    n.cresci = 0;
    dimenticaMisure(n);
    return n;
}

// Cuts all the columns at the same height. Widths are worked out once on the whole row and then
// fixed in both parts, since the remaining content alone could give other natural widths.
Taglio tagliaRiga(const Nodo& n, double w, double disponibile)
{
    const double spazio = disponibile - decorazioniVerticali(n);
    const std::vector<double> larghezze = larghezzeRiga(n, w - decorazioniOrizzontali(n));
    std::vector<Nodo> primi;
    std::vector<Nodo> seguenti;
    for (std::size_t i = 0; i < n.figli.size(); ++i) {
        const Nodo& f = n.figli[i];
        if (f.margine.verticali() + altezza(f, larghezze[i]) <= spazio + TOLLERANZA) {
            primi.push_back(conLarghezza(f, larghezze[i]));
            // An empty place of the same width keeps the following columns where they were.
            Nodo vuoto = colonna();
            vuoto.margine = {0, f.margine.destra, 0, f.margine.sinistra};
            seguenti.push_back(conLarghezza(std::move(vuoto), larghezze[i]));
            continue;
        }
        // The bottom margin is not counted, because the first part of a cut child loses it.
        Taglio parte = taglia(f, larghezze[i], spazio - f.margine.sopra);
        // One column that can neither fit nor be cut stops the break for the whole row, even if
        // the others could go on.
        if (!parte.prima)
            return {};
        primi.push_back(conLarghezza(std::move(*parte.prima), larghezze[i]));
        seguenti.push_back(conLarghezza(std::move(*parte.dopo), larghezze[i]));
    }
    return dividiScatola(n, std::move(primi), std::move(seguenti));
}

Taglio taglia(const Nodo& n, double w, double disponibile)
{
    if (altezza(n, w) <= disponibile + TOLLERANZA)
        return {true, std::nullopt, std::nullopt};
    // A fixed height cannot be divided, since both parts are copies and would each keep the full
    // height.
    if (n.indivisibile || n.ripetuto || n.altezzaFissa || disponibile <= 0)
        return {};
    switch (n.tipo) {
    case Nodo::Tipo::Testo:
        return tagliaTesto(n, w, disponibile);
    case Nodo::Tipo::Immagine:
        return {};
    case Nodo::Tipo::Scatola:
        return n.inRiga ? tagliaRiga(n, w, disponibile) : tagliaColonna(n, w, disponibile);
    }
    return {};
}

// A node of the flow where it landed.
struct Collocato {
    // Not owned: it points into the document's flow or into the fragments held by Impaginatore,
    // and both must outlive the placement.
    const Nodo* nodo = nullptr;
    double x = 0;
    double y = 0;
    double larghezza = 0;
    double altezza = 0;
};

// Fills pages from top to bottom with a cursor, m_y, that marks where the next node may start. It
// keeps a reference to the flow, so the document must stay alive and its flow unchanged meanwhile.
class Impaginatore {
public:
    explicit Impaginatore(const Documento& d)
        : m_sinistra(d.margini.sinistra), m_larghezza(d.larghezzaPagina - d.margini.orizzontali()),
          m_cima(d.margini.sopra), m_fondo(d.altezzaPagina - d.margini.sotto), m_flusso(d.flusso)
    {}

    // To be called once, since the pages are moved out. The first page is opened before any node
    // is placed, so an empty flow still gives one page.
    std::vector<std::vector<Collocato>> esegui()
    {
        nuovaPagina();
        for (std::size_t i = 0; i < m_flusso.size(); ++i)
            colloca(i);
        return std::move(m_pagine);
    }

private:
    double larghezzaDi(const Nodo& n) const
    {
        // The flow behaves like a stretching column: a node fills the width between the margins
        // unless it has a fixed width or an alignment of its own.
        return larghezzaInColonna(Allineamento::Estendi, n, m_larghezza);
    }

    void metti(const Nodo& n, double y, double w, double h)
    {
        const double resto = m_larghezza - n.margine.orizzontali() - w;
        double dx = 0;
        if (n.allineamentoProprio == Allineamento::Centro)
            dx = resto / 2;
        else if (n.allineamentoProprio == Allineamento::Fine)
            dx = resto;
        m_pagine.back().push_back({&n, m_sinistra + n.margine.sinistra + dx, y, w, h});
    }

    void nuovaPagina()
    {
        m_pagine.emplace_back();
        m_y = m_cima;
        // Repeated nodes do not count as content. Otherwise a node too tall for the space below
        // them would look movable on every new page, and colloca would never end.
        m_contenuto = false;
        for (const Nodo* r : m_ripetuti) {
            const double w = larghezzaDi(*r);
            const double h = altezza(*r, w);
            metti(*r, m_y, w, h);
            m_y += h + r->margine.sotto;
        }
    }

    // Whether what follows `i` can start in the room left below it.
    bool seguenteInizia(std::size_t i, double restoSotto) const
    {
        if (i + 1 >= m_flusso.size())
            return true;
        const Nodo& s = m_flusso[i + 1];
        return inizia(s, larghezzaDi(s), restoSotto - s.margine.sopra);
    }

    // Places one flow node, looping as long as parts of it remain or it has to move on. Each turn
    // either places something or opens a page, and a node that meets a page without content is
    // always placed or cut there.
    void colloca(std::size_t i)
    {
        const Nodo* corrente = &m_flusso[i];
        bool originale = true;
        for (;;) {
            const Nodo& n = *corrente;
            const double w = larghezzaDi(n);
            const double h = altezza(n, w);
            // At the very top of a page a top margin would only push content down.
            const double margine = m_y <= m_cima + TOLLERANZA ? 0 : n.margine.sopra;
            const double inizio = m_y + margine;
            if (inizio + h <= m_fondo + TOLLERANZA) {
                // Without the test on m_contenuto, a node whose follower can never start below it
                // would be moved to a fresh page again and again.
                if (n.conIlSeguente && m_contenuto &&
                    !seguenteInizia(i, m_fondo - (inizio + h + n.margine.sotto))) {
                    nuovaPagina();
                    continue;
                }
                metti(n, inizio, w, h);
                m_y = inizio + h + n.margine.sotto;
                m_contenuto = true;
                // Registered only after it is placed, so it is not drawn twice here and reappears
                // from the next page on.
                if (originale && n.ripetuto)
                    m_ripetuti.push_back(&n);
                return;
            }
            Taglio t = taglia(n, w, m_fondo - inizio);
            if (t.prima) {
                m_frammenti.push_back(std::move(*t.prima));
                const Nodo& prima = m_frammenti.back();
                metti(prima, inizio, w, altezza(prima, w));
                // The rest becomes the current node and goes through the same steps on the next
                // page, where it may be cut again.
                m_frammenti.push_back(std::move(*t.dopo));
                corrente = &m_frammenti.back();
                originale = false;
                m_contenuto = true;
                nuovaPagina();
                continue;
            }
            if (!m_contenuto) {
                // Taller than a whole page and not to be cut: it overflows this page rather than
                // moving from page to page for ever.
                metti(n, inizio, w, h);
                // The cursor is now past the bottom, so the next node finds no room and opens a
                // new page.
                m_y = inizio + h + n.margine.sotto;
                m_contenuto = true;
                return;
            }
            nuovaPagina();
        }
    }

    double m_sinistra;
    double m_larghezza;
    double m_cima;
    double m_fondo;
    const std::vector<Nodo>& m_flusso;

    std::vector<std::vector<Collocato>> m_pagine;
    std::vector<const Nodo*> m_ripetuti;
    // The parts of cut nodes; a deque keeps them in place while more are added.
    std::deque<Nodo> m_frammenti;
    double m_y = 0;
    // Whether the current page holds something besides the repeated nodes.
    bool m_contenuto = false;
};

} // namespace

// Writes resolved styles, encoded text and measures into the document's nodes, which is why it
// takes the document as not const.
Impaginato impagina(Documento& documento)
{
    for (Nodo& n : documento.flusso)
        risolvi(n, documento.stile);

    // Must stay alive until the drawing loop below is done, because the placements point to the
    // fragments it owns.
    Impaginatore impaginatore(documento);
    const std::vector<std::vector<Collocato>> pagine = impaginatore.esegui();

    Impaginato risultato;
    risultato.larghezzaPagina = documento.larghezzaPagina;
    risultato.altezzaPagina = documento.altezzaPagina;
    risultato.pagine.resize(pagine.size());
    // The total is known only after the whole flow is broken into pages, so the fixed elements,
    // which need it, are made afterwards.
    const int totale = static_cast<int>(pagine.size());
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        std::vector<Operazione>& out = risultato.pagine[p].operazioni;
        for (const Collocato& c : pagine[p])
            posa(*c.nodo, c.x, c.y, c.larghezza, c.altezza, out);
        // Fixed elements take no room from the flow; the page margins have to leave space for
        // them. They follow the flow's operations in the list.
        for (const ElementoFisso& fisso : documento.fissi) {
            Nodo n = fisso.crea(static_cast<int>(p) + 1, totale);
            // The node has just been made, so it needs its own pass for style and encoding before
            // it can be measured.
            risolvi(n, documento.stile);
            const double w = documento.larghezzaPagina - fisso.sinistra - fisso.destra;
            const double h = altezza(n, w);
            // Turns the distance from the bottom into a top edge: on a page 841.89 high, an
            // element 12 high with dalBasso 30 starts at 799.89. A taller element therefore grows
            // upwards.
            posa(n, fisso.sinistra, documento.altezzaPagina - fisso.dalBasso - h, w, h, out);
        }
    }
    return risultato;
}

} // namespace orvek::pdf
