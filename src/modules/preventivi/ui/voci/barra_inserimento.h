#pragma once

#include "modules/preventivi/data/proiezioni.h"

#include <QList>
#include <QWidget>

namespace orvek::ui {
class Button;
class Input;
class Select;
} // namespace orvek::ui

namespace orvek::preventivi {

// Under the items table while the quote can be edited: a price-list entry with its quantity,
// or a blank lump-sum item.
class BarraInserimento : public QWidget {
    Q_OBJECT

public:
    explicit BarraInserimento(QWidget* genitore = nullptr);

    // One option per entry, in the order read; a choice still offered is kept.
    void impostaListino(const QList<ListinoRiga>& listino);

    // The chosen entry's id, empty while none is chosen.
    QString scelta() const;
    QString testoQuantita() const;
    // After an insert: no entry chosen, quantity 1.
    void azzera();

    void impostaAggiuntaInCorso(bool inCorso);
    void impostaACorpoInCorso(bool inCorso);

    ui::Select* listino() const { return m_listino; }
    ui::Input* quantita() const { return m_quantita; }
    ui::Button* aggiungi() const { return m_aggiungi; }
    ui::Button* aCorpo() const { return m_aCorpo; }

    // The quantity typed, with a decimal comma; 1 when it reads as 0 or as no number.
    static double quantitaDa(const QString& testo);

Q_SIGNALS:
    void aggiungiRichiesto();
    void aCorpoRichiesto();

private:
    void aggiornaAggiungi();

    ui::Select* m_listino;
    ui::Input* m_quantita;
    ui::Button* m_aggiungi;
    ui::Button* m_aCorpo;
};

} // namespace orvek::preventivi
