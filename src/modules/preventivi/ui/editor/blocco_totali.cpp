/*
 * Fills the totals card of the editor from figures that are already computed; nothing is
 * calculated here, only formatted. Each call to imposta throws the old rows away and builds new
 * ones from top to bottom, from the costs through the discount and VAT to the grand total, so no
 * row has to be kept in step with the data. The look comes from the editor's style rules, through
 * the object names and properties that riga and boxMargine set.
 */
#include "modules/preventivi/ui/editor/blocco_totali.h"

#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "shared/lib/formato.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

namespace {

// How strongly a row stands out. Normale sets both style properties to false, and the other two
// turn on one each.
enum class Peso { Normale, Enfasi, Finale };

QWidget* riga(const QString& etichettaTesto, const QString& valore, QWidget* genitore,
              Peso peso = Peso::Normale)
{
    auto* w = new QWidget(genitore);
    w->setObjectName(QStringLiteral("rigaTotale"));
    w->setAccessibleName(etichettaTesto);
    // The style rules read these two properties and reach the labels as direct children of this
    // widget, so both labels must keep it as their parent. Qt does not restyle a widget when a
    // property changes later, which is no concern here as rows are rebuilt, not altered.
    w->setProperty("enfasi", peso == Peso::Enfasi);
    w->setProperty("finale", peso == Peso::Finale);
    auto* linea = new QHBoxLayout(w);
    linea->setContentsMargins(0, 0, 0, 0);
    linea->setSpacing(12);
    // The stretch of 1 gives the label the spare width, which pushes the figure to the right edge
    // and lines up the amounts of all the rows.
    linea->addWidget(etichetta(etichettaTesto, QStringLiteral("etichettaTotale"), w), 1);
    auto* cifra = etichetta(valore, QStringLiteral("valoreTotale"), w);
    cifra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cifra->setTextInteractionFlags(Qt::TextSelectableByMouse);
    linea->addWidget(cifra);
    return w;
}

QWidget* boxMargine(const TotaliPreventivo& totali, QWidget* genitore)
{
    auto* box = new QFrame(genitore);
    box->setObjectName(QStringLiteral("boxMargine"));
    box->setAccessibleName(QStringLiteral("Margine"));
    auto* colonna = new QVBoxLayout(box);
    colonna->setContentsMargins(14, 12, 14, 12);
    colonna->setSpacing(4);
    auto* testa = new QHBoxLayout;
    testa->addWidget(etichetta(QStringLiteral("Margine"), QStringLiteral("etichettaMargine"), box),
                     1);
    auto* valore = etichetta(euro(totali.margine), QStringLiteral("valoreMargine"), box);
    valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    testa->addWidget(valore);
    colonna->addLayout(testa);
    // percentuale writes the dash itself when there is no percentage.
    auto* spiegazione = etichetta(percentuale(totali.marginePercentuale) +
                                      QStringLiteral(" sull’imponibile, dopo lo sconto concesso."),
                                  QStringLiteral("percentualeMargine"), box);
    spiegazione->setWordWrap(true);
    colonna->addWidget(spiegazione);
    return box;
}

} // namespace

BloccoTotali::BloccoTotali(QWidget* genitore) : ui::Card(QStringLiteral("Totali"), genitore)
{
    setObjectName(QStringLiteral("bloccoTotali"));
    // Set once is enough: svuota removes the items of this layout but leaves its spacing.
    contenuto()->setSpacing(8);
}

// The amounts come from totali and the discount and VAT percentages from preventivo, so both must
// describe the same state of the quote or the labels will not match their figures.
void BloccoTotali::imposta(const TotaliPreventivo& totali, const Preventivo& preventivo,
                           bool mostraMargine)
{
    QVBoxLayout* colonna = contenuto();
    svuota(colonna);
    colonna->addWidget(riga(QStringLiteral("Materiali"), euro(totali.totaleMateriali), this));
    colonna->addWidget(riga(QStringLiteral("Manodopera"), euro(totali.totaleManodopera), this));
    colonna->addWidget(riga(QStringLiteral("Ricarico"), euro(totali.totaleRicarico), this));
    colonna->addWidget(separatore(this));
    colonna->addWidget(
        riga(QStringLiteral("Imponibile lordo"), euro(totali.imponibileLordo), this));
    // The discount row follows the amount, not the percentage: no items, no discount.
    if (totali.sconto > 0) {
        // The discount arrives as a positive amount, so the minus sign is added to the text: 150
        // shows as "− " followed by euro(150).
        colonna->addWidget(
            riga(QStringLiteral("Sconto ") + percentuale(preventivo.sconto_percentuale),
                 QStringLiteral("− ") + euro(totali.sconto), this));
    }
    colonna->addWidget(
        riga(QStringLiteral("Imponibile"), euro(totali.imponibile), this, Peso::Enfasi));
    auto* nota = etichetta(QStringLiteral("Stima a corpo. IVA e oneri finanziari esclusi "
                                          "dall'imponibile."),
                           QStringLiteral("notaTotali"), this);
    nota->setWordWrap(true);
    colonna->addWidget(nota);
    colonna->addWidget(riga(QStringLiteral("IVA ") + percentuale(preventivo.aliquota_iva),
                            euro(totali.iva), this));
    colonna->addWidget(separatore(this, true));
    colonna->addWidget(
        riga(QStringLiteral("Totale con IVA"), euro(totali.totale), this, Peso::Finale));
    // Without the flag the margin box is not created at all, rather than created and hidden, so
    // neither its text nor its accessible name exists in the window.
    if (mostraMargine) {
        colonna->addSpacing(4);
        colonna->addWidget(boxMargine(totali, this));
    }
}

} // namespace orvek::preventivi::editor
