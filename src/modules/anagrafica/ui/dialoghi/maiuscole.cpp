/*
 * Upper-cases a line edit while the user types, by rewriting its text on textEdited, a signal that
 * setText does not emit, so the handler cannot trigger itself.
 */
#include "modules/anagrafica/ui/dialoghi/maiuscole.h"

#include <QLineEdit>

namespace orvek::anagrafica {

void maiuscoleMentreSiScrive(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& testo) {
        const QString maiuscolo = testo.toUpper();
        if (maiuscolo == testo)
            return;
        // Read before setText, which moves the cursor to the end.
        const int cursore = campo->cursorPosition();
        campo->setText(maiuscolo);
        campo->setCursorPosition(cursore);
    });
}

} // namespace orvek::anagrafica
