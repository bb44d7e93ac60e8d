/*
 * Turns encoded pictures into images close to the size they are shown at, and images into JPEG
 * bytes. Both decoders give the shared reader a rule from upright size to wanted size, then finish
 * in memory what the reader left too large. Bytes that cannot be decoded come out as a null image.
 */
#include "shared/immagini/immagini.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <functional>

namespace orvek::immagini {

namespace {

// Reads with the size `scala` picks from the picture's upright size; the reader wants the
// stored (unrotated) one.
QImage leggi(const QByteArray& byte, const std::function<QSize(QSize)>& scala)
{
    QBuffer buffer;
    buffer.setData(byte);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    QSize dimensione = lettore.size();
    if (dimensione.isValid() && !dimensione.isEmpty()) {
        // Each quarter turn carries this bit, 270° included: a photo stored 4000 × 3000 is then
        // shown 3000 × 4000, so the sides are swapped for the rule and swapped back for the
        // reader.
        const bool ruotata = lettore.transformation() & QImageIOHandler::TransformationRotate90;
        if (ruotata)
            dimensione.transpose();
        QSize scalata = scala(dimensione);
        // Only shrinking is asked of the reader; the rules keep the proportions, so comparing
        // widths is enough.
        if (scalata.isValid() && !scalata.isEmpty() && scalata.width() < dimensione.width()) {
            if (ruotata)
                scalata.transpose();
            lettore.setScaledSize(scalata);
        }
    }
    return lettore.read();
}

} // namespace

QImage decodificaCoprendo(const QByteArray& byte, QSize misura)
{
    QImage immagine = leggi(byte, [misura](QSize dimensione) {
        return dimensione.scaled(misura, Qt::KeepAspectRatioByExpanding);
    });
    if (immagine.isNull())
        return {};
    // Readers that cannot scale give the whole picture: scaled here, off the window's thread.
    const QSize coperta = immagine.size().scaled(misura, Qt::KeepAspectRatioByExpanding);
    if (coperta.width() < immagine.width())
        immagine = immagine.scaled(coperta, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int larghezza = qMin(misura.width(), immagine.width());
    const int altezza = qMin(misura.height(), immagine.height());
    // A 4000 × 2000 picture covering 200 × 200 arrives here as 400 × 200 and loses 100 columns on
    // either side.
    if (larghezza < immagine.width() || altezza < immagine.height())
        immagine = immagine.copy((immagine.width() - larghezza) / 2,
                                 (immagine.height() - altezza) / 2, larghezza, altezza);
    return immagine;
}

QImage decodificaEntro(const QByteArray& byte, QSize massima)
{
    QImage immagine = leggi(byte, [massima](QSize dimensione) {
        return dimensione.scaled(massima, Qt::KeepAspectRatio);
    });
    // A null image measures 0 × 0, so a failed decode skips the scaling and is returned as it is.
    if (immagine.width() > massima.width() || immagine.height() > massima.height())
        immagine = immagine.scaled(massima, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return immagine;
}

QByteArray jpeg(const QImage& immagine, int qualita)
{
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setQuality(qualita);
    scrittore.write(immagine);
    return byte;
}

} // namespace orvek::immagini
