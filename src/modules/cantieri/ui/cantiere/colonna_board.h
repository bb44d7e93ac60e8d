#pragma once

#include "modules/cantieri/data/proiezioni.h"

#include <QList>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvek::ui {
class Button;
}

namespace orvek::cantieri {

class CardLavorazione;

// One column of the board: a coloured top border, the state in upper case with the number of
// cards it shows, the cards, and the quick-add at the bottom. Anything dropped on it is handed
// to the board, which decides.
class ColonnaBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int ALTEZZA_MINIMA = 320;

    explicit ColonnaBoard(StatoLavorazione stato, QWidget* genitore = nullptr);

    StatoLavorazione stato() const { return m_stato; }
    // The cards to show, in order.
    void mostra(const std::vector<const LavorazioneBoard*>& lavorazioni, const QString& oggiIso);
    const QList<CardLavorazione*>& carte() const { return m_carte; }
    QString conteggio() const;
    bool evidenziata() const { return m_evidenziata; }

    // The quick-add: closed (the dashed button) or open with the board's shared title.
    void impostaInserimento(bool aperto, const QString& titolo, bool inCorso);
    bool inserimentoAperto() const;
    ui::Button* pulsanteApri() const { return m_apri; }
    QLineEdit* campoTitolo() const { return m_titolo; }
    ui::Button* pulsanteAggiungi() const { return m_aggiungi; }
    ui::Button* pulsanteAnnulla() const { return m_annulla; }

Q_SIGNALS:
    void rilasciato(const QString& testo, StatoLavorazione stato);
    void apriDettaglio(const QString& id);
    void spostamentoRichiesto(const QString& id, StatoLavorazione verso);
    void trascinamentoIniziato();
    void trascinamentoFinito();
    void inserimentoRichiesto(StatoLavorazione stato);
    void inserimentoAnnullato();
    void titoloCambiato(const QString& titolo);
    void inserimentoConfermato(StatoLavorazione stato);

protected:
    void paintEvent(QPaintEvent*) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dragLeaveEvent(QDragLeaveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void evidenzia(bool si);

    StatoLavorazione m_stato;
    QLabel* m_etichetta;
    QLabel* m_conteggio;
    QVBoxLayout* m_colonnaCarte;
    QList<CardLavorazione*> m_carte;
    ui::Button* m_apri;
    QWidget* m_box;
    QLineEdit* m_titolo;
    ui::Button* m_aggiungi;
    ui::Button* m_annulla;
    bool m_evidenziata = false;
    bool m_riempimento = false;
};

} // namespace orvek::cantieri
