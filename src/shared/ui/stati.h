#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>

class QBoxLayout;
class QLabel;

namespace orvek::ui {

// A first load that fills the page area.
class SchermataCaricamento : public QWidget {
    Q_OBJECT

public:
    explicit SchermataCaricamento(const QString& messaggio = QStringLiteral("Caricamento…"),
                                  QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

inline const QString MESSAGGIO_ATTESA_RETE = QStringLiteral(
    "Nessuna connessione: i dati verranno caricati appena la rete torna disponibile.");

// Grey pulsing bars while a read is on its first load. While that read waits for the network,
// a line above the bars says so.
class Scheletro : public QWidget {
    Q_OBJECT

public:
    explicit Scheletro(int righe = 3, QWidget* genitore = nullptr);
    int righe() const { return m_righe; }

    bool attesaRete() const { return m_attesaRete; }
    void impostaAttesaRete(bool inAttesa);

    // Opacity factor of bar `indice` at `ms` from the start: each bar lags 80 ms behind.
    static qreal pulsazione(int indice, qint64 ms);

private:
    int m_righe;
    bool m_attesaRete = false;
    QLabel* m_avvisoRete;
};

// Keeps a skeleton in step with the read it stands for: any handle of the query cache (an
// object with inAttesaRete() and the signal cambiato()). Returns the skeleton.
template <typename Lettura> Scheletro* seguiLettura(Scheletro* scheletro, const Lettura* lettura)
{
    scheletro->impostaAttesaRete(lettura->inAttesaRete());
    QObject::connect(lettura, &Lettura::cambiato, scheletro, [scheletro, lettura] {
        scheletro->impostaAttesaRete(lettura->inAttesaRete());
    });
    return scheletro;
}

// What failed: it picks the heading. Controllo is a form's own check of what was typed
// ("Dati da correggere"), the others a request or a file: saving, deleting, opening a file with
// another program, uploading one.
enum class OperazioneRichiesta {
    Lettura,
    Salvataggio,
    Eliminazione,
    Controllo,
    Apertura,
    Caricamento
};

// A failed request: the permission wording when the role may not do it, else the message in
// Italian where the error knows how to say it. The server's own text, when not shown, stays
// behind a "Dettagli" toggle and in the tooltip, for support.
class ErroreRichiesta : public QWidget {
    Q_OBJECT

public:
    explicit ErroreRichiesta(std::exception_ptr errore, QWidget* genitore = nullptr);
    ErroreRichiesta(std::exception_ptr errore, OperazioneRichiesta operazione,
                    QWidget* genitore = nullptr);

    bool permessoNegato() const { return m_permessoNegato; }
    OperazioneRichiesta operazione() const { return m_operazione; }
    QString titolo() const;
    QString testo() const;
    // The original text when the box shows another one, else empty.
    QString dettaglio() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_permessoNegato = false;
    OperazioneRichiesta m_operazione;
    QLabel* m_titolo;
    QLabel* m_testo;
    QLabel* m_dettaglio = nullptr;
};

// An empty result, with an optional action below.
class NessunDato : public QWidget {
    Q_OBJECT

public:
    NessunDato(const QString& titolo, const QString& descrizione, QWidget* azione = nullptr,
               QWidget* genitore = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// Where a page that reads shows how its read went: a skeleton while the read runs, the error box
// after a failure, the same box when the record asked for does not exist, the empty notice when
// there is nothing, the no-results notice when a search leaves no row, otherwise the page's own
// content. Every reading page switches among these here, and only here. The one region stands at
// a fixed place of the page's column; the content is visible only in its own state (a search bar
// over it also over the no-results notice), and a region is rebuilt only when what it shows
// changes.
class RegioneLettura {
public:
    // `contenuto` is the page's widget that shows the data, hidden until they come; a page that
    // builds it only at the first answer passes it then, with impostaContenuto.
    RegioneLettura(QWidget* pagina, QBoxLayout* colonna, int posizione,
                   QWidget* contenuto = nullptr);

    void impostaContenuto(QWidget* contenuto);
    // The search over the content: shown with it and over the no-results notice.
    void impostaRicerca(QWidget* ricerca);

    // While `lettura` (a handle of the query cache) runs or after it failed, shows the
    // skeleton of `righe` bars or the error and returns true: the page has nothing to draw.
    template <typename Lettura> bool attesaOErrore(const Lettura* lettura, int righe)
    {
        if (lettura->inCaricamento()) {
            if (m_stato != Stato::Caricamento)
                mostra(Stato::Caricamento, seguiLettura(new Scheletro(righe, m_pagina), lettura));
            return true;
        }
        if (const std::exception_ptr errore = lettura->errore()) {
            mostraErrore(errore);
            return true;
        }
        m_erroreMostrato = nullptr;
        return false;
    }

    // The read answered without the record: `messaggio` ("Preventivo non trovato.") in the
    // error box.
    void mostraNonTrovato(const QString& messaggio);
    void mostraVuoto(const QString& titolo, const QString& descrizione);
    // A search hides every row: `avviso` makes the notice (with its own action), only when it is
    // not shown already.
    void mostraNessunRisultato(const std::function<QWidget*()>& avviso);
    // Whether the content is shown. When it is not, the page redraws it before showing it even
    // if its data look the same: the cache may have freed them and reused their address.
    bool contenutoMostrato() const { return m_stato == Stato::Contenuto; }
    // Whether the rows are on screen, in the content or filtered away under the no-results
    // notice: the same test for rows kept behind a search.
    bool risultatiMostrati() const
    {
        return m_stato == Stato::Contenuto || m_stato == Stato::NessunRisultato;
    }
    void mostraContenuto();

    // The skeleton, the error or a notice, when one of them is shown.
    QWidget* regione() const { return m_regione; }

private:
    enum class Stato {
        Nessuno,
        Caricamento,
        Errore,
        NonTrovato,
        Vuoto,
        NessunRisultato,
        Contenuto
    };

    void mostraErrore(std::exception_ptr errore);
    void mostra(Stato stato, QWidget* regione);

    QWidget* m_pagina;
    QBoxLayout* m_colonna;
    int m_posizione;
    QWidget* m_contenuto;
    QWidget* m_ricerca = nullptr;
    QWidget* m_regione = nullptr;
    Stato m_stato = Stato::Nessuno;
    std::exception_ptr m_erroreMostrato;
};

} // namespace orvek::ui
