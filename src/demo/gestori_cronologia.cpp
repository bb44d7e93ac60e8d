// Who changed what: the history of a quote, which only the owner's role can read.
#include "demo/supporto_gestori.h"

namespace orvek::demo::dettaglio {

using namespace Qt::StringLiterals;

namespace {

QJsonObject cronologiaPreventivo(StoreDemo& s, const Variabili& v)
{
    // Only the owner's role selects the table: for the others the engine does not know it.
    if (!s.utente || s.utente->ruolo != u"titolare")
        throw RifiutoDemo(u"field 'vomar_cronologia' not found in type: 'query_root'"_s);
    const QJsonValue id = v.value(u"id");
    QJsonArray righe;
    // Newest first: entries are appended as the changes happen.
    for (auto voce = s.cronologia.crbegin(); voce != s.cronologia.crend(); ++voce) {
        if (voce->value(u"riga_id") != id && voce->value(u"padre_id") != id)
            continue;
        QJsonObject riga = soloCampi(*voce, {u"id", u"tabella", u"riga_id", u"operazione", u"prima",
                                             u"dopo", u"ruolo", u"quando"});
        riga.insert(u"utente", StoreDemo::utenteDi(voce->value(u"utente_id")));
        righe.append(riga);
    }
    return risposta(u"vomar_cronologia", righe);
}

} // namespace

void aggiungiGestoriCronologia(Gestori& g)
{
    g[u"CronologiaPreventivo"_s] = cronologiaPreventivo;
}

} // namespace orvek::demo::dettaglio
