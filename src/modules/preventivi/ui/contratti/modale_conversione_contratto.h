#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "shared/ui/modal.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace orvek::ui {
class Button;
class ErroreRichiesta;
class Input;
class InputData;
class Textarea;
} // namespace orvek::ui

namespace orvek::preventivi {

struct Conversione;
struct DatiNuovoContratto;

// Turns an approved quote into a numbered contract: confirms or renegotiates the lump-sum
// amount, stores the contract and writes the amount onto the quote's site.
class ModaleConversioneContratto : public ui::Modal {
    Q_OBJECT

public:
    explicit ModaleConversioneContratto(QWidget* genitore = nullptr);
    ~ModaleConversioneContratto() override;

    // Opens on `preventivo` with `imponibileProposto` (the editor's computed taxable amount);
    // the form starts from its defaults and the last error is cleared.
    void apri(const PreventivoDettaglio& preventivo, double imponibileProposto);
    // The quote was read again while the dialog is open: the form is filled again when what it
    // starts from (quote, payment terms, proposal) has changed; a read that brings nothing new
    // keeps what the user typed.
    void aggiorna(const PreventivoDettaglio& preventivo, double imponibileProposto);

Q_SIGNALS:
    // The contract has been stored (and the site updated); its number.
    void contrattoCreato(const QString& numero);

private:
    void compila(const PreventivoDettaglio& preventivo, double imponibileProposto);
    void aggiornaDifferenza();
    void mostraErrore(std::exception_ptr errore);
    void aggiornaBlocco();
    DatiNuovoContratto datiDelModulo() const;
    QCoro::Task<void> genera();
    void chiusa();

    PreventivoDettaglio m_preventivo;
    double m_proposto = 0;

    QVBoxLayout* m_postoErrore;
    QPointer<ui::ErroreRichiesta> m_errore;
    QLabel* m_proposta;
    QWidget* m_modulo;
    ui::Input* m_importo;
    ui::Input* m_oneri;
    ui::Input* m_durata;
    ui::InputData* m_inizio;
    ui::InputData* m_fine;
    ui::Textarea* m_pagamento;
    ui::Textarea* m_clausole;
    ui::Textarea* m_note;
    ui::Button* m_annulla;
    ui::Button* m_genera;

    // A contract already stored whose site amount has not gone through: the next press sends
    // only what is left of it, never a second contract.
    std::shared_ptr<Conversione> m_inSospeso;
    bool m_inCorso = false;
};

} // namespace orvek::preventivi
