#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures decoded at the size they are shown: the reader scales while decoding (a JPEG
// decodes at a fraction of its size for little more than that fraction's cost), so a
// 12-megapixel photo never lives whole in memory. A null image when the bytes are no picture.
// EXIF orientation is applied.
namespace orvek::immagini {

// Covers `misura` (each side at least as long), then keeps its centre at exactly `misura`;
// a picture smaller than `misura` is kept whole.
QImage decodificaCoprendo(const QByteArray& byte, QSize misura);

// Fits within `massima`, its proportions kept; a smaller picture is not enlarged.
QImage decodificaEntro(const QByteArray& byte, QSize massima);

// The picture as JPEG bytes at `qualita` (0–100).
QByteArray jpeg(const QImage& immagine, int qualita);

} // namespace orvek::immagini
