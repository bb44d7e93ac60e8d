// Times the site list over 200 sites: from the answer reaching the page (the cache's change
// signal with the data) to the cards built, laid out and drawn once in a page area of a 1440 px
// window. Not a test: run it by hand, preferably from a Release build.
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/elenco/cantieri_page.h"
#include "shared/ui/stile.h"
#include "support/banco_disegno.h"
#include "support/banco_schermate.h"
#include "support/cronometro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace orvek;
using orvek::test::inMs;
using orvek::test::msDa;
using orvek::test::tempi;
using namespace Qt::StringLiterals;

namespace {

constexpr int CANTIERI = 200;
constexpr int LAVORAZIONI_PER_CANTIERE = 10;
constexpr int RIPETIZIONI = 9;

void cresci(demo::StoreDemo& store)
{
    const QJsonObject modelloCantiere = store.cantieri.first();
    const QJsonObject modelloLavorazione = store.lavorazioni.first();
    const QStringList stati{u"pianificato"_s, u"in_corso"_s, u"sospeso"_s, u"completato"_s};
    const QStringList statiLavorazione{u"da_fare"_s, u"in_corso"_s, u"verifica_dl"_s,
                                       u"approvato"_s};
    for (int n = static_cast<int>(store.cantieri.size()); n < CANTIERI; ++n) {
        QJsonObject c = modelloCantiere;
        const QString id = store.nuovoId(u"can"_s);
        c.insert(u"id"_s, id);
        c.insert(u"codice"_s, u"C-20%1-%2"_s.arg(10 + n / 90).arg(n % 90 + 10));
        c.insert(u"denominazione"_s,
                 u"Ristrutturazione fabbricato residenziale con autorimessa, lotto %1"_s.arg(n));
        c.insert(u"stato"_s, stati[n % stati.size()]);
        store.cantieri.append(c);
        for (int k = 0; k < LAVORAZIONI_PER_CANTIERE; ++k) {
            QJsonObject l = modelloLavorazione;
            l.insert(u"id"_s, store.nuovoId(u"lav"_s));
            l.insert(u"cantiere_id"_s, id);
            l.insert(u"stato"_s, statiLavorazione[(n + k) % statiLavorazione.size()]);
            store.lavorazioni.append(l);
        }
    }
}

double prova(test::BancoSchermate& banco)
{
    // A cache of its own at each run, so that the list is read anew.
    QueryClient client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>());
    impostaQueryClient(&client);
    double disegno = -1;
    {
        test::DallaRisposta risposta(client, cantieri::chiaveCantieri(),
                                     [] { return cantieri::elencoCantieri(Forma::Ufficio); });
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(1136, 836);
        auto* pagina = new cantieri::CantieriPage;
        area.setWidget(pagina);
        area.show();
        // After the page's own handler: once it has made its cards.
        disegno = risposta.misura(
            pagina,
            [&] {
                test::disegnaOra(&area);
                return true;
            },
            "l'elenco");
        if (pagina->carte().size() != CANTIERI)
            qFatal("carte disegnate: %lld", static_cast<long long>(pagina->carte().size()));
    }
    impostaQueryClient(&banco.client());
    return disegno;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    QTextStream out(stdout);

    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(Ruolo::Titolare);
    cresci(banco.store());
    out << u"Store: %1 cantieri, %2 lavorazioni; area 1136x836, %3 prove\n"_s
               .arg(banco.store().cantieri.size())
               .arg(banco.store().lavorazioni.size())
               .arg(RIPETIZIONI);
    out.flush();

    std::vector<double> disegni;
    for (int i = 0; i < RIPETIZIONI; ++i)
        disegni.push_back(prova(banco));
    out << u"Dalla risposta alle carte disegnate: "_s << inMs(tempi(disegni)) << u"\n"_s;
    return 0;
}
