#pragma once

#include "modules/cantieri/data/proiezioni.h"
#include "modules/cantieri/domain/conformita.h"
#include "modules/cantieri/domain/lavorazioni.h"

#include <QWidget>

#include <array>

class QLabel;

namespace orvek::ui {
class Badge;
class Button;
} // namespace orvek::ui

namespace orvek::cantieri {

// The site's header: code and badges (state, lateness, compliance), name, customer and town,
// the edit button; below it the four key figures. The office roles see the contract amount
// where the foreman sees the works director.
class TestataCantiere : public QWidget {
    Q_OBJECT

public:
    // One figure: upper-case label, large value, small detail.
    struct Figura {
        QLabel* etichetta;
        QLabel* valore;
        QLabel* dettaglio;
    };

    explicit TestataCantiere(QWidget* genitore = nullptr);

    void aggiorna(const CantiereDettaglio& cantiere, const Avanzamento& avanzamento,
                  const ConformitaCantiere& conformita, bool ufficio);

    ui::Badge* badgeStato() const { return m_stato; }
    ui::Badge* badgeRitardo() const { return m_ritardo; }
    ui::Badge* badgeConformita() const { return m_conformita; }
    QLabel* nome() const { return m_nome; }
    QLabel* committente() const { return m_committente; }
    const Figura& figura(int indice) const { return m_figure.at(static_cast<std::size_t>(indice)); }

Q_SIGNALS:
    void tornaAllElenco();
    void modifica();

private:
    QLabel* m_codice;
    ui::Badge* m_stato;
    ui::Badge* m_ritardo;
    ui::Badge* m_conformita;
    QLabel* m_nome;
    QLabel* m_committente;
    std::array<Figura, 4> m_figure{};
};

} // namespace orvek::cantieri
