#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace orvek::cantieri {

class CardCantiere;

// Every site as a card with its state, lateness and progress; a card opens the site's page and
// the office creates new sites from here.
class CantieriPage : public QWidget {
    Q_OBJECT

public:
    // From this width of the page the cards go two to a row.
    static constexpr int LARGHEZZA_DUE_COLONNE = 760;

    explicit CantieriPage(QWidget* genitore = nullptr);

    QList<CardCantiere*> carte() const { return m_carte; }
    int colonne() const { return m_colonne; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void disegna();
    void disponi();

    Query<QList<CantiereElenco>>* m_query;
    QVBoxLayout* m_colonna;
    QWidget* m_griglia;
    QGridLayout* m_disposizione;
    QList<CardCantiere*> m_carte;
    int m_colonne = 0;
    std::optional<ui::RegioneLettura> m_lettura;
    const QList<CantiereElenco>* m_datiMostrati = nullptr;
};

} // namespace orvek::cantieri
