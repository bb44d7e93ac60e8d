/*
 * Hands out ids from one replaceable, process-wide source; nuovo looks it up at each call, so a
 * replacement counts from the next id on.
 */
#include "shared/lib/identificativi.h"

#include <QUuid>

namespace orvek::identificativi {

namespace {

std::function<QString()>& fonteCorrente()
{
    static std::function<QString()> fonte;
    return fonte;
}

} // namespace

QString nuovo()
{
    const auto& fonte = fonteCorrente();
    return fonte ? fonte() : QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void imposta(std::function<QString()> fonte)
{
    fonteCorrente() = std::move(fonte);
}

} // namespace orvek::identificativi
