/*
 * Holds the process-wide transport and archive in one function-local static behind free functions.
 * The getters return shared_ptr copies, so an object in use survives its replacement.
 */
#include "shared/nhost/archivio.h"
#include "shared/nhost/trasporto.h"

namespace orvek {

namespace {

struct Slot {
    std::shared_ptr<Trasporto> trasporto;
    std::shared_ptr<Trasporto> trasportoLive;
    std::shared_ptr<Archivio> archivio;
};

Slot& slot()
{
    static Slot s;
    return s;
}

} // namespace

void impostaTrasporto(std::shared_ptr<Trasporto> nuovo)
{
    slot().trasporto = std::move(nuovo);
}

void impostaTrasportoLive(std::shared_ptr<Trasporto> live)
{
    // Copied here and moved below: both fields share one object, the identity trasportoAttivo
    // compares.
    slot().trasportoLive = live;
    slot().trasporto = std::move(live);
}

std::shared_ptr<Trasporto> trasporto()
{
    return slot().trasporto;
}

QString trasportoAttivo()
{
    const auto& s = slot();
    // Without the null test two empty pointers would compare equal and count as live.
    return s.trasporto && s.trasporto == s.trasportoLive ? QStringLiteral("nhost")
                                                         : QStringLiteral("demo");
}

void impostaArchivio(std::shared_ptr<Archivio> nuovo)
{
    slot().archivio = std::move(nuovo);
}

std::shared_ptr<Archivio> archivioAttivo()
{
    return slot().archivio;
}

} // namespace orvek
