/*
 * Declares the dialog for subcontractors, which has one form for creating and editing. The caller
 * opens it through one of two public methods, and the optional id kept from then on tells the save
 * which of the two it is doing.
 */
#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/anagrafica/data/scritture.h"
#include "modules/anagrafica/ui/dialoghi/modale_anagrafica.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <optional>

namespace orvek::ui {
class Input;
} // namespace orvek::ui

namespace orvek::anagrafica {

// Creates or edits a subcontractor.
class ModaleSubappaltatore : public ModaleAnagrafica {
    Q_OBJECT

public:
    explicit ModaleSubappaltatore(QWidget* genitore = nullptr);

    void apriNuovo();
    void apriModifica(const SubappaltatoreElenco& subappaltatore);

    // Empty while a new subcontractor is being entered.
    const std::optional<QString>& idInModifica() const { return m_id; }
    DatiSubappaltatore dati() const;

    ui::Input* campoRagioneSociale() const { return m_ragioneSociale; }
    ui::Input* campoPartitaIva() const { return m_partitaIva; }
    ui::Input* campoSpecializzazione() const { return m_specializzazione; }
    ui::Input* campoReferente() const { return m_referente; }
    ui::Input* campoTelefono() const { return m_telefono; }
    ui::Input* campoPec() const { return m_pec; }

protected:
    void salva() override;

private:
    // Null opens an empty form; the pointer is read only during the call and is not kept.
    void apri(const SubappaltatoreElenco* subappaltatore);

    ui::Input* m_ragioneSociale;
    ui::Input* m_partitaIva;
    ui::Input* m_specializzazione;
    ui::Input* m_referente;
    ui::Input* m_telefono;
    ui::Input* m_pec;
    std::optional<QString> m_id;
};

} // namespace orvek::anagrafica
