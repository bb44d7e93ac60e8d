#pragma once

#include <QFrame>

#include <exception>

class QLabel;

namespace orvek::preventivi {

// A small notice at the top of a page for a write that failed, with the error's message, or for
// a file that was saved, with where. It stays until closed or until the next notice replaces it;
// the page keeps its data.
class AvvisoPagina : public QFrame {
    Q_OBJECT

public:
    explicit AvvisoPagina(QWidget* genitore = nullptr);

    void mostra(const QString& messaggio);
    // Something done that the user should know of, in the success tone.
    void mostraEsito(const QString& messaggio);
    bool esito() const { return m_esito; }
    // A failed write: the text for the user; when that is an Italian wording of the server's
    // own text, the original stays as the notice's tooltip, for support.
    void mostraErrore(const std::exception_ptr& errore);
    void chiudi();
    QString messaggio() const;
    QString dettaglio() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_testo;
    QWidget* m_simboloErrore;
    QWidget* m_simboloEsito;
    bool m_esito = false;
};

} // namespace orvek::preventivi
