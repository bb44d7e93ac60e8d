#pragma once

#include "modules/preventivi/data/proiezioni.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;

namespace orvek::ui {
class Badge;
class Button;
} // namespace orvek::ui

namespace orvek::preventivi::editor {

class RigaACapo;

// The top of the page: the way back to the list, number, state and contract badges, the
// subject and who changed the quote last on the left; on the right the state changes the quote
// allows, "Cronologia" (the owner only), "Duplica" and "PDF".
class TestataEditor : public QWidget {
    Q_OBJECT

public:
    explicit TestataEditor(QWidget* genitore = nullptr);

    void imposta(const PreventivoDettaglio& preventivo);
    // Only the owner reads the history: the others do not get the button.
    void impostaCronologiaVisibile(bool visibile);
    // The state buttons share one busy indicator: one change at a time.
    void impostaCambioInCorso(bool inCorso);
    void impostaDuplicazioneInCorso(bool inCorso);
    void impostaEsportazioneInCorso(bool inCorso);

    // The label of the button that moves a quote to `stato`.
    static QString etichettaTransizione(StatoPreventivo stato);

Q_SIGNALS:
    void tornaAllElenco();
    void cambiaStato(orvek::StatoPreventivo stato);
    void duplica();
    void esportaPdf();
    void apriCronologia();

private:
    void costruisciPulsantiStato(StatoPreventivo stato);

    QLabel* m_numero;
    ui::Badge* m_badgeStato;
    ui::Badge* m_badgeContratto;
    QLabel* m_oggetto;
    QLabel* m_ultimaModifica;
    RigaACapo* m_pulsanti;
    QList<ui::Button*> m_pulsantiStato;
    ui::Button* m_cronologia;
    ui::Button* m_duplica;
    ui::Button* m_pdf;
    std::optional<StatoPreventivo> m_stato;
    bool m_cambioInCorso = false;
};

} // namespace orvek::preventivi::editor
