#pragma once

#include "modules/anagrafica/data/scritture.h"

#include <QFrame>

#include <optional>

class QGridLayout;

namespace orvek::ui {
class Input;
}

namespace orvek::preventivi {

// A framed group of a form: a heading, an optional note, then its fields two to a row.
class GruppoModulo : public QFrame {
    Q_OBJECT

public:
    GruppoModulo(const QString& titolo, const QString& nota, QWidget* genitore = nullptr);

    // Where the fields go.
    QGridLayout* griglia() const { return m_griglia; }

private:
    QGridLayout* m_griglia;
};

// The customer typed in the new-quote dialog instead of chosen.
class GruppoNuovoCliente : public GruppoModulo {
    Q_OBJECT

public:
    explicit GruppoNuovoCliente(QWidget* genitore = nullptr);

    // As typed; an empty input is null, except the name. There is never a contact person.
    anagrafica::DatiCliente dati() const;
    // Marks the inputs that cannot be stored as typed; true when none.
    bool controlla();
    void svuota();
    void mettiAFuoco();

Q_SIGNALS:
    // "Scegli invece un committente esistente".
    void sceltaEsistente();

private:
    ui::Input* m_ragioneSociale;
    ui::Input* m_partitaIva;
    ui::Input* m_indirizzo;
    ui::Input* m_citta;
    ui::Input* m_provincia;
    ui::Input* m_email;
    ui::Input* m_telefono;
};

} // namespace orvek::preventivi
