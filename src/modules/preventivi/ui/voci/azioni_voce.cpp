/*
 * Lays out four icon buttons for one item: move up, move down, edit and delete. The widget changes
 * no data itself; each click leaves as a signal for its owner to act on, and both moves share one
 * signal that carries the direction.
 */
#include "modules/preventivi/ui/voci/azioni_voce.h"

#include "shared/ui/button_icona.h"

#include <QHBoxLayout>

namespace orvek::preventivi {

AzioniVoce::AzioniVoce(const QString& descrizione, bool prima, bool ultima, QWidget* genitore)
    : QWidget(genitore)
{
    setObjectName(QStringLiteral("azioniVoce"));
    setAccessibleName(QStringLiteral("Azioni: ") + descrizione);
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(STACCO);

    // The button's full text names the action and the item, so "Modifica" on "Scavo" gives
    // "Modifica Scavo", while the hint keeps the action alone.
    const auto aggiungi = [this, riga, &descrizione](ui::Simbolo simbolo, const QString& parola,
                                                     const char* nome) {
        auto* pulsante = new ui::ButtonIcona(simbolo, parola + QLatin1Char(' ') + descrizione, this,
                                             LATO_PULSANTE);
        pulsante->impostaSuggerimento(parola);
        pulsante->setObjectName(QLatin1String(nome));
        riga->addWidget(pulsante, 0, Qt::AlignTop);
        return pulsante;
    };
    auto* su = aggiungi(ui::Simbolo::Su, QStringLiteral("Sposta su"), "spostaSu");
    auto* giu = aggiungi(ui::Simbolo::Giu, QStringLiteral("Sposta giù"), "spostaGiu");
    auto* matita = aggiungi(ui::Simbolo::Matita, QStringLiteral("Modifica"), "modificaVoce");
    auto* cestino = aggiungi(ui::Simbolo::Cestino, QStringLiteral("Elimina"), "eliminaVoce");
    cestino->impostaPericolo(true);
    riga->addStretch(1);
    // The first item cannot go up nor the last one down; a single item is both, so neither move is
    // enabled.
    su->setEnabled(!prima);
    giu->setEnabled(!ultima);

    connect(su, &QToolButton::clicked, this, [this] { Q_EMIT sposta(Direzione::Su); });
    connect(giu, &QToolButton::clicked, this, [this] { Q_EMIT sposta(Direzione::Giu); });
    connect(matita, &QToolButton::clicked, this, &AzioniVoce::modifica);
    connect(cestino, &QToolButton::clicked, this, &AzioniVoce::elimina);
}

int AzioniVoce::larghezza()
{
    // Four buttons and the three gaps between them. A button added in the constructor has to be
    // counted here too.
    return 4 * LATO_PULSANTE + 3 * STACCO;
}

} // namespace orvek::preventivi
