/*
 * Lays out the header of a site's page once and then refills it from data. The constructor creates
 * the labels, badges, buttons and four figure cards with empty texts; aggiorna writes into them
 * and can be called again whenever the data changes. No site data is kept apart from what the
 * widgets show, so each refill also has to reset visibility, tones and the alarm colour left by
 * the one before. The back and edit buttons just emit signals for the page to act on.
 */
#include "modules/cantieri/ui/cantiere/testata_cantiere.h"

#include "modules/cantieri/casi/ore_lavorazione.h"
#include "modules/cantieri/domain/cantiere.h"
#include "shared/lib/formato.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/card.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvek::cantieri {

namespace {

// The site page's header and figures.
const ui::RegoleStile stile{
    "cantieri/testata",
    "QPushButton#tornaAiCantieri { border: none; background: transparent; padding: 0; color: "
    "@c600; font-size: 14px; text-align: left; }\n"
    "QPushButton#tornaAiCantieri:hover { color: @n900; }\n"
    "QPushButton#tornaAiCantieri:focus { color: @n900; text-decoration: underline; }\n"
    "QLabel#codiceDettaglioCantiere { font-family: \"@mono\"; font-size: 12px; color: @c500; }\n"
    "QLabel#nomeCantiere { font-size: 24px; font-weight: 600; color: @n900; }\n"
    "QLabel#committenteCantiere { font-size: 14px; color: @c600; }\n"
    "QLabel#etichettaFiguraCantiere { font-size: 12px; font-weight: 500; color: @c600; }\n"
    "QLabel#valoreFiguraCantiere { font-size: 24px; font-weight: 600; color: @n900; }\n"
    "QLabel#valoreFiguraCantiere[allarme=\"true\"] { color: @s100; }\n"
    "QLabel#dettaglioFiguraCantiere { font-size: 12px; color: @c500; }\n"};

// The icon set has only the right arrow: the back link shows it mirrored.
QIcon frecciaIndietro()
{
    // Holds the arrow at two densities, so that QIcon can pick the sharper one on a high-density
    // screen.
    QIcon icona;
    for (const qreal scala : {1.0, 2.0}) {
        const QPixmap destra = ui::pixmapSimbolo(ui::Simbolo::Freccia, ui::CEMENTO_600, 14, scala);
        QPixmap sinistra = QPixmap::fromImage(destra.toImage().mirrored(true, false));
        // States the density on the mirrored pixmap: the second one then counts as a denser
        // picture of the same size, not as a larger icon.
        sinistra.setDevicePixelRatio(scala);
        icona.addPixmap(sinistra);
    }
    return icona;
}

// Plain text matters because names come from data: QLabel by default guesses the format and would
// render markup found in them. The object name ties the label to its rule in the style sheet
// above.
QLabel* etichetta(const QString& nomeOggetto, QWidget* genitore)
{
    auto* label = new QLabel(genitore);
    label->setObjectName(nomeOggetto);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An empty text counts as missing.
QString oppure(const std::optional<QString>& testo, const QString& altrimenti)
{
    // Blanks alone count as empty, so "  " gives the alternative. A text with other characters is
    // returned as stored, outer spaces included.
    return testo && !testo->trimmed().isEmpty() ? *testo : altrimenti;
}

} // namespace

TestataCantiere::TestataCantiere(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("testataCantiere"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(16);

    auto* indietro = new QPushButton(QStringLiteral("Tutti i cantieri"), this);
    indietro->setObjectName(QStringLiteral("tornaAiCantieri"));
    indietro->setAccessibleName(QStringLiteral("Tutti i cantieri"));
    indietro->setIcon(frecciaIndietro());
    indietro->setIconSize(QSize(14, 14));
    indietro->setCursor(Qt::PointingHandCursor);
    indietro->setFlat(true);
    connect(indietro, &QPushButton::clicked, this, &TestataCantiere::tornaAllElenco);
    // The alignment keeps the button at its own width; otherwise the clickable area would stretch
    // across the page.
    colonna->addWidget(indietro, 0, Qt::AlignLeft);

    auto* riga = new QHBoxLayout;
    riga->setSpacing(24);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(6);
    auto* badge = new QHBoxLayout;
    badge->setSpacing(8);
    m_codice = etichetta(QStringLiteral("codiceDettaglioCantiere"), this);
    // Lets the user select the code with the mouse and copy it.
    m_codice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stato = new ui::Badge(QString(), ui::TonoBadge::Info, this);
    m_stato->setObjectName(QStringLiteral("badgeStatoCantiere"));
    m_ritardo = new ui::Badge(QString(), ui::TonoBadge::Scaduto, this);
    m_ritardo->setObjectName(QStringLiteral("badgeRitardoCantiere"));
    m_conformita = new ui::Badge(QString(), ui::TonoBadge::Valido, this);
    m_conformita->setObjectName(QStringLiteral("badgeConformitaCantiere"));
    badge->addWidget(m_codice);
    badge->addWidget(m_stato);
    badge->addWidget(m_ritardo);
    badge->addWidget(m_conformita);
    badge->addStretch(1);
    testi->addLayout(badge);
    m_nome = etichetta(QStringLiteral("nomeCantiere"), this);
    m_nome->setWordWrap(true);
    testi->addWidget(m_nome);
    m_committente = etichetta(QStringLiteral("committenteCantiere"), this);
    testi->addWidget(m_committente);
    riga->addLayout(testi, 1);
    auto* modifica = new ui::Button(QStringLiteral("Modifica cantiere"),
                                    ui::VarianteButton::Fantasma, ui::DimensioneButton::Md, this);
    modifica->setObjectName(QStringLiteral("modificaCantiere"));
    modifica->impostaIconaSinistra(ui::Simbolo::Matita);
    // The local button has the same name as the signal; the class prefix selects the signal.
    connect(modifica, &QPushButton::clicked, this, &TestataCantiere::modifica);
    riga->addWidget(modifica, 0, Qt::AlignTop);
    colonna->addLayout(riga);

    auto* figure = new QHBoxLayout;
    figure->setSpacing(16);
    // The position in the array is the number aggiorna passes to figura: 0 progress, 1 planned
    // end, 2 hours, 3 the figure that depends on the role.
    for (Figura& f : m_figure) {
        auto* card = new ui::Card(this);
        card->contenuto()->setSpacing(4);
        f.etichetta = etichetta(QStringLiteral("etichettaFiguraCantiere"), card);
        f.valore = etichetta(QStringLiteral("valoreFiguraCantiere"), card);
        f.dettaglio = etichetta(QStringLiteral("dettaglioFiguraCantiere"), card);
        f.dettaglio->setWordWrap(true);
        card->contenuto()->addWidget(f.etichetta);
        card->contenuto()->addWidget(f.valore);
        card->contenuto()->addWidget(f.dettaglio);
        // Keeps the three labels at the top when a neighbour's detail wraps and makes the row
        // taller.
        card->contenuto()->addStretch(1);
        figure->addWidget(card, 1);
    }
    colonna->addLayout(figure);
}

// Overwrites what an earlier call left, so the order of calls does not matter. The ufficio flag
// affects the fourth figure alone.
void TestataCantiere::aggiorna(const CantiereDettaglio& cantiere, const Avanzamento& avanzamento,
                               const ConformitaCantiere& conformita, bool ufficio)
{
    m_codice->setText(cantiere.codice);
    m_stato->setText(etichettaStatoCantiere(cantiere.stato));
    m_stato->impostaTono(cantiere.stato == StatoCantiere::Completato ? ui::TonoBadge::Valido
                                                                     : ui::TonoBadge::Info);
    // The text is written for zero too, but the badge is then hidden. One item takes the singular,
    // three give "3 lavorazioni in ritardo".
    m_ritardo->setText(
        avanzamento.inRitardo == 1
            ? QStringLiteral("1 lavorazione in ritardo")
            : QStringLiteral("%1 lavorazioni in ritardo").arg(avanzamento.inRitardo));
    m_ritardo->setVisible(avanzamento.inRitardo > 0);
    m_conformita->setText(conformita.accessoConsentito ? QStringLiteral("Cantiere conforme")
                                                       : QStringLiteral("Conformità da sanare"));
    m_conformita->impostaTono(conformita.accessoConsentito ? ui::TonoBadge::Valido
                                                           : ui::TonoBadge::Scaduto);
    m_nome->setText(cantiere.denominazione);
    // The page's title: assistive technology reads the site's name, as the eye does.
    m_nome->setAccessibleName(cantiere.denominazione);

    // Customer A, town B and province C give "A · B (C)"; without the customer the line is "B
    // (C)". A province without a town is left out, and with neither customer nor town the label is
    // hidden.
    QString luogo = cantiere.cliente ? cantiere.cliente->ragione_sociale : QString();
    if (cantiere.comune) {
        // No separator before the town when there is no customer to separate it from.
        luogo += (luogo.isEmpty() ? QString() : QStringLiteral(" · ")) + *cantiere.comune;
        if (cantiere.provincia)
            luogo += QStringLiteral(" (%1)").arg(*cantiere.provincia);
    }
    m_committente->setText(luogo);
    m_committente->setVisible(!luogo.isEmpty());

    // Callers pass the label in normal case; upper case is applied here. The reference to the
    // figure is const, but the labels it points to can still be written.
    const auto imposta = [this](int i, const QString& etichetta, const QString& valore,
                                const QString& dettaglio) {
        const Figura& f = figura(i);
        f.etichetta->setText(etichetta.toUpper());
        f.valore->setText(valore);
        f.dettaglio->setText(dettaglio);
    };
    // The last percent sign has no digit after it, so arg leaves it alone: 40 becomes "40%".
    imposta(0, QStringLiteral("Avanzamento"), QStringLiteral("%1%").arg(avanzamento.percentuale),
            QStringLiteral("%1 di %2 lavorazioni approvate")
                .arg(avanzamento.approvate)
                .arg(avanzamento.totale));
    imposta(1, QStringLiteral("Fine prevista"), orvek::data(cantiere.data_fine_prevista),
            cantiere.data_inizio
                ? QStringLiteral("avviato il %1").arg(orvek::data(cantiere.data_inizio))
                : QStringLiteral("non ancora avviato"));
    // This wording stays when there is no deviation to show. Otherwise a value above zero gets an
    // explicit plus, while zero or less gets no sign here.
    QString scostamento = QStringLiteral("nessuna lavorazione conclusa");
    if (const auto s = avanzamento.scostamentoOre) {
        scostamento = (*s > 0 ? QStringLiteral("+") : QString()) + percentuale(*s) +
                      QStringLiteral(" sulle concluse");
    }
    imposta(2, QStringLiteral("Ore"),
            testoOre(avanzamento.oreEffettive) + u'/' + testoOre(avanzamento.oreStimate),
            scostamento);
    // More than 10 % over the estimate on the approved items.
    QLabel* ore = figura(2).valore;
    // The limit itself is not an alarm: 10 leaves the figure plain, 11 marks it. A missing
    // deviation counts as no alarm.
    const bool allarme = avanzamento.scostamentoOre && *avanzamento.scostamentoOre > 10;
    // A property never set reads as false, so a first call without alarm skips the restyling.
    if (ore->property("allarme").toBool() != allarme) {
        ore->setProperty("allarme", allarme);
        // Qt matches the [allarme="true"] selector when the widget is polished. Without this pair
        // the label would keep its old colour after the property changes.
        ore->style()->unpolish(ore);
        ore->style()->polish(ore);
    }
    if (ufficio) {
        // A missing amount is shown as zero.
        imposta(3, QStringLiteral("Importo contrattuale"),
                euro(cantiere.importo_contrattuale.value_or(0)),
                oppure(cantiere.direttore_lavori, QStringLiteral("DL non indicato")));
    } else {
        // In this branch the amount is written to no label, and all three texts are replaced, so
        // an amount shown by an earlier call disappears. Both names go into one arg call: a "%2"
        // inside the first name is not taken for a place marker.
        imposta(3, QStringLiteral("Direttore Lavori"),
                oppure(cantiere.direttore_lavori, QStringLiteral("—")),
                cantiere.responsabile
                    ? QStringLiteral("capocantiere %1 %2")
                          .arg(cantiere.responsabile->nome, cantiere.responsabile->cognome)
                    : QStringLiteral("responsabile non assegnato"));
    }
}

} // namespace orvek::cantieri
