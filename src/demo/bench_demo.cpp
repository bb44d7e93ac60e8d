// Times the two heaviest reads of the demo backend over a store far larger than the dataset:
// 10 000 quotes (the new ones with 20 items each) and 2 000 documents. The 120 ms latency is left
// out: the handlers are called directly.
#include "demo/gestori_demo.h"
#include "demo/store_demo.h"
#include "support/cronometro.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using namespace orvek::demo;
using orvek::test::inMs;
using orvek::test::tempi;

namespace {

constexpr int PREVENTIVI = 10'000;
constexpr int VOCI_PER_PREVENTIVO = 20;
constexpr int DOCUMENTI = 2'000;
constexpr int RIPETIZIONI = 7;

void cresci(StoreDemo& store)
{
    const QJsonObject modelloPreventivo = store.preventivi.first();
    const QJsonObject modelloVoce = store.preventivoVoci.first();
    const QJsonObject modelloDocumento = store.documenti.first();
    const QStringList stati{u"bozza"_s, u"inviato"_s, u"approvato"_s, u"rifiutato"_s};
    while (store.preventivi.size() < PREVENTIVI) {
        const int n = static_cast<int>(store.preventivi.size());
        QJsonObject p = modelloPreventivo;
        const QString id = store.nuovoId(u"pre"_s);
        p.insert(u"id", id);
        p.insert(u"numero", u"PREV/2026/%1"_s.arg(n + 100, 5, 10, QLatin1Char('0')));
        p.insert(u"stato", stati[n % stati.size()]);
        p.insert(u"cliente_id", u"cli-%1"_s.arg(n % 4 + 1));
        p.insert(u"data_emissione", u"20%1-%2-%3"_s.arg(20 + n % 7)
                                        .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                        .arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
        store.preventivi.append(p);
        for (int k = 0; k < VOCI_PER_PREVENTIVO; ++k) {
            QJsonObject v = modelloVoce;
            v.insert(u"id", store.nuovoId(u"pv"_s));
            v.insert(u"preventivo_id", id);
            v.insert(u"ordine", k + 1);
            v.insert(u"quantita", 10 + k);
            store.preventivoVoci.append(v);
        }
    }
    while (store.documenti.size() < DOCUMENTI) {
        const int n = static_cast<int>(store.documenti.size());
        QJsonObject d = modelloDocumento;
        d.insert(u"id", store.nuovoId(u"doc"_s));
        d.insert(u"data_scadenza", u"2026-%1-%2"_s.arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                       .arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
        if (n % 2 == 0) {
            d.insert(u"subappaltatore_id", QJsonValue::Null);
            d.insert(u"dipendente_id", u"dip-%1"_s.arg(n % 6 + 1));
        }
        store.documenti.append(d);
    }
}

// Each operation twice: with the items' index to build (as after any change of the items) and
// with the index kept from the call before (reads in a row).
void misura(StoreDemo& store, const QString& operazione, QTextStream& out)
{
    const Gestore& gestore = gestoriDemo().at(operazione);
    std::vector<double> daRifare;
    std::vector<double> pronto;
    QStringList righe;
    for (int i = 0; i < RIPETIZIONI; ++i) {
        // A fresh copy of the items put in place of the list: the kept index no longer matches,
        // as after a write.
        QList<QJsonObject> voci = store.preventivoVoci;
        voci.detach();
        store.preventivoVoci = voci;
        QElapsedTimer cronometro;
        cronometro.start();
        const QJsonObject risultato = gestore(store, {});
        daRifare.push_back(static_cast<double>(cronometro.nsecsElapsed()) / 1e6);
        cronometro.restart();
        gestore(store, {});
        pronto.push_back(static_cast<double>(cronometro.nsecsElapsed()) / 1e6);
        righe.clear();
        for (auto it = risultato.begin(); it != risultato.end(); ++it)
            righe.append(u"%1 %2"_s.arg(it.key()).arg(it.value().toArray().size()));
    }
    out << u"%1 (%2), %3 prove\n"_s.arg(operazione, righe.join(u", "_s)).arg(RIPETIZIONI)
        << u"  indice delle voci da rifare: "_s << inMs(tempi(daRifare), 1) << u"\n"_s
        << u"  indice delle voci già pronto: "_s << inMs(tempi(pronto), 1) << u"\n"_s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    StoreDemo store;
    cresci(store);
    out << u"Store: "_s << store.preventivi.size() << u" preventivi, "_s
        << store.preventivoVoci.size() << u" voci, "_s << store.documenti.size()
        << u" documenti\n"_s;
    misura(store, u"ElencoPreventivi"_s, out);
    misura(store, u"DatiDashboard"_s, out);
    return 0;
}
