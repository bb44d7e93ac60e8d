/*
 * Builds the card of open sites, one clickable row for each site that cantieriAperti keeps, or a
 * notice when it keeps none. A row works out its progress once, from the site's work items and the
 * given date, and uses the result for its texts, its accessible description and the colour of its
 * bar. Clicks go to the router, either to the site's own page or, from the header action, to the
 * full list. The card holds no state of its own: new data means a new card.
 */
#include "modules/dashboard/ui/elenco_cantieri_attivi.h"

#include "modules/cantieri/domain/cantiere.h"
#include "modules/cantieri/domain/lavorazioni.h"
#include "modules/dashboard/ui/elementi_dashboard.h"
#include "modules/dashboard/ui/riepilogo_dashboard.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/elementi.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace orvek::dashboard {

namespace {

// Builds one site's row: name and details on the left, planned end, percentage and bar in a column
// on the right. The widgets are children of the row, which belongs to genitore.
QWidget* riga(const CantiereDashboard& cantiere, const QString& oggi, QWidget* genitore)
{
    const auto avanzamento = cantieri::calcolaAvanzamento(cantiere.lavorazioni, oggi);
    const QString stato = cantieri::etichettaStatoCantiere(cantiere.stato);
    const QString fine = data(cantiere.data_fine_prevista);
    const QString percento = QString::number(avanzamento.percentuale) + u'%';
    // Stays empty when nothing is late, and that emptiness later decides whether the late count
    // appears at all. With inRitardo 2 the text is "2 in ritardo"; with 0 both the description and
    // the details line leave it out, separator dot included.
    const QString ritardo = avanzamento.inRitardo > 0 ? QString::number(avanzamento.inRitardo) +
                                                            QStringLiteral(" in ritardo")
                                                      : QString();

    auto* r = new ui::ButtonRiga(genitore);
    r->setObjectName(QStringLiteral("rigaCantiere"));
    r->setProperty("cantiere", cantiere.id);
    r->setAccessibleName(cantiere.denominazione);
    // A screen reader gets the row as one button, so the description gathers what the labels show:
    // code, state, late count if there is one, planned end and percentage, joined by commas.
    QStringList descrizione{cantiere.codice, stato};
    if (!ritardo.isEmpty())
        descrizione << ritardo;
    descrizione << QStringLiteral("fine prevista ") + fine << percento;
    r->setAccessibleDescription(descrizione.join(QStringLiteral(", ")));
    // The id is copied into the handler because the click comes long after this function's
    // reference to the site has ended. With the row as context, the connection ends when the row
    // is destroyed.
    QObject::connect(r, &QAbstractButton::clicked, r, [id = cantiere.id] {
        navigazione::router().vai(navigazione::DETTAGLIO::cantiere(id));
    });

    auto* linea = new QHBoxLayout(r);
    linea->setContentsMargins(12, 10, 12, 10);
    linea->setSpacing(16);

    auto* testi = new QVBoxLayout;
    testi->setSpacing(3);
    auto* nome = new ui::EtichettaTroncata(cantiere.denominazione, r);
    nome->setObjectName(QStringLiteral("titoloRiga"));
    testi->addWidget(nome);
    auto* dettagli = new QHBoxLayout;
    dettagli->setSpacing(6);
    dettagli->addWidget(etichetta(cantiere.codice, QStringLiteral("codiceCantiere"), r));
    dettagli->addWidget(etichetta(QStringLiteral("·"), QStringLiteral("puntoSeparatore"), r));
    dettagli->addWidget(etichetta(stato, QStringLiteral("statoCantiere"), r));
    if (!ritardo.isEmpty()) {
        dettagli->addWidget(etichetta(QStringLiteral("·"), QStringLiteral("puntoSeparatore"), r));
        dettagli->addWidget(etichetta(ritardo, QStringLiteral("ritardoCantiere"), r));
    }
    dettagli->addStretch(1);
    testi->addLayout(dettagli);
    linea->addLayout(testi, 1);

    auto* colonna = new QWidget(r);
    // The same fixed width in each row lines the bars up down the card, whatever the length of the
    // names; the texts take the remaining width through their stretch of 1.
    colonna->setFixedWidth(ElencoCantieriAttivi::LARGHEZZA_AVANZAMENTO);
    auto* avanzamentoLayout = new QVBoxLayout(colonna);
    avanzamentoLayout->setContentsMargins(0, 0, 0, 0);
    avanzamentoLayout->setSpacing(6);
    auto* cifre = new QHBoxLayout;
    cifre->setSpacing(4);
    cifre->addWidget(etichetta(fine, QStringLiteral("fineCantiere"), colonna));
    cifre->addStretch(1);
    cifre->addWidget(etichetta(percento, QStringLiteral("percentualeCantiere"), colonna));
    avanzamentoLayout->addLayout(cifre);
    // The bar's colour follows lateness, not progress: a site at 90 percent with one late item
    // still gets the late colour.
    auto* barra = new ui::BarraAvanzamento(
        avanzamento.percentuale, avanzamento.inRitardo > 0 ? ui::CANTIERE_500 : ui::VALIDO,
        colonna);
    barra->setObjectName(QStringLiteral("barraAvanzamento"));
    avanzamentoLayout->addWidget(barra);
    linea->addWidget(colonna, 0, Qt::AlignVCenter);
    return r;
}

} // namespace

ElencoCantieriAttivi::ElencoCantieriAttivi(const QList<CantiereDashboard>& cantieri,
                                           const QString& oggi, QWidget* genitore)
    : ui::Card(QStringLiteral("Cantieri attivi"), genitore)
{
    setObjectName(QStringLiteral("elencoCantieriAttivi"));
    setAccessibleName(QStringLiteral("Cantieri attivi"));
    auto* tutti = azioneConFreccia(QStringLiteral("Tutti"), this);
    connect(tutti, &QPushButton::clicked, this,
            [] { navigazione::router().vai(navigazione::PERCORSI::CANTIERI); });
    aggiungiAzione(tutti);

    // The notice depends on the filtered list, so it also appears when there are sites but none of
    // them is open.
    const auto aperti = cantieriAperti(cantieri);
    if (aperti.isEmpty()) {
        contenuto()->addWidget(new ui::NessunDato(QStringLiteral("Nessun cantiere attivo"),
                                                  QStringLiteral("Tutti i lavori sono chiusi."),
                                                  nullptr, this));
    } else {
        contenuto()->setSpacing(2);
        for (const auto& cantiere : aperti)
            contenuto()->addWidget(riga(cantiere, oggi, this));
    }
    // Takes up spare height, so the rows stay together at the top when the card is made taller
    // than its content, as beside a longer card.
    contenuto()->addStretch(1);
}

} // namespace orvek::dashboard
