#pragma once

#include "modules/preventivi/data/proiezioni.h"
#include "modules/preventivi/data/scritture.h"
#include "shared/ui/modal.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace orvek::ui {
class Button;
class ErroreRichiesta;
class Input;
class Select;
class Textarea;
} // namespace orvek::ui

namespace orvek::preventivi {

// The item dialog: every value of one item of a quote, saved together. The values were copied
// from the price list when the item was inserted; changing them here never touches the list.
class ModificaVoce : public ui::Modal {
    Q_OBJECT

public:
    explicit ModificaVoce(QWidget* genitore = nullptr);

    static const QString ETICHETTA_MATERIALE;
    static const QString ETICHETTA_MATERIALE_A_CORPO;
    static const QString SUGGERIMENTO_A_CORPO;

    // Fills the form from the item, forgets an earlier failed save and opens the dialog.
    void apri(const QString& preventivoId, const VoceDettaglio& voce);
    // Closes without saving; a save already sent still runs to its end.
    void chiudi();

    // The item being edited, nothing while closed.
    const std::optional<VoceDettaglio>& voce() const { return m_voce; }
    // What "Salva" sends, from the texts as typed.
    DatiVoce modifiche() const;

private:
    void riempi(const VoceDettaglio& voce);
    void aggiornaMateriale();
    void aggiornaSalva();
    void mostraErrore(std::exception_ptr errore);
    void salva();

    ui::ErroreRichiesta* m_errore = nullptr;
    ui::Textarea* m_descrizione;
    ui::Select* m_unita;
    ui::Input* m_quantita;
    ui::Input* m_materiale;
    ui::Input* m_ore;
    ui::Input* m_ricarico;
    ui::Textarea* m_note;
    ui::Button* m_annulla;
    ui::Button* m_salva;

    QString m_preventivoId;
    std::optional<VoceDettaglio> m_voce;
    // Tells a late answer whether the dialog still shows the item it was sent for.
    quint64 m_apertura = 0;
};

} // namespace orvek::preventivi
