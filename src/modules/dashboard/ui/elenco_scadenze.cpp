/*
 * Builds the card of documents to renew, one row for each entry that scadenzeDaGestire keeps for
 * the given date, in the order it returns them, or a notice when it keeps none. Each row has its
 * document judged by valutaScadenza, and two answers steer its look: whether it has expired, and
 * whether that expiry also blocks the site. The rows are plain widgets without a click handler;
 * the header action is the card's one way out, to the personnel page.
 */
#include "modules/dashboard/ui/elenco_scadenze.h"

#include "modules/anagrafica/domain/scadenze.h"
#include "modules/dashboard/ui/elementi_dashboard.h"
#include "modules/dashboard/ui/riepilogo_dashboard.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/percorsi.h"
#include "shared/navigazione/router.h"
#include "shared/ui/badge.h"
#include "shared/ui/elementi.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvek::dashboard {

namespace {

// The holder's icon on a small concrete square.
class BolloIntestatario : public QWidget {
public:
    // The icon's object name tells an employee's document from a subcontractor's; any symbol other
    // than Persona counts as a subcontractor.
    BolloIntestatario(ui::Simbolo simbolo, QWidget* genitore) : QWidget(genitore)
    {
        setFixedSize(32, 32);
        auto* icona = new ui::VistaSimbolo(simbolo, ui::NOTTE_700, 16, this);
        icona->setObjectName(simbolo == ui::Simbolo::Persona
                                 ? QStringLiteral("iconaDipendente")
                                 : QStringLiteral("iconaSubappaltatore"));
        // Centres the 16 px icon in the 32 px square: (32 - 16) / 2 = 8. There is no layout here,
        // so a change to either size needs a new offset.
        icona->move(8, 8);
    }

protected:
    // Paints only the rounded background; the icon is a child widget and is drawn on top of it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(ui::CEMENTO_100);
        pittore.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// Builds one document's row: holder's icon, document type over holder's name, a warning if the
// site is blocked, then the badge with the relative expiry.
QWidget* riga(const ScadenzaDashboard& scadenza, const QString& oggi, QWidget* genitore)
{
    const auto valutazione =
        anagrafica::valutaScadenza(scadenza.tipo, scadenza.data_scadenza, oggi);
    const bool scaduto = valutazione.stato == StatoValidita::Scaduto;
    // Both conditions are needed: a document of a blocking type that is merely about to expire
    // gives no warning yet, and an expired one of another type gets only the expired badge.
    const bool blocca = scaduto && valutazione.bloccante;
    const QString tipo = anagrafica::etichettaTipoDocumento(scadenza.tipo);
    const QString relativa = scadenzaRelativa(scadenza.data_scadenza);

    auto* r = new QWidget(genitore);
    r->setObjectName(QStringLiteral("rigaScadenza"));
    r->setProperty("documento", scadenza.id);
    r->setAccessibleName(tipo + QStringLiteral(", ") + scadenza.intestatario);
    // The warning triangle explains itself only through its tooltip, so the same fact is put into
    // words here for assistive technology.
    r->setAccessibleDescription(blocca ? relativa + QStringLiteral(", blocca il cantiere")
                                       : relativa);

    auto* linea = new QHBoxLayout(r);
    linea->setContentsMargins(12, 6, 12, 6);
    linea->setSpacing(12);
    linea->addWidget(new BolloIntestatario(scadenza.genere == GenereIntestatario::Dipendente
                                               ? ui::Simbolo::Persona
                                               : ui::Simbolo::Edificio,
                                           r));
    auto* testi = new QVBoxLayout;
    testi->setSpacing(2);
    auto* titolo = new ui::EtichettaTroncata(tipo, r);
    titolo->setObjectName(QStringLiteral("titoloRiga"));
    testi->addWidget(titolo);
    auto* intestatario = new ui::EtichettaTroncata(scadenza.intestatario, r);
    intestatario->setObjectName(QStringLiteral("sottotitoloRiga"));
    testi->addWidget(intestatario);
    linea->addLayout(testi, 1);

    if (blocca) {
        auto* avviso = new ui::VistaSimbolo(ui::Simbolo::Triangolo, ui::SCADUTO, 16, r);
        avviso->setObjectName(QStringLiteral("avvisoBloccante"));
        avviso->setToolTip(QStringLiteral("Blocca il cantiere"));
        linea->addWidget(avviso);
    }
    // Two tones are enough because the list passed in holds documents either expired or about to
    // expire; a valid one would wrongly read as expiring.
    auto* badge =
        new ui::Badge(relativa, scaduto ? ui::TonoBadge::Scaduto : ui::TonoBadge::Scadenza, r);
    badge->setObjectName(QStringLiteral("scadenzaRelativa"));
    linea->addWidget(badge);
    return r;
}

} // namespace

ElencoScadenze::ElencoScadenze(const QList<ScadenzaDashboard>& scadenze, const QString& oggi,
                               QWidget* genitore)
    : ui::Card(QStringLiteral("Scadenze da gestire"), genitore)
{
    setObjectName(QStringLiteral("elencoScadenze"));
    setAccessibleName(QStringLiteral("Scadenze da gestire"));
    auto* personale = azioneConFreccia(QStringLiteral("Personale"), this);
    connect(personale, &QPushButton::clicked, this,
            [] { navigazione::router().vai(navigazione::PERCORSI::ANAGRAFICA); });
    aggiungiAzione(personale);

    // An empty result means nothing needs action on this date, not that there are no documents,
    // hence the reassuring wording of the notice.
    const auto righe = scadenzeDaGestire(scadenze, oggi);
    if (righe.isEmpty()) {
        contenuto()->addWidget(new ui::NessunDato(
            QStringLiteral("Tutto in regola"),
            QStringLiteral("Nessun documento scaduto o in scadenza."), nullptr, this));
    } else {
        contenuto()->setSpacing(2);
        for (const auto& scadenza : righe)
            contenuto()->addWidget(riga(scadenza, oggi, this));
    }
    contenuto()->addStretch(1);
}

} // namespace orvek::dashboard
