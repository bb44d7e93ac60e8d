/*
 * Merges text styles, turns raster images into separate colour and alpha samples, and creates the
 * basic nodes of a document tree. The factories set only what distinguishes each kind of node; the
 * rest keeps the defaults of Nodo until the chained setters change it.
 */
#include "shared/pdf/nodo.h"

#include <QSize>

namespace orvek::pdf {

// Works on a copy, so one resolved style can serve as the base for several children.
StileRisolto StileRisolto::con(const StileTesto& s) const
{
    StileRisolto r = *this;
    if (s.carattere)
        r.carattere = *s.carattere;
    if (s.corpo)
        r.corpo = *s.corpo;
    if (s.colore)
        r.colore = *s.colore;
    if (s.spaziatura)
        r.spaziatura = *s.spaziatura;
    // Copied as an optional, because an empty line height is a valid resolved value. An empty one
    // in `s` means inherit, so it cannot restore the font's own height beneath a box that sets a
    // factor.
    if (s.interlinea)
        r.interlinea = s.interlinea;
    if (s.allineamento)
        r.allineamento = *s.allineamento;
    return r;
}

std::shared_ptr<const Immagine> Immagine::daQImage(const QImage& sorgente, int latoMassimo)
{
    if (sorgente.isNull())
        return nullptr;
    QImage img = sorgente;
    // With a limit of 500, an image of 2000 by 1000 becomes 500 by 250.
    if (img.width() > latoMassimo || img.height() > latoMassimo)
        img = img.scaled(QSize(latoMassimo, latoMassimo), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
    // Must be read before the conversion: RGBA8888 has an alpha channel even when the source had
    // none. For an opaque image `alfa` stays empty.
    const bool trasparente = img.hasAlphaChannel();
    // Straight (not premultiplied) colour: the PDF's soft mask applies the alpha itself.
    img = img.convertToFormat(QImage::Format_RGBA8888);

    auto risultato = std::make_shared<Immagine>();
    risultato->larghezza = img.width();
    risultato->altezza = img.height();
    const qsizetype pixel = static_cast<qsizetype>(img.width()) * img.height();
    risultato->rgb.resize(pixel * 3);
    if (trasparente)
        risultato->alfa.resize(pixel);
    char* rgb = risultato->rgb.data();
    char* alfa = risultato->alfa.data();
    for (int y = 0; y < img.height(); ++y) {
        const uchar* sorgenteRiga = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // Four bytes per pixel, in the order R, G, B, A on any platform.
            const uchar* p = sorgenteRiga + static_cast<qsizetype>(x) * 4;
            *rgb++ = static_cast<char>(p[0]);
            *rgb++ = static_cast<char>(p[1]);
            *rgb++ = static_cast<char>(p[2]);
            if (trasparente)
                *alfa++ = static_cast<char>(p[3]);
        }
    }
    return risultato;
}

Nodo colonna(std::vector<Nodo> figli)
{
    Nodo n;
    n.figli = std::move(figli);
    return n;
}

Nodo riga(std::vector<Nodo> figli)
{
    Nodo n;
    n.inRiga = true;
    n.figli = std::move(figli);
    return n;
}

Nodo testo(QString contenuto)
{
    Nodo n;
    n.tipo = Nodo::Tipo::Testo;
    n.testo = std::move(contenuto);
    return n;
}

Nodo immagine(std::shared_ptr<const Immagine> immagine, double larghezza, double altezza)
{
    Nodo n;
    n.tipo = Nodo::Tipo::Immagine;
    n.immagine = std::move(immagine);
    n.larghezzaFissa = larghezza;
    n.altezzaFissa = altezza;
    return n;
}

Nodo filetto(double spessore, Colore colore)
{
    // An empty box with only its height fixed; the width is left to the container.
    Nodo n;
    n.altezzaFissa = spessore;
    n.sfondo = colore;
    return n;
}

} // namespace orvek::pdf
