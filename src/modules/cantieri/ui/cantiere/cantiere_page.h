#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace orvek::ui {
class BarraSchede;
}

namespace orvek::cantieri {

class TestataCantiere;

// One site: header with its badges and figures, then three tabs, the board first. The
// personnel list is read once the site has arrived, for the compliance badge.
class CantierePage : public QWidget {
    Q_OBJECT

public:
    enum class Scheda { Board, Giornale, Squadra };

    explicit CantierePage(QString id, QWidget* genitore = nullptr);

    const QString& id() const { return m_id; }
    TestataCantiere* testata() const { return m_testata; }
    ui::BarraSchede* schede() const { return m_schede; }
    // While the board tab is shown.
    BoardKanban* board() const { return m_board; }

Q_SIGNALS:
    // "Modifica cantiere", as the site dialog opens on this site.
    void modificaCantiereRichiesta(const QString& id);

private:
    void disegna();
    void costruisciCorpo();
    void aggiornaTestata();
    void mostraScheda(int indice);

    QString m_id;
    Query<std::optional<CantiereDettaglio>>* m_query;
    Query<anagrafica::Personale>* m_personale;
    QVBoxLayout* m_colonna;
    std::optional<ui::RegioneLettura> m_lettura;
    QWidget* m_corpo = nullptr;
    TestataCantiere* m_testata = nullptr;
    ui::BarraSchede* m_schede = nullptr;
    QVBoxLayout* m_sedeScheda = nullptr;
    QPointer<QWidget> m_contenutoScheda;
    QPointer<BoardKanban> m_board;
    // The answer the board shows.
    const std::optional<CantiereDettaglio>* m_datiBoard = nullptr;
};

} // namespace orvek::cantieri
