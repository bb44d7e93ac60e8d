#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace orvek::ui {
class Button;
class Card;
class GruppoChip;
} // namespace orvek::ui

namespace orvek::preventivi {

class AvvisoPagina;
class CampoRicerca;
class NuovoPreventivo;
class TabellaPreventivi;

// Every quote of the firm, found by number, customer or subject and by state; a row opens its
// editor, "Nuovo preventivo" creates one, "Esporta CSV" saves the rows shown for a spreadsheet.
class PreventiviPage : public QWidget {
    Q_OBJECT

public:
    explicit PreventiviPage(QWidget* genitore = nullptr);

    NuovoPreventivo* dialogo() const { return m_dialogo; }
    TabellaPreventivi* tabella() const { return m_tabella; }
    CampoRicerca* ricerca() const { return m_ricerca; }
    ui::GruppoChip* filtroStato() const { return m_filtroStato; }
    ui::Button* esportaCsv() const { return m_esporta; }
    AvvisoPagina* avviso() const { return m_avviso; }

    // The page takes the height of the page area, whatever its rows need: a long list scrolls
    // inside its card, below headings that stay in view.
    bool hasHeightForWidth() const override { return false; }

private:
    void disegna();
    void filtra();
    void aggiornaChip();

    Query<QList<PreventivoElenco>>* m_query;
    QVBoxLayout* m_colonna;
    AvvisoPagina* m_avviso;
    QWidget* m_barra;
    CampoRicerca* m_ricerca;
    ui::GruppoChip* m_filtroStato;
    ui::Button* m_esporta;
    ui::Card* m_carta;
    TabellaPreventivi* m_tabella;
    NuovoPreventivo* m_dialogo;
    std::optional<ui::RegioneLettura> m_lettura;
    const QList<PreventivoElenco>* m_righeMostrate = nullptr;
};

} // namespace orvek::preventivi
