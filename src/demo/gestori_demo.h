#pragma once

#include "demo/store_demo.h"
#include "shared/lib/errore.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// The operations of the program answered from the demo store, by operation name. Each handler
// returns the answer's `data`: the document's root aliases with their values, in the shape the
// live backend gives for that document.
namespace orvek::demo {

// A map from variable name to value; empty when the request sent none.
using Variabili = QJsonObject;
using Gestore = std::function<QJsonObject(StoreDemo& store, const Variabili& variabili)>;
using Gestori = std::map<QString, Gestore>;

// What a handler throws to refuse a request; the transport answers with its message and, when
// it has one, the engine's error code (`extensions.code`). Every refusal is raised before
// anything is written.
class RifiutoDemo : public Errore {
public:
    explicit RifiutoDemo(QString messaggio, QString codice = {})
        : Errore(std::move(messaggio)), m_codice(std::move(codice))
    {}

    const QString& codice() const noexcept { return m_codice; }

private:
    QString m_codice;
};

// The handlers of every operation of the program.
const Gestori& gestoriDemo();
// Their operation names, in alphabetical order.
QStringList nomiOperazioniDemo();

namespace dettaglio {
void aggiungiGestoriPreventivi(Gestori& gestori);
void aggiungiGestoriCantieri(Gestori& gestori);
void aggiungiGestoriAnagrafica(Gestori& gestori);
void aggiungiGestoriImpresa(Gestori& gestori);
void aggiungiGestoriCronologia(Gestori& gestori);
} // namespace dettaglio

} // namespace orvek::demo
