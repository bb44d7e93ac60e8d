#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/nhost/query_client.h"

#include <QList>
#include <QWidget>

#include <exception>

class QVBoxLayout;

namespace orvek::ui {
class Button;
class Card;
} // namespace orvek::ui

namespace orvek::preventivi {

class NuovoPreventivo;
class TabellaPreventivi;

// Every quote of the firm; a row opens its editor, "Nuovo preventivo" creates one.
class PreventiviPage : public QWidget {
    Q_OBJECT

public:
    explicit PreventiviPage(QWidget* genitore = nullptr);

    NuovoPreventivo* dialogo() const { return m_dialogo; }
    TabellaPreventivi* tabella() const { return m_tabella; }

    // The page takes the height of the page area, whatever its rows need: a long list scrolls
    // inside its card, below headings that stay in view.
    bool hasHeightForWidth() const override { return false; }

private:
    enum class Stato { Nessuno, Caricamento, Errore, Vuoto, Tabella };

    void disegna();
    void mostraRegione(Stato stato, QWidget* regione);

    Query<QList<PreventivoElenco>>* m_query;
    QVBoxLayout* m_colonna;
    ui::Card* m_carta;
    TabellaPreventivi* m_tabella;
    NuovoPreventivo* m_dialogo;
    // The skeleton, the error or the empty state, when one of them is shown.
    QWidget* m_avviso = nullptr;
    Stato m_stato = Stato::Nessuno;
    std::exception_ptr m_erroreMostrato;
    const QList<PreventivoElenco>* m_righeMostrate = nullptr;
};

} // namespace orvek::preventivi
