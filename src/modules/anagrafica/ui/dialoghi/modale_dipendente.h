#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/anagrafica/data/scritture.h"
#include "modules/anagrafica/ui/dialoghi/modale_anagrafica.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <optional>

namespace orvek::ui {
class Input;
class InputData;
} // namespace orvek::ui

namespace orvek::anagrafica {

// Creates or edits an employee. The hourly cost is shown to the owner and the clerk only; for
// the foreman it is still filled from the record and sent back as it was.
class ModaleDipendente : public ModaleAnagrafica {
    Q_OBJECT

public:
    explicit ModaleDipendente(QWidget* genitore = nullptr);

    void apriNuovo();
    void apriModifica(const DipendenteElenco& dipendente);

    // The id of the record being edited; nothing when creating.
    const std::optional<QString>& idInModifica() const { return m_id; }
    // What "Salva" would send, read from the form as it stands.
    DatiDipendente dati() const;

    ui::Input* campoNome() const { return m_nome; }
    ui::Input* campoCognome() const { return m_cognome; }
    ui::Input* campoCodiceFiscale() const { return m_codiceFiscale; }
    ui::Input* campoMansione() const { return m_mansione; }
    ui::InputData* campoAssunzione() const { return m_assunzione; }
    ui::Input* campoCosto() const { return m_costo; }
    ui::Input* campoTelefono() const { return m_telefono; }
    ui::Input* campoEmail() const { return m_email; }

protected:
    void salva() override;

private:
    void apri(const DipendenteElenco* dipendente);
    // The shown fields two by two, in order: a hidden one leaves no hole.
    void disponi();

    ui::Input* m_nome;
    ui::Input* m_cognome;
    ui::Input* m_codiceFiscale;
    ui::Input* m_mansione;
    ui::InputData* m_assunzione;
    ui::Input* m_costo;
    ui::Input* m_telefono;
    ui::Input* m_email;
    std::optional<QString> m_id;
    // Shown or not, the cost goes back as the form holds it.
    bool m_costoVisibile = true;
    std::optional<double> m_costoNascosto;
};

} // namespace orvek::anagrafica
