/*
 * Tells whether a quote can become a contract and offers the button for it. The list of reasons
 * passed to `imposta` decides everything: when it is empty the button is enabled and a sentence
 * with the amount is shown, otherwise the button is disabled and each reason gets a bulleted row.
 * The click is only passed on as `converti()`; the conversion itself is up to whoever is
 * connected.
 */
#include "modules/preventivi/ui/editor/card_contratto.h"

#include "modules/preventivi/ui/editor/aspetto_editor.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

CardContratto::CardContratto(QWidget* genitore)
    : ui::Card(QStringLiteral("Contratto"), genitore), m_corpo(new QVBoxLayout)
{
    setObjectName(QStringLiteral("cardContratto"));
    m_converti = new ui::Button(QStringLiteral("Converti in contratto"),
                                ui::VarianteButton::Primario, ui::DimensioneButton::Sm, this);
    m_converti->setObjectName(QStringLiteral("convertiInContratto"));
    m_converti->setAccessibleName(QStringLiteral("Converti in contratto"));
    m_converti->impostaIconaSinistra(ui::Simbolo::Contratti);
    // Disabled until the first `imposta` says that no reason stands against the conversion.
    m_converti->setEnabled(false);
    connect(m_converti, &QPushButton::clicked, this, &CardContratto::converti);
    aggiungiAzione(m_converti);

    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setSpacing(6);
    // The body has a layout of its own inside the card's content, and `imposta` empties and
    // refills just that one.
    contenuto()->addLayout(m_corpo);
}

void CardContratto::imposta(const QStringList& motivi, double imponibile)
{
    m_converti->setEnabled(motivi.isEmpty());
    svuota(m_corpo);
    if (motivi.isEmpty()) {
        auto* pronto = new QLabel(this);
        pronto->setObjectName(QStringLiteral("testoPronto"));
        pronto->setWordWrap(true);
        pronto->setTextFormat(Qt::RichText);
        const QString frase =
            QStringLiteral("Il preventivo è pronto per diventare contratto. Prima della firma puoi "
                           "confermare o rinegoziare l'importo a corpo (oggi %1, IVA e oneri "
                           "finanziari esclusi).");
        const QString importo = euro(imponibile);
        // The order matters: the sentence is escaped while it still holds "%1", which escaping
        // leaves alone, and the bold amount goes in afterwards. Escaping the finished text would
        // show the <b> tags as characters.
        pronto->setText(frase.toHtmlEscaped().arg(QStringLiteral("<b>") + importo.toHtmlEscaped() +
                                                  QStringLiteral("</b>")));
        // Screen readers get the sentence without the markup.
        pronto->setAccessibleName(frase.arg(importo));
        m_corpo->addWidget(pronto);
        return;
    }
    for (const QString& motivo : motivi) {
        auto* riga = new QHBoxLayout;
        riga->setSpacing(8);
        auto* punto = etichetta(QStringLiteral("•"), QStringLiteral("puntoMotivo"), this);
        // Aligned to the top, so that the bullet stays beside the first line when a long reason
        // wraps.
        riga->addWidget(punto, 0, Qt::AlignTop);
        auto* testo = etichetta(motivo, QStringLiteral("motivo"), this);
        testo->setWordWrap(true);
        riga->addWidget(testo, 1);
        m_corpo->addLayout(riga);
    }
}

} // namespace orvek::preventivi::editor
