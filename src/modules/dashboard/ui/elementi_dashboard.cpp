#include "modules/dashboard/ui/elementi_dashboard.h"

namespace orvek::dashboard {

ui::Button* azioneConFreccia(const QString& testo, QWidget* genitore)
{
    auto* azione =
        new ui::Button(testo, ui::VarianteButton::Fantasma, ui::DimensioneButton::Sm, genitore);
    azione->impostaIconaDestra(ui::Simbolo::Freccia);
    azione->setAccessibleName(testo);
    return azione;
}

QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(nomeOggetto);
    return l;
}

} // namespace orvek::dashboard
