#pragma once

#include "shared/pdf/documento.h"
#include "shared/pdf/impaginazione.h"

#include <QByteArray>

// The second half of writing a document: the pages laid out, drawn with libharu into PDF bytes.
namespace orvek::pdf {

// Throws ErrorePdf when libharu reports a failure.
QByteArray disegna(const Impaginato& impaginato, const InfoDocumento& info);

} // namespace orvek::pdf
