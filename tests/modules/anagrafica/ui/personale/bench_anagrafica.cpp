// Times the personnel page over 300 employees with 10 documents each: from the answer reaching
// the page (the cache's change signal with the data) to the cards built, laid out and the visible
// ones drawn; then switching tabs, to the other list laid out and drawn. Not a test: run it by
// hand, preferably from a Release build.
#include "modules/anagrafica/data/letture.h"
#include "modules/anagrafica/ui/personale/anagrafica_page.h"
#include "shared/ui/schede.h"
#include "shared/ui/stile.h"
#include "support/banco_disegno.h"
#include "support/banco_schermate.h"
#include "support/cronometro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>

using namespace orvek;
using orvek::test::inMs;
using orvek::test::msDa;
using orvek::test::tempi;
using namespace Qt::StringLiterals;

namespace {

constexpr int DIPENDENTI = 300;
// Must not exceed the ten entries of tipi in cresci, which is indexed by the same counter. With
// 300 employees and 40 subcontractors it gives 340 * 10 = 3400 documents.
constexpr int DOCUMENTI_PER_PERSONA = 10;
constexpr int SUBAPPALTATORI = 40;
constexpr int RIPETIZIONI = 9;

// Replaces the three lists of the store with generated rows, computed from the indexes alone, so
// each execution measures the same data. It must run before the pages are created, since they show
// what the store holds.
void cresci(demo::StoreDemo& store)
{
    const char* tipi[] = {
        "tesserino", "visita_medica", "attestato_sicurezza", "formazione_base", "altro", "durc",
        "inail",     "pos",           "assicurazione",       "visura_camerale"};
    store.dipendenti.clear();
    store.subappaltatori.clear();
    store.documenti.clear();
    // Appends one document of each type for the holder. colonna picks which of the two owner keys
    // gets the id; the other stays JSON null, so a document has a single holder.
    const auto documenti = [&](const QString& colonna, const QString& id, int n) {
        for (int k = 0; k < DOCUMENTI_PER_PERSONA; ++k) {
            // Spreads the expiry dates from 200 days before 2026-06-15 to 699 days after it, so
            // expired, expiring and valid documents are mixed. For n = 1 and k = 2: 37 + 106 =
            // 143, minus 200 is -57, hence 2026-04-19.
            const QDate scadenza = QDate(2026, 6, 15).addDays((n * 37 + k * 53) % 900 - 200);
            store.documenti.append(QJsonObject{
                {u"id"_s, u"%1-doc-%2"_s.arg(id).arg(k)},
                {u"tipo"_s, QString::fromLatin1(tipi[k])},
                {u"numero"_s, u"N-%1/%2"_s.arg(n).arg(k)},
                {u"data_scadenza"_s, scadenza.toString(Qt::ISODate)},
                {u"dipendente_id"_s, colonna == u"dipendente_id" ? QJsonValue(id) : QJsonValue()},
                {u"subappaltatore_id"_s,
                 colonna == u"subappaltatore_id" ? QJsonValue(id) : QJsonValue()},
            });
        }
    };
    for (int n = 0; n < DIPENDENTI; ++n) {
        const QString id = u"dip-banco-%1"_s.arg(n);
        store.dipendenti.append(QJsonObject{
            {u"id"_s, id},
            {u"nome"_s, u"Nome%1"_s.arg(n)},
            {u"cognome"_s, u"Cognome%1"_s.arg(n, 3, 10, QLatin1Char('0'))},
            {u"mansione"_s, u"Muratore"_s},
            {u"telefono"_s, u"333 000%1"_s.arg(n)},
            {u"email"_s, u"persona%1@impresa.it"_s.arg(n)},
            {u"costo_orario"_s, 25.5},
            {u"attivo"_s, true},
        });
        documenti(u"dipendente_id"_s, id, n);
    }
    for (int n = 0; n < SUBAPPALTATORI; ++n) {
        const QString id = u"sub-banco-%1"_s.arg(n);
        store.subappaltatori.append(QJsonObject{
            {u"id"_s, id},
            {u"ragione_sociale"_s, u"Impresa %1 S.r.l."_s.arg(n, 3, 10, QLatin1Char('0'))},
            {u"partita_iva"_s, u"0123456789%1"_s.arg(n % 10)},
            {u"attivo"_s, true},
        });
        documenti(u"subappaltatore_id"_s, id, n);
    }
}

// Result of one run: disegno is the time from the answer to the drawn page, -1 until measured, and
// schede holds one time per tab switch.
struct Prova {
    double disegno = -1;
    std::vector<double> schede;
};

// Lays out what is pending and draws the visible part of the page now.
Prova prova(test::BancoSchermate& banco)
{
    // Each run gets its own client, so no data cached by the previous run shortens the measure. It
    // has to be installed before the page is created below.
    QueryClient client(std::make_shared<TempoReale>(), std::make_shared<ReteSempreDisponibile>());
    impostaQueryClient(&client);
    Prova esito;
    {
        test::DallaRisposta risposta(client, anagrafica::chiavePersonale(),
                                     [] { return anagrafica::elencoPersonale(Forma::Ufficio); });
        // As the program shows it: inside the frame's scrolling area.
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(1180, 836);
        // The scroll area takes ownership in setWidget, so the page is destroyed with it at the
        // end of this block, while the client still exists.
        auto* pagina = new anagrafica::AnagraficaPage;
        area.setWidget(pagina);
        area.show();
        esito.disegno = risposta.misura(
            pagina,
            [&] {
                test::disegnaOra(&area);
                return true;
            },
            "l'elenco");
        // Handles the events still queued after the first drawing, so that they are not charged to
        // the first tab switch.
        QCoreApplication::processEvents();
        for (int i = 0; i < 6; ++i) {
            QElapsedTimer passo;
            passo.start();
            // 1 - corrente alternates between tabs 0 and 1. Six steps give three switches each way
            // and end on the starting tab.
            pagina->schede()->impostaCorrente(1 - pagina->schede()->corrente());
            test::disegnaOra(&area);
            esito.schede.push_back(msDa(passo));
        }
    }
    // The local client dies on return, so the bench's own client must be put back first or the
    // global pointer would dangle.
    impostaQueryClient(&banco.client());
    return esito;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Sends the standard paths to Qt's test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    QTextStream out(stdout);

    test::BancoSchermate banco(std::chrono::milliseconds(0));
    banco.accedi(Ruolo::Titolare);
    cresci(banco.store());
    out << u"Store: %1 dipendenti, %2 subappaltatori, %3 documenti; area 1180x836, %4 prove\n"_s
               .arg(banco.store().dipendenti.size())
               .arg(banco.store().subappaltatori.size())
               .arg(banco.store().documenti.size())
               .arg(RIPETIZIONI);
    out.flush();

    std::vector<double> disegni;
    std::vector<double> schede;
    // After nine runs disegni holds 9 values and schede 9 * 6 = 54, all switches pooled whatever
    // their direction.
    for (int i = 0; i < RIPETIZIONI; ++i) {
        const Prova p = prova(banco);
        disegni.push_back(p.disegno);
        schede.insert(schede.end(), p.schede.begin(), p.schede.end());
    }
    out << u"Dalla risposta alla pagina disegnata: "_s << inMs(tempi(disegni)) << u"\n"_s
        << u"Cambio di scheda, disegnata: "_s << inMs(tempi(schede)) << u"\n"_s;
    return 0;
}
