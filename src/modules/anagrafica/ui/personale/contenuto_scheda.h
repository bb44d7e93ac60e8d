#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/anagrafica/domain/moduli.h"
#include "shared/ui/badge.h"

#include <QList>
#include <QString>

#include <optional>

// What a person's card shows, worked out once per answer: the card only paints it.
namespace orvek::anagrafica {

struct RigaChecklist {
    QString etichetta;
    // "Manca", or the state: "valido", "in scadenza", "scaduto".
    QString stato;
    ui::TonoBadge tono = ui::TonoBadge::Neutro;
};

struct RigaDocumento {
    DocumentoElenco documento;
    QString etichetta;
    QString numero;
    // Expired, and of a type that keeps the person off the sites.
    bool bloccaCantiere = false;
    QString scadenzaRelativa;
    QString data;
    ui::TonoBadge tono = ui::TonoBadge::Neutro;
};

struct ContenutoScheda {
    GenereIntestatario genere = GenereIntestatario::Dipendente;
    QString id;
    QString titolo;
    QString sottotitolo;
    std::optional<QString> telefono;
    // The e-mail of an employee, the contact person of a subcontractor.
    std::optional<QString> secondoContatto;
    // "32,50 €/h", "dal 01/03/2020", "P.IVA 01234567890", or empty.
    QString dettaglio;
    bool inRegola = false;
    int scaduti = 0;
    int inScadenza = 0;
    QList<RigaChecklist> checklist;
    // In urgency order.
    QList<RigaDocumento> documenti;

    QString statoDocumentazione() const;
    // The holder for the document dialog: surname first for an employee.
    QString nomeIntestatario;
};

ui::TonoBadge tonoValidita(StatoValidita stato);

// `mostraCosto`: the role may see the hourly cost (owner and clerk).
ContenutoScheda contenutoDipendente(const DipendenteElenco& dipendente, QStringView oggi,
                                    bool mostraCosto);
ContenutoScheda contenutoSubappaltatore(const SubappaltatoreElenco& subappaltatore,
                                        QStringView oggi);

} // namespace orvek::anagrafica
