/*
 * Lays out a warning beside the button that deletes a draft. The panel deletes nothing itself: a
 * click goes out as `elimina()`, and the owner answers with `impostaInCorso` to show on the button
 * that the work has begun or ended.
 */
#include "modules/preventivi/ui/editor/pannello_eliminazione.h"

#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

PannelloEliminazione::PannelloEliminazione(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("pannelloElimina"));
    setAccessibleName(QStringLiteral("Elimina preventivo"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(20, 16, 20, 16);
    riga->setSpacing(16);
    auto* testi = new QVBoxLayout;
    testi->setSpacing(4);
    testi->addWidget(
        etichetta(QStringLiteral("Elimina preventivo"), QStringLiteral("titoloElimina"), this));
    auto* spiegazione = etichetta(
        QStringLiteral("La bozza e tutte le sue voci vengono rimosse. Non è reversibile."),
        QStringLiteral("testoElimina"), this);
    spiegazione->setWordWrap(true);
    testi->addWidget(spiegazione);
    // The texts take all the spare width, so the explanation wraps while the button keeps its
    // size.
    riga->addLayout(testi, 1);

    m_elimina = new ui::Button(QStringLiteral("Elimina"), ui::VarianteButton::Pericolo,
                               ui::DimensioneButton::Sm, this);
    m_elimina->setObjectName(QStringLiteral("eliminaPreventivo"));
    m_elimina->setAccessibleName(QStringLiteral("Elimina"));
    m_elimina->impostaIconaSinistra(ui::Simbolo::Cestino);
    // Signal to signal, with no question in between: a receiver that wants a confirmation has to
    // ask for it.
    connect(m_elimina, &QPushButton::clicked, this, &PannelloEliminazione::elimina);
    riga->addWidget(m_elimina, 0, Qt::AlignVCenter);
}

void PannelloEliminazione::impostaInCorso(bool inCorso)
{
    // The progress state lives in the button alone; the caller has to pass false when the deletion
    // fails, or the button goes on showing it.
    m_elimina->impostaInCaricamento(inCorso);
}

} // namespace orvek::preventivi::editor
