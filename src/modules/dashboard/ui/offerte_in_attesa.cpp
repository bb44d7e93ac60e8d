/*
 * Builds the card of open offers, one clickable row for each quote it is given, or a notice when
 * the list is empty. Unlike the cards for sites and expiries it filters nothing, so both the
 * choice and the order of the quotes come from the data. A row turns state, amount and validity
 * into text once and uses those strings for its labels and its accessible description alike.
 * Whether the user may see amounts is not checked here: the page decides that by creating the card
 * or not.
 */
#include "modules/dashboard/ui/offerte_in_attesa.h"

#include "modules/dashboard/ui/elementi_dashboard.h"
#include "modules/dashboard/ui/riepilogo_dashboard.h"
#include "modules/preventivi/domain/stato_preventivo.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/badge.h"
#include "shared/ui/elementi.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace orvek::dashboard {

namespace {

// Builds one offer's row: number and state badge over customer and subject on the left, taxable
// amount over validity on the right. The validity is judged against oggi, the same date the rest
// of the page uses.
QWidget* riga(const PreventivoDashboard& preventivo, const QString& oggi, QWidget* genitore)
{
    const QString stato = preventivi::etichettaStato(preventivo.stato);
    // Customer and subject share a single label, so when space is short they are cut as one text;
    // the description below still carries it whole.
    const QString cliente =
        preventivo.cliente.ragione_sociale + QStringLiteral(" — ") + preventivo.oggetto;
    const QString importo = euro(preventivo.totali.imponibile);
    const Validita validita = validitaOfferta(preventivo.data_validita, oggi);

    auto* r = new ui::ButtonRiga(genitore);
    r->setObjectName(QStringLiteral("rigaOfferta"));
    r->setProperty("preventivo", preventivo.id);
    r->setAccessibleName(preventivo.numero);
    r->setAccessibleDescription(
        QStringList{stato, cliente, importo, validita.testo}.join(QStringLiteral(", ")));
    // Only the id is copied into the handler, since the reference to the quote is not valid after
    // this function returns. The row is the context, so the connection goes away with it.
    QObject::connect(r, &QAbstractButton::clicked, r, [id = preventivo.id] {
        navigazione::router().vai(navigazione::DETTAGLIO::preventivo(id));
    });

    auto* linea = new QHBoxLayout(r);
    linea->setContentsMargins(12, 10, 12, 10);
    linea->setSpacing(16);

    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    auto* testa = new QHBoxLayout;
    testa->setSpacing(8);
    testa->addWidget(etichetta(preventivo.numero, QStringLiteral("numeroOfferta"), r));
    auto* badge = new ui::Badge(stato, tonoStatoOfferta(preventivo.stato), r);
    badge->setObjectName(QStringLiteral("statoPreventivo"));
    testa->addWidget(badge);
    testa->addStretch(1);
    testi->addLayout(testa);
    auto* sotto = new ui::EtichettaTroncata(cliente, r);
    sotto->setObjectName(QStringLiteral("sottotitoloRiga"));
    testi->addWidget(sotto);
    linea->addLayout(testi, 1);

    auto* cifre = new QVBoxLayout;
    cifre->setSpacing(4);
    auto* valore = etichetta(importo, QStringLiteral("importoPreventivo"), r);
    valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cifre->addWidget(valore);
    auto* scadenza = etichetta(validita.testo, QStringLiteral("validitaPreventivo"), r);
    // The style rule for validitaPreventivo matches on this property. It is set while the row is
    // being built, before the first showing; Qt does not restyle a widget already shown when such
    // a property changes, so a later change would need a fresh polish.
    scadenza->setProperty("scaduta", validita.scaduta);
    scadenza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cifre->addWidget(scadenza);
    linea->addLayout(cifre);
    return r;
}

} // namespace

OfferteInAttesa::OfferteInAttesa(const QList<PreventivoDashboard>& preventivi, const QString& oggi,
                                 QWidget* genitore)
    : ui::Card(QStringLiteral("Offerte in attesa di risposta"), genitore)
{
    setObjectName(QStringLiteral("offerteInAttesa"));
    setAccessibleName(QStringLiteral("Offerte in attesa di risposta"));
    auto* tutti = azioneConFreccia(QStringLiteral("Tutti i preventivi"), this);
    connect(tutti, &QPushButton::clicked, this,
            [] { navigazione::router().vai(navigazione::PERCORSI::PREVENTIVI); });
    aggiungiAzione(tutti);

    // This tests the list as given, since no filter comes between the data and the rows.
    if (preventivi.isEmpty()) {
        contenuto()->addWidget(new ui::NessunDato(
            QStringLiteral("Nessuna offerta aperta"),
            QStringLiteral("Non ci sono preventivi in bozza o in attesa di risposta."), nullptr,
            this));
    } else {
        contenuto()->setSpacing(2);
        for (const auto& preventivo : preventivi)
            contenuto()->addWidget(riga(preventivo, oggi, this));
    }
}

} // namespace orvek::dashboard
