#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace orvek {

// A failure with a message for the user. Every error that travels through co_await is one of
// these or derives from it (GraphQLRequestError), so screens can always show a text.
class Errore : public std::exception {
public:
    explicit Errore(QString messaggio);

    const QString& messaggio() const noexcept { return m_messaggio; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    // True when the backend refused the user's role: screens word that failure on their own.
    virtual bool permessoNegato() const { return false; }
    // The text a screen shows: the message itself, unless a subclass knows the failure and can
    // word it in Italian (the message then stays for support, as a detail).
    virtual QString messaggioUtente() const { return m_messaggio; }

private:
    QString m_messaggio;
    QByteArray m_utf8;
};

// The message of a caught failure: an Errore's message, a standard exception's text, or
// `seSconosciuto` for anything else.
QString messaggioDi(const std::exception_ptr& errore, const QString& seSconosciuto);

// Like messaggioDi, but an Errore gives its messaggioUtente().
QString messaggioUtenteDi(const std::exception_ptr& errore, const QString& seSconosciuto);

} // namespace orvek
