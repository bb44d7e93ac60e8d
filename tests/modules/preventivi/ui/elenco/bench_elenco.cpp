// Times the quote list over 2 000 quotes: from the answer reaching the page (the cache's change
// signal with the data) to the table filled and drawn once, then a scroll through the whole
// table one page at a time. Not a test: run it by hand, preferably from a Release build.
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/ui/stile.h"
#include "support/banco_disegno.h"
#include "support/banco_schermate.h"
#include "support/cronometro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QScrollBar>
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

// The target for the whole store, the demo's own quotes included, because cresci stops when the
// list reaches this size.
constexpr int PREVENTIVI = 2'000;
constexpr int VOCI_PER_PREVENTIVO = 5;
constexpr int CLIENTI = 60;
constexpr int RIPETIZIONI = 9;

// Grows the demo store in place by cloning its first customer, quote, item and contract, so each
// of those lists must already hold a row. Call it before the page reads the list.
void cresci(demo::StoreDemo& store)
{
    // Taken as copies, not references: the appends below may move the rows in memory.
    const QJsonObject modelloCliente = store.clienti.first();
    for (int n = 0; n < CLIENTI; ++n) {
        QJsonObject c = modelloCliente;
        c.insert(u"id"_s, u"cli-banco-%1"_s.arg(n));
        c.insert(u"ragione_sociale"_s, u"Impresa edile numero %1 S.r.l."_s.arg(n));
        c.insert(u"partita_iva"_s, QJsonValue::Null);
        store.clienti.append(c);
    }
    const QJsonObject modelloPreventivo = store.preventivi.first();
    const QJsonObject modelloVoce = store.preventivoVoci.first();
    const QJsonObject modelloContratto = store.contratti.first();
    const QStringList stati{u"bozza"_s, u"inviato"_s, u"approvato"_s, u"rifiutato"_s, u"scaduto"_s};
    // n starts from the rows already there. A store that opens with 4 quotes gets n from 4 to 1999
    // and ends at exactly 2000.
    while (store.preventivi.size() < PREVENTIVI) {
        const int n = static_cast<int>(store.preventivi.size());
        QJsonObject p = modelloPreventivo;
        const QString id = store.nuovoId(u"pre"_s);
        p.insert(u"id"_s, id);
        // Padded to four digits: n = 4 gives PREV/2026/0104, n = 1999 gives PREV/2026/2099.
        p.insert(u"numero"_s, u"PREV/2026/%1"_s.arg(n + 100, 4, 10, QLatin1Char('0')));
        p.insert(u"stato"_s, stati[n % stati.size()]);
        p.insert(u"cliente_id"_s, u"cli-banco-%1"_s.arg(n % CLIENTI));
        p.insert(u"oggetto"_s, u"Opere di manutenzione straordinaria, lotto %1 — fabbricato "
                               "residenziale con autorimessa e area cortiliva"_s.arg(n));
        // Spreads the dates over 2020 to 2026. The day stops at 28, so it exists in every month: n
        // = 1999 gives 2024-08-12.
        p.insert(u"data_emissione"_s, u"20%1-%2-%3"_s.arg(20 + n % 7)
                                          .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                          .arg(n % 28 + 1, 2, 10, QLatin1Char('0')));
        store.preventivi.append(p);
        for (int k = 0; k < VOCI_PER_PREVENTIVO; ++k) {
            QJsonObject v = modelloVoce;
            v.insert(u"id"_s, store.nuovoId(u"pv"_s));
            v.insert(u"preventivo_id"_s, id);
            v.insert(u"ordine"_s, k + 1);
            // Varies the totals from quote to quote: n = 57 and k = 2 give 10 + 2 + 7 = 19.
            v.insert(u"quantita"_s, 10 + k + n % 50);
            store.preventivoVoci.append(v);
        }
        // One quote in ten gets a contract, so the table has both rows with the icon and rows
        // without it.
        if (n % 10 == 0) {
            QJsonObject c = modelloContratto;
            c.insert(u"id"_s, store.nuovoId(u"con"_s));
            c.insert(u"preventivo_id"_s, id);
            c.insert(u"numero"_s, u"CONTR/2026/%1"_s.arg(n + 100, 4, 10, QLatin1Char('0')));
            store.contratti.append(c);
        }
    }
}

// One run's times in milliseconds: disegno stays at -1 until the first drawing is measured, and
// passi has one entry for each scroll step.
struct Prova {
    double disegno = -1;
    std::vector<double> passi;
};

// Runs one measurement with a page and a cache of its own. The inner block destroys the page
// before the shared client is put back and before the local one dies, as the page must not outlive
// the cache it reads.
Prova prova(test::BancoSchermate& banco)
{
    // A cache of its own at each run, so that the list is read anew.
    QueryClient client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>());
    impostaQueryClient(&client);
    Prova esito;
    {
        test::DallaRisposta risposta(client, preventivi::chiavePreventivi(),
                                     [] { return preventivi::elencoPreventivi(); });
        preventivi::PreventiviPage pagina;
        pagina.resize(1136, 836);
        pagina.show();
        auto* tabella = pagina.tabella();
        // After the page's own handler: once it has taken the rows.
        esito.disegno = risposta.misura(
            &pagina,
            [&] {
                test::disegnaOra(tabella);
                return true;
            },
            "la tabella");

        QScrollBar* barra = tabella->verticalScrollBar();
        barra->setValue(0);
        QCoreApplication::processEvents();
        // Ends when the bar reaches its maximum, where the last step may be shorter than a page.
        // The repaint is immediate, so the drawing falls inside the timed step; an update would
        // only queue it.
        while (barra->value() < barra->maximum()) {
            QElapsedTimer passo;
            passo.start();
            barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
            tabella->viewport()->repaint();
            esito.passi.push_back(msDa(passo));
        }
    }
    // Must come before the return, which destroys the local client the global pointer still refers
    // to.
    impostaQueryClient(&banco.client());
    return esito;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Sends the standard paths to Qt's test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    QTextStream out(stdout);

    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(Ruolo::Titolare);
    cresci(banco.store());
    out << u"Store: %1 preventivi, %2 voci, %3 contratti; tabella 1136x836, %4 prove\n"_s
               .arg(banco.store().preventivi.size())
               .arg(banco.store().preventivoVoci.size())
               .arg(banco.store().contratti.size())
               .arg(RIPETIZIONI);
    // Shows the heading at once instead of leaving it in the buffer until the runs are over.
    out.flush();

    std::vector<double> disegni;
    std::vector<double> passi;
    std::vector<double> scorrimenti;
    qsizetype numeroPassi = 0;
    for (int i = 0; i < RIPETIZIONI; ++i) {
        const Prova p = prova(banco);
        disegni.push_back(p.disegno);
        // Steps of all runs are pooled into one series, while the sum of each run's steps gives
        // one full scroll.
        passi.insert(passi.end(), p.passi.begin(), p.passi.end());
        double totale = 0;
        for (double t : p.passi)
            totale += t;
        scorrimenti.push_back(totale);
        // Keeps the last run's count; each run scrolls the same store at the same page size.
        numeroPassi = static_cast<qsizetype>(p.passi.size());
    }
    out << u"Dalla risposta alla tabella disegnata: "_s << inMs(tempi(disegni)) << u"\n"_s
        << u"Una pagina di scorrimento (%1 pagine per prova): "_s.arg(numeroPassi)
        << inMs(tempi(passi)) << u"\n"_s << u"Tutta la tabella, dall'inizio alla fine: "_s
        << inMs(tempi(scorrimenti)) << u"\n"_s;
    return 0;
}
