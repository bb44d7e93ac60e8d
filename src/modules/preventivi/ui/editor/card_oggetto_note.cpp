#include "modules/preventivi/ui/editor/card_oggetto_note.h"

#include "modules/preventivi/domain/conversioni.h"
#include "shared/ui/campo.h"

#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvek::preventivi::editor {

namespace {

// A text area as tall as `righe` lines of its font, padding and border included.
void altezzaInRighe(QPlainTextEdit* campo, int righe)
{
    campo->ensurePolished();
    const int interno = campo->fontMetrics().lineSpacing() * righe +
                        2 * static_cast<int>(campo->document()->documentMargin());
    campo->setFixedHeight(interno + 2 * 8 + 2 * campo->frameWidth());
}

} // namespace

CardOggettoNote::CardOggettoNote(QWidget* genitore)
    : ui::Card(QStringLiteral("Oggetto e note"), genitore)
{
    setObjectName(QStringLiteral("cardOggettoNote"));
    m_oggetto = new ui::Textarea(QStringLiteral("Oggetto"), this);
    m_oggetto->setObjectName(QStringLiteral("campoOggetto"));
    altezzaInRighe(m_oggetto->campo(), 2);
    m_oggetto->campo()->installEventFilter(this);
    contenuto()->addWidget(m_oggetto);

    m_note = new ui::Textarea(QStringLiteral("Note (testo libero sul lavoro)"), this);
    m_note->setObjectName(QStringLiteral("campoNote"));
    altezzaInRighe(m_note->campo(), 3);
    m_note->campo()->installEventFilter(this);
    contenuto()->addWidget(m_note);
}

void CardOggettoNote::imposta(const PreventivoDettaglio& preventivo)
{
    const Riempiti ora{preventivo.id, preventivo.oggetto, preventivo.note};
    if (m_riempiti == ora)
        return;
    m_riempiti = ora;
    m_oggetto->impostaTesto(preventivo.oggetto);
    m_note->impostaTesto(preventivo.note.value_or(QString()));
}

bool CardOggettoNote::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A context menu takes the focus for a moment: the user has not left the field.
    if (evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        if (oggetto == m_oggetto->campo())
            lasciaOggetto();
        else if (oggetto == m_note->campo())
            lasciaNote();
    }
    return ui::Card::eventFilter(oggetto, evento);
}

void CardOggettoNote::lasciaOggetto()
{
    if (!m_riempiti)
        return;
    const QString testo = m_oggetto->testo();
    const QString ripulito = testo.trimmed();
    // An emptied subject is not saved: the field keeps what was typed.
    if (ripulito.isEmpty() || testo == m_riempiti->oggetto)
        return;
    ModificheParametri modifiche;
    modifiche.oggetto = ripulito;
    Q_EMIT salva(modifiche);
}

void CardOggettoNote::lasciaNote()
{
    if (!m_riempiti)
        return;
    const std::optional<QString> note = vuoto(m_note->testo());
    if (note == m_riempiti->note)
        return;
    ModificheParametri modifiche;
    // Set, possibly to null: an emptied note is saved as null.
    modifiche.note.emplace(note);
    Q_EMIT salva(modifiche);
}

} // namespace orvek::preventivi::editor
