#pragma once

#include <QFrame>

#include <exception>

class QLabel;
class QToolButton;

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
    // A failed write: the text for the user; when that is not the server's own text, the
    // original stays behind "Dettagli" (and as the notice's tooltip), for support.
    void mostraErrore(const std::exception_ptr& errore);
    void chiudi();
    QString messaggio() const;
    QString dettaglio() const;
    // The "Dettagli" toggle, shown only while the notice has a detail.
    QToolButton* pulsanteDettagli() const { return m_mostraDettagli; }
    // The server's text under the toggle, empty without a detail.
    QString testoDettagli() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void impostaDettaglio(const QString& dettaglio);

    QLabel* m_testo;
    QToolButton* m_mostraDettagli;
    QLabel* m_dettaglio;
    QWidget* m_simboloErrore;
    QWidget* m_simboloEsito;
    bool m_esito = false;
};

} // namespace orvek::preventivi
