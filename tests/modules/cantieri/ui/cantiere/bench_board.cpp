// Times the site page of a site with 300 work items: from the detail's answer reaching the page
// (the cache's change signal with the data) to the header and the board laid out and drawn
// once in a 1136 x 836 scrolling area, as the program's page area shows it. Not a test: run it
// by hand, preferably from a Release build.
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/cantiere/board_kanban.h"
#include "modules/cantieri/ui/cantiere/cantiere_page.h"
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
#include <memory>
#include <vector>

using namespace orvek;
using orvek::test::inMs;
using orvek::test::msDa;
using orvek::test::tempi;
using namespace Qt::StringLiterals;

namespace {

constexpr int LAVORAZIONI = 300;
constexpr int RIPETIZIONI = 15;
const QString CANTIERE = u"can-1"_s;

void cresci(demo::StoreDemo& store)
{
    QJsonObject modello;
    for (const auto& l : std::as_const(store.lavorazioni)) {
        if (l.value(u"cantiere_id").toString() == CANTIERE)
            modello = l;
    }
    const QStringList stati{u"da_fare"_s, u"in_corso"_s, u"verifica_dl"_s, u"approvato"_s};
    const QStringList fasi{u"scavi"_s,         u"fondamenta"_s, u"struttura"_s, u"rustico"_s,
                           u"impiantistica"_s, u"finiture"_s,   u"esterni"_s,   u"consegna"_s};
    int n = 0;
    for (const auto& l : std::as_const(store.lavorazioni))
        n += l.value(u"cantiere_id").toString() == CANTIERE ? 1 : 0;
    for (; n < LAVORAZIONI; ++n) {
        QJsonObject l = modello;
        l.insert(u"id"_s, store.nuovoId(u"lav"_s));
        l.insert(u"stato"_s, stati[n % stati.size()]);
        l.insert(u"fase"_s, fasi[n % fasi.size()]);
        l.insert(u"ordine"_s, 1000 * (n + 1));
        l.insert(u"titolo"_s, u"Lavorazione numero %1 — opere murarie del piano terra"_s.arg(n));
        if (n % 3 == 0)
            l.insert(u"descrizione"_s, u"Fornitura e posa in opera secondo il capitolato, con "
                                       "ponteggi e pulizia finale"_s);
        store.lavorazioni.append(l);
    }
}

double prova(test::BancoSchermate& banco)
{
    // A cache of its own at each run, so that the site is read anew.
    QueryClient client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>());
    impostaQueryClient(&client);
    double disegno = -1;
    {
        test::DallaRisposta risposta(client, cantieri::chiaveCantiere(CANTIERE), [] {
            return cantieri::dettaglioCantiere(CANTIERE, Forma::Ufficio);
        });
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(1136, 836);
        auto* pagina = new cantieri::CantierePage(CANTIERE);
        area.setWidget(pagina);
        area.show();
        // After the page's own handler: once it has taken the items.
        disegno = risposta.misura(
            pagina,
            [&] {
                if (!pagina->board())
                    return false;
                test::disegnaOra(&area);
                return true;
            },
            "la board");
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
    out << u"Cantiere %1 con %2 lavorazioni; area 1136x836, %3 prove\n"_s.arg(CANTIERE)
               .arg(LAVORAZIONI)
               .arg(RIPETIZIONI);
    out.flush();
    std::vector<double> disegni;
    for (int i = 0; i < RIPETIZIONI; ++i)
        disegni.push_back(prova(banco));
    out << u"Dalla risposta alla board disegnata: "_s << inMs(tempi(disegni)) << u"\n"_s;
    return 0;
}
