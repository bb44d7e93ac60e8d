/*
 * Turns a caught exception into text by rethrowing it and letting the catch clauses sort it by
 * type.
 */
#include "shared/lib/errore.h"

namespace orvek {

// The bytes come from the member because the parameter has already been moved from; m_messaggio
// must stay declared before m_utf8.
Errore::Errore(QString messaggio) : m_messaggio(std::move(messaggio)), m_utf8(m_messaggio.toUtf8())
{}

QString messaggioDi(const std::exception_ptr& errore, const QString& seSconosciuto)
{
    if (!errore)
        return seSconosciuto;
    try {
        std::rethrow_exception(errore);
    } catch (const Errore& e) {
        return e.messaggio();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return seSconosciuto;
}

QString messaggioUtenteDi(const std::exception_ptr& errore, const QString& seSconosciuto)
{
    if (!errore)
        return seSconosciuto;
    try {
        std::rethrow_exception(errore);
    } catch (const Errore& e) {
        return e.messaggioUtente();
    } catch (...) {
    }
    // Reached only by failures that are not an Errore.
    return messaggioDi(errore, seSconosciuto);
}

} // namespace orvek
