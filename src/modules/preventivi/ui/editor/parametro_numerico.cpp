/*
 * Runs the editing cycle of one numeric field. `m_valore` is the stored number and `m_digitato`
 * tells whether the text in the field is the user's; typing sets the flag and `ripristina` clears
 * it. The event filter turns keys and loss of focus into `conferma` or `ripristina`, and
 * `conferma` checks the number before it emits it. The stored number changes only through
 * `impostaValore`, so the owner has to pass the new value back after saving.
 */
#include "modules/preventivi/ui/editor/parametro_numerico.h"

#include "modules/preventivi/domain/conversioni.h"
#include "modules/preventivi/ui/editor/aspetto_editor.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace orvek::preventivi::editor {

ParametroNumerico::ParametroNumerico(const QString& etichettaTesto, const QString& suffisso,
                                     QWidget* genitore)
    : QWidget(genitore)
{
    setObjectName(QStringLiteral("parametro"));
    setAccessibleName(etichettaTesto);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(8);
    colonna->addLayout(riga);
    auto* nome = etichetta(etichettaTesto, QStringLiteral("etichettaParametro"), this);
    // The side column is narrow: a long label goes on two lines rather than being cut.
    nome->setWordWrap(true);
    riga->addWidget(nome, 1);

    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QStringLiteral("campoParametro"));
    m_campo->setAccessibleName(etichettaTesto);
    m_campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_campo->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_campo->setFixedSize(84, 32);
    m_campo->setText(testo(m_valore));
    m_campo->installEventFilter(this);
    nome->setBuddy(m_campo);
    // `textEdited` fires for the user's edits and not for `setText`, so filling the field from
    // code never marks it as typed. Each edit also takes away the previous error.
    connect(m_campo, &QLineEdit::textEdited, this, [this] {
        m_digitato = true;
        mostraErrore({});
    });
    riga->addWidget(m_campo);

    auto* unita = etichetta(suffisso, QStringLiteral("suffissoParametro"), this);
    unita->setFixedWidth(28);
    riga->addWidget(unita);

    // The kit's field note, in its error colour.
    m_errore = new QLabel(this);
    m_errore->setObjectName(QStringLiteral("notaCampo"));
    m_errore->setProperty("errore", true);
    m_errore->setWordWrap(true);
    m_errore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_errore->hide();
    colonna->addWidget(m_errore);
}

QString ParametroNumerico::errore() const
{
    // Asks `isHidden` rather than `isVisible`, which would be false for a shown note whenever a
    // parent is not on screen.
    return m_errore->isHidden() ? QString() : m_errore->text();
}

void ParametroNumerico::mostraErrore(const QString& errore)
{
    const bool invalido = !errore.isEmpty();
    // Skips the restyling when flag and text already match, as happens on most keystrokes.
    if (invalido == !m_errore->isHidden() && errore == m_errore->text())
        return;
    m_errore->setText(errore);
    m_errore->setVisible(invalido);
    m_campo->setProperty("invalido", invalido);
    m_campo->setAccessibleDescription(errore);
    // A style sheet rule that depends on a dynamic property is not evaluated again when the
    // property changes; polishing anew applies it.
    m_campo->style()->unpolish(m_campo);
    m_campo->style()->polish(m_campo);
}

void ParametroNumerico::impostaValore(double memorizzato)
{
    // The stored number is always updated, even while the user types, so that a later Escape goes
    // back to the latest one.
    m_valore = memorizzato;
    if (!m_digitato)
        m_campo->setText(testo(memorizzato));
}

std::optional<double> ParametroNumerico::leggi(const QString& digitato)
{
    // A field emptied reads as 0; anything else must be a number.
    if (digitato.trimmed().isEmpty())
        return 0.0;
    return decimale(digitato);
}

bool ParametroNumerico::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_campo) {
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Escape) {
                ripristina();
                // The key is consumed, so it does not also reach a parent, where Escape may close
                // a dialog.
                return true;
            }
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                // Enter means "done": the value is offered as when the field is left.
                conferma();
                // Losing the focus calls `conferma` a second time. After an accepted value the
                // typed flag is already off and nothing is emitted twice; a refused one is checked
                // again and gives the same message.
                m_campo->clearFocus();
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
            // A context menu takes the focus for a moment: the user has not left the field.
            conferma();
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void ParametroNumerico::conferma()
{
    if (!m_digitato)
        return;
    // Read before `ripristina`, which overwrites the field.
    const QString digitato = m_campo->text();
    const std::optional<double> letto = leggi(digitato);
    if (letto && std::isfinite(*letto) && m_controllo) {
        if (const std::optional<QString> motivo = m_controllo(*letto)) {
            // Kept as typed, so that the user sees what was refused and can correct it.
            mostraErrore(*motivo);
            return;
        }
    }
    // Restored before emitting, so that a receiver calling `impostaValore` at once finds the flag
    // off and its value is displayed.
    ripristina();
    // With 22 stored, "10" puts 22 back in the field and emits 10, while "22" emits nothing. Text
    // that is no number also ends with 22 and no signal; an emptied field offers 0, if the check
    // allows it.
    if (letto && std::isfinite(*letto) && *letto != m_valore)
        Q_EMIT confermato(*letto);
}

void ParametroNumerico::ripristina()
{
    m_digitato = false;
    mostraErrore({});
    m_campo->setText(testo(m_valore));
}

} // namespace orvek::preventivi::editor
