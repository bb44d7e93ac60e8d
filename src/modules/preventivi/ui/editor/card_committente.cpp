/*
 * Shows who a quote is for in a card, with a site block under a separator when the quote has one.
 * The constructor sets only the object name and the spacing; the rows come from `imposta`, which
 * empties the content column and builds it again from the record it is given. No label is kept
 * between calls, so a pointer to one must not be held across a refresh.
 */
#include "modules/preventivi/ui/editor/card_committente.h"

#include "modules/preventivi/ui/editor/aspetto_editor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

CardCommittente::CardCommittente(QWidget* genitore)
    : ui::Card(QStringLiteral("Committente"), genitore)
{
    setObjectName(QStringLiteral("cardCommittente"));
    contenuto()->setSpacing(4);
}

void CardCommittente::imposta(const PreventivoDettaglio& preventivo)
{
    QVBoxLayout* colonna = contenuto();
    svuota(colonna);
    const Cliente& cliente = preventivo.cliente;
    // Returns the label, so that a caller can go on to change its format, as the site row does.
    const auto aggiungi = [this, colonna](const QString& testo, const QString& nome) {
        auto* riga = etichetta(testo, nome, this);
        riga->setWordWrap(true);
        riga->setTextInteractionFlags(Qt::TextSelectableByMouse);
        colonna->addWidget(riga);
        return riga;
    };

    aggiungi(cliente.ragione_sociale, QStringLiteral("nomeCommittente"));
    if (cliente.partita_iva)
        aggiungi(QStringLiteral("P.IVA ") + *cliente.partita_iva,
                 QStringLiteral("pivaCommittente"));
    // The city row depends on the address: without an address, a city or province that is set is
    // not shown either.
    if (cliente.indirizzo) {
        aggiungi(*cliente.indirizzo, QStringLiteral("indirizzoCommittente"));
        // A missing city or province leaves its place empty, parentheses included.
        aggiungi(cliente.citta.value_or(QString()) + QStringLiteral(" (") +
                     cliente.provincia.value_or(QString()) + u')',
                 QStringLiteral("cittaCommittente"));
    }
    if (cliente.telefono || cliente.email) {
        QString contatti = cliente.telefono.value_or(QString());
        // The separator goes in only between two contacts; a phone or an email alone stands
        // without it.
        if (cliente.telefono && cliente.email)
            contatti += QStringLiteral(" · ");
        contatti += cliente.email.value_or(QString());
        aggiungi(contatti, QStringLiteral("contattiCommittente"));
    }
    if (const auto& cantiere = preventivo.cantiere) {
        colonna->addSpacing(8);
        colonna->addWidget(separatore(this));
        colonna->addSpacing(8);
        aggiungi(QStringLiteral("Cantiere"), QStringLiteral("etichettaCantiere"));
        auto* sito = aggiungi(QString(), QStringLiteral("cantiereCommittente"));
        sito->setTextFormat(Qt::RichText);
        // Code and name are escaped because the label reads its text as HTML: a name such as
        // "Rossi & <Nord>" has to show as typed. Passing both to one `arg` call keeps a "%2"
        // inside the code from being taken for a placeholder.
        sito->setText(
            QStringLiteral("<b>%1</b> — %2")
                .arg(cantiere->codice.toHtmlEscaped(), cantiere->denominazione.toHtmlEscaped()));
        // The spoken name is built from the raw strings, without the tags and the escapes.
        sito->setAccessibleName(cantiere->codice + QStringLiteral(" — ") + cantiere->denominazione);
    }
}

} // namespace orvek::preventivi::editor
