#pragma once

#include "shared/records/records.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// What the personnel screens read from the answers. A projection is the record
// with the columns its document selects, plus the relations it follows: columns the document
// does not select keep the record's defaults, and a reference column is filled from the related
// record when the answer carries it.
namespace orvek::anagrafica {

// A document of the personnel list; the holder's id comes from the person it is listed under.
struct DocumentoElenco : Documento {
    UltimaModifica ultima_modifica;

    static DocumentoElenco daJson(const QJsonObject& o);
};

// Without the tax code. Documents by expiry, earliest first.
struct DipendenteElenco : Dipendente {
    QList<DocumentoElenco> documenti;

    static DipendenteElenco daJson(const QJsonObject& o);
};

// Without the certified e-mail address.
struct SubappaltatoreElenco : Subappaltatore {
    QList<DocumentoElenco> documenti;

    static SubappaltatoreElenco daJson(const QJsonObject& o);
};

// ElencoPersonale: everybody, inactive people too.
struct Personale {
    QList<DipendenteElenco> dipendenti;
    QList<SubappaltatoreElenco> subappaltatori;

    static Personale daJson(const QJsonObject& dati);
};

// An active customer, every column.
struct ClienteElenco : Cliente {
    static ClienteElenco daJson(const QJsonObject& o);
};

} // namespace orvek::anagrafica
