/*
 * Gives the dashboard's regions their common look: one set of style rules keyed by object name,
 * and two makers for the widgets they share. A label takes its font and colour from the name
 * passed to etichetta, so a name changed in a region must be changed in the rules as well. The
 * rules on "allarme" and "scaduta" apply when the label carries that property as true.
 */
#include "modules/dashboard/ui/elementi_dashboard.h"

#include "shared/ui/stile.h"

namespace orvek::dashboard {

namespace {

// The dashboard's greeting, figures and rows.
const ui::RegoleStile stile{
    "dashboard",
    "QLabel#titoloSaluto { font-size: 24px; font-weight: 600; color: @n900; }\n"
    "QLabel#sottotitoloSaluto { font-size: 14px; color: @c600; }\n"
    "QLabel#etichettaKpi { font-size: 12px; font-weight: 500; color: @c600; }\n"
    "QLabel#valoreKpi { font-size: 26px; font-weight: 600; color: @n900; }\n"
    "QLabel#valoreKpi[allarme=\"true\"] { color: @s100; }\n"
    "QLabel#dettaglioKpi { font-size: 12px; color: @c500; }\n"
    "QLabel#titoloRiga { font-size: 14px; font-weight: 500; color: @n900; }\n"
    "QLabel#sottotitoloRiga, QLabel#statoCantiere, QLabel#fineCantiere, QLabel#puntoSeparatore { "
    "font-size: 12px; color: @c500; }\n"
    "QLabel#codiceCantiere { font-family: \"@mono\"; font-size: 12px; color: @c600; }\n"
    "QLabel#ritardoCantiere { font-size: 12px; font-weight: 500; color: @s100; }\n"
    "QLabel#percentualeCantiere { font-size: 12px; font-weight: 600; color: @n900; }\n"
    "QLabel#numeroOfferta { font-family: \"@mono\"; font-size: 13px; font-weight: 600; color: "
    "@n900; }\n"
    "QLabel#importoPreventivo { font-size: 14px; font-weight: 600; color: @n900; }\n"
    "QLabel#validitaPreventivo { font-size: 12px; color: @c500; }\n"
    "QLabel#validitaPreventivo[scaduta=\"true\"] { color: @s100; }\n"};

} // namespace

// The arrow is only an icon, so the accessible name is the text alone. The caller connects the
// click.
ui::Button* azioneConFreccia(const QString& testo, QWidget* genitore)
{
    auto* azione =
        new ui::Button(testo, ui::VarianteButton::Fantasma, ui::DimensioneButton::Sm, genitore);
    azione->impostaIconaDestra(ui::Simbolo::Freccia);
    azione->setAccessibleName(testo);
    return azione;
}

// Plain text keeps customer or site names holding markup characters from being read as rich text,
// which QLabel would otherwise detect by itself.
QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(nomeOggetto);
    return l;
}

} // namespace orvek::dashboard
