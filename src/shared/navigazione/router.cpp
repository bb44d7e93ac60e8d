/*
 * Keeps the visited entries in a stack that the constructor starts with one and indietro never
 * empties, so that back() always has an entry; a real move emits cambiato once the stack is
 * changed.
 */
#include "shared/navigazione/router.h"

#include <QPointer>

#include <stdexcept>

namespace orvek::navigazione {

Router::Router(const QString& iniziale, QObject* parent) : QObject(parent)
{
    m_voci.push_back({iniziale, std::nullopt});
}

void Router::vai(const QString& percorso, bool sostituisci, std::optional<QString> from)
{
    Voce nuova{percorso, std::move(from)};
    if (nuova.percorso == m_voci.back().percorso && nuova.from == m_voci.back().from)
        return;
    if (sostituisci)
        m_voci.back() = std::move(nuova);
    else
        m_voci.push_back(std::move(nuova));
    Q_EMIT cambiato();
}

void Router::indietro()
{
    if (m_voci.size() < 2)
        return;
    m_voci.pop_back();
    Q_EMIT cambiato();
}

namespace {
QPointer<Router>& installato()
{
    // A QPointer turns null when the router is destroyed, so router() then throws instead of
    // returning a dangling reference.
    static QPointer<Router> router;
    return router;
}
} // namespace

void impostaRouter(Router* router)
{
    installato() = router;
}

Router& router()
{
    if (!installato())
        throw std::logic_error("router() usato prima che il router sia installato.");
    return *installato();
}

} // namespace orvek::navigazione
