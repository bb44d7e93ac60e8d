/*
 * Decodes the product logo from the Qt resources at each call.
 */
#include "shared/brand/brand.h"

namespace orvek {

QImage logoProdotto()
{
    return QImage(QString(RISORSA_LOGO));
}

} // namespace orvek
