#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/stati.h"

#include <QList>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace orvek::ui {
class BarraSchede;
class Button;
} // namespace orvek::ui

namespace orvek::anagrafica {

class ModaleDipendente;
class ModaleDocumento;
class ModaleSubappaltatore;
class SchedaAnagrafica;

// Employees and subcontractors, each with the state of their mandatory documents; from here
// people and documents are created and edited.
class AnagraficaPage : public QWidget {
    Q_OBJECT

public:
    enum Scheda { Dipendenti = 0, Subappaltatori = 1 };

    explicit AnagraficaPage(QWidget* genitore = nullptr);

    ui::BarraSchede* schede() const { return m_schede; }
    ui::Button* pulsanteNuovo() const { return m_nuovo; }
    ModaleDipendente* dialogoDipendente() const { return m_dialogoDipendente; }
    ModaleSubappaltatore* dialogoSubappaltatore() const { return m_dialogoSubappaltatore; }
    ModaleDocumento* dialogoDocumento() const { return m_dialogoDocumento; }
    // The cards of a tab, in the list's order.
    QList<SchedaAnagrafica*> schedeDi(Scheda scheda) const;

private:
    void disegna();
    void costruisciSchede();
    void cambiaScheda(int indice);

    Query<Personale>* m_query;
    QVBoxLayout* m_colonna;
    ui::Button* m_nuovo;
    ui::BarraSchede* m_schede;
    // Both tabs' lists; only the current one is shown.
    QWidget* m_elenchi;
    QWidget* m_elencoDipendenti = nullptr;
    QWidget* m_elencoSubappaltatori = nullptr;
    ModaleDipendente* m_dialogoDipendente;
    ModaleSubappaltatore* m_dialogoSubappaltatore;
    ModaleDocumento* m_dialogoDocumento;
    std::optional<ui::RegioneLettura> m_lettura;
    // The answer and the role the cards were built from.
    const Personale* m_mostrato = nullptr;
    bool m_costoMostrato = false;
    QString m_oggiMostrato;
    Personale m_personale;
};

} // namespace orvek::anagrafica
