// Renders a quote of many items (about 30 pages for 1 000) several times and prints the median
// time of a whole render, layout and writing; peak memory is for /usr/bin/time -v to tell.
//   bench_pdf [items=1000] [runs=15] [file.pdf]
#include "modules/preventivi/casi/documenti/elementi_pdf.h"
#include "modules/preventivi/casi/documenti/preventivo_pdf.h"
#include "shared/pdf/metriche.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace orvek;
using namespace orvek::preventivi;

namespace {

// Builds the quote from the item number alone, without random values, so runs with the same count
// render the same document and their times can be compared. A count of zero or less gives a quote
// with no items.
PreventivoDettaglio preventivoLungo(int voci)
{
    PreventivoDettaglio p;
    p.numero = QStringLiteral("PREV/2026/0999");
    p.oggetto = QStringLiteral("Ristrutturazione completa — complesso residenziale");
    p.data_emissione = QStringLiteral("2026-06-15");
    p.data_validita = QStringLiteral("2026-07-15");
    p.costo_orario_manodopera = 35;
    p.ricarico_percentuale = 18;
    p.sconto_percentuale = 3;
    p.aliquota_iva = 22;
    p.condizioni_pagamento =
        QStringLiteral("30% alla firma, 40% a metà lavori, saldo alla consegna.");
    p.note = QStringLiteral("Quantità da verificare in cantiere.");
    p.cliente.ragione_sociale = QStringLiteral("Immobiliare Colle Verde S.r.l.");
    p.cliente.indirizzo = QStringLiteral("Via Vittorio Veneto 41");
    p.cliente.citta = QStringLiteral("Brescia");
    p.cliente.provincia = QStringLiteral("BS");
    for (int n = 1; n <= voci; ++n) {
        VoceDettaglio v;
        v.ordine = n;
        v.descrizione =
            QStringLiteral("Voce %1: massetto in sabbia e cemento, spessore 6 cm").arg(n);
        v.unita_misura = n % 3 == 0 ? UnitaMisura::Mq : UnitaMisura::Ml;
        // The remainders vary the figures from row to row within fixed ranges: quantity 10 to 46,
        // material cost 12.5 to 22.5. Item 100, for example, gets quantity 36, cost 13.5, unit Ml
        // and, being a multiple of 4, a note.
        v.quantita = 10 + n % 37;
        v.costo_unitario_materiale = 12.5 + n % 11;
        v.ore_manodopera_unitarie = 0.35;
        if (n % 4 == 0)
            v.note = QStringLiteral("Formato 60×120, posa a correre.");
        p.voci.append(v);
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    // The default holds only when the argument is absent. Text that isn't a number becomes 0,
    // which means no items here and no repeated runs below.
    const int voci = argomenti.size() > 1 ? argomenti[1].toInt() : 1000;
    const int giri = argomenti.size() > 2 ? argomenti[2].toInt() : 15;

    const PreventivoDettaglio p = preventivoLungo(voci);
    // Computed once, outside the timers: the figures cover rendering, not the calculation of
    // totals.
    const TotaliPreventivo totali = calcolaTotali(vociCalcolabili(p.voci), parametriPreventivo(p));
    QTextStream out(stdout);

    // What the first export prepares once: the font tables and the logo.
    QElapsedTimer preparazione;
    // Calls the font tables and the logo ahead of the first render, so that their cost is reported
    // apart and not charged to it. The results aren't needed here.
    preparazione.start();
    pdf::metriche(pdf::Carattere::Helvetica);
    pdf::metriche(pdf::Carattere::HelveticaGrassetto);
    const double msMetriche = static_cast<double>(preparazione.nsecsElapsed()) / 1e6;
    preparazione.restart();
    logoPdf();
    const double msLogo = static_cast<double>(preparazione.nsecsElapsed()) / 1e6;

    QElapsedTimer primo;
    primo.start();
    // The first render is timed on its own and kept out of the median, as it may still pay for
    // work that later ones find done.
    QByteArray pdf = PreventivoPdf(p, totali).genera();
    const double msPrimo = static_cast<double>(primo.nsecsElapsed()) / 1e6;

    std::vector<double> tempi;
    for (int i = 0; i < giri; ++i) {
        QElapsedTimer t;
        t.start();
        // The timer covers building the PreventivoPdf object as well as genera().
        pdf = PreventivoPdf(p, totali).genera();
        tempi.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempi.begin(), tempi.end());
    // Sorting makes the middle element the median: with 15 runs it is index 7, the eighth time.
    // With an even count it is the upper of the two middle ones, so index 2 for 4 runs. With no
    // runs the first render stands in, as it does for min and max.
    const double mediana = tempi.empty() ? msPrimo : tempi[tempi.size() / 2];

    out << "voci " << voci << ", " << pdf.size() << " byte\n"
        << "preparazione: metriche " << QString::number(msMetriche, 'f', 1) << " ms, logo "
        << QString::number(msLogo, 'f', 1) << " ms\n"
        << "primo " << QString::number(msPrimo, 'f', 1) << " ms, mediana di " << giri << ": "
        << QString::number(mediana, 'f', 1) << " ms (min "
        << QString::number(tempi.empty() ? msPrimo : tempi.front(), 'f', 1) << ", max "
        << QString::number(tempi.empty() ? msPrimo : tempi.back(), 'f', 1) << ")\n";

    if (argomenti.size() > 3) {
        QFile file(argomenti[3]);
        // Writes the bytes of the latest render. A file that can't be opened or a short write ends
        // with exit code 1, after the timings have been handed to the output stream.
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return 1;
    }
    return 0;
}
