/*
 * Tells the time from one replaceable, process-wide source, looked up at each call; the system
 * clock answers while none is set.
 */
#include "shared/lib/orologio.h"

namespace orvek::orologio {

namespace {

std::function<QDateTime()>& fonteCorrente()
{
    static std::function<QDateTime()> fonte;
    return fonte;
}

} // namespace

QDateTime adesso()
{
    const auto& fonte = fonteCorrente();
    return fonte ? fonte() : QDateTime::currentDateTime();
}

void imposta(std::function<QDateTime()> fonte)
{
    fonteCorrente() = std::move(fonte);
}

} // namespace orvek::orologio
